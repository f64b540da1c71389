// The analytics log: events appended as JSON lines beside the save.
#include "game/services/analytics_manager.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstring>
#include <ctime>

#include "engine/core/log.h"
#include "engine/engine.h"
#include "engine/platform/application.h"
#include "game/services/agreement_state.h"
#include "game/services/player_settings.h"
#include "game/services/save_handler.h"
#include "game/services/save_keys.h"

namespace popfall {
namespace {

constexpr std::string_view APP_NAME = "Popfall";

// "2026-03-01T12:00:00.250Z": UTC, to the millisecond.
std::string UtcNow() {
  using namespace std::chrono;
  const auto now = system_clock::now();
  const std::time_t whole = system_clock::to_time_t(now);
  const auto millis = duration_cast<milliseconds>(now.time_since_epoch()).count() % 1000;
  std::tm utc{};
  gmtime_r(&whole, &utc);
  char text[80];  // room for any value of the fields, so the format is never cut
  std::snprintf(text, sizeof text, "%04d-%02d-%02dT%02d:%02d:%02d.%03dZ", utc.tm_year + 1900, utc.tm_mon + 1,
                utc.tm_mday, utc.tm_hour, utc.tm_min, utc.tm_sec, static_cast<int>(millis));
  return text;
}

}  // namespace

AnalyticsManager& AnalyticsManager::Of(engine::Engine& engine) { return engine.Service<AnalyticsManager>(); }

void AnalyticsManager::UseDataDir(const std::filesystem::path& dataDir) { file_ = dataDir / ANALYTICS_FILE; }

bool AnalyticsManager::IsEnabled() { return ReadSetting(Setting::Analytics); }

void AnalyticsManager::SetEnabled(bool on) {
  SaveHandler::SetDirectInt(StaticStrings::SaveKeys::Analytics, on ? 1 : 0, true);
}

void AnalyticsManager::Post(std::string_view name, const nlohmann::json& data) {
  if (!IsEnabled()) return;
  Event event{std::string(name), data.is_object() ? data : nlohmann::json::object(), UtcNow()};
  if (!AgreementAccepted()) {
    if (held_.size() < MAX_HELD_EVENTS) {
      engine::Log::Info("Analytics: " + event.name + " waits for the agreement");
      held_.push_back(std::move(event));
    } else if (!heldFull_) {
      engine::Log::Warning("Analytics: " + std::to_string(MAX_HELD_EVENTS) +
                           " events wait for the agreement; later ones are dropped");
      heldFull_ = true;
    }
    return;
  }
  OnAgreementAccepted();
  Write(event);
}

void AnalyticsManager::OnAgreementAccepted() {
  if (held_.empty() || !AgreementAccepted()) return;
  std::vector<Event> held;
  held.swap(held_);
  heldFull_ = false;
  // The setting may have been turned off while they waited.
  if (!IsEnabled()) return;
  for (const Event& event : held) Write(event);
}

void AnalyticsManager::Write(const Event& event) {
  const nlohmann::json line = {{"name", event.name}, {"time", event.time}, {"data", event.data}};
  // Replacement characters instead of a throw: a name or value is never worth a lost event.
  const std::string text = line.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
  engine::Log::Info("Analytics: " + event.name + " " +
                    event.data.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace));
  if (!file_.empty()) Append(text + "\n");
}

// One write of the whole line on an O_APPEND descriptor: lines from one run
// never interleave, and a kill tears at most the last one.
bool AnalyticsManager::Append(const std::string& line) {
  const int fd = ::open(file_.c_str(), O_WRONLY | O_APPEND | O_CREAT | O_CLOEXEC, 0644);
  ssize_t written = -1;
  int error = 0;
  if (fd >= 0) {
    written = ::write(fd, line.data(), line.size());
    error = errno;
    if (::close(fd) != 0 && written >= 0) {
      written = -1;
      error = errno;
    }
  } else {
    error = errno;
  }
  if (written == static_cast<ssize_t>(line.size())) {
    if (failing_) engine::Log::Info("Analytics: writing to '" + file_.string() + "' again");
    failing_ = false;
    return true;
  }
  if (!failing_)
    engine::Log::Error("Analytics: cannot append to '" + file_.string() + "': " +
                       (written >= 0 ? std::string("short write") : std::string(std::strerror(error))) +
                       "; events are only logged until it can");
  failing_ = true;
  return false;
}

nlohmann::json AnalyticsManager::LifecycleData() const {
  return {{"appname", APP_NAME}, {"version", POPFALL_VERSION}};
}

void AnalyticsManager::StartLifecycle() {
  if (lifecycleStarted_) return;
  lifecycleStarted_ = true;
  Post("Lifecycle Start", LifecycleData());
  // Looked up on each call rather than captured: the callback may outlive this service.
  engine::Engine& engine = engine_;
  engine::Application::Of(engine).OnPauseChanged([&engine](bool paused) {
    if (auto* analytics = engine.services().Find<AnalyticsManager>())
      analytics->Post(paused ? "Lifecycle Pause" : "Lifecycle Resume", analytics->LifecycleData());
  });
}

}  // namespace popfall
