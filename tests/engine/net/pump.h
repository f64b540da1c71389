// Drives a client's deliveries the way the frame loop would, with a time limit.
#pragma once

#include <chrono>
#include <thread>

namespace engine::testing {

template <typename Client>
bool PumpUntilIdle(Client& client, double maxSeconds = 10.0) {
  auto deadline = std::chrono::steady_clock::now() + std::chrono::duration<double>(maxSeconds);
  while (client.PendingCount() > 0 && std::chrono::steady_clock::now() < deadline) {
    client.DeliverCompleted();
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
  return client.PendingCount() == 0;
}

}  // namespace engine::testing
