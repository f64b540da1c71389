// The kits of every round: endless kit sequencing and difficulty sets, the tutorial kit and colour order, and challenge mode.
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
#include "game/progression/challenge_catalogue.h"
#include "game/progression/challenge_user_data.h"

namespace engine {
class Resources;
}

namespace popfall {

class CharacterManager;

// The kits of every round: endless sequencing (kit_manager.cpp) and the
// challenge catalogue, record and rewards (kit_manager_challenges.cpp).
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
  // The kit lists of the shipped resources, checked; broken or missing lists throw a DataError naming file and line.
  static KitLists LoadKitLists(engine::Resources& resources);
  // Applies a kits tuning text, or throws the first of its faults (ParseKitLists, then CheckKitLists).
  void ReadKitLists(std::string_view text, std::string_view fileName, const KitExists& kitExists);
  // Applies a difficulty-set table; false (logged, FALLBACK_SET in use) when it is refused.
  bool ReadDifficultySets(std::string_view text, std::string_view resource);
  void UseKitLists(KitLists lists);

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

  // `--kit NAME` for testing and level design: every round of this engine
  // starts on that kit alone ("Kits/" is prepended when missing). Set before the
  // round starts; an empty name goes back to the normal kits. The game options carry it.
  static void SetForcedKit(engine::Engine& engine, std::string name);
  static const std::string& ForcedKit(engine::Engine& engine);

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

  // ---- Challenges.
  std::vector<ChallengeData> challengeKits;  // the chapters, in order
  // The character manager that character rewards go to; null: the registry's.
  CharacterManager* rewardCharacters = nullptr;
  ChallengeUserData challengesUserData;
  const ChallengeUserData& GetChallengeUserData() const { return challengesUserData; }

  // Reads the catalogue (a refused one is logged: challenge mode then has no
  // levels) and the stored record (Init calls both).
  void InitChallenges();
  void ReadChallengeCatalogue(std::string_view text, std::string_view fileName);
  // The stored record, read as far as it can be trusted; an unreadable text is
  // kept aside under ChallengesCompletedUnreadable before anything overwrites it.
  void LoadChallengeUserData();

  void SetChallangeChapter(int chapter) { challengeChapter = chapter; }
  void SetChallangeIndex(int index) { challengeLevel = index; }
  // The level, or null outside the lists.
  const ChallengeKit* FindChallenge(int chapter, int level) const;
  const ChallengeKit* CurrentChallenge() const { return FindChallenge(challengeChapter, challengeLevel); }
  // The selected level's kit name, or nothing outside the lists.
  std::optional<std::string> GetChallangeKitData() const;
  // The selected level's turn limit; 0 outside the lists.
  int GetChallangeKitMaxTurns() const;
  // The selected level's colour order; null outside the lists.
  const std::vector<BallColors>* GetChallangeKitBallOrder() const;
  // The next scripted launcher colour of this round, Random past its end or outside the lists.
  BallColors GetChallangeKitNextBall();
  // Whether a challenge round of the selected level can start: it exists and has turns.
  bool CanStartCurrentChallenge() const;

  // "C" + chapter number + "L" + level number, each padded with a "0" while the
  // index (not the number shown) is 9 or less: (0, 4) is C01L05, (9, 9) C010L010.
  static std::string GetChallengeID(int chapter, int level);
  std::string GetCurrentChallengeID() const { return GetChallengeID(challengeChapter, challengeLevel); }
  // The chapter and level of an identifier ("C01L03" is 0, 2); nothing for a text of another shape.
  static std::optional<std::pair<int, int>> ParseChallengeID(std::string_view id);

  bool IsChallengeComplete(int chapter, int level) const;
  bool IsCurrentChallengeComplete() const { return IsChallengeComplete(challengeChapter, challengeLevel); }
  bool IsChallengeRewardClaimed(int chapter, int level) const;
  bool IsCurrentChallengeRewardClaimed() const { return IsChallengeRewardClaimed(challengeChapter, challengeLevel); }
  RewardType GetCurrentChallengeRewardType(int chapter, int level) const;
  RewardType GetCurrentChallengeRewardType() const { return GetCurrentChallengeRewardType(challengeChapter, challengeLevel); }
  int GetCurrentChallengeRewardTokens(int chapter, int level) const;
  int GetCurrentChallengeRewardTokens() const { return GetCurrentChallengeRewardTokens(challengeChapter, challengeLevel); }
  Characters GetCurrentChallengeRewardCharacter(int chapter, int level) const;
  Characters GetCurrentChallengeRewardCharacter() const {
    return GetCurrentChallengeRewardCharacter(challengeChapter, challengeLevel);
  }
  // 0 for an incomplete level, else the rank of its best score in its ranking.
  int GetChallengeRank(int chapter, int level) const;
  int GetCurrentChallengeRank() const { return GetChallengeRank(challengeChapter, challengeLevel); }
  // The best score of a completed level, 0 for any other.
  int GetChallengeHighScore(int chapter, int level) const;
  int GetChapterCount() const { return static_cast<int>(challengeKits.size()); }
  int GetChapterChallengeCount(int chapter) const;
  float GetChapterProgression(int chapter) const;
  int GetChapterProgressionIndex(int chapter) const;
  int GetCharacterUnlockingChapter(Characters character) const;
  float GetCharacterUnlockingProgression(Characters character) const;
  int GetCharacterUnlockingProgressionIndex(Characters character) const;

  // Records a won round of a level: its score with milestones as the level's
  // best, then the record is saved. Nothing outside the lists.
  void CompleteChallengeLevel(int chapter, int level);
  void CompleteChallengeLevel() { CompleteChallengeLevel(challengeChapter, challengeLevel); }
  // Records a won round's score directly (CompleteChallengeLevel reads it from the score manager).
  void CompleteChallengeLevel(int chapter, int level, std::int32_t score);
  // Claims a completed level's reward once: the tokens or the character and the
  // claim in the record reach the store in one transaction. False when there
  // is nothing to claim (outside the lists, incomplete, or claimed already).
  bool ReceiveChallengeReward(int chapter, int level);
  bool ReceiveChallengeReward() { return ReceiveChallengeReward(challengeChapter, challengeLevel); }

  // What the reward screen shows for one level.
  struct RewardOffer {
    int chapter = 0;
    int level = 0;
    RewardType type = RewardType::Token;
    Characters character = Characters::NONE;
    int tokens = 0;
  };
  // The reward screen: shows an offer, claims it through ReceiveChallengeReward
  // and then calls `finished`; false when there is no screen to show it on.
  // Unset or false, the offer is claimed at once.
  std::function<bool(const RewardOffer& offer, std::function<void()> finished)> showReward;
  // The first completed, unclaimed level in chapter then level order.
  std::optional<RewardOffer> NextUnclaimedReward() const;
  // Hands out every completed, unclaimed reward in turn, then shows the menus.
  void ReceiveUnclaimedRewards();

  // `--challenge ID`: every round of this engine plays that level (set before the round starts).
  static void SetForcedChallenge(engine::Engine& engine, std::optional<std::pair<int, int>> level);
  static const std::optional<std::pair<int, int>>& ForcedChallenge(engine::Engine& engine);

 private:
  std::optional<int> StackKit(const std::string& kit);
  LevelData::TextSource Source();
  bool LoadKit(std::string_view kit);
  void InitChallengeMap();
  void SaveChallengeUserData();
  bool rewardWalkWaiting_ = false;
};

}  // namespace popfall
