// The engine's input module: one pointer with phases, the back key and a few keys, per frame.
#pragma once

#include <array>
#include <cstdint>
#include <deque>
#include <functional>
#include <string_view>
#include <vector>

#include "engine/input/input_event.h"

namespace engine {

class Engine;

enum class PointerPhase : uint8_t { Began, Moved, Stationary, Ended, Canceled };
std::string_view PhaseName(PointerPhase phase);

// One per engine (engine.Service<Input>()). Backends and scripts feed events;
// at the start of every frame the queued events become that frame's state.
// A press and release fed in the same frame are still seen as Began on one
// frame and Ended on the next, so no tap is ever lost; moves coalesce.
class Input {
 public:
  explicit Input(Engine& engine);
  Input(const Input&) = delete;
  Input& operator=(const Input&) = delete;

  static Input& Of(Engine& engine);

  // --- feeding (backends, scripts) ---
  void Feed(const InputEvent& event);
  // A script's events: the same as Feed, and the only ones that pass while ScriptOnly is on.
  void FeedFromScript(const InputEvent& event);
  // A replay watched in a window shows the recording whatever the viewer
  // does: live events (the window's pointer, keys, focus) are dropped.
  void SetScriptOnly(bool on) { scriptOnly_ = on; }
  // Sources are asked for events at the start of every frame, before they apply.
  using Source = std::function<void(Input& input, uint64_t frame)>;
  int AddSource(Source source);
  void RemoveSource(int id);
  // Sees every fed event with the frame it is fed for (the --record writer).
  using Recorder = std::function<void(const InputEvent& event, uint64_t frame)>;
  void SetRecorder(Recorder recorder) { recorder_ = std::move(recorder); }

  // --- this frame ---
  // True while a pointer is down, and on the frame it ended or was cancelled.
  bool HasPointer() const { return hasPointer_; }
  PointerPhase pointerPhase() const { return phase_; }
  bool PointerBegan() const { return hasPointer_ && phase_ == PointerPhase::Began; }
  bool PointerEnded() const { return hasPointer_ && (phase_ == PointerPhase::Ended || phase_ == PointerPhase::Canceled); }
  Vec2 pointerPosition() const { return position_; }  // canvas pixels
  // The pointer in world units through the current camera.
  Vec2 PointerWorldPosition() const;
  Vec2 pointerDelta() const { return delta_; }

  bool BackPressed() const { return backPressed_; }
  bool GetKey(Key key) const { return keys_[size_t(key)]; }
  bool GetKeyDown(Key key) const { return keysDown_[size_t(key)]; }
  bool GetKeyUp(Key key) const { return keysUp_[size_t(key)]; }

  // Answered by the canvas module; false when none is set.
  using OverUIQuery = std::function<bool(Vec2 canvasPosition)>;
  void SetPointerOverUIQuery(OverUIQuery query) { overUI_ = std::move(query); }
  bool IsPointerOverUI() const;

  // Runs sources and applies the queue; the engine's begin-frame hook calls it.
  void BeginFrame(uint64_t frame);
  // Forgets all state and queued events (focus loss, scene change).
  void Reset();

 private:
  void Apply(const InputEvent& event);
  bool AppliesThisFrame(const InputEvent& event) const;
  // With a trace open, every pointer phase change and back press is an event.
  void TraceFrame();

  Engine& engine_;
  struct SourceEntry {
    int id;
    Source fn;
  };
  std::vector<SourceEntry> sources_;
  int nextSourceId_ = 1;
  Recorder recorder_;
  bool scriptOnly_ = false;
  OverUIQuery overUI_;
  std::deque<InputEvent> queue_;
  uint64_t feedFrame_ = 0;

  bool hasPointer_ = false;
  bool pointerDown_ = false;
  bool phaseSetThisFrame_ = false;
  PointerPhase phase_ = PointerPhase::Ended;
  Vec2 position_{}, delta_{};
  bool backPressed_ = false;
  std::array<bool, size_t(Key::COUNT)> keys_{}, keysDown_{}, keysUp_{};
};

}  // namespace engine
