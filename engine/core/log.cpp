// Log output to stderr with an optional capture sink.
#include "engine/core/log.h"

#include <cstdio>
#include <mutex>

namespace engine {
namespace {

// Sends each message to an optional sink and, if its level and the echo flag allow, to stderr. The
// four level methods forward to Write, which reads one process-wide state under its mutex; the
// setters take the same mutex. LogCapture plugs into this by muting the echo and installing a sink
// that appends to its own records.
struct LogState {
  std::mutex mutex;
  LogLevel level = LogLevel::Info;
  bool echo = true;
  Log::Sink sink;
};

LogState& State() {
  // Built on first use, so code that logs during static initialization in another source file
  // still finds a working mutex.
  static LogState state;
  return state;
}

const char* LevelTag(LogLevel level) {
  switch (level) {
    case LogLevel::Debug: return "debug";
    case LogLevel::Info: return "info";
    case LogLevel::Warning: return "warning";
    case LogLevel::Error: return "error";
    case LogLevel::Off: break;
  }
  return "off";
}

}  // namespace

void Log::Debug(std::string_view m) { Write(LogLevel::Debug, m); }
void Log::Info(std::string_view m) { Write(LogLevel::Info, m); }
void Log::Warning(std::string_view m) { Write(LogLevel::Warning, m); }
void Log::Error(std::string_view m) { Write(LogLevel::Error, m); }

void Log::Write(LogLevel level, std::string_view message) {
  LogState& s = State();
  std::lock_guard lock(s.mutex);
  // The sink runs before the level test, so it also receives records that stderr drops. It runs
  // with the mutex held and must not call Log itself, or it would lock the same mutex twice.
  if (s.sink) s.sink(LogRecord{level, std::string(message)});
  if (level < s.level || !s.echo) return;
  // A string_view need not end in a zero byte, so the length is passed explicitly.
  std::fprintf(stderr, "[%s] %.*s\n", LevelTag(level), static_cast<int>(message.size()),
               message.data());
}

void Log::SetLevel(LogLevel level) {
  std::lock_guard lock(State().mutex);
  State().level = level;
}

LogLevel Log::Level() {
  std::lock_guard lock(State().mutex);
  return State().level;
}

// Matching is exact and case-sensitive; an unknown name gives nothing, leaving the fallback to the
// caller.
std::optional<LogLevel> Log::ParseLevel(std::string_view name) {
  if (name == "debug") return LogLevel::Debug;
  if (name == "info") return LogLevel::Info;
  if (name == "warning" || name == "warn") return LogLevel::Warning;
  if (name == "error") return LogLevel::Error;
  if (name == "off" || name == "none") return LogLevel::Off;
  return std::nullopt;
}

void Log::SetSink(Sink sink) {
  std::lock_guard lock(State().mutex);
  State().sink = std::move(sink);
}

void Log::SetEcho(bool echo) {
  std::lock_guard lock(State().mutex);
  State().echo = echo;
}

LogCapture::LogCapture() {
  Log::SetEcho(false);
  Log::SetSink([this](const LogRecord& r) { records_.push_back(r); });
}

LogCapture::~LogCapture() {
  // The sink holds a pointer to this object, so it must be removed before the records are
  // destroyed.
  Log::SetSink(nullptr);
  Log::SetEcho(true);
}

bool LogCapture::Contains(std::string_view text) const {
  for (const auto& r : records_)
    if (r.message.find(text) != std::string::npos) return true;
  return false;
}

bool LogCapture::Contains(LogLevel level, std::string_view text) const {
  for (const auto& r : records_)
    if (r.level == level && r.message.find(text) != std::string::npos) return true;
  return false;
}

}  // namespace engine
