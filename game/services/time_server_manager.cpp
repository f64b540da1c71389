// The network-time query: settings, the request, the checked answer, the log.
#include "game/services/time_server_manager.h"

#include <chrono>
#include <cmath>
#include <ctime>

#include "engine/core/log.h"
#include "engine/net/http_client.h"
#include "engine/net/udp_client.h"

namespace popfall {
namespace {

// Reads the server settings, sends one time query over UDP and records and logs its outcome. Start
// fires a web request, whose answer is only logged, and then GetNTP; both need a host. Answers
// wait in the two clients until Update delivers them, so without Update no callback runs and
// lastResult_ stays as it was. Each outcome, including the immediate failure for a missing host,
// passes through Report.
constexpr double SECONDS_1900_TO_1970 = 2208988800.0;

// "2026-03-01 12:00:00.250 UTC" for a time in milliseconds since 1900.
std::string DescribeMillis(double millisSince1900) {
  // floor, not truncation, keeps the second in step with the milliseconds before 1970 too: -0.5
  // becomes second -1 with 500 ms.
  const double unixSeconds = millisSince1900 / 1000.0 - SECONDS_1900_TO_1970;
  const auto whole = static_cast<std::time_t>(std::floor(unixSeconds));
  std::tm utc{};
  gmtime_r(&whole, &utc);
  char text[48];
  // Taken from the 1900 count directly, which works because the offset to 1970 is a whole number
  // of seconds.
  const int millis = static_cast<int>(std::fmod(millisSince1900, 1000.0));
  std::snprintf(text, sizeof text, "%04d-%02d-%02d %02d:%02d:%02d.%03d UTC", utc.tm_year + 1900, utc.tm_mon + 1,
                utc.tm_mday, utc.tm_hour, utc.tm_min, utc.tm_sec, millis);
  return text;
}

}  // namespace

TimeServerSettings TimeServerSettings::FromRemoteConfig(const nlohmann::json& config, std::string_view fileName) {
  TimeServerSettings settings;
  // The lookup below is on a const object, where operator[] needs the key to exist, so contains
  // has to be asked first.
  if (!config.is_object() || !config.contains("timeServer")) return settings;
  const nlohmann::json& server = config["timeServer"];
  if (server.is_null()) return settings;
  const std::string where = std::string(fileName) + ": timeServer: ";
  if (!server.is_object() || !server.contains("host") || !server["host"].is_string()) {
    engine::Log::Error(where + "expected {\"host\": \"name\", \"port\": 123}; not asking for network time");
    return settings;
  }
  if (server.contains("port")) {
    const nlohmann::json& port = server["port"];
    // The type is tested before get, which throws on a non-number. The range is checked in 64 bits
    // because 65536 narrowed to 16 bits would become 0.
    if (!port.is_number_integer() || port.get<std::int64_t>() < 1 || port.get<std::int64_t>() > 65535) {
      engine::Log::Error(where + "expected a port from 1 to 65535; not asking for network time");
      return settings;
    }
    settings.port = static_cast<std::uint16_t>(port.get<std::int64_t>());
  }
  // Set last, so each early return above leaves the host empty, which means no server. A bad port
  // therefore turns the query off instead of falling back to the default port.
  settings.host = server["host"].get<std::string>();
  return settings;
}

TimeServerManager::TimeServerManager(TimeServerSettings settings) : settings_(std::move(settings)) {}

// Defined here, where HttpClient and UdpClient are complete types; the header only
// forward-declares them, and unique_ptr needs the full type to delete.
TimeServerManager::~TimeServerManager() = default;

// Seconds with a fraction, whereas NtpResult counts milliseconds: multiply by 1000 before
// comparing the two.
double TimeServerManager::LocalTime() {
  using namespace std::chrono;
  const double unixSeconds = duration_cast<duration<double>>(system_clock::now().time_since_epoch()).count();
  return unixSeconds + SECONDS_1900_TO_1970;
}

// Also counts the web request, so this can stay true after the time answer has arrived.
bool TimeServerManager::QueryPending() const {
  return (udp_ && udp_->PendingCount() > 0) || (http_ && http_->PendingCount() > 0);
}

void TimeServerManager::Start() {
  if (settings_.host.empty()) {
    engine::Log::Info("No time server set (timeServer in Tuning/remote.json or --config); not asking for network time");
    return;
  }
  // The server's web page answer is only logged, as a reachability note beside the time.
  http_ = std::make_unique<engine::HttpClient>();
  // Five times the 1-second query timeout. The callback holds its own copy of the host and does
  // not touch this object.
  http_->Get("http://" + settings_.host + "/", {}, TimeServerSettings::TIMEOUT_SECONDS * 5,
             [host = settings_.host](const engine::HttpResponse& response) {
               if (response.Succeeded())
                 engine::Log::Info("Time server " + host + " web answer: " + response.body.substr(0, 200));
               else
                 engine::Log::Info("Time server " + host + " web answer: " + response.error);
             });
  GetNTP(nullptr);
}

bool TimeServerManager::GetNTP(std::function<void(const NtpResult&)> onResult) {
  NtpResult result;
  result.server = settings_.host + ":" + std::to_string(settings_.port);
  if (settings_.host.empty()) {
    result.error = "no time server set";
    Report(result);
    if (onResult) onResult(result);
    return false;
  }
  if (!udp_) udp_ = std::make_unique<engine::UdpClient>();
  // Serves as both the transmit time and the match key: the callback keeps it, so each query
  // accepts only the echo of its own value.
  const std::uint64_t nonce = Sntp::NowAsTimestamp();
  udp_->Query(settings_.host, settings_.port, Sntp::MakeRequest(nonce), TimeServerSettings::TIMEOUT_SECONDS,
              [this, nonce, result, onResult = std::move(onResult)](const engine::UdpResponse& response) mutable {
                if (!response.ok) {
                  result.error = response.error;
                } else if (Sntp::ParseResult parsed = Sntp::ParseAnswer(response.data, nonce); parsed.answer) {
                  result.ok = true;
                  result.millisSince1900 = parsed.answer->millisSince1900;
                } else {
                  result.error = "bad answer from " + response.peer + ": " + parsed.error;
                }
                // Report runs before onResult, so lastResult() already holds this outcome inside
                // the callback.
                Report(result);
                if (onResult) onResult(result);
              });
  return true;
}

// The older query handed back the local clock when it failed, so a caller
// could not tell a failure from an answer. A failure is now reported as one.
void TimeServerManager::Report(const NtpResult& result) {
  lastResult_ = result;
  if (result.ok) {
    engine::Log::Info("NTP time from " + result.server + ": " + DescribeMillis(result.millisSince1900) + " (" +
                      std::to_string(static_cast<std::int64_t>(result.millisSince1900)) + " ms since 1900)");
    return;
  }
  engine::Log::Warning("Could not get NTP time");
  engine::Log::Warning(result.server + ": " + result.error);
}

// Either client may be null: udp_ is created by the first GetNTP with a host, http_ by Start.
void TimeServerManager::Update() {
  if (udp_) udp_->DeliverCompleted();
  if (http_) http_->DeliverCompleted();
}

}  // namespace popfall
