// Asks a network time server for the time once, when its object starts, and
// logs the answer. Only the log uses it: energy recharge runs on the local
// clock. Never blocks a frame: the query runs off the main thread and its
// answer is handed over in a later Update.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

#include "engine/scene/component.h"
#include "game/services/sntp.h"

namespace engine {
class HttpClient;
class UdpClient;
}  // namespace engine

namespace popfall {

struct TimeServerSettings {
  static constexpr double TIMEOUT_SECONDS = 1.0;

  std::string host;  // empty: no server set, nothing is sent
  std::uint16_t port = Sntp::DEFAULT_PORT;

  // The "timeServer" member of the remote settings ({"host": "...", "port": 123});
  // absent means no server. A member of the wrong shape is logged with the
  // file name and read as no server.
  static TimeServerSettings FromRemoteConfig(const nlohmann::json& config, std::string_view fileName);
};

struct NtpResult {
  bool ok = false;
  double millisSince1900 = 0;  // the server's transmit time, when ok
  std::string server;          // "host:port" as asked
  std::string error;           // why not, when not ok
};

class TimeServerManager : public engine::Component {
 public:
  explicit TimeServerManager(TimeServerSettings settings = {});
  ~TimeServerManager() override;

  // Sends one query; onResult runs on the main thread in a later Update with
  // the checked answer or the failure. With no server set it fails at once,
  // saying so, and sends nothing. False when nothing was sent.
  bool GetNTP(std::function<void(const NtpResult&)> onResult);
  // The device's wall clock in seconds since 1900-01-01 00:00 UTC.
  static double LocalTime();

  const std::optional<NtpResult>& lastResult() const { return lastResult_; }
  bool QueryPending() const;

  void Start() override;
  void Update() override;

 private:
  void Report(const NtpResult& result);

  TimeServerSettings settings_;
  std::unique_ptr<engine::UdpClient> udp_;
  std::unique_ptr<engine::HttpClient> http_;
  std::optional<NtpResult> lastResult_;
};

}  // namespace popfall
