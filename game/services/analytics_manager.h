// Analytics events: one JSON line each appended to analytics.jsonl in the data
// directory, and one information line in the log. One per engine.
#pragma once

#include <cstddef>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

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
  // of failures and the game goes on. Until the player has accepted the
  // agreement nothing is written: events wait in memory (at most
  // MAX_HELD_EVENTS, with the time they happened) and are written once it is
  // accepted; a run that ends before that drops them.
  void Post(std::string_view name, const nlohmann::json& data = nlohmann::json::object());
  static constexpr std::size_t MAX_HELD_EVENTS = 64;

  // The agreement was accepted: the events held until now are written.
  void OnAgreementAccepted();
  std::size_t HeldCount() const { return held_.size(); }

  // "Lifecycle Start" now, then "Lifecycle Pause" / "Lifecycle Resume" when
  // the application goes to the background and comes back.
  void StartLifecycle();

  // The player's setting, kept in the store under "Analytics" (on by default).
  static bool IsEnabled();
  static void SetEnabled(bool on);

 private:
  struct Event {
    std::string name;
    nlohmann::json data;
    std::string time;
  };
  void Write(const Event& event);
  bool Append(const std::string& line);
  nlohmann::json LifecycleData() const;

  engine::Engine& engine_;
  std::filesystem::path file_;
  bool failing_ = false;
  bool lifecycleStarted_ = false;
  std::vector<Event> held_;
  bool heldFull_ = false;
};

}  // namespace popfall
