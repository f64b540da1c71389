// UDP query against loopback servers: an answer, silence, a closed port.
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <optional>
#include <thread>

#include <gtest/gtest.h>

#include "engine/net/udp_client.h"
#include "tests/engine/net/pump.h"

namespace engine {
namespace {

using namespace std::chrono_literals;
using Clock = std::chrono::steady_clock;

// A datagram socket on 127.0.0.1 that answers each request with its bytes
// reversed, or reads and stays silent.
class LoopbackUdpServer {
 public:
  // Port 0 in the zeroed address lets the system pick a free port, which getsockname then reads
  // back. The thread starts last, once the descriptor and port are set.
  explicit LoopbackUdpServer(bool answers) {
    fd_ = socket(AF_INET, SOCK_DGRAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    bind(fd_, reinterpret_cast<sockaddr*>(&address), sizeof address);
    socklen_t length = sizeof address;
    getsockname(fd_, reinterpret_cast<sockaddr*>(&address), &length);
    port_ = ntohs(address.sin_port);
    thread_ = std::thread([this, answers] {
      while (!stop_) {
        pollfd p{fd_, POLLIN, 0};
        // The 20 ms limit lets the loop look at `stop_` regularly. A blocking recvfrom would leave
        // the destructor's join waiting on a socket that gets no more traffic.
        if (poll(&p, 1, 20) <= 0) continue;
        uint8_t buffer[512];
        sockaddr_in from{};
        socklen_t fromLength = sizeof from;
        ssize_t n = recvfrom(fd_, buffer, sizeof buffer, 0, reinterpret_cast<sockaddr*>(&from),
                             &fromLength);
        // The silent server still reads the request first, so the datagram is consumed and the
        // client simply hears nothing.
        if (n <= 0 || !answers) continue;
        std::reverse(buffer, buffer + n);
        sendto(fd_, buffer, static_cast<size_t>(n), 0, reinterpret_cast<sockaddr*>(&from),
               fromLength);
      }
    });
  }
  ~LoopbackUdpServer() {
    // The order matters: the flag ends the loop, the join waits for it, and only then is the
    // descriptor closed, so the thread never polls a closed one.
    stop_ = true;
    thread_.join();
    close(fd_);
  }
  uint16_t Port() const { return port_; }

 private:
  int fd_ = -1;
  uint16_t port_ = 0;
  std::atomic<bool> stop_{false};
  std::thread thread_;
};

// The callback writes into the local `got`. The check before pumping shows that Query has not
// called back by the time it returns; the answer or failure arrives through DeliverCompleted
// inside PumpUntilIdle.
std::optional<UdpResponse> QueryOnce(const std::string& host, uint16_t port,
                                     std::vector<uint8_t> request, double timeout) {
  UdpClient client;
  std::optional<UdpResponse> got;
  client.Query(host, port, std::move(request), timeout, [&](const UdpResponse& r) { got = r; });
  EXPECT_FALSE(got);
  EXPECT_TRUE(testing::PumpUntilIdle(client));
  return got;
}

TEST(UdpQuery, AnswerIsDelivered) {
  LoopbackUdpServer server(true);
  std::vector<uint8_t> request(48, 0);
  request[0] = 0x1B;
  // The two end bytes differ, so the reversed answer must begin with 0x99 and end with 0x1B. A
  // plain echo of the request would fail the comparison.
  request[47] = 0x99;
  auto got = QueryOnce("127.0.0.1", server.Port(), request, 2.0);
  ASSERT_TRUE(got);
  ASSERT_TRUE(got->ok) << got->error;
  std::vector<uint8_t> expected(request.rbegin(), request.rend());
  EXPECT_EQ(got->data, expected);
  EXPECT_NE(got->peer.find(std::to_string(server.Port())), std::string::npos) << got->peer;
}

TEST(UdpQuery, FailuresNameHostAndReason) {
  LoopbackUdpServer silent(false);
  // Filled from a temporary server whose destructor closes the socket at the end of the statement,
  // leaving a port with no listener. `silent` is still bound then, so the two ports differ.
  uint16_t closedPort;
  { closedPort = LoopbackUdpServer(false).Port(); }
  struct Case {
    const char* name;
    std::string host;
    uint16_t port;
    const char* mentions;
  } cases[] = {
      {"silence", "127.0.0.1", silent.Port(), "no answer within 0.3 s"},
      {"closed port", "127.0.0.1", closedPort, "refused"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    auto start = Clock::now();
    auto got = QueryOnce(c.host, c.port, {0x1B}, 0.3);
    ASSERT_TRUE(got);
    EXPECT_FALSE(got->ok);
    EXPECT_TRUE(got->data.empty());
    EXPECT_NE(got->error.find(c.host), std::string::npos) << got->error;
    EXPECT_NE(got->error.find(c.mentions), std::string::npos) << got->error;
    // Well above the 0.3 s timeout but below the 10 s pump limit, so a query that ignores its own
    // timeout fails here.
    EXPECT_LT(Clock::now() - start, 3s);
  }
}

// Destroys the client about 50 ms into a 30 s wait. Leaving the scope must cut the wait short, and
// the callback must not run on the way out.
TEST(UdpQuery, DestroyingTheClientStopsTheWait) {
  LoopbackUdpServer silent(false);
  bool called = false;
  auto start = Clock::now();
  {
    UdpClient client;
    client.Query("127.0.0.1", silent.Port(), {1}, 30.0, [&](const UdpResponse&) { called = true; });
    std::this_thread::sleep_for(50ms);
  }
  EXPECT_LT(Clock::now() - start, 2s);
  EXPECT_FALSE(called);
}

}  // namespace
}  // namespace engine
