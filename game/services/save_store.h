// Opening the save database in the data folder and handing it to the save cache.
#pragma once

#include <filesystem>
#include <memory>
#include <optional>
#include <string>

#include "engine/store/key_value_store.h"

namespace popfall {

inline constexpr std::string_view SAVE_FILE_NAME = "save.db";

// --data-dir when given, else $XDG_DATA_HOME/popfall, else ~/.local/share/popfall.
std::filesystem::path DefaultDataDir(const std::optional<std::string>& cliDataDir);

// Opens <dataDir>/save.db (a damaged file is set aside by the store and a fresh
// one started, with an error in the log). `fresh` sets the old file aside
// under a dated name ("save.db.fresh-YYYYMMDD-HHMMSS") and starts a new one;
// if it cannot be moved it stays untouched and the run saves nothing. When no
// database can be made at all the game still runs, on a store in memory whose
// every save fails with the reason, so no flush is reported as saved.
std::shared_ptr<engine::KeyValueStore> OpenSaveStore(const std::filesystem::path& dataDir, bool fresh);

}  // namespace popfall
