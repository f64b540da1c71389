// Score, statistics and leaderboard managers on one scene object, wired to
// a settable combo, character, traits and challenge, over a fresh save cache.
#pragma once

#include <set>
#include <string>

#include <gtest/gtest.h>

#include "engine/engine.h"
#include "engine/scene/game_object.h"
#include "game/progression/game_center_manager.h"
#include "game/progression/score_manager.h"
#include "game/progression/stats_manager.h"
#include "game/services/save_handler.h"

namespace popfall::testing {

// Plain, so one test can make a second run of its own.
struct ProgressionRig {
  // The links read these fields at each call, so a test can change combo, character or mode
  // between two steps and the managers see it at once.
  std::int32_t combo = 1;
  Characters character = Characters::Tavik;
  std::set<CharacterTraits> traits;
  bool challengeMode = false;
  std::string challengeId = "C01L05";
  // Starts at -1, which none of the tests expect as a score, so a display that was never updated
  // can't pass for one showing 0.
  std::int32_t hudScore = -1;

  engine::Engine e;
  // Handed out by the world of e, and never deleted by the rig.
  engine::GameObject* object = nullptr;
  ScoreManager* score = nullptr;
  StatsManager* stats = nullptr;
  GameCenterManager* gameCenter = nullptr;

  ProgressionRig() {
    // SaveHandler is shared by the whole process, so it is cleared here before the managers can
    // read anything an earlier test left.
    SaveHandler::ResetForTests();
    SaveHandler::SetTutorialProbe([] { return TutorialPresence::Present; });
    object = e.world().CreateObject("managers");
    score = object->AddComponent<ScoreManager>();
    stats = object->AddComponent<StatsManager>();
    gameCenter = object->AddComponent<GameCenterManager>();
    // Must follow the three AddComponent calls: Links copies the stats and gameCenter pointers as
    // they are now, and before that they would be null.
    ProgressionLinks links = Links();
    score->SetLinks(links);
    stats->SetLinks(links);
    gameCenter->SetLinks(links);
    // Last, so that Init finds the links in place.
    stats->Init();
  }
  ~ProgressionRig() { SaveHandler::ResetForTests(); }

  // The lambdas capture this, so the rig has to stay at its address for as long as the managers
  // may call them. Copying it would leave them reading the old one.
  ProgressionLinks Links() {
    ProgressionLinks links;
    links.comboCapped = [this] { return combo; };
    links.currentCharacterHasTrait = [this](CharacterTraits t) { return traits.count(t) > 0; };
    links.currentCharacter = [this] { return character; };
    links.isChallengeMode = [this] { return challengeMode; };
    links.currentChallengeId = [this] { return challengeId; };
    links.challengeId = [](std::int32_t chapter, std::int32_t level) {
      char id[32];
      // Chapter and level count from 0 and the id from 1: chapter 0, level 4 gives C01L05.
      std::snprintf(id, sizeof id, "C%02dL%02d", chapter + 1, level + 1);
      return std::string(id);
    };
    links.updateScoreHud = [this](std::int32_t s) { hudScore = s; };
    links.stats = stats;
    links.gameCenter = gameCenter;
    return links;
  }
};

struct ProgressionFixture : ::testing::Test, ProgressionRig {};

}  // namespace popfall::testing
