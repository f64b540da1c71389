// The save database's place on disk and the fallback when it cannot be opened.
#include "game/services/save_store.h"

#include <cstdlib>
#include <system_error>

#include "engine/core/log.h"
#include "engine/store/file_aside.h"
#include "engine/store/memory_store.h"
#include "engine/store/sqlite_store.h"

namespace popfall {

std::filesystem::path DefaultDataDir(const std::optional<std::string>& cliDataDir) {
  if (cliDataDir && !cliDataDir->empty()) return *cliDataDir;
  if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg) return std::filesystem::path(xdg) / "popfall";
  if (const char* home = std::getenv("HOME"); home && *home)
    return std::filesystem::path(home) / ".local" / "share" / "popfall";
  return std::filesystem::current_path() / "popfall-data";
}

namespace {

// --fresh keeps the old save under a dated name, as a damaged one is kept, so
// a slip of the flag never costs a player their progress.
bool SetOldSaveAside(const std::string& path) {
  std::error_code ec;
  if (!std::filesystem::exists(path, ec)) return true;
  std::string error;
  const std::optional<std::string> aside = engine::MoveAside(path, "fresh", &error);
  if (!aside) {
    engine::Log::Error("--fresh: cannot set the old save aside (" + error +
                       "); it is left untouched and this run plays without saving");
    return false;
  }
  engine::Log::Info("--fresh: kept the old save as '" + *aside + "'");
  return true;
}

}  // namespace

std::shared_ptr<engine::KeyValueStore> OpenSaveStore(const std::filesystem::path& dataDir, bool fresh) {
  const std::string path = (dataDir / SAVE_FILE_NAME).string();
  if (fresh && !SetOldSaveAside(path))
    return std::make_shared<engine::MemoryStore>("cannot set the old save '" + path + "' aside for --fresh");
  engine::StoreOpenResult opened = engine::SqliteStore::Open(path);
  if (!opened.store) {
    engine::Log::Error(opened.error + "; playing on without saving");
    return std::make_shared<engine::MemoryStore>(opened.error);
  }
  if (fresh) engine::Log::Info("Started a fresh save in '" + path + "'");
  return std::shared_ptr<engine::KeyValueStore>(std::move(opened.store));
}

}  // namespace popfall
