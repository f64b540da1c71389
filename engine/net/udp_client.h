// One-datagram question and answer (the network time query) off the main thread.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "engine/net/task_runner.h"

namespace engine {

struct UdpResponse {
  bool ok = false;
  std::vector<uint8_t> data;  // the answer datagram when ok
  std::string peer;           // the address the name resolved to, "1.2.3.4:123"
  std::string error;          // empty when ok; names the host and the step that failed
};

// The name lookup, the send and the wait all happen on a worker thread; the
// callback runs inside DeliverCompleted() on the caller's thread, so a frame
// never blocks on the network. The first address of the lookup is used.
class UdpClient {
 public:
  using Callback = std::function<void(const UdpResponse&)>;

  // Stops queries in flight and waits for them; their callbacks never run.
  // A name lookup cannot be interrupted, so this may wait for one to finish.
  ~UdpClient() = default;

  TaskId Query(const std::string& host, uint16_t port, std::vector<uint8_t> request,
               double timeoutSeconds, Callback callback);
  bool Cancel(TaskId id) { return tasks_.Cancel(id); }
  int DeliverCompleted() { return tasks_.DeliverCompleted(); }
  size_t PendingCount() const { return tasks_.PendingCount(); }

 private:
  TaskRunner tasks_;
};

}  // namespace engine
