// The video-ad bridge in the game scene.
#include "game/startup/video_ads.h"

#include "engine/scene/game_object.h"
#include "engine/scene/world.h"
#include "game/startup/free_wheel_controller.h"
#include "game/startup/free_wheel_manager.h"
#include "game/startup/local_video_player.h"

namespace popfall {

// Builds one object with the video player and its controller, gives the production and demo
// settings the same server address, and passes the controller's messages to the session. The
// listener holds session by reference, so session must outlive it.
void AddVideoBridge(engine::World& world, FreeWheelManager& session, const std::string& serverUrl) {
  engine::GameObject* object = world.CreateObject("FreeWheelController");
  auto* player = object->AddComponent<LocalVideoPlayer>();
  auto* controller = object->AddComponent<FreeWheelController>();
  controller->bridge = player;
  controller->production.serverUrl = serverUrl;
  controller->demo.serverUrl = serverUrl;
  controller->listeners.push_back([&session](std::string_view message) { session.OnMessage(message); });
}

}  // namespace popfall
