// Plain-text log with three levels; the game writes its quoted messages here.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

enum class LogLevel { Debug = 0, Info = 1, Warning = 2, Error = 3, Off = 4 };

struct LogRecord {
  LogLevel level;
  std::string message;
};

class Log {
 public:
  static void Debug(std::string_view message);
  static void Info(std::string_view message);
  static void Warning(std::string_view message);
  static void Error(std::string_view message);
  static void Write(LogLevel level, std::string_view message);

  // Lines below this level are dropped (default Info).
  static void SetLevel(LogLevel level);
  static LogLevel Level();
  static std::optional<LogLevel> ParseLevel(std::string_view name);

  // Every record also goes to the sink when one is set (tests capture with it).
  using Sink = std::function<void(const LogRecord&)>;
  static void SetSink(Sink sink);
  // Stderr output can be muted, e.g. for tests that expect errors.
  static void SetEcho(bool echo);
};

// Captures every record for the lifetime of the object; restores the old state after.
class LogCapture {
 public:
  LogCapture();
  ~LogCapture();
  LogCapture(const LogCapture&) = delete;
  LogCapture& operator=(const LogCapture&) = delete;

  const std::vector<LogRecord>& Records() const { return records_; }
  bool Contains(std::string_view text) const;
  bool Contains(LogLevel level, std::string_view text) const;

 private:
  std::vector<LogRecord> records_;
};

}  // namespace engine
