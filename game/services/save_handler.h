// The write-back save cache: progression values wait in memory and reach the
// store only on a flush. While the tutorial runs, an unforced flush leaves the
// tutorial's own progress inside a chapter in memory (the chapter commits it
// when it ends) and writes everything else. Process-wide, survives scene loads, main thread only.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "engine/store/key_value_store.h"

namespace engine {
class Trace;
}

namespace popfall {

// Whether the scene has a tutorial manager, as the save's flush rule needs it.
enum class TutorialPresence {
  NoManager,  // no tutorial manager in the scene (the start-up scenes): nothing is flushed
  Present,
};

class SaveHandler {
 public:
  // --- wiring (the app and the registry) ---

  // The store behind the cache, and the target of every direct key. Until one
  // is given the handler uses a MemoryStore of its own, so nothing is lost
  // and nothing touches disk. Pending values are kept across the swap.
  static void UseStore(std::shared_ptr<engine::KeyValueStore> store);
  static engine::KeyValueStore& Store();
  // Asks whether the registry holds a tutorial manager. Without one every
  // flush is refused (the start-up scenes have none). The registry sets this.
  static void SetTutorialProbe(std::function<TutorialPresence()> probe);
  // The keys the running tutorial keeps in memory until its chapter ends; an
  // unforced flush leaves them pending. None set: nothing is held.
  static void SetTutorialHold(std::function<bool(std::string_view key)> holds);
  // Where {"ev":"flush","keys":N} lines go; null for none.
  static void SetTrace(engine::Trace* trace);
  // Back to the state of a fresh process: empty maps, own MemoryStore, no probe, no trace.
  static void ResetForTests();

  // How saving goes in this run. `saving` is false from a save that failed (or
  // a store that cannot save at all) until one succeeds: the changes are kept
  // and go with that next save. The notice on screen and the exit code read it.
  struct Health {
    bool saving = true;
    std::string problem;        // why, naming the file progress would be saved to
    std::size_t failedSaves = 0;
  };
  static const Health& SaveHealth();
  // After a failed save, tries again once every RETRY_FRAMES frames (a lock
  // held by another program may be gone). Called once a frame.
  static constexpr std::uint64_t RETRY_FRAMES = 60;
  static void RetryFailedSave(std::uint64_t frame);

  // --- the cache ---
  static void SetInt(std::string_view _key, std::int32_t _value);
  static void SetBool(std::string_view _key, bool _value);
  static void SetFloat(std::string_view _key, float _value);
  static void SetString(std::string_view _key, std::string_view _value);
  static std::int32_t GetInt(std::string_view _key, std::int32_t _default);
  static bool GetBool(std::string_view _key, bool _default);
  static float GetFloat(std::string_view _key, float _default);
  static std::string GetString(std::string_view _key, std::string_view _default);
  static bool HasKey(std::string_view _key);
  static void DeleteKey(std::string_view _key);
  static void DeleteAll();
  static std::int32_t IncrementInt(std::string_view key);
  static void DecrementInt(std::string_view key);

  // Writes the pending values and asks the store to write to disk. Unforced,
  // while the tutorial is not complete, the keys it holds stay pending. True
  // when it wrote; false when refused (no tutorial manager: the maps are kept)
  // or when the disk write failed (the store keeps the values for its next
  // save and says so in the log).
  static bool Flush(bool _force);

  // One transaction for a payment and what it bought: moves the pending
  // values of `keys` to the store and writes them to disk in the same write as
  // every direct value not yet saved (the token balance), whatever the
  // tutorial state, since the tokens it pairs with are never held back.
  // Other pending keys stay pending. False when the disk write failed.
  static bool CommitNow(std::span<const std::string> keys);

  // "FTUE_Finished_All" is 1, pending or stored.
  static bool IsTutorialComplete();
  static std::size_t PendingCount();
  // Every key the handler can answer for, pending or stored, sorted.
  static std::vector<std::string> Keys();

  // --- direct keys (inventory, language, settings, legal, advertising, region) ---
  // Straight to the store, whatever the tutorial state; saveNow also writes to disk.
  static void SetDirectInt(std::string_view key, std::int32_t value, bool saveNow = false);
  static void SetDirectString(std::string_view key, std::string_view value, bool saveNow = false);
  // Asks the store to write to disk now, for direct writes made without saveNow.
  static bool SaveDirect();

  // --- moments the handler saves on its own (non-forced flushes) ---
  // The end-of-round sequence has stored the high score, statistics and the
  // leaderboard report: call after GameCenterManager.PushScoreToLeaderBoard.
  static void OnRoundResultsStored();
  // The application is quitting; call before the game scene is torn down,
  // while the registry still holds its tutorial manager.
  static void OnApplicationQuit();
  // The application went to the background or lost focus.
  static void OnApplicationBackground();

  // --skip-tutorial: marks the tutorial complete ("FTUE_Finished_All" = 1) and
  // writes it at once, so progression persists for testers and fresh players.
  static void MarkTutorialCompleteForTesting();
};

}  // namespace popfall
