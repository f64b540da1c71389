// Turns queued input events into one frame's pointer, back key and key state.
#include "engine/input/input.h"

#include <algorithm>

#include "engine/engine.h"
#include "engine/gfx/graphics.h"
#include "engine/platform/application.h"

namespace engine {

Input::Input(Engine& engine) : engine_(engine), feedFrame_(engine.time().frameCount + 1) {
  engine.OnBeginFrame([this](Engine& e) { BeginFrame(e.time().frameCount); });
}

Input& Input::Of(Engine& engine) { return engine.Service<Input>(); }

void Input::Feed(const InputEvent& event) {
  if (!scriptOnly_) FeedFromScript(event);
}

void Input::FeedFromScript(const InputEvent& event) {
  if (recorder_) recorder_(event, feedFrame_);
  queue_.push_back(event);
}

int Input::AddSource(Source source) {
  sources_.push_back({nextSourceId_, std::move(source)});
  return nextSourceId_++;
}

void Input::RemoveSource(int id) {
  std::erase_if(sources_, [id](const SourceEntry& s) { return s.id == id; });
}

Vec2 Input::PointerWorldPosition() const { return Graphics::Of(engine_).CanvasToWorld(position_); }

bool Input::IsPointerOverUI() const { return hasPointer_ && overUI_ && overUI_(position_); }

void Input::Reset() {
  queue_.clear();
  hasPointer_ = pointerDown_ = phaseSetThisFrame_ = false;
  phase_ = PointerPhase::Ended;
  delta_ = {};
  backPressed_ = false;
  keys_.fill(false);
  keysDown_.fill(false);
  keysUp_.fill(false);
}

bool Input::AppliesThisFrame(const InputEvent& e) const {
  switch (e.type) {
    case InputEventType::PointerDown:
    case InputEventType::PointerUp:
    case InputEventType::PointerCancel:
      // One press or release per frame, so every phase is seen by the game.
      return !phaseSetThisFrame_;
    case InputEventType::PointerMove:
    case InputEventType::Back:
    case InputEventType::FocusLost:
    case InputEventType::FocusGained:
    case InputEventType::Minimized:
    case InputEventType::Restored:
      return true;
    case InputEventType::KeyDown:
    case InputEventType::KeyUp:
      return !keysDown_[size_t(e.key)] && !keysUp_[size_t(e.key)];
  }
  return true;
}

void Input::Apply(const InputEvent& e) {
  switch (e.type) {
    case InputEventType::PointerDown:
      if (pointerDown_) return;  // a second press without a release: keep the first
      pointerDown_ = hasPointer_ = phaseSetThisFrame_ = true;
      phase_ = PointerPhase::Began;
      position_ = e.position;
      delta_ = {};
      return;
    case InputEventType::PointerMove:
      if (!pointerDown_) return;
      delta_ += e.position - position_;
      position_ = e.position;
      if (phase_ != PointerPhase::Began) phase_ = PointerPhase::Moved;
      return;
    case InputEventType::PointerUp:
    case InputEventType::PointerCancel:
      if (!pointerDown_) return;
      pointerDown_ = false;
      phaseSetThisFrame_ = true;
      phase_ = e.type == InputEventType::PointerUp ? PointerPhase::Ended : PointerPhase::Canceled;
      delta_ += e.position - position_;
      position_ = e.position;
      return;
    case InputEventType::Back:
      backPressed_ = true;
      return;
    case InputEventType::KeyDown:
      if (!keys_[size_t(e.key)]) keysDown_[size_t(e.key)] = true;
      keys_[size_t(e.key)] = true;
      return;
    case InputEventType::KeyUp:
      if (keys_[size_t(e.key)]) keysUp_[size_t(e.key)] = true;
      keys_[size_t(e.key)] = false;
      return;
    case InputEventType::FocusLost:
    case InputEventType::FocusGained:
      Application::Of(engine_).NotifyFocus(e.type == InputEventType::FocusGained);
      return;
    case InputEventType::Minimized:
    case InputEventType::Restored:
      Application::Of(engine_).NotifyPause(e.type == InputEventType::Minimized);
      return;
  }
}

void Input::BeginFrame(uint64_t frame) {
  feedFrame_ = frame;
  auto sources = sources_;  // a source may remove itself
  for (auto& s : sources) s.fn(*this, frame);

  backPressed_ = false;
  keysDown_.fill(false);
  keysUp_.fill(false);
  delta_ = {};
  phaseSetThisFrame_ = false;
  if (hasPointer_) {
    if (!pointerDown_)
      hasPointer_ = false;  // ended or cancelled last frame
    else
      phase_ = PointerPhase::Stationary;
  }

  // Events that wait (a release in the frame of its press) keep their order.
  // Taken off the queue before it applies: a focus change runs game callbacks,
  // which may feed or reset the input.
  while (!queue_.empty() && AppliesThisFrame(queue_.front())) {
    const InputEvent next = queue_.front();
    queue_.pop_front();
    Apply(next);
  }
  feedFrame_ = frame + 1;
  TraceFrame();
}

std::string_view PhaseName(PointerPhase phase) {
  switch (phase) {
    case PointerPhase::Began: return "began";
    case PointerPhase::Moved: return "moved";
    case PointerPhase::Stationary: return "stationary";
    case PointerPhase::Ended: return "ended";
    case PointerPhase::Canceled: return "canceled";
  }
  return "?";
}

void Input::TraceFrame() {
  Trace& trace = engine_.trace();
  if (!trace.enabled()) return;
  // Stationary frames are implied between the others, so they stay out of the trace.
  if (hasPointer_ && phase_ != PointerPhase::Stationary)
    trace.Emit("pointer", {{"phase", PhaseName(phase_)}, {"x", position_.x}, {"y", position_.y}});
  if (backPressed_) trace.Emit("back");
}

}  // namespace engine
