// UdpClient on POSIX sockets: getaddrinfo, a connected datagram socket, poll.
#include "engine/net/udp_client.h"

#include <arpa/inet.h>
#include <netdb.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <memory>

#include "engine/core/log.h"

namespace engine {
namespace {

// Sends one datagram and waits for one answer on a worker thread. Query wraps Exchange in a
// TaskRunner job; Exchange resolves the name, connects, sends, then polls in short slices until an
// answer, the deadline or a stop request. The lookup list and the socket are held by owning
// objects, so each early return releases them. The completion then hands the UdpResponse to the
// callback on the delivering thread.
struct AddrInfoFree {
  void operator()(addrinfo* list) const { freeaddrinfo(list); }
};

// Sole owner of the descriptor; a copy would close it twice. A negative value from a failed socket
// call may be held and is not closed.
class Socket {
 public:
  explicit Socket(int fd) : fd_(fd) {}
  ~Socket() {
    if (fd_ >= 0) close(fd_);
  }
  Socket(const Socket&) = delete;
  Socket& operator=(const Socket&) = delete;
  int Fd() const { return fd_; }

 private:
  int fd_;
};

// The numeric flags avoid a reverse name lookup, which could block. Brackets keep the colons of an
// IPv6 address apart from the port, as in "[::1]:123".
std::string AddressText(const sockaddr* address) {
  char host[NI_MAXHOST] = "?";
  char port[NI_MAXSERV] = "?";
  socklen_t length = address->sa_family == AF_INET6 ? sizeof(sockaddr_in6) : sizeof(sockaddr_in);
  getnameinfo(address, length, host, sizeof host, port, sizeof port,
              NI_NUMERICHOST | NI_NUMERICSERV);
  return address->sa_family == AF_INET6 ? "[" + std::string(host) + "]:" + port
                                        : std::string(host) + ":" + port;
}

// The UDP length field has 16 bits, so no ordinary datagram is larger and recv cannot cut one
// short.
constexpr size_t MAX_DATAGRAM = 65535;
constexpr int POLL_SLICE_MS = 50;  // how quickly a stop request is noticed

UdpResponse Exchange(const std::string& host, uint16_t port, const std::vector<uint8_t>& request,
                     double timeoutSeconds, std::stop_token stop) {
  UdpResponse response;
  const std::string where = host + ":" + std::to_string(port);
  // Returns a copy of response with ok still false; peer stays filled in if the lookup had already
  // succeeded.
  auto fail = [&](std::string what) {
    response.error = "UDP query to " + where + ": " + std::move(what);
    return response;
  };

  addrinfo hints{};
  hints.ai_family = AF_UNSPEC;
  hints.ai_socktype = SOCK_DGRAM;
  addrinfo* found = nullptr;
  int rc = getaddrinfo(host.c_str(), std::to_string(port).c_str(), &hints, &found);
  // Takes ownership before the check below, so the list is freed on every path; a null pointer
  // never reaches the deleter.
  std::unique_ptr<addrinfo, AddrInfoFree> list(found);
  if (rc != 0 || found == nullptr)
    return fail(std::string("name lookup failed: ") + gai_strerror(rc));
  response.peer = AddressText(found->ai_addr);

  // SOCK_CLOEXEC keeps the descriptor from leaking into programs started by exec.
  Socket socket(::socket(found->ai_family, found->ai_socktype | SOCK_CLOEXEC, found->ai_protocol));
  if (socket.Fd() < 0) return fail(std::string("cannot open a socket: ") + std::strerror(errno));
  // Connected, so only the server's own answer is accepted, and a closed port
  // comes back as "refused" instead of a silent wait.
  if (connect(socket.Fd(), found->ai_addr, found->ai_addrlen) != 0)
    return fail("cannot reach " + response.peer + ": " + std::strerror(errno));
  if (send(socket.Fd(), request.data(), request.size(), 0) != static_cast<ssize_t>(request.size()))
    return fail("sending failed: " + std::string(std::strerror(errno)));

  using Clock = std::chrono::steady_clock;
  // The clock starts after the send, so the timeout covers the wait for the answer and not the
  // name lookup.
  auto deadline = Clock::now() + std::chrono::duration<double>(timeoutSeconds);
  std::vector<uint8_t> buffer(MAX_DATAGRAM);
  while (!stop.stop_requested()) {
    // Truncated to whole milliseconds, so less than one millisecond left counts as expired. With
    // 120 ms left and no answer, the polls wait about 50, 50 and 20 ms.
    auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now());
    if (left.count() <= 0) break;
    pollfd waiting{socket.Fd(), POLLIN, 0};
    int ready = poll(&waiting, 1, static_cast<int>(std::min<int64_t>(left.count(), POLL_SLICE_MS)));
    if (ready < 0 && errno != EINTR) return fail(std::string("waiting failed: ") + std::strerror(errno));
    // An elapsed slice or an interrupted poll goes back to the loop head, where the stop request
    // and the deadline are checked again.
    if (ready <= 0) continue;
    // poll also wakes for a pending socket error, though only POLLIN was asked for; recv then
    // returns that error, which is how a refusal is noticed.
    ssize_t got = recv(socket.Fd(), buffer.data(), buffer.size(), 0);
    if (got < 0) {
      if (errno == EINTR || errno == EAGAIN) continue;
      if (errno == ECONNREFUSED) return fail(response.peer + " refused it (nothing listening)");
      return fail(std::string("receiving failed: ") + std::strerror(errno));
    }
    // Trims the buffer to the bytes received. An empty datagram is a valid answer too: ok is true
    // and data is empty.
    buffer.resize(static_cast<size_t>(got));
    response.data = std::move(buffer);
    response.ok = true;
    return response;
  }
  // The loop ends by stop or by deadline; if both happened, the stop is what gets reported.
  if (stop.stop_requested()) return fail("cancelled");
  char text[64];
  std::snprintf(text, sizeof text, "no answer within %.3g s", timeoutSeconds);
  return fail(text);
}

}  // namespace

TaskId UdpClient::Query(const std::string& host, uint16_t port, std::vector<uint8_t> request,
                        double timeoutSeconds, Callback callback) {
  Log::Debug("UDP query to " + host + ":" + std::to_string(port));
  return tasks_.Start([host, port, request = std::move(request), timeoutSeconds,
                       callback = std::move(callback)](std::stop_token stop) -> TaskRunner::Completion {
    UdpResponse response = Exchange(host, port, request, timeoutSeconds, stop);
    return [callback, response = std::move(response)] {
      if (!response.ok) Log::Debug(response.error);
      // An empty callback is allowed; the query still runs and a failure is still logged.
      if (callback) callback(response);
    };
  });
}

}  // namespace engine
