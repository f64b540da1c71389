// Challenge mode in the kit manager: the catalogue, the selected level, its
// colour order and start, the player's record, completion and rewards.
#include <algorithm>
#include <filesystem>

#include <nlohmann/json.hpp>

#include "engine/core/log.h"
#include "engine/engine.h"
#include "engine/res/resources.h"
#include "game/core/master_manager.h"
#include "game/playfield/kit_manager.h"
#include "game/playfield/mesh_manager.h"
#include "game/progression/character_manager.h"
#include "game/progression/pay_and_grant.h"
#include "game/progression/score_manager.h"
#include "game/services/save_handler.h"
#include "game/services/save_keys.h"

namespace popfall {
namespace {

namespace Keys = StaticStrings::SaveKeys;

}  // namespace

// ---- Catalogue and record.

void KitManager::InitChallenges() {
  engine::Resources& resources = engine::Resources::Of(engine());
  const std::optional<std::filesystem::path> file = resources.FindTextFile(CHALLENGE_CATALOGUE);
  const std::optional<std::string> text = file ? resources.LoadText(CHALLENGE_CATALOGUE) : std::nullopt;
  // The path is passed on only so that faults can name the file. Text exists only when the file
  // was found, so dereferencing the path in the else branch is valid.
  if (!text)
    engine::Log::Error("Could not load the challenge catalogue '" + std::string(CHALLENGE_CATALOGUE) +
                       "'; challenge mode has no levels");
  else
    ReadChallengeCatalogue(*text, file->string());
  // Runs whether or not the catalogue loaded. Without chapters the record is still held in memory,
  // but the level queries report nothing because FindChallenge returns null.
  LoadChallengeUserData();
  // The record as the next run will load it: read through the save cache, so
  // it stays valid after the scene is gone.
  engine().stateDump().Set("challenges", [] {
    // Parsing and writing the stored text again dumps what the loader accepts rather than the raw
    // save. An absent or empty record is parsed as "{}".
    const std::string text = SaveHandler::GetString(Keys::ChallengesCompleted, "");
    return nlohmann::json::parse(ChallengeUserData::Parse(text.empty() ? "{}" : text, "dump").record.ToJson());
  });
}

void KitManager::ReadChallengeCatalogue(std::string_view text, std::string_view fileName) {
  // The qualifier is needed: inside the member, the plain name finds this method itself and hides
  // the free function.
  ChallengeCatalogueRead read = popfall::ReadChallengeCatalogue(text, fileName);
  for (const DataError& fault : read.faults) engine::Log::Error(std::string(fault.what()) + "; challenge mode has no levels");
  // Replaces the chapters even when faults were logged. Pointers handed out earlier by
  // FindChallenge or GetChallangeKitBallOrder point into the old list and must not be used after
  // this.
  challengeKits = std::move(read.chapters);
}

void KitManager::LoadChallengeUserData() {
  // Cleared first, so a missing key leaves an empty record instead of the one loaded before.
  challengesUserData = {};
  if (!SaveHandler::HasKey(Keys::ChallengesCompleted)) return;
  const std::string text = SaveHandler::GetString(Keys::ChallengesCompleted, "");
  ChallengeUserData::Parsed parsed = ChallengeUserData::Parse(text, "save key " + std::string(Keys::ChallengesCompleted));
  for (const std::string& problem : parsed.problems) engine::Log::Warning(problem);
  // The copy takes the raw text, since the next SaveChallengeUserData replaces the original key
  // with whatever could be parsed.
  if (parsed.unreadable) {
    SaveHandler::SetString(Keys::ChallengesCompletedUnreadable, text);
    engine::Log::Warning("The unreadable challenge record is kept under " + std::string(Keys::ChallengesCompletedUnreadable));
  }
  challengesUserData = std::move(parsed.record);
}

// Rewrites the whole record under one key. ReceiveChallengeReward names the same key in its
// commit, so the two must stay in step.
void KitManager::SaveChallengeUserData() { SaveHandler::SetString(Keys::ChallengesCompleted, challengesUserData.ToJson()); }

// ---- The selected level.

const ChallengeKit* KitManager::FindChallenge(int chapter, int level) const {
  // The gate for level indexes: other queries go through it and turn null into their own default.
  // With two chapters, index 2 or -1 gives null. The pointer stays valid only until challengeKits
  // is replaced.
  if (chapter < 0 || chapter >= static_cast<int>(challengeKits.size())) return nullptr;
  const std::vector<ChallengeKit>& kits = challengeKits[static_cast<std::size_t>(chapter)].kits;
  if (level < 0 || level >= static_cast<int>(kits.size())) return nullptr;
  return &kits[static_cast<std::size_t>(level)];
}

std::optional<std::string> KitManager::GetChallangeKitData() const {
  const ChallengeKit* kit = CurrentChallenge();
  return kit ? std::optional<std::string>(kit->kit) : std::nullopt;
}

int KitManager::GetChallangeKitMaxTurns() const {
  const ChallengeKit* kit = CurrentChallenge();
  return kit ? kit->turnCount : 0;
}

const std::vector<BallColors>* KitManager::GetChallangeKitBallOrder() const {
  const ChallengeKit* kit = CurrentChallenge();
  return kit ? &kit->ballOrder : nullptr;
}

BallColors KitManager::GetChallangeKitNextBall() {
  const std::vector<BallColors>* order = GetChallangeKitBallOrder();
  if (!order) return BallColors::Random;
  // The counter moves on even past the end, but not when no level is selected. With an order of
  // three colours, calls one to three return entries 0 to 2, and the fourth has i = 3 and returns
  // Random.
  const int i = challengeBallsLoaded++;
  return i >= 0 && i < static_cast<int>(order->size()) ? (*order)[static_cast<std::size_t>(i)] : BallColors::Random;
}

// A level outside the lists reports 0 turns, so this one comparison covers both the missing level
// and the level without turns.
bool KitManager::CanStartCurrentChallenge() const { return GetChallangeKitMaxTurns() > 0; }

void KitManager::InitChallengeMap() {
  LevelData::Of(engine()).SetLimitAmount(GetChallangeKitMaxTurns());
  const std::optional<std::string> kit = GetChallangeKitData();
  engine().trace().Emit("challenge_start", {{"id", GetCurrentChallengeID()}, {"turns", GetChallangeKitMaxTurns()}});
  // Tests whether StackKit returned a value, not what the value is. If the kit is absent or does
  // not load, a kit from the normal sequence is stacked instead, and the turn limit set above
  // stays in force.
  if (kit && StackKit(*kit)) return;
  engine::Log::Error("Challenge Level Not Loaded");
  StackNextKit();
}

// ---- Queries.

bool KitManager::IsChallengeComplete(int chapter, int level) const {
  // The catalogue is asked first, so a record entry for a level that the catalogue does not hold
  // counts as incomplete.
  return FindChallenge(chapter, level) &&
         challengesUserData.IsComplete(ChallengeUserData::GetStringValue(chapter, level));
}

bool KitManager::IsChallengeRewardClaimed(int chapter, int level) const {
  return IsChallengeComplete(chapter, level) &&
         challengesUserData.IsClaimed(ChallengeUserData::GetStringValue(chapter, level));
}

RewardType KitManager::GetCurrentChallengeRewardType(int chapter, int level) const {
  const ChallengeKit* kit = FindChallenge(chapter, level);
  // Token is also the answer for a level outside the lists, so the type alone does not show that a
  // level exists; the token amount is then 0.
  return kit ? kit->reward : RewardType::Token;
}

int KitManager::GetCurrentChallengeRewardTokens(int chapter, int level) const {
  const ChallengeKit* kit = FindChallenge(chapter, level);
  return kit && kit->reward == RewardType::Token ? kit->coinCount : 0;
}

Characters KitManager::GetCurrentChallengeRewardCharacter(int chapter, int level) const {
  const ChallengeKit* kit = FindChallenge(chapter, level);
  return kit && kit->reward == RewardType::Character ? kit->characterReward : Characters::NONE;
}

int KitManager::GetChallengeHighScore(int chapter, int level) const {
  if (!FindChallenge(chapter, level)) return 0;
  return challengesUserData.GetHighScore(chapter, level).value_or(0);
}

int KitManager::GetChallengeRank(int chapter, int level) const {
  const ChallengeKit* kit = FindChallenge(chapter, level);
  // 0 stands for "not completed", so the ranking is consulted only for completed levels.
  if (!kit || !IsChallengeComplete(chapter, level)) return 0;
  return kit->ranking.GetCurrentRankIndex(static_cast<float>(GetChallengeHighScore(chapter, level)));
}

int KitManager::GetChapterChallengeCount(int chapter) const {
  // -1 marks a chapter that does not exist, as distinct from 0 for one without levels. The
  // progression methods below rely on that difference.
  if (chapter < 0 || chapter >= GetChapterCount()) return -1;
  return static_cast<int>(challengeKits[static_cast<std::size_t>(chapter)].kits.size());
}

int KitManager::GetChapterProgressionIndex(int chapter) const {
  const int count = GetChapterChallengeCount(chapter);
  if (count < 0) return -1;
  // Counts only the unbroken run from the start. In a chapter of five with levels 0, 1 and 3
  // complete, the result is 2; level 3 counts once level 2 is done.
  for (int level = 0; level < count; ++level)
    if (!IsChallengeComplete(chapter, level)) return level;
  return count;
}

float KitManager::GetChapterProgression(int chapter) const {
  const int count = GetChapterChallengeCount(chapter);
  // An empty chapter counts as fully done, which also keeps the division below away from zero.
  // Otherwise, an index of 2 in a chapter of five gives 0.4.
  if (count <= 0) return count < 0 ? -1.0f : 1.0f;
  return static_cast<float>(GetChapterProgressionIndex(chapter)) / static_cast<float>(count);
}

int KitManager::GetCharacterUnlockingChapter(Characters character) const {
  // The first chapter in order wins if several offer the character. The reward type is checked
  // too, so a character set on a token level is ignored.
  for (int chapter = 0; chapter < GetChapterCount(); ++chapter)
    for (const ChallengeKit& kit : challengeKits[static_cast<std::size_t>(chapter)].kits)
      if (kit.reward == RewardType::Character && kit.characterReward == character) return chapter;
  return -1;
}

float KitManager::GetCharacterUnlockingProgression(Characters character) const {
  const int chapter = GetCharacterUnlockingChapter(character);
  return chapter < 0 ? -1.0f : GetChapterProgression(chapter);
}

int KitManager::GetCharacterUnlockingProgressionIndex(Characters character) const {
  const int chapter = GetCharacterUnlockingChapter(character);
  return chapter < 0 ? -1 : GetChapterProgressionIndex(chapter);
}

// ---- Completion and rewards.

void KitManager::CompleteChallengeLevel(int chapter, int level) {
  ScoreManager* score = MasterManager::ScoreManager();
  // Without a score manager the level is still recorded as completed, with a score of 0.
  CompleteChallengeLevel(chapter, level, score ? score->GetCurrentScorePlusMilestones() : 0);
}

void KitManager::CompleteChallengeLevel(int chapter, int level, std::int32_t score) {
  if (!FindChallenge(chapter, level)) return;
  // A negative score is stored as 0. Nothing is paid here: the reward stays open until
  // ReceiveChallengeReward claims it.
  challengesUserData.UpdatedHighScore(ChallengeUserData::GetStringValue(chapter, level), std::max(score, 0));
  SaveChallengeUserData();
}

bool KitManager::ReceiveChallengeReward(int chapter, int level) {
  const ChallengeKit* kit = FindChallenge(chapter, level);
  if (!kit) return false;
  const std::string key = ChallengeUserData::GetStringValue(chapter, level);
  if (!challengesUserData.IsComplete(key) || challengesUserData.IsClaimed(key)) return false;
  const bool character = kit->reward == RewardType::Character;
  // The override in rewardCharacters takes precedence over the registry's manager. A token reward
  // goes ahead even when both are null.
  CharacterManager* characters = rewardCharacters ? rewardCharacters : MasterManager::CharacterManager();
  // Without the character manager the character cannot be given: the claim waits.
  if (character && !characters) return false;
  const std::string id = GetChallengeID(chapter, level);
  // The claim and what it pays are committed together: a kill before the
  // commit leaves neither on disk (the reward is offered again), after it both.
  challengesUserData.SetClaimed(key);
  SaveChallengeUserData();
  const std::string record(Keys::ChallengesCompleted);
  PurchaseResult result = PurchaseResult::Done;
  // PayAndGrant is skipped here, so the record key has to be committed directly.
  if (character && characters->IsCharacterUnlocked(kit->characterReward)) {
    // A character the player has already: the claim is recorded and nothing more is owed.
    if (!SaveHandler::CommitNow(std::span<const std::string>(&record, 1))) result = PurchaseResult::NotSaved;
  } else {
    Purchase purchase = character ? Purchase::RewardCharacter(kit->characterReward, "reward " + id)
                                  : Purchase::RewardTokens(kit->coinCount, "reward " + id);
    // Must be added before PayAndGrant runs, because this is what puts the claim into the same
    // commit as the payment.
    purchase.alsoCommit.push_back(record);
    result = PayAndGrant(engine(), characters, purchase);
  }
  if (result == PurchaseResult::NotAvailable) {
    // Nothing could be given (a character the table does not hold): the claim is not kept either.
    auto& claimed = challengesUserData.levelRewardsClaimed;
    // Takes the key set above out again and saves the record once more, so NextUnclaimedReward
    // will find the level again.
    claimed.erase(std::remove(claimed.begin(), claimed.end(), key), claimed.end());
    SaveChallengeUserData();
    engine::Log::Error("The reward of " + id + " could not be given; it stays unclaimed");
    return false;
  }
  // Still ends in true: the claim stands in memory, and a retry would be refused as already
  // claimed.
  if (result == PurchaseResult::NotSaved) engine::Log::Error("The reward of " + id + " is granted but not yet on disk");
  engine().trace().Emit("reward", {{"id", id},
                                   {"kind", character ? "character" : "tokens"},
                                   {"value", character ? nlohmann::json(ToString(kit->characterReward))
                                                       : nlohmann::json(kit->coinCount)},
                                   {"result", ToString(result)}});
  return true;
}

// Only the field that matches the reward type carries a value: tokens is 0 for a character reward,
// and character is NONE for tokens.
std::optional<KitManager::RewardOffer> KitManager::NextUnclaimedReward() const {
  for (int chapter = 0; chapter < GetChapterCount(); ++chapter)
    for (int level = 0; level < GetChapterChallengeCount(chapter); ++level)
      if (IsChallengeComplete(chapter, level) && !IsChallengeRewardClaimed(chapter, level))
        return RewardOffer{chapter, level, GetCurrentChallengeRewardType(chapter, level),
                           GetCurrentChallengeRewardCharacter(chapter, level), GetCurrentChallengeRewardTokens(chapter, level)};
  return std::nullopt;
}

void KitManager::ReceiveUnclaimedRewards() {
  // A walk waiting on the reward screen goes on from there: a second caller
  // meanwhile would open the next reward over the one being shown.
  if (rewardWalkWaiting_) return;
  // Each pass claims one level (or the reward screen does), so the walk ends.
  while (std::optional<RewardOffer> offer = NextUnclaimedReward()) {
    // Moves the selection to the offered level and does not put it back, so after the walk the
    // last offered level remains selected.
    SetChallangeChapter(offer->chapter);
    SetChallangeIndex(offer->level);
    if (showReward) {
      // Set before the call because the screen may run the callback before showReward returns;
      // setting it afterwards would leave the walk blocked.
      rewardWalkWaiting_ = true;
      // The callback captures this manager, so the manager must still exist when the screen
      // finishes. It starts a fresh search, which offers the same level again if the screen did
      // not claim it.
      const bool shown = showReward(*offer, [this] {
        rewardWalkWaiting_ = false;
        ReceiveUnclaimedRewards();
      });
      if (shown) return;
      rewardWalkWaiting_ = false;
    }
    // A refused claim leaves the level unclaimed, so going on would fetch the same offer forever.
    // This happens, for example, with a character reward when there is no character manager.
    if (!ReceiveChallengeReward(offer->chapter, offer->level)) return;
  }
}

}  // namespace popfall
