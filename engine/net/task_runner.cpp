// TaskRunner: one thread per job, completions queued for the owner.
#include "engine/net/task_runner.h"

namespace engine {

// Runs each job on its own thread and passes its completion back through finished_, the only
// container the workers touch, under mutex_. The other members are used without a lock, so the
// public calls belong on one owner thread. Destruction signals every job before joining any, so
// they wind down side by side.
TaskRunner::~TaskRunner() {
  for (auto& [id, thread] : running_) thread.request_stop();
  running_.clear();  // joins
}

TaskId TaskRunner::Start(Job job) {
  TaskId id = nextId_++;
  running_.emplace(id, std::jthread([this, id, job = std::move(job)](std::stop_token stop) {
                     Completion completion = job(stop);
                     std::lock_guard lock(mutex_);
                     finished_.push_back({id, std::move(completion)});
                   }));
  return id;
}

bool TaskRunner::Cancel(TaskId id) {
  auto it = running_.find(id);
  if (it == running_.end() || cancelled_.count(id)) return false;
  cancelled_.insert(id);
  it->second.request_stop();
  return true;
}

int TaskRunner::DeliverCompleted() {
  std::vector<Finished> batch;
  {
    // Taking the batch out first lets completions run without the lock, so they may call Start and
    // workers may keep queueing.
    std::lock_guard lock(mutex_);
    batch.swap(finished_);
  }
  int delivered = 0;
  for (Finished& f : batch) {
    if (auto it = running_.find(f.id); it != running_.end()) {
      it->second.join();  // the job has already returned; this only reaps the thread
      running_.erase(it);
    }
    // Erasing the id here, together with its running_ entry, keeps the subtraction in PendingCount
    // correct.
    if (cancelled_.erase(f.id) > 0 || !f.completion) continue;
    f.completion();
    ++delivered;
  }
  return delivered;
}

}  // namespace engine
