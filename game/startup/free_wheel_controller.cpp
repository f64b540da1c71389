// The video-ad bridge's calls and its callback.
#include "game/startup/free_wheel_controller.h"

#include "engine/core/log.h"
#include "engine/device/device.h"
#include "engine/engine.h"
#include "engine/scene/game_object.h"
#include "engine/scene/world.h"
#include "game/startup/free_wheel_manager.h"

namespace popfall {

// Drives the native video-ad bridge and passes its messages on to the listeners. Start claims the
// single instance, hands the bridge its callback and key-values, and sets the server details.
// RequestVideo then either shows a video that is ready or asks for one, and in that case
// OnFreeWheelMessage starts the show once SLOT_LOADED comes back.
FreeWheelController::~FreeWheelController() {
  if (instance_ == this) instance_ = nullptr;
}

void FreeWheelController::Start() {
  if (instance_ && instance_ != this) {
    world().Destroy(&gameObject());
    return;
  }
  // Set before the bridge check, so Instance() also finds a controller without a bridge; callers
  // have to test `bridge` themselves.
  instance_ = this;
  if (!bridge) {
    engine::Log::Error("The video-ad controller has no bridge; no video can play");
    return;
  }
  engine::Log::Info("FW: init");
  bridge->init(gameObject().name(), "OnFreeWheelMessage");
  for (const auto& [key, value] : KeyValuePairs) {
    engine::Log::Info("Adding kvp for " + key);
    bridge->addKVP(key, value);
  }
  // The pre-roll section stands until RequestVideo sets the one it needs.
  SetServerInfo(false);
}

// Uses `bridge` unchecked; both callers have tested it before they get here.
void FreeWheelController::SetServerInfo(bool loadingSlot) {
  const VideoServerPreset& preset = server == Server::DEMO ? demo : production;
  // The demo server has one section for both slots. In production the slot picks between the
  // controller's own two sections.
  const std::string& section =
      server == Server::DEMO ? preset.siteSection : (loadingSlot ? loadingSiteSection : prerollSiteSection);
  const engine::Device& device = engine().Service<engine::Device>();
  engine::Log::Info("FW: setServerInfo " + preset.serverUrl + " " + std::to_string(preset.networkId) + " " +
                    preset.profile + " " + section + " " + preset.videoAssetId + " " +
                    std::to_string(device.ScreenWidth()) + " " + std::to_string(device.ScreenHeight()));
  bridge->setServerInfo(preset.serverUrl, preset.networkId, preset.profile, section, preset.videoAssetId,
                        device.ScreenWidth(), device.ScreenHeight());
}

void FreeWheelController::RequestVideo(bool loadingSlot) {
  if (!bridge) return;
  // A video that is already loaded is shown at once, with no new server details or request.
  if (bridge->isReadyToPlayAds()) {
    engine::Log::Info("FW: showAds");
    bridge->showAds();
    return;
  }
  SetServerInfo(loadingSlot);
  engine::Log::Info("FW: requestAds");
  bridge->requestAds();
}

void FreeWheelController::OnFreeWheelMessage(std::string_view message) {
  engine::Log::Info("FW: callback: " + std::string(message));
  const auto response = ParseFreeWheelResponse(message);
  if (response == FreeWheelResponse::SLOT_LOADED && bridge) {
    engine::Log::Info("FW: showAds");
    bridge->showAds();
  }
  if (!response) engine::Log::Error("Unknown FreeWheel callback: " + std::string(message));
  // Copied: a listener may end the session and with it change the list.
  const auto heard = listeners;
  // Listeners get the raw text, unknown messages included, and parse it themselves.
  for (const auto& listener : heard) listener(message);
}

}  // namespace popfall
