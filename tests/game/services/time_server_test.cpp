// The network-time answer check, and the query against a loopback server that
// answers well, answers garbage, answers short, or never answers.
#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <cstring>
#include <thread>

#include <gtest/gtest.h>

#include "engine/core/log.h"
#include "engine/engine.h"
#include "engine/scene/game_object.h"
#include "game/services/time_server_manager.h"

namespace popfall {
namespace {

using Packet = std::vector<std::uint8_t>;

// Checks the parsing of network time answers on packets built by hand, then runs the manager
// against a UDP server on its own thread. GoodAnswer builds the valid packet for both: the parser
// cases spoil copies of it, and the server sends it when told to behave. Ask ticks an engine until
// the manager holds a result or five seconds pass. The server picks its port in its constructor,
// so it must exist before Ask is called.
void PutBigEndian(Packet& p, std::size_t at, std::uint64_t value, int bytes) {
  for (int i = 0; i < bytes; ++i) p[at + static_cast<std::size_t>(i)] = static_cast<std::uint8_t>(value >> (8 * (bytes - 1 - i)));
}

// A server answer to the request: version 4, mode 4, stratum 2, originate echoed.
Packet GoodAnswer(const Packet& request, std::uint32_t seconds, std::uint32_t fraction) {
  Packet answer(48, 0);
  answer[0] = (0 << 6) | (4 << 3) | 4;
  answer[1] = 2;
  // The transmit time at byte 40 of the request comes back as the originate time at byte 24, which
  // is how the parser ties an answer to its request.
  std::memcpy(answer.data() + 24, request.data() + 40, 8);
  PutBigEndian(answer, 40, seconds, 4);
  // The fraction counts in units of 1/2^32 s, so 0x80000000 stands for half a second.
  PutBigEndian(answer, 44, fraction, 4);
  return answer;
}

TEST(SntpAnswer, OnlyAWellFormedServerAnswerIsBelieved) {
  const Packet request = Sntp::MakeRequest(0x1122334455667788ULL);
  ASSERT_EQ(request.size(), 48u);
  // 0x1B is 00 011 011 in bits: no leap warning, version 3, mode 3 for a client.
  EXPECT_EQ(request[0], 0x1B);
  const Packet good = GoodAnswer(request, 3900000000u, 0x80000000u);

  struct Case {
    const char* name;
    // The lambdas below capture nothing, so they convert to this plain function pointer.
    void (*spoil)(Packet&);
    const char* error;  // nullptr: believed
  };
  // Each failing case changes one property of a good packet, so the error has to name that
  // property. For instance, or-ing 0xC0 into byte 0 sets both leap bits, which means not
  // synchronised, and flipping a bit of byte 31 alters the last byte of the echoed originate time.
  const Case cases[] = {
      {"good", [](Packet&) {}, nullptr},
      {"short", [](Packet& p) { p.resize(47); }, "47 bytes"},
      {"client mode", [](Packet& p) { p[0] = 0x1B; }, "mode 3"},
      {"kiss of death", [](Packet& p) { p[1] = 0; }, "stratum 0"},
      {"stratum 16", [](Packet& p) { p[1] = 16; }, "stratum 16"},
      {"unsynchronised", [](Packet& p) { p[0] |= 0xC0; }, "not synchronised"},
      {"version 0", [](Packet& p) { p[0] = 4; }, "version 0"},
      {"no transmit time", [](Packet& p) { std::fill(p.begin() + 40, p.end(), 0); }, "transmit"},
      {"answer to another request", [](Packet& p) { p[31] ^= 1; }, "another request"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Packet answer = good;
    c.spoil(answer);
    const Sntp::ParseResult parsed = Sntp::ParseAnswer(answer, 0x1122334455667788ULL);
    if (!c.error) {
      ASSERT_TRUE(parsed.answer) << parsed.error;
      // Half a second adds 500 ms. The sum is a whole number far below 2^53, so a double holds it
      // exactly and plain equality works.
      EXPECT_EQ(parsed.answer->millisSince1900, 3900000000.0 * 1000 + 500);
    } else {
      EXPECT_FALSE(parsed.answer);
      EXPECT_NE(parsed.error.find(c.error), std::string::npos) << parsed.error;
    }
  }
}

enum class Behaviour { Good, Garbage, Short, Silent };

// One UDP socket on 127.0.0.1 answering every request the way it is told.
class LoopbackTimeServer {
 public:
  // Binding to port 0 lets the system pick a free port, which getsockname reads back. The thread
  // starts last because Serve uses the socket from its first line.
  explicit LoopbackTimeServer(Behaviour behaviour) : behaviour_(behaviour) {
    fd_ = socket(AF_INET, SOCK_DGRAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    bind(fd_, reinterpret_cast<sockaddr*>(&address), sizeof address);
    socklen_t length = sizeof address;
    getsockname(fd_, reinterpret_cast<sockaddr*>(&address), &length);
    port_ = ntohs(address.sin_port);
    thread_ = std::thread([this] { Serve(); });
  }
  // The thread is joined before the socket is closed, so Serve never polls a closed descriptor. An
  // idle server notices the flag after at most about one 20 ms poll.
  ~LoopbackTimeServer() {
    stop_ = true;
    thread_.join();
    close(fd_);
  }
  std::uint16_t port() const { return port_; }
  int requests() const { return requests_; }

 private:
  void Serve() {
    while (!stop_) {
      pollfd waiting{fd_, POLLIN, 0};
      // The short timeout brings the loop back to look at stop_ even when no packet arrives.
      if (poll(&waiting, 1, 20) <= 0) continue;
      Packet request(512);
      sockaddr_in from{};
      socklen_t length = sizeof from;
      const ssize_t got = recvfrom(fd_, request.data(), request.size(), 0, reinterpret_cast<sockaddr*>(&from), &length);
      if (got <= 0) continue;
      request.resize(static_cast<std::size_t>(got));
      // Counted before the answer is chosen, so a silent server still shows that the request
      // reached it.
      ++requests_;
      Packet answer;
      switch (behaviour_) {
        case Behaviour::Good: answer = GoodAnswer(request, 3900000000u, 0); break;
        // The length is right, so this packet has to be turned down for its contents.
        case Behaviour::Garbage: answer = Packet(48, 0xFF); break;
        // 0x24 is version 4, mode 4, a proper first byte, so the length is what is wrong here.
        case Behaviour::Short: answer = Packet(12, 0x24); break;
        // This continue belongs to the while loop and so skips the sendto below.
        case Behaviour::Silent: continue;
      }
      sendto(fd_, answer.data(), answer.size(), 0, reinterpret_cast<sockaddr*>(&from), length);
    }
  }

  Behaviour behaviour_;
  int fd_ = -1;
  std::uint16_t port_ = 0;
  // The server thread and the test thread both touch stop_ and requests_, hence the atomics.
  std::atomic<bool> stop_{false};
  std::atomic<int> requests_{0};
  std::thread thread_;
};

// Runs frames until the query is answered, checking that no frame waits on it.
NtpResult Ask(std::uint16_t port) {
  engine::Engine e;
  auto* manager = e.world().CreateObject("time")->AddComponent<TimeServerManager>(TimeServerSettings{"127.0.0.1", port});
  // The manager has to give up on a silent server by itself before this limit; the limit only
  // keeps a hung query from hanging the test.
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
  // The query goes out when the object starts, in its first frame.
  while (!manager->lastResult() && std::chrono::steady_clock::now() < deadline) {
    // Only the tick is timed. The sleep below stays outside, so the 100 ms bound measures how long
    // the manager holds up a frame.
    const auto before = std::chrono::steady_clock::now();
    e.Tick(1.0f / 60);
    EXPECT_LT(std::chrono::steady_clock::now() - before, std::chrono::milliseconds(100)) << "a frame waited on the query";
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
  EXPECT_TRUE(manager->lastResult()) << "no answer and no failure within 5 s";
  // With no result the expectation above has already failed; the default value avoids reading an
  // empty optional.
  return manager->lastResult().value_or(NtpResult{});
}

TEST(TimeServerManager, LoopbackServers) {
  struct Case {
    const char* name;
    Behaviour behaviour;
    bool ok;
    const char* logged;
  };
  const Case cases[] = {
      {"good answer", Behaviour::Good, true, "NTP time from 127.0.0.1"},
      {"garbage", Behaviour::Garbage, false, "Could not get NTP time"},
      {"short packet", Behaviour::Short, false, "12 bytes"},
      {"never answers", Behaviour::Silent, false, "no answer within"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    LoopbackTimeServer server(c.behaviour);
    engine::LogCapture log;
    const NtpResult result = Ask(server.port());
    EXPECT_EQ(result.ok, c.ok) << result.error;
    // One query sends one packet, also when it fails: a bad answer or silence leads to no second
    // request.
    EXPECT_EQ(server.requests(), 1);
    EXPECT_TRUE(log.Contains(c.logged));
    if (c.ok) EXPECT_EQ(result.millisSince1900, 3900000000.0 * 1000);
    else EXPECT_EQ(result.millisSince1900, 0) << "a failure must not pass for a time";
  }
}

TEST(TimeServerManager, WithNoServerSetNothingIsSentAndTheLogSaysSo) {
  engine::LogCapture log;
  engine::Engine e;
  auto* manager = e.world().CreateObject("time")->AddComponent<TimeServerManager>();
  e.Tick(1.0f / 60);
  EXPECT_TRUE(log.Contains("No time server set"));
  EXPECT_FALSE(manager->QueryPending());
  EXPECT_FALSE(manager->lastResult());
}

TEST(TimeServerManager, SettingsFromTheRemoteConfig) {
  engine::LogCapture log;
  struct Case {
    const char* json;
    const char* host;
    std::uint16_t port;
  };
  // A missing port falls back to 123. A port of 70000 does not fit in 16 bits, and it discards the
  // host as well, so a half-valid entry gives the same settings as none.
  const Case cases[] = {
      {R"({})", "", 123},
      {R"({"timeServer": {"host": "time.example.org"}})", "time.example.org", 123},
      {R"({"timeServer": {"host": "t", "port": 1123}})", "t", 1123},
      {R"({"timeServer": {"host": "t", "port": 70000}})", "", 123},
      {R"({"timeServer": "t"})", "", 123},
  };
  for (const Case& c : cases) {
    const TimeServerSettings s = TimeServerSettings::FromRemoteConfig(nlohmann::json::parse(c.json), "remote.json");
    EXPECT_EQ(s.host, c.host) << c.json;
    EXPECT_EQ(s.port, c.port) << c.json;
  }
  EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "remote.json: timeServer"));
}

TEST(TimeServerManager, LocalTimeCountsFrom1900) {
  // 1900 to 1970 is 70 years with 17 leap days: 25567 days of 86400 s, or 2208988800 s. LocalTime
  // counts seconds, whereas the query result is in milliseconds. The tolerance covers the two
  // clock reads falling on either side of a second.
  EXPECT_NEAR(TimeServerManager::LocalTime(), static_cast<double>(std::time(nullptr)) + 2208988800.0, 2);
}

}  // namespace
}  // namespace popfall
