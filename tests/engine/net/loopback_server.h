// A cpp-httplib server on 127.0.0.1 for tests: routes are added before Start,
// and handlers that wait should give up once `stopping` is set.
#pragma once

#include <httplib.h>

#include <atomic>
#include <chrono>
#include <string>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

namespace engine::testing {

class LoopbackServer {
 public:
  ~LoopbackServer() { Stop(); }

  void Start() {
    port_ = server.bind_to_any_port("127.0.0.1");
    ASSERT_GT(port_, 0);
    thread_ = std::thread([this] { server.listen_after_bind(); });
    for (int i = 0; i < 500 && !server.is_running(); ++i) std::this_thread::sleep_for(std::chrono::milliseconds(2));
    ASSERT_TRUE(server.is_running());
  }
  void Stop() {
    stopping = true;
    server.stop();
    if (thread_.joinable()) thread_.join();
  }
  std::string UrlOf(const std::string& path) const { return "http://127.0.0.1:" + std::to_string(port_) + path; }
  // Sleeps in short steps until `stopping`, for at most `seconds`.
  void Stall(double seconds) const {
    for (int i = 0; i < static_cast<int>(seconds * 100) && !stopping; ++i)
      std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }

  // A table of crafted answers, one route a row; `hits` counts every request.
  struct Answer {
    std::string path;
    int status;
    std::string body;
    std::string type;
  };
  void Serve(const std::vector<Answer>& answers, std::atomic<int>& hits) {
    for (const Answer& a : answers)
      server.Get(a.path, [&hits, a](const httplib::Request&, httplib::Response& response) {
        ++hits;
        response.status = a.status;
        response.set_content(a.body, a.type);
      });
  }
  // A route that says nothing for ten seconds (or until stopping), then answers `body`.
  void ServeSilent(const std::string& path, std::string body, std::atomic<int>& hits) {
    server.Get(path, [this, &hits, body](const httplib::Request&, httplib::Response& response) {
      ++hits;
      Stall(10.0);
      response.set_content(body, "application/json");
    });
  }

  httplib::Server server;
  std::atomic<bool> stopping{false};

 private:
  std::thread thread_;
  int port_ = 0;
};

}  // namespace engine::testing
