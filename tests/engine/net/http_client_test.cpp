// HTTP GET against a loopback server: answers, errors, timeouts, shutdown.
#include <httplib.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <optional>
#include <thread>

#include <gtest/gtest.h>

#include "engine/net/http_client.h"
#include "tests/engine/net/loopback_server.h"
#include "tests/engine/net/pump.h"

namespace engine {
namespace {

using namespace std::chrono_literals;
using Clock = std::chrono::steady_clock;

// A port on 127.0.0.1 that nothing listens on (bound, read, released).
int UnusedLoopbackPort() {
  // The address is zeroed, so the port is 0 and the system picks a free one; getsockname then
  // reads which. The socket never listens and is closed before returning, so a connection to that
  // port should be refused.
  int fd = socket(AF_INET, SOCK_STREAM, 0);
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address);
  socklen_t length = sizeof address;
  getsockname(fd, reinterpret_cast<sockaddr*>(&address), &length);
  close(fd);
  return ntohs(address.sin_port);
}

// Gives each test a loopback server with one quick route and one slow one. Paths without a handler
// are answered with 404.
class HttpLoopback : public ::testing::Test {
 protected:
  void SetUp() override {
    loopback_.server.Get("/config.json", [](const httplib::Request& request, httplib::Response& response) {
      // Sends the request's X-Game header back as X-Echo, so a test can see from the answer that
      // its headers went out.
      response.set_header("X-Echo", request.get_header_value("X-Game"));
      response.set_content(R"({"legal":{"touUpdate":5}})", "application/json");
    });
    loopback_.server.Get("/slow", [this](const httplib::Request&, httplib::Response& response) {
      // Stalls for 3 seconds, longer than the 0.3 second timeout and the 2 second limits below, so
      // a client that waited for the full answer would fail those checks.
      loopback_.Stall(3.0);
      response.set_content("late", "text/plain");
    });
    loopback_.Start();
  }
  void TearDown() override { loopback_.Stop(); }
  std::string UrlOf(const std::string& path) const { return loopback_.UrlOf(path); }
  // One request, pumped to completion; the answer or nothing if no callback came.
  std::optional<HttpResponse> GetOnce(const std::string& url, double timeout,
                                      const HttpHeaders& headers = {}) {
    // The client is local to the call, so requests from different cases cannot mix.
    HttpClient client;
    std::optional<HttpResponse> got;
    int calls = 0;
    client.Get(url, headers, timeout, [&](const HttpResponse& r) {
      got = r;
      ++calls;
    });
    // Get must return before the callback runs; the answer arrives only while the client is
    // pumped.
    EXPECT_FALSE(got) << "the callback must wait for DeliverCompleted";
    EXPECT_TRUE(testing::PumpUntilIdle(client));
    // Counting calls catches a second callback, which the stored answer alone would hide.
    EXPECT_EQ(calls, 1);
    return got;
  }

  testing::LoopbackServer loopback_;
};

TEST_F(HttpLoopback, OkAnswerCarriesBodyAndHeadersOnTheCallingThread) {
  HttpClient client;
  std::optional<HttpResponse> got;
  std::thread::id calledOn;
  client.Get(UrlOf("/config.json"), {{"X-Game", "popfall"}}, 5.0, [&](const HttpResponse& r) {
    got = r;
    calledOn = std::this_thread::get_id();
  });
  ASSERT_TRUE(testing::PumpUntilIdle(client));
  ASSERT_TRUE(got);
  EXPECT_TRUE(got->Succeeded()) << got->error;
  EXPECT_EQ(got->status, 200);
  EXPECT_EQ(got->body, R"({"legal":{"touUpdate":5}})");
  // The server set X-Echo, so this lookup and the next also show that header names match whatever
  // their case.
  EXPECT_EQ(got->Header("x-echo"), "popfall");
  EXPECT_EQ(got->Header("CONTENT-TYPE"), "application/json");
  EXPECT_TRUE(got->error.empty());
  // The callback must run on the thread that pumps the client, so game code in it needs no locking
  // against that thread.
  EXPECT_EQ(calledOn, std::this_thread::get_id());
}

TEST_F(HttpLoopback, NotFoundIsAnAnsweredFailure) {
  auto got = GetOnce(UrlOf("/missing"), 5.0);
  ASSERT_TRUE(got);
  // A 404 is still an answer: answered is true and the status is filled in, yet Succeeded is
  // false. The transport failures below have answered false.
  EXPECT_TRUE(got->answered);
  EXPECT_FALSE(got->Succeeded());
  EXPECT_EQ(got->status, 404);
  EXPECT_NE(got->error.find("404"), std::string::npos) << got->error;
}

// One way for a request to fail without an answer, with a fragment its error message must contain.
struct FailureCase {
  const char* name;
  std::string url;
  double timeout;
  const char* mentions;
};

TEST_F(HttpLoopback, TransportFailuresAreReportedNeverFaked) {
  // The cases fail at different points: waiting for the answer, connecting, and reading an address
  // whose scheme is misspelt.
  const FailureCase cases[] = {
      {"slow answer", UrlOf("/slow"), 0.3, "0.3"},
      {"nothing listening", "http://127.0.0.1:" + std::to_string(UnusedLoopbackPort()) + "/", 2.0,
       "connect"},
      {"bad address", "htp:/127.0.0.1/config.json", 2.0, "not an http"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    auto start = Clock::now();
    auto got = GetOnce(c.url, c.timeout);
    ASSERT_TRUE(got);
    EXPECT_FALSE(got->answered);
    EXPECT_FALSE(got->Succeeded());
    EXPECT_TRUE(got->body.empty());
    // The error has to name the address as well as the cause, so a log line is useful by itself.
    EXPECT_NE(got->error.find(c.url), std::string::npos) << got->error;
    EXPECT_NE(got->error.find(c.mentions), std::string::npos) << got->error;
    EXPECT_LT(Clock::now() - start, 2s) << "the timeout was not honoured";
  }
}

TEST_F(HttpLoopback, CancelledOrAbandonedRequestsNeverCallBack) {
  // Declared outside both scopes because the callbacks hold it by reference, and it is read after
  // both clients are gone.
  bool called = false;
  {
    HttpClient client;
    TaskId id = client.Get(UrlOf("/config.json"), {}, 5.0, [&](const HttpResponse&) { called = true; });
    EXPECT_TRUE(client.Cancel(id));
    // The first call already withdrew the request, so cancelling the same id again reports false.
    EXPECT_FALSE(client.Cancel(id));
    EXPECT_TRUE(testing::PumpUntilIdle(client));
  }
  auto start = Clock::now();
  {
    HttpClient client;
    client.Get(UrlOf("/slow"), {}, 10.0, [&](const HttpResponse&) { called = true; });
    // Gives the request time to get under way, so the destructor meets one in flight and not one
    // still waiting to start.
    std::this_thread::sleep_for(100ms);
  }  // destroyed with the request in flight
  // The server stalls for 3 seconds and the timeout is 10, so finishing within 2 means the
  // destructor cut the request short.
  EXPECT_LT(Clock::now() - start, 2s) << "destruction waited for the whole request";
  EXPECT_FALSE(called);
}

}  // namespace
}  // namespace engine
