// Placing the video-ad bridge in a scene beside its session.
#pragma once

#include <string>

namespace engine {
class World;
}

namespace popfall {

class FreeWheelManager;

// The controller with the desktop's own player as its bridge, its messages
// heard by `session`; `serverUrl` is the video-ad server's address (empty: the house reel).
void AddVideoBridge(engine::World& world, FreeWheelManager& session, const std::string& serverUrl);

}  // namespace popfall
