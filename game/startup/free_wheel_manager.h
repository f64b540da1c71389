// Video advertisement sessions: a request goes to the video bridge, whose
// eight messages come back through FreeWheelController::OnFreeWheelMessage,
// as they would from a phone's native bridge; a session pays its reward once,
// and only when the video was loaded, started and watched to its end.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "engine/scene/component.h"

namespace popfall {

enum class FreeWheelResponse : std::uint8_t {
  REQUEST_STARTED = 1,
  REQUEST_FAILED = 2,
  REQUEST_ENDED = 4,
  SLOT_LOADED = 8,
  SHOW_STARTED = 16,
  SHOW_COMPLETED = 32,
  SHOW_ENDED = 64,
  ERROR = 128,
};
std::optional<FreeWheelResponse> ParseFreeWheelResponse(std::string_view message);
const char* FreeWheelResponseName(FreeWheelResponse response);

class FreeWheelManager : public engine::Component {
 public:
  // A bridge that says nothing for this long has failed the session.
  static constexpr float SILENT_BRIDGE_SECONDS = 8;

  ~FreeWheelManager() override;

  // Starts a pre-roll video session. `completeEvents` is the reward, run once
  // when the video was watched through; `failed` runs when it was not (skipped,
  // failed, silent). False, and nothing starts, while another session runs.
  bool RequestPrerollAd(std::function<void()> completeEvents, std::function<void()> failed = {});
  bool RequestLoadingAd(std::function<void()> completeEvents, std::function<void()> failed = {});

  // Every message of the bridge, known or not (the controller passes them on).
  void OnMessage(std::string_view message);

  void Update() override;
  void OnDestroy() override;

  bool SessionActive() const { return active_; }
  std::uint8_t freeWheelResponses = 0;
  float volumeCache = 1;

 private:
  bool Request(bool loadingSlot, std::function<void()> complete, std::function<void()> failed);
  void Finish();
  void Fail(const std::string& why);
  void EndSession();
  bool Has(FreeWheelResponse r) const { return (freeWheelResponses & static_cast<std::uint8_t>(r)) != 0; }

  bool active_ = false;
  std::function<void()> completeEvents_, failed_;
  float silentFor_ = 0;
};

}  // namespace popfall
