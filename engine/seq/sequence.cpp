// Sequence runner: wait bookkeeping, nested steps, owner-bound stopping.
#include "engine/seq/sequence.h"

#include <algorithm>

#include "engine/core/log.h"
#include "engine/time/time.h"

namespace engine {
namespace {

// Drives coroutine sequences through their waits, one pass per frame. Start resumes a sequence up
// to its first wait; Step then follows the nested children to the innermost one, advances its wait
// and resumes it once ready. Stopping only marks an entry, and pruning destroys it later, because
// a coroutine must not be destroyed while its body is on the stack. This pointer leads to the
// frame counter of the runner now resuming, so new waits can record the frame they began in.
thread_local const uint64_t* gRunnerFrame = nullptr;

// Ready when the wait is over; advances the timed ones by this frame's delta.
bool WaitReady(SequenceWait& w, uint64_t frame, double scaledDelta, double realDelta) {
  if (w.kind == SequenceWait::Kind::None) return true;
  // A wait entered during this frame starts counting next frame.
  if (frame <= w.suspendedFrame) return false;
  switch (w.kind) {
    case SequenceWait::Kind::None:
    case SequenceWait::Kind::NextFrame: return true;
    // The tolerance absorbs rounding: taking 0.1 from 1.0 ten times leaves about 1.4e-16, which
    // would otherwise cost an extra frame.
    case SequenceWait::Kind::ScaledSeconds: w.remaining -= scaledDelta; return w.remaining <= 1e-9;
    case SequenceWait::Kind::RealSeconds: w.remaining -= realDelta; return w.remaining <= 1e-9;
    case SequenceWait::Kind::Until: return !w.predicate || w.predicate();
  }
  return true;
}

void ResumeHandle(Sequence::Handle h) {
  h.promise().wait = {};
  h.promise().currentFrame = gRunnerFrame;
  h.resume();
}

}  // namespace

// Runs the child at once, inside the parent's resume. Returning false continues the parent without
// suspending it; otherwise the child is linked so StepChain can reach it.
bool Sequence::NestedAwaiter::await_suspend(Handle parent) {
  child.promise().currentFrame = parent.promise().currentFrame;
  ResumeHandle(child);
  if (child.done()) return false;  // finished synchronously: carry on in the parent
  parent.promise().child = child;
  return true;
}

void Sequence::NestedAwaiter::await_resume() const {
  // Rethrowing inside the parent lets its body catch the child's error; uncaught, it climbs level
  // by level to the root, where Settle logs it.
  if (child && child.promise().error) std::rethrow_exception(child.promise().error);
}

WaitAwaiter WaitSeconds(double seconds) {
  SequenceWait w;
  w.kind = SequenceWait::Kind::ScaledSeconds;
  w.remaining = seconds;
  return {std::move(w)};
}

WaitAwaiter WaitRealSeconds(double seconds) {
  SequenceWait w;
  w.kind = SequenceWait::Kind::RealSeconds;
  w.remaining = seconds;
  return {std::move(w)};
}

WaitAwaiter NextFrame() {
  SequenceWait w;
  w.kind = SequenceWait::Kind::NextFrame;
  return {std::move(w)};
}

WaitAwaiter WaitUntil(std::function<bool()> predicate) {
  SequenceWait w;
  w.kind = SequenceWait::Kind::Until;
  w.predicate = std::move(predicate);
  return {std::move(w)};
}

SequenceRunner::~SequenceRunner() { StopAll(); }

SequenceId SequenceRunner::Start(Sequence sequence, const Component* owner, std::string name) {
  if (!sequence.Valid()) return {};
  auto entry = std::make_unique<Entry>();
  entry->id = SequenceId{nextId_++};
  entry->sequence = std::move(sequence);
  entry->owner = owner;
  entry->name = std::move(name);
  // The entry lives on the heap, so this reference survives if the body starts more sequences and
  // the vector reallocates.
  Entry& e = *entry;
  entries_.push_back(std::move(entry));
  Resume(e);
  return e.id;
}

void SequenceRunner::ResumeIn(Entry& e, Sequence::Handle h) {
  // A body may start another sequence, which resumes inside this call, so the outer frame pointer
  // is saved and put back.
  const uint64_t* previous = gRunnerFrame;
  gRunnerFrame = &frame_;
  e.running = true;
  ResumeHandle(h);
  e.running = false;
  gRunnerFrame = previous;
}

void SequenceRunner::Resume(Entry& e) {
  ResumeIn(e, e.sequence.handle());
  Settle(e);
}

void SequenceRunner::Settle(Entry& e) {
  auto& p = e.sequence.handle().promise();
  if (p.error) {
    try {
      std::rethrow_exception(p.error);
    } catch (const std::exception& ex) {
      Log::Error("Sequence '" + e.name + "' stopped: " + ex.what());
    } catch (...) {
      Log::Error("Sequence '" + e.name + "' stopped by an unknown error");
    }
    p.error = nullptr;
    e.stopped = true;
  }
  if (e.sequence.Done()) e.stopped = true;
}

// Returns whether h itself finished. If A awaits B and B awaits C, only C's wait is checked; when
// C ends, B resumes in the same frame, and A too if B then ends.
bool SequenceRunner::StepChain(Entry& e, Sequence::Handle h, double scaledDelta, double realDelta) {
  auto& p = h.promise();
  if (p.child) {
    bool childDone = StepChain(e, p.child, scaledDelta, realDelta);
    // The child may have stopped its own sequence, in which case the parent must not continue.
    if (e.stopped) return false;
    if (!childDone) return false;
    p.child = {};
    // The child finished: the parent continues in the same frame.
    ResumeIn(e, h);
    return h.done();
  }
  // The stop flag is tested after the wait because a predicate may stop this very sequence.
  if (!WaitReady(p.wait, frame_, scaledDelta, realDelta) || e.stopped) return false;
  ResumeIn(e, h);
  return h.done();
}

void SequenceRunner::Step(const Time& time) {
  frame_ = time.frameCount;
  // Wait conditions run outside any resume and may stop sequences: nothing is
  // freed until the pass is over.
  stepping_ = true;
  // Sequences started during the pass are appended beyond this count and have already run to their
  // first wait, so their stepping begins with the next pass.
  size_t count = entries_.size();
  for (size_t i = 0; i < count; ++i) {
    Entry& e = *entries_[i];
    if (e.stopped || e.sequence.Done()) continue;
    StepChain(e, e.sequence.handle(), time.deltaTime, time.unscaledDeltaTime);
    Settle(e);
  }
  stepping_ = false;
  Prune();
}

void SequenceRunner::Prune() {
  std::erase_if(entries_, [](const std::unique_ptr<Entry>& e) { return e->stopped && !e->running; });
}

void SequenceRunner::PruneIfIdle() {
  // One running entry holds back all freeing; stopped entries then stay until a later stop call or
  // the end of Step.
  bool anyRunning = std::any_of(entries_.begin(), entries_.end(), [](auto& e) { return e->running; });
  if (!anyRunning && !stepping_) Prune();
}

void SequenceRunner::Stop(SequenceId id) {
  for (auto& e : entries_)
    if (e->id == id) e->stopped = true;
  PruneIfIdle();
}

void SequenceRunner::StopAllFor(const Component* owner) {
  // Null marks runner-owned sequences, which must not be matched as if they shared an owner.
  if (!owner) return;
  for (auto& e : entries_)
    if (e->owner == owner) e->stopped = true;
  PruneIfIdle();
}

void SequenceRunner::StopAll() {
  for (auto& e : entries_) e->stopped = true;
  PruneIfIdle();
}

bool SequenceRunner::IsRunning(SequenceId id) const {
  // A stopped entry reads as not running even before it is freed.
  for (auto& e : entries_)
    if (e->id == id && !e->stopped) return true;
  return false;
}

size_t SequenceRunner::RunningCount() const {
  return std::count_if(entries_.begin(), entries_.end(), [](auto& e) { return !e->stopped; });
}

}  // namespace engine
