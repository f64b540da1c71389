// The save database's place on disk and the fallback when it cannot be opened.
#include "game/services/save_store.h"

#include <cstdlib>

#include "engine/core/log.h"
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

std::shared_ptr<engine::KeyValueStore> OpenSaveStore(const std::filesystem::path& dataDir, bool fresh) {
  const std::string path = (dataDir / SAVE_FILE_NAME).string();
  engine::StoreOpenResult opened = engine::SqliteStore::Open(path);
  if (!opened.store) {
    engine::Log::Error("Cannot open the save database '" + path + "': " + opened.error +
                       "; playing on without saving");
    return std::make_shared<engine::MemoryStore>();
  }
  if (fresh) {
    opened.store->DeleteAll();
    opened.store->Save();
    engine::Log::Info("Started a fresh save in '" + path + "'");
  }
  return std::shared_ptr<engine::KeyValueStore>(std::move(opened.store));
}

}  // namespace popfall
