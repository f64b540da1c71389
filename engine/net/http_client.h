// Asynchronous HTTP GET with results delivered on the main thread.
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/net/task_runner.h"

namespace engine {

using HttpHeaders = std::vector<std::pair<std::string, std::string>>;

struct HttpResponse {
  std::string url;
  bool answered = false;  // a response arrived, whatever its status
  int status = 0;         // HTTP status when answered
  std::string body;
  HttpHeaders headers;
  // Empty only on success; otherwise names the address and what went wrong
  // (refused, timed out, certificate, bad address, or the non-2xx status).
  std::string error;

  bool Succeeded() const { return answered && status >= 200 && status < 300; }
  // First header of that name, compared without case; empty when absent.
  std::string Header(std::string_view name) const;
};

// Owned by the engine; the frame loop calls DeliverCompleted() at the start of
// each frame. Requests run in parallel, one worker thread each. Certificates
// of https addresses are verified against the system's trust store.
class HttpClient {
 public:
  using Callback = std::function<void(const HttpResponse&)>;

  // Larger answers are cut off and reported as failures, never half-delivered.
  static constexpr size_t DEFAULT_MAX_BODY_BYTES = size_t{4} << 20;

  // Stops requests in flight and waits for them; their callbacks never run.
  ~HttpClient() = default;

  // `timeoutSeconds` bounds connecting, each wait for data and the whole
  // answer (a server that trickles bytes is cut off too). A body longer than
  // `maxBodyBytes` fails the request. The callback always runs exactly once,
  // inside DeliverCompleted(), unless cancelled — even for an address that
  // cannot be parsed.
  TaskId Get(const std::string& url, const HttpHeaders& headers, double timeoutSeconds, size_t maxBodyBytes,
             Callback callback);
  TaskId Get(const std::string& url, const HttpHeaders& headers, double timeoutSeconds, Callback callback) {
    return Get(url, headers, timeoutSeconds, DEFAULT_MAX_BODY_BYTES, std::move(callback));
  }
  bool Cancel(TaskId id) { return tasks_.Cancel(id); }
  int DeliverCompleted() { return tasks_.DeliverCompleted(); }
  size_t PendingCount() const { return tasks_.PendingCount(); }

 private:
  TaskRunner tasks_;
};

}  // namespace engine
