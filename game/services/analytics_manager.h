// Analytics events: one JSON line each appended to analytics.jsonl in the data
// directory, and one information line in the log. One per engine.
#pragma once

#include <filesystem>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

namespace engine {
class Engine;
}

namespace popfall {

inline constexpr std::string_view ANALYTICS_FILE = "analytics.jsonl";

class AnalyticsManager {
 public:
  explicit AnalyticsManager(engine::Engine& engine) : engine_(engine) {}

  static AnalyticsManager& Of(engine::Engine& engine);

  // Where the events go: analytics.jsonl in `dataDir`. Never called (replays,
  // tests on a memory store): events are logged and written nowhere.
  void UseDataDir(const std::filesystem::path& dataDir);
  const std::filesystem::path& File() const { return file_; }

  // One event with its values (an object of text keys). With the setting off
  // nothing is logged or written. A failed write logs one error line per run
  // of failures and the game goes on.
  void Post(std::string_view name, const nlohmann::json& data = nlohmann::json::object());

  // "Lifecycle Start" now, then "Lifecycle Pause" / "Lifecycle Resume" when
  // the application goes to the background and comes back.
  void StartLifecycle();

  // The player's setting, kept in the store under "Analytics" (on by default).
  static bool IsEnabled();
  static void SetEnabled(bool on);

 private:
  bool Append(const std::string& line);
  nlohmann::json LifecycleData() const;

  engine::Engine& engine_;
  std::filesystem::path file_;
  bool failing_ = false;
  bool lifecycleStarted_ = false;
};

}  // namespace popfall
