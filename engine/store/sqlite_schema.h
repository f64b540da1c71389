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

}  // namespace engine
