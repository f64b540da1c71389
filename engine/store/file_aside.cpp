// Renaming save files aside, companions included, so SQLite never pairs a new
// database with an old journal.
#include "engine/store/file_aside.h"

#include <filesystem>
#include <system_error>

namespace engine {

std::string AsideName(const std::string& path, const std::string& tag, std::time_t when) {
  std::tm local{};
  localtime_r(&when, &local);
  char stamp[32];
  std::strftime(stamp, sizeof stamp, "%Y%m%d-%H%M%S", &local);
  std::string base = path + "." + tag + "-" + stamp;
  std::string name = base;
  std::error_code ec;
  for (int n = 2; std::filesystem::exists(name, ec) || std::filesystem::exists(name + "-wal", ec);
       ++n)
    name = base + "-" + std::to_string(n);
  return name;
}

std::optional<std::string> MoveAside(const std::string& path, const std::string& tag,
                                     std::string* error) {
  std::string target = AsideName(path, tag, std::time(nullptr));
  std::error_code ec;
  std::filesystem::rename(path, target, ec);
  if (ec) {
    if (error) *error = "cannot rename '" + path + "' to '" + target + "': " + ec.message();
    return std::nullopt;
  }
  for (const char* suffix : {"-wal", "-shm", "-journal"}) {
    std::string companion = path + suffix;
    if (!std::filesystem::exists(companion, ec)) continue;
    std::filesystem::rename(companion, target + suffix, ec);
    // A companion that cannot move must not be left to pair with a fresh store.
    if (ec) std::filesystem::remove(companion, ec);
  }
  return target;
}

}  // namespace engine
