// Kill tests: a child process works on a save until it is killed with SIGKILL,
// so the parent can check what the killed process left on disk.
#pragma once

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <functional>
#include <string>
#include <thread>

#include <gtest/gtest.h>

namespace engine::testing {

// Forks, runs `work` in the child (it should never return: a return exits the
// child with status 0) and kills the child after `delayMs` milliseconds. Fails
// when the child could not be made or had already ended by itself (its
// `work` stopped on an error, with the exit status it chose).
inline ::testing::AssertionResult KillChildAfter(int delayMs, const std::function<void()>& work) {
  const pid_t child = fork();
  if (child < 0) return ::testing::AssertionFailure() << "fork failed";
  if (child == 0) {
    work();
    _exit(0);
  }
  std::this_thread::sleep_for(std::chrono::milliseconds(delayMs));
  kill(child, SIGKILL);
  int status = 0;
  if (waitpid(child, &status, 0) != child) return ::testing::AssertionFailure() << "waitpid failed";
  if (!WIFSIGNALED(status))
    return ::testing::AssertionFailure() << "the child stopped by itself, exit status " << WEXITSTATUS(status);
  return ::testing::AssertionSuccess();
}

}  // namespace engine::testing
