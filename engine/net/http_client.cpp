// HttpClient on cpp-httplib; only this file sees the library.
#include "engine/net/http_client.h"

#include <httplib.h>

#include <cctype>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <memory>

#include "engine/core/log.h"
#include "engine/net/url.h"

namespace engine {
namespace {

// Performs one blocking GET on a worker thread and turns its outcome into an HttpResponse whose
// error text names the address. HttpClient::Get wraps Fetch in a TaskRunner job; Fetch parses the
// address, picks a plain or TLS client and gathers the body under a size limit and a deadline. The
// finished response travels inside the returned completion, so logging the result and calling the
// callback happen on the thread that calls DeliverCompleted().
bool SameLetters(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i)
    if (std::tolower(static_cast<unsigned char>(a[i])) !=
        std::tolower(static_cast<unsigned char>(b[i])))
      return false;
  return true;
}

// Three significant digits keep messages short: 2.5 gives "2.5 s" and 0.001 gives "0.001 s".
std::string Seconds(double s) {
  char text[32];
  std::snprintf(text, sizeof text, "%.3g s", s);
  return text;
}

// The timeout is only quoted in the messages where waiting may have been the cause; errors without
// a case here use the library's own wording.
std::string Describe(httplib::Error error, double timeoutSeconds) {
  switch (error) {
    case httplib::Error::Connection: return "could not connect (refused or unreachable)";
    case httplib::Error::ConnectionTimeout:
      return "no connection within " + Seconds(timeoutSeconds);
    case httplib::Error::Read:
      // The library reports a read that timed out and a connection that dropped with the same
      // code, so the text has to name both.
      return "no complete answer within " + Seconds(timeoutSeconds) + " or connection dropped";
    case httplib::Error::SSLServerVerification: return "the server's certificate is not trusted";
    case httplib::Error::Canceled: return "cancelled";
    default: return httplib::to_string(error);
  }
}

HttpResponse Fetch(const std::string& url, const HttpHeaders& headers, double timeoutSeconds, size_t maxBodyBytes,
                   std::stop_token stop) {
  HttpResponse response;
  response.url = url;
  auto parsed = ParseUrl(url);
  if (!parsed) {
    response.error = "GET '" + url + "': not an http or https address";
    return response;
  }

  // SSLClient derives from ClientImpl, so one pointer serves both schemes and the rest of the
  // function need not know which it has.
  std::unique_ptr<httplib::ClientImpl> client;
  if (parsed->scheme == "https") {
#ifdef CPPHTTPLIB_OPENSSL_SUPPORT
    auto secure = std::make_unique<httplib::SSLClient>(parsed->host, parsed->port);
    secure->enable_server_certificate_verification(true);
    client = std::move(secure);
#else
    response.error = "GET " + url + ": this build has no https support";
    return response;
#endif
  } else {
    client = std::make_unique<httplib::ClientImpl>(parsed->host, parsed->port);
  }

  // Zero and negative timeouts are raised to one millisecond, and the deadline below uses the same
  // raised value.
  double timeout = std::max(timeoutSeconds, 0.001);
  auto whole = static_cast<time_t>(timeout);
  // The library takes whole seconds and microseconds separately: 2.5 becomes 2 and 500000.
  auto micros = static_cast<time_t>(std::lround((timeout - static_cast<double>(whole)) * 1e6));
  client->set_connection_timeout(whole, micros);
  client->set_read_timeout(whole, micros);
  client->set_write_timeout(whole, micros);
  client->set_follow_location(true);

  httplib::Headers requestHeaders;
  for (const auto& [name, value] : headers) requestHeaders.emplace(name, value);

  // Runs on the thread that requests the stop and breaks off a blocked Get. Declared after client,
  // so it is unregistered before the client is destroyed.
  std::stop_callback onStop(stop, [&client] { client->stop(); });
  // A stop requested earlier fires the callback during its construction, before Get has opened
  // anything to break off, so it needs its own check.
  if (stop.stop_requested()) {
    response.error = "GET " + url + " failed: cancelled";
    return response;
  }
  // The body is gathered here rather than by the library, so that a long or
  // slow answer is cut off at the limit or the deadline.
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::duration<double>(timeout);
  std::string body;
  std::string cutOff;
  httplib::Result result = client->Get(
      parsed->target, requestHeaders,
      [&](const httplib::Response& head) {
        // At most 19 digits reach stoull, and 9999999999999999999 still fits in 64 bits, so it
        // cannot throw. A missing or non-numeric length skips this early refusal and leaves the
        // limit to the body handler.
        const std::string length = head.get_header_value("Content-Length");
        if (!length.empty() && length.find_first_not_of("0123456789") == std::string::npos && length.size() < 20 &&
            std::stoull(length) > maxBodyBytes)
          cutOff = "the answer announces " + length + " bytes, more than the limit of " + std::to_string(maxBodyBytes);
        return cutOff.empty();
      },
      [&](const char* data, size_t size) {
        // Tested before appending, so body never grows past the limit: with a limit of 10 and 8
        // bytes held, a chunk of 2 is accepted and a chunk of 3 ends the transfer. The deadline is
        // looked at when data arrives; silence is bounded by the read timeout.
        if (body.size() + size > maxBodyBytes)
          cutOff = "the answer is longer than the limit of " + std::to_string(maxBodyBytes) + " bytes";
        else if (std::chrono::steady_clock::now() > deadline)
          cutOff = "no complete answer within " + Seconds(timeout);
        if (!cutOff.empty()) return false;
        body.append(data, size);
        return true;
      });
  // Must come before the test of result: a handler that returns false makes the library report a
  // mere cancellation, which would hide the real reason.
  if (!cutOff.empty()) {
    response.error = "GET " + url + " failed: " + cutOff;
    return response;
  }
  if (!result) {
    response.error = "GET " + url + " failed: " + Describe(result.error(), timeout);
    return response;
  }
  response.answered = true;
  // Redirects are followed, so this is the status of the final answer, while response.url stays
  // the address that was asked for.
  response.status = result->status;
  response.body = std::move(body);
  for (const auto& [name, value] : result->headers) response.headers.emplace_back(name, value);
  // A non-2xx answer keeps its status, headers and body beside the error, so callers can still
  // read what the server said.
  if (!response.Succeeded())
    response.error = "GET " + url + " answered HTTP " + std::to_string(response.status);
  return response;
}

}  // namespace

// A header that is present but empty looks the same as an absent one.
std::string HttpResponse::Header(std::string_view name) const {
  for (const auto& [key, value] : headers)
    if (SameLetters(key, name)) return value;
  return {};
}

TaskId HttpClient::Get(const std::string& url, const HttpHeaders& headers, double timeoutSeconds,
                       size_t maxBodyBytes, Callback callback) {
  Log::Debug("GET " + url);
  // The job outlives this call, so it captures copies of the arguments and no references.
  return tasks_.Start([url, headers, timeoutSeconds, maxBodyBytes, callback = std::move(callback)](
                          std::stop_token stop) -> TaskRunner::Completion {
    HttpResponse response = Fetch(url, headers, timeoutSeconds, maxBodyBytes, stop);
    return [callback, response = std::move(response)] {
      if (response.Succeeded())
        Log::Debug("GET " + response.url + " -> " + std::to_string(response.status) + ", " +
                   std::to_string(response.body.size()) + " bytes");
      else
        Log::Debug(response.error);
      if (callback) callback(response);
    };
  });
}

}  // namespace engine
