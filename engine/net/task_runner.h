// Background jobs whose results are handed back on the owner's thread.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <map>
#include <mutex>
#include <set>
#include <stop_token>
#include <thread>
#include <vector>

namespace engine {

using TaskId = uint64_t;

// Each job runs on its own thread and returns a completion; completions run
// only inside DeliverCompleted(), on the thread that calls it (the main
// thread, once per frame), so the game never sees a second thread.
class TaskRunner {
 public:
  using Completion = std::function<void()>;
  using Job = std::function<Completion(std::stop_token)>;

  TaskRunner() = default;
  // Asks every running job to stop, waits for them, and drops their completions.
  ~TaskRunner();
  TaskRunner(const TaskRunner&) = delete;
  TaskRunner& operator=(const TaskRunner&) = delete;

  TaskId Start(Job job);
  // The completion will not run; the job is asked to stop. False for an
  // unknown or already delivered id.
  bool Cancel(TaskId id);
  // Runs the completions of finished jobs, oldest first; returns how many ran.
  // A completion may start new jobs; those are delivered on a later call.
  int DeliverCompleted();
  // Jobs started and neither delivered nor cancelled.
  size_t PendingCount() const { return running_.size() - cancelled_.size(); }

 private:
  struct Finished {
    TaskId id;
    Completion completion;
  };

  std::mutex mutex_;
  std::vector<Finished> finished_;  // shared with the workers, under mutex_
  // Owner-thread only. Declared last so workers are joined before the rest goes.
  std::set<TaskId> cancelled_;
  TaskId nextId_ = 1;
  std::map<TaskId, std::jthread> running_;
};

}  // namespace engine
