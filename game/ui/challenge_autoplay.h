// The bot's way through challenge mode (--autoplay=challenge): from the menus
// to the map, the first open level in catalogue order, its start, the round
// (played by the round's bot), and back to the map for the next one. It stops
// at a level it has not won in three tries, and says which.
#pragma once

#include <map>
#include <optional>
#include <utility>

namespace engine {
class Engine;
class GameObject;
}  // namespace engine

namespace popfall {

class ChallengeAutoplay {
 public:
  static constexpr int MAX_TRIES = 3;

  // The button to press now on the way to the next level, or null (a round
  // is on, a screen is still moving, or the bot has stopped).
  engine::GameObject* Target(engine::Engine& engine);
  bool Stopped() const { return stopped_; }

 private:
  void Stop(engine::Engine& engine, const char* why, std::optional<std::pair<int, int>> level);
  std::optional<std::pair<int, int>> pendingStart_;
  std::map<std::pair<int, int>, int> tries_;
  bool stopped_ = false;
};

}  // namespace popfall
