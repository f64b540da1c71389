// Opening the save database: health check, schema version, loading the rows.
#pragma once

#include <optional>
#include <string>

#include "engine/store/sqlite_handle.h"
#include "engine/store/store_values.h"

namespace engine {

struct SaveDbOpening {
  enum class Outcome {
    Ready,     // `db` and `values` are set
    Unusable,  // the file must be set aside: `reason`, `asideTag`
    Failed,    // nothing can be done here: `reason`
  };
  Outcome outcome = Outcome::Failed;
  SqliteDbPtr db;
  StoreValues values;
  std::string reason;
  std::string asideTag;
};

// Opens (creating when absent) the database at `path` at `schemaVersion`.
SaveDbOpening OpenSaveDb(const std::string& path, int schemaVersion);

// Every value that still reads back from a damaged save, read-only and row by
// row up to the first that cannot be read: damage to one page or an index
// must not cost the player the values the rest of the file still holds.
StoreValues SalvageValues(const std::string& path);

}  // namespace engine
