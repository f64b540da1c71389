// The save cache's three pending maps, its flush rule and the moments it saves on its own.
#include "game/services/save_handler.h"

#include <limits>
#include <map>
#include <set>

#include "engine/core/log.h"
#include "engine/core/trace.h"
#include "engine/store/memory_store.h"
#include "game/services/save_keys.h"

namespace popfall {
namespace {

template <typename T>
using PendingMap = std::map<std::string, T, std::less<>>;

struct SaveCache {
  PendingMap<std::int32_t> intDict;
  PendingMap<float> floatDict;
  PendingMap<std::string> stringDict;
  std::shared_ptr<engine::KeyValueStore> store = std::make_shared<engine::MemoryStore>();
  std::function<TutorialPresence()> tutorial;
  std::function<bool(std::string_view)> tutorialHolds;
  engine::Trace* trace = nullptr;
  std::size_t directWritesSinceSave = 0;
  SaveHandler::Health health;
  std::uint64_t lastRetryFrame = 0;
};

SaveCache& Cache() {
  static SaveCache cache;
  return cache;
}

template <typename T>
const T* FindPending(const PendingMap<T>& map, std::string_view key) {
  auto it = map.find(key);
  return it == map.end() ? nullptr : &it->second;
}

template <typename T>
void Erase(PendingMap<T>& map, std::string_view key) {
  if (auto it = map.find(key); it != map.end()) map.erase(it);
}

// Every write to disk goes through here, so each one is traced with its size.
bool SaveStore(std::size_t keys) {
  SaveCache& cache = Cache();
  const bool saved = cache.store->Save();
  cache.health.saving = saved;
  cache.health.problem = saved ? std::string() : cache.store->LastSaveError();
  if (!saved) ++cache.health.failedSaves;
  if (cache.trace) {
    nlohmann::json fields = {{"keys", keys}, {"ok", saved}};
    if (!saved) fields["error"] = cache.health.problem;
    cache.trace->Emit("flush", std::move(fields));
  }
  if (saved) cache.directWritesSinceSave = 0;
  return saved;
}

// A key lives in one pending map only, so a write of another type replaces the
// old value (as it does in the store) instead of both reaching the flush.
SaveCache& ErasePending(std::string_view key) {
  SaveCache& cache = Cache();
  Erase(cache.intDict, key);
  Erase(cache.floatDict, key);
  Erase(cache.stringDict, key);
  return cache;
}

}  // namespace

void SaveHandler::UseStore(std::shared_ptr<engine::KeyValueStore> store) {
  if (!store) store = std::make_shared<engine::MemoryStore>();
  // A store that cannot save at all (the stand-in for a save that would not open) says so from the start.
  Cache().health.problem = store->LastSaveError();
  Cache().health.saving = Cache().health.problem.empty();
  Cache().store = std::move(store);
}

const SaveHandler::Health& SaveHandler::SaveHealth() { return Cache().health; }

void SaveHandler::RetryFailedSave(std::uint64_t frame) {
  SaveCache& cache = Cache();
  if (cache.health.saving || frame < cache.lastRetryFrame + RETRY_FRAMES) return;
  cache.lastRetryFrame = frame;
  SaveStore(cache.directWritesSinceSave);
}

engine::KeyValueStore& SaveHandler::Store() { return *Cache().store; }

void SaveHandler::SetTutorialProbe(std::function<TutorialPresence()> probe) { Cache().tutorial = std::move(probe); }

void SaveHandler::SetTutorialHold(std::function<bool(std::string_view key)> holds) {
  Cache().tutorialHolds = std::move(holds);
}

namespace {
TutorialPresence AskTutorial() {
  const SaveCache& cache = Cache();
  return cache.tutorial ? cache.tutorial() : TutorialPresence::NoManager;
}
}  // namespace

void SaveHandler::SetTrace(engine::Trace* trace) { Cache().trace = trace; }

void SaveHandler::ResetForTests() { Cache() = SaveCache{}; }

void SaveHandler::SetInt(std::string_view _key, std::int32_t _value) {
  ErasePending(_key).intDict.insert_or_assign(std::string(_key), _value);
}

void SaveHandler::SetBool(std::string_view _key, bool _value) { SetInt(_key, _value ? 1 : 0); }

void SaveHandler::SetFloat(std::string_view _key, float _value) {
  ErasePending(_key).floatDict.insert_or_assign(std::string(_key), _value);
}

void SaveHandler::SetString(std::string_view _key, std::string_view _value) {
  ErasePending(_key).stringDict.insert_or_assign(std::string(_key), std::string(_value));
}

std::int32_t SaveHandler::GetInt(std::string_view _key, std::int32_t _default) {
  if (const auto* pending = FindPending(Cache().intDict, _key)) return *pending;
  return Cache().store->GetInt(_key, _default);
}

bool SaveHandler::GetBool(std::string_view _key, bool _default) { return GetInt(_key, _default ? 1 : 0) != 0; }

float SaveHandler::GetFloat(std::string_view _key, float _default) {
  if (const auto* pending = FindPending(Cache().floatDict, _key)) return *pending;
  return Cache().store->GetFloat(_key, _default);
}

std::string SaveHandler::GetString(std::string_view _key, std::string_view _default) {
  if (const auto* pending = FindPending(Cache().stringDict, _key)) return *pending;
  return Cache().store->GetString(_key, _default);
}

bool SaveHandler::HasKey(std::string_view _key) {
  const SaveCache& cache = Cache();
  return FindPending(cache.intDict, _key) || FindPending(cache.floatDict, _key) ||
         FindPending(cache.stringDict, _key) || cache.store->HasKey(_key);
}

void SaveHandler::DeleteKey(std::string_view _key) {
  SaveCache& cache = ErasePending(_key);
  if (cache.store->HasKey(_key)) cache.store->DeleteKey(_key);
}

void SaveHandler::DeleteAll() {
  SaveCache& cache = Cache();
  cache.intDict.clear();
  cache.floatDict.clear();
  cache.stringDict.clear();
  cache.store->DeleteAll();
}

// A counter at the limit (a hand-edited save) stays there rather than wrapping.
std::int32_t SaveHandler::IncrementInt(std::string_view key) {
  const std::int32_t value = GetInt(key, 0);
  SetInt(key, value == std::numeric_limits<std::int32_t>::max() ? value : value + 1);
  return GetInt(key, 0);
}

void SaveHandler::DecrementInt(std::string_view key) {
  const std::int32_t value = GetInt(key, 0);
  SetInt(key, value == std::numeric_limits<std::int32_t>::min() ? value : value - 1);
}

bool SaveHandler::IsTutorialComplete() { return GetInt(StaticStrings::SaveKeys::FTUEFinishedAll, 0) == 1; }

bool SaveHandler::Flush(bool _force) {
  SaveCache& cache = Cache();
  if (AskTutorial() == TutorialPresence::NoManager) return false;
  // The tutorial's progress inside a chapter waits for the chapter; a
  // player's results never wait for the tutorial.
  const bool holding = !_force && cache.tutorialHolds && !IsTutorialComplete();
  auto held = [&](const std::string& key) { return holding && cache.tutorialHolds(key); };
  std::size_t keys = 0;
  // Integers first and strings last, as older saves were written.
  auto write = [&](auto& map, auto set) {
    for (auto it = map.begin(); it != map.end();) {
      if (held(it->first)) {
        ++it;
        continue;
      }
      set(it->first, it->second);
      ++keys;
      it = map.erase(it);
    }
  };
  write(cache.intDict, [&](const std::string& k, std::int32_t v) { cache.store->SetInt(k, v); });
  write(cache.floatDict, [&](const std::string& k, float v) { cache.store->SetFloat(k, v); });
  write(cache.stringDict, [&](const std::string& k, const std::string& v) { cache.store->SetString(k, v); });
  return SaveStore(keys + cache.directWritesSinceSave);
}

bool SaveHandler::CommitNow(std::span<const std::string> keys) {
  SaveCache& cache = Cache();
  std::size_t moved = 0;
  for (const std::string& key : keys) {
    if (const auto* value = FindPending(cache.intDict, key)) cache.store->SetInt(key, *value);
    else if (const auto* value = FindPending(cache.floatDict, key)) cache.store->SetFloat(key, *value);
    else if (const auto* value = FindPending(cache.stringDict, key)) cache.store->SetString(key, *value);
    else continue;
    ErasePending(key);
    ++moved;
  }
  return SaveStore(moved + cache.directWritesSinceSave);
}

std::size_t SaveHandler::PendingCount() {
  const SaveCache& cache = Cache();
  return cache.intDict.size() + cache.floatDict.size() + cache.stringDict.size();
}

std::vector<std::string> SaveHandler::Keys() {
  const SaveCache& cache = Cache();
  std::set<std::string> all;
  for (auto& key : cache.store->Keys()) all.insert(std::move(key));
  for (const auto& entry : cache.intDict) all.insert(entry.first);
  for (const auto& entry : cache.floatDict) all.insert(entry.first);
  for (const auto& entry : cache.stringDict) all.insert(entry.first);
  return {all.begin(), all.end()};
}

void SaveHandler::SetDirectInt(std::string_view key, std::int32_t value, bool saveNow) {
  Cache().store->SetInt(key, value);
  ++Cache().directWritesSinceSave;
  if (saveNow) SaveDirect();
}

void SaveHandler::SetDirectString(std::string_view key, std::string_view value, bool saveNow) {
  Cache().store->SetString(key, value);
  ++Cache().directWritesSinceSave;
  if (saveNow) SaveDirect();
}

bool SaveHandler::SaveDirect() { return SaveStore(Cache().directWritesSinceSave); }

// The cache used to flush only when progression asked, so results set in the
// last round before a quit (high score, statistics, challenge records) were
// lost. These moments flush without force: the tutorial's progress inside a
// chapter stays in memory, as with every other unforced flush.
void SaveHandler::OnRoundResultsStored() { Flush(false); }

void SaveHandler::OnApplicationQuit() { Flush(false); }

void SaveHandler::OnApplicationBackground() { Flush(false); }

void SaveHandler::MarkTutorialCompleteForTesting() {
  // Written straight to the store: this runs before any scene (and so before
  // any tutorial manager) exists, when a flush would be refused.
  const std::string_view key = StaticStrings::SaveKeys::FTUEFinishedAll;
  Erase(Cache().intDict, key);
  Cache().store->SetInt(key, 1);
  if (SaveStore(1)) engine::Log::Info("Tutorial marked complete (--skip-tutorial)");
}

}  // namespace popfall
