// Switches optional decorations off on devices with little memory or a coarse screen.
#pragma once

#include <cstdint>

#include "engine/scene/component.h"

namespace popfall {

enum class CheckTypes : std::int32_t { DPI = 0, RAM = 1 };

class DisableOnLowEndDevice : public engine::Component {
 public:
  CheckTypes checkType = CheckTypes::RAM;
  float cutoffDPI = 300;
  std::int32_t cutoffRAMInMB = 1200;

  // Throws DataError for a check type it does not know.
  void OnEnable() override;
};

}  // namespace popfall
