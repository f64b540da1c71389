// The map's node states and path markers follow the stored record: the first
// level is never locked, and level L opens only once level L - 1 is won.
#include <gtest/gtest.h>

#include "engine/scene/game_object.h"
#include "game/playfield/kit_manager.h"
#include "game/ui/ui_challenge_select.h"
#include "tests/game/progression/economy_fixture.h"

namespace popfall::testing {
namespace {

constexpr const char* FIVE_LEVELS = R"({"chapters":[{"levels":[{"kit":"Kits/A"},{"kit":"Kits/A"},{"kit":"Kits/A"},
  {"kit":"Kits/A"},{"kit":"Kits/A"}]},{"levels":[{"kit":"Kits/A"}]}]})";

char Letter(NodeStates s) { return s == NodeStates::Complete ? 'C' : s == NodeStates::Available ? 'A' : 'L'; }

TEST(ChallengeNodeStates, FollowTheRecordLevelByLevel) {
  struct Case {
    std::vector<int> won;  // levels of chapter 1 in the record
    const char* states;    // one letter per level: Available, Locked, Complete
    const char* lit;       // the path into each level: '+' lit, '-' dim, '*' both
  };
  const Case cases[] = {
      {{}, "ALLLL", "-----"},
      {{0}, "CALLL", "+*---"},
      {{0, 1}, "CCALL", "++*--"},
      {{0, 1, 2, 3, 4}, "CCCCC", "+++++"},
      // A record that skipped a level (written by hand, or by an older catalogue):
      // what is won stays won, and only the level after a won one opens.
      {{1}, "ACALL", "-+*--"},
      {{2, 4}, "ALCAC", "--+*+"},
  };
  for (const Case& c : cases) {
    EconomyRig rig;
    auto* kits = rig.engine->world().CreateObject("KitManager")->AddComponent<KitManager>();
    kits->ReadChallengeCatalogue(FIVE_LEVELS, "Chapters.json");
    for (int level : c.won) kits->CompleteChallengeLevel(0, level, 100);
    std::string states, lit;
    for (int level = 0; level < 5; ++level) {
      states += Letter(ChallengeNodeState(*kits, 0, level));
      const NodeMarkers m = ChallengeNodeMarkers(*kits, 0, level);
      lit += m.active && m.inactive ? '*' : m.active ? '+' : '-';
    }
    EXPECT_EQ(states, c.states) << c.states;
    EXPECT_EQ(lit, c.lit) << c.states;
    // Another chapter's record never opens this one's levels, nor the reverse.
    EXPECT_EQ(ChallengeNodeState(*kits, 1, 0), NodeStates::Available) << c.states;
  }
}

}  // namespace
}  // namespace popfall::testing
