// Coroutine sequences: timed game actions written as straight-line code.
//
//   Sequence Blink(Sprite& s) {
//     for (int i = 0; i < 3; ++i) { s.visible = !s.visible; co_await WaitSeconds(0.1f); }
//   }
//
// A sequence runs at once up to its first wait, then is stepped once per frame
// by its SequenceRunner. Awaiting another Sequence runs it as a nested step.
#pragma once

#include <coroutine>
#include <cstdint>
#include <exception>
#include <functional>
#include <memory>
#include <utility>
#include <string>
#include <vector>

namespace engine {

struct Time;
class Component;

// What a suspended sequence waits for.
struct SequenceWait {
  enum class Kind { None, NextFrame, ScaledSeconds, RealSeconds, Until };
  Kind kind = Kind::None;
  double remaining = 0;
  std::function<bool()> predicate;
  uint64_t suspendedFrame = 0;
};

class Sequence {
 public:
  struct promise_type {
    SequenceWait wait;
    std::coroutine_handle<promise_type> child;  // nested sequence being awaited
    std::exception_ptr error;
    // Frame the runner is on, so waits know when they were entered.
    const uint64_t* currentFrame = nullptr;

    Sequence get_return_object() { return Sequence(std::coroutine_handle<promise_type>::from_promise(*this)); }
    std::suspend_always initial_suspend() noexcept { return {}; }
    std::suspend_always final_suspend() noexcept { return {}; }
    void return_void() {}
    void unhandled_exception() { error = std::current_exception(); }
  };
  using Handle = std::coroutine_handle<promise_type>;

  Sequence() = default;
  explicit Sequence(Handle h) : handle_(h) {}
  Sequence(Sequence&& o) noexcept : handle_(std::exchange(o.handle_, {})) {}
  Sequence& operator=(Sequence&& o) noexcept {
    if (this != &o) {
      Reset();
      handle_ = std::exchange(o.handle_, {});
    }
    return *this;
  }
  ~Sequence() { Reset(); }
  Sequence(const Sequence&) = delete;
  Sequence& operator=(const Sequence&) = delete;

  bool Valid() const { return static_cast<bool>(handle_); }
  bool Done() const { return !handle_ || handle_.done(); }
  Handle handle() const { return handle_; }

  // Awaiting a sequence inside another runs it to completion as a nested step.
  struct NestedAwaiter {
    Handle child;
    bool await_ready() const noexcept { return !child || child.done(); }
    bool await_suspend(Handle parent);
    void await_resume() const;
  };
  NestedAwaiter operator co_await() & { return {handle_}; }
  NestedAwaiter operator co_await() && { return {handle_}; }

 private:
  void Reset() {
    if (handle_) handle_.destroy();
    handle_ = {};
  }
  Handle handle_;
};

// Awaitable that records what the sequence waits for in its promise.
struct WaitAwaiter {
  SequenceWait wait;
  bool await_ready() const noexcept { return wait.kind == SequenceWait::Kind::None; }
  void await_suspend(Sequence::Handle h) {
    auto& p = h.promise();
    p.wait = std::move(wait);
    p.wait.suspendedFrame = p.currentFrame ? *p.currentFrame : 0;
  }
  void await_resume() const noexcept {}
};

// Scaled seconds: does not advance while the time scale is 0.
WaitAwaiter WaitSeconds(double seconds);
// Real seconds: keeps running while the game is paused.
WaitAwaiter WaitRealSeconds(double seconds);
WaitAwaiter NextFrame();
// Checked once per frame from the next frame on.
WaitAwaiter WaitUntil(std::function<bool()> predicate);

struct SequenceId {
  uint64_t value = 0;
  bool IsNull() const { return value == 0; }
  bool operator==(const SequenceId&) const = default;
};

// Steps every running sequence once per frame; stops them with their owners.
class SequenceRunner {
 public:
  SequenceRunner() = default;
  ~SequenceRunner();
  SequenceRunner(const SequenceRunner&) = delete;
  SequenceRunner& operator=(const SequenceRunner&) = delete;

  // Runs the sequence up to its first wait. Owner may be null (runner-owned).
  SequenceId Start(Sequence sequence, const Component* owner, std::string name = {});
  void Stop(SequenceId id);
  void StopAllFor(const Component* owner);
  void StopAll();
  bool IsRunning(SequenceId id) const;
  size_t RunningCount() const;

  // Called at the start of every frame, so waits entered during Update count from the next frame.
  void BeginFrame(uint64_t frame) { frame_ = frame; }
  // Advances waits by this frame's scaled and real deltas and resumes the ready ones.
  void Step(const Time& time);

 private:
  struct Entry {
    SequenceId id;
    Sequence sequence;
    const Component* owner = nullptr;
    std::string name;
    bool running = false;   // being resumed right now
    bool stopped = false;   // stop requested; freed when safe
  };
  void Resume(Entry& entry);
  void ResumeIn(Entry& entry, Sequence::Handle h);
  // Logs an escaped error and marks finished sequences stopped.
  void Settle(Entry& entry);
  // Resumes the deepest nested sequence that is ready; true when the root finished.
  bool StepChain(Entry& entry, Sequence::Handle h, double scaledDelta, double realDelta);
  void Prune();
  // Frees stopped entries unless one is being resumed or the runner is stepping.
  void PruneIfIdle();

  std::vector<std::unique_ptr<Entry>> entries_;
  bool stepping_ = false;
  uint64_t nextId_ = 1;
  uint64_t frame_ = 0;
};

}  // namespace engine
