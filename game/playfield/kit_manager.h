// Endless kit sequencing by difficulty level, the difficulty sets chosen by score, the tutorial kit and colour order, and the challenge identifiers.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/scene/component.h"
#include "game/core/ball_types.h"
#include "game/playfield/difficulty_sets.h"
#include "game/playfield/kit_lists.h"
#include "game/playfield/level_data.h"

namespace popfall {

// Not built yet: the challenge catalogue, its saved record and rewards.
class KitManager : public engine::Component {
 public:
  static constexpr std::string_view KITS_TUNING = "Tuning/kits.json";
  static constexpr int ROUND_START_KITS = 5;
  // Used when the difficulty-set table is missing or refused, so a round still has intervals.
  static constexpr DifficultySet FALLBACK_SET{0, 12, 10, 5};

  int spawnedKit = 0;            // kits taken in this round
  int challengeBallsLoaded = 0;  // launcher bubbles taken from the level's order this round
  int challengeChapter = 0;      // selected chapter (from 0)
  int challengeLevel = 0;        // selected level (from 0)
  std::vector<KitData> kitLevels;  // easiest first
  std::string tutorialKit;         // ftueKit ("Kits/Tutorial")
  std::vector<BallColors> ftueColorOrder;
  int ftueBallIndex = 0;
  std::vector<DifficultySet> difficultySets;
  std::string currentKitName;

  // Reads the kit lists (Tuning/kits.json) and the difficulty sets. Missing or
  // broken kit lists throw a DataError naming file and line (the start fails);
  // a refused difficulty table is logged and the round plays FALLBACK_SET.
  void Init();
  // Applies a kits tuning text, or throws the first of its faults (ParseKitLists, then CheckKitLists).
  void ReadKitLists(std::string_view text, std::string_view fileName, const KitExists& kitExists);
  // Applies a difficulty-set table; false (logged, FALLBACK_SET in use) when it is refused.
  bool ReadDifficultySets(std::string_view text, std::string_view resource);

  // Every distinct kit of every difficulty level, in level order, then the tutorial kit.
  std::vector<std::string> GetAllKits() const;

  // ---- Difficulty.
  // The set for the current score; read every frame by the grid.
  const DifficultySet& GetCurrentDifficultySet() const;

  // ---- Kit choice.
  // The next kit of the round: the tutorial kit at the first position of a
  // tutorial round, else a random kit of the level that the next position falls in.
  std::string GetNextKitName();
  // A random kit of the level that kit position `position` falls in (the last
  // level beyond them all); unchanged currentKitName when there are no kits.
  std::string GetKitName(int position);
  std::string GetSpawnedKitName() { return GetKitName(spawnedKit); }
  // The difficulty level a kit position falls in; -1 when there are no levels.
  int LevelOfPosition(int position) const;
  // The scripted tutorial colour, then Random once the order is used up.
  BallColors GetNextBallColorFTUE();
  // While true, round colours follow ftueColorOrder and the first kit is the tutorial kit.
  static bool IsTutorialRound();

  // `--kit NAME` for testing and level design: every round starts on that kit
  // alone ("Kits/" is prepended when missing). Set before the round starts; an
  // empty name goes back to the normal kits. The app calls this after parsing flags.
  static void SetForcedKit(std::string name);
  static const std::string& ForcedKit() { return forcedKit_; }

  // Parses a kit into the cache ahead of play (the loading sequence, one per frame).
  bool CacheKit(std::string_view kit);
  // Fills LevelData.map for a new round: the forced kit alone (later kits come
  // from the levels as usual), or ROUND_START_KITS
  // kits stacked, the first at the bottom. A kit that does not load is logged and
  // skipped, and another one is drawn in its place.
  void InitLoadedMap();
  // Copies the map, loads the next kit and stacks the copy below it. The kit's
  // row count, or nothing (logged, map unchanged) when the kit does not load.
  std::optional<int> StackNextKit();

  // "C" + chapter number + "L" + level number, each padded with a "0" while the
  // index (not the number shown) is 9 or less: (0, 4) is C01L05, (9, 9) C010L010.
  static std::string GetChallengeID(int chapter, int level);
  std::string GetCurrentChallengeID() const { return GetChallengeID(challengeChapter, challengeLevel); }

  // Not built yet: recording a won level and its high score.
  void CompleteChallengeLevel(int, int) {}

 private:
  std::optional<int> StackKit(const std::string& kit);
  LevelData::TextSource Source();
  bool LoadKit(std::string_view kit);
  static inline std::string forcedKit_;
};

}  // namespace popfall
