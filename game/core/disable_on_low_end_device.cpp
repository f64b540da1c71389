// The low-end check on enable.
#include "game/core/disable_on_low_end_device.h"

#include <string>

#include "engine/device/device.h"
#include "engine/engine.h"
#include "engine/scene/game_object.h"
#include "game/core/data_error.h"

namespace popfall {

// Compares the device's memory or screen density with a cutoff and deactivates the whole game
// object when it falls below; a value equal to the cutoff stays on.
void DisableOnLowEndDevice::OnEnable() {
  const ::engine::Device& device = engine().Service<::engine::Device>();
  switch (checkType) {
    case CheckTypes::RAM:
      if (device.SystemMemoryMB() < cutoffRAMInMB) gameObject().SetActive(false);
      return;
    case CheckTypes::DPI:
      if (device.Dpi() < cutoffDPI) gameObject().SetActive(false);
      return;
  }
  // Reached only by a number outside the enumeration, since both cases return.
  throw DataError("Unhandled low-end device Check Type: " + std::to_string(static_cast<std::int32_t>(checkType)));
}

}  // namespace popfall
