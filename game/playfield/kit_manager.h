// Kit lists and the round's starting map, the forced kit, and the challenge identifiers.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/scene/component.h"
#include "game/playfield/level_data.h"

namespace popfall {

// Not built yet: the difficulty-set table and kit choice by score, the challenge
// catalogue, its saved record and rewards.
class KitManager : public engine::Component {
 public:
  static constexpr std::string_view KITS_TUNING = "Tuning/kits.json";
  static constexpr int ROUND_START_KITS = 5;

  int spawnedKit = 0;            // kits taken in this round
  int challengeBallsLoaded = 0;  // launcher bubbles taken from the level's order this round
  int challengeChapter = 0;      // selected chapter (from 0)
  int challengeLevel = 0;        // selected level (from 0)
  // Kit resource names ("Kits/Easy_Arch") per difficulty level, easiest first.
  std::vector<std::vector<std::string>> kitLevels;
  std::string tutorialKit;  // from the tuning file ("Kits/Tutorial")

  // Reads the kit lists from Tuning/kits.json; a broken file is logged and leaves the lists empty.
  void Init();
  // Applies a kits tuning text; false (and a log line naming file and line) when it is malformed.
  bool ReadKitLists(std::string_view text, std::string_view fileName);
  struct KitLists {
    std::vector<std::vector<std::string>> kitLevels;
    std::string tutorialKit;
  };
  // The lists of a kits tuning text; a DataError with file and line when it is malformed.
  static KitLists ParseKitLists(std::string_view text, std::string_view fileName);

  // Every distinct kit of every difficulty level, in level order, then the tutorial kit.
  std::vector<std::string> GetAllKits() const;

  // `--kit NAME` for testing and level design: every round starts on that kit
  // alone ("Kits/" is prepended when missing). Set before the round starts; an
  // empty name goes back to the normal kits. The app calls this after parsing flags.
  static void SetForcedKit(std::string name);
  static const std::string& ForcedKit() { return forcedKit_; }

  // Parses a kit into the cache ahead of play (the loading sequence, one per frame).
  bool CacheKit(std::string_view kit);
  // Fills LevelData.map for a new round: the forced kit alone, or ROUND_START_KITS
  // kits stacked, the first at the bottom. Kits that do not load are skipped.
  void InitLoadedMap();
  // The kits a new round is built from, bottom first.
  std::vector<std::string> RoundStartKits() const;

  // "C" + chapter number + "L" + level number, each padded with a "0" while the
  // index (not the number shown) is 9 or less: (0, 4) is C01L05, (9, 9) C010L010.
  static std::string GetChallengeID(int chapter, int level);
  std::string GetCurrentChallengeID() const { return GetChallengeID(challengeChapter, challengeLevel); }

  // Not built yet: recording a won level and its high score.
  void CompleteChallengeLevel(int, int) {}

 private:
  LevelData::TextSource Source();
  bool LoadKit(std::string_view kit);
  static inline std::string forcedKit_;
};

}  // namespace popfall
