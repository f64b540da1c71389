// A session paced like a window (irregular real frame times, the bot playing)
// and recorded, then replayed frame by frame without the bot: the same game.
#include <vector>

#include "engine/input/input.h"
#include "engine/input/input_script.h"
#include "engine/time/logic_pacer.h"
#include "game/core/state_hash.h"
#include "game/playfield/level_data.h"
#include "game/progression/score_manager.h"
#include "game/shooting/autoplay.h"
#include "tests/game/shooting/shooting_scene_fixture.h"

namespace popfall::testing {
namespace {

class RecordedSession : public ShootingSceneTest {
 protected:
  static constexpr uint64_t SESSION_FRAMES = 3600;

  struct Outcome {
    uint64_t mapHash = 0;
    int32_t score = 0;
    std::vector<int> landed;
    std::vector<nlohmann::json> hashes;  // the trace's state hashes along the way
    bool operator==(const Outcome&) const = default;
    friend std::ostream& operator<<(std::ostream& out, const Outcome& o) {
      out << "map " << HashText(o.mapHash) << ", score " << o.score << ", landed";
      for (int cell : o.landed) out << ' ' << cell;
      for (const auto& hash : o.hashes) out << "\n  " << hash.dump();
      return out;
    }
  };

  Outcome Result() {
    Outcome out;
    out.mapHash = MapHash(LevelData::Of(*engine_).map);
    out.score = MasterManager::ScoreManager()->GetCurrentScore();
    for (const auto& e : Events("landed")) out.landed.push_back(e["cell"].get<int>());
    out.hashes = Events("hash");
    return out;
  }

  void Restart() {
    TearDown();
    SetUp();
    events_.clear();
  }
  // The game's boot registers the state hash for the program; these scenes are built without it.
  void BuildWithHashes() {
    RegisterStateHash(*engine_);
    Build();
  }
};

TEST_F(RecordedSession, WindowPacedBotSessionReplaysWithoutTheBot) {
  // Real frame times as a window meets them: vsync jitter, a slow frame, a stall, a fast display.
  const double passes[] = {0.0166, 0.0171, 0.004, 0.033, 0.0162, 0.051, 0.0069, 0.0167, 0.12, 0.0083};
  engine_->random().Seed(11);
  engine_->Service<AutoplaySettings>().enabled = true;
  std::vector<engine::ScriptEvent> recorded;
  engine::Input::Of(*engine_).SetRecorder(
      [&](const engine::InputEvent& e, uint64_t frame) { recorded.push_back({frame, e}); });
  BuildWithHashes();
  engine::LogicPacer pacer;
  for (size_t pass = 0; engine_->time().frameCount < SESSION_FRAMES; ++pass) {
    const int due = pacer.Advance(passes[pass % std::size(passes)]);
    for (int i = 0; i < due && engine_->time().frameCount < SESSION_FRAMES; ++i) engine_->Tick(engine::LOGIC_FRAME_SECONDS);
  }
  const Outcome window = Result();
  ASSERT_GE(window.landed.size(), 3u) << "the bot played a few shots";
  EXPECT_EQ(window.hashes.size(), SESSION_FRAMES / STATE_HASH_INTERVAL) << "a state hash every 600 frames";

  Restart();
  engine_->random().Seed(11);
  auto player = std::make_shared<engine::ScriptPlayer>(recorded);
  engine::Input::Of(*engine_).AddSource([player](engine::Input& in, uint64_t frame) { player->Feed(in, frame); });
  BuildWithHashes();
  Frames(static_cast<int>(SESSION_FRAMES));
  EXPECT_TRUE(player->Finished());
  EXPECT_EQ(Result(), window) << "the replay parted from the session";
}

}  // namespace
}  // namespace popfall::testing
