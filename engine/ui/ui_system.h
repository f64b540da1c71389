// The engine's canvas module: canvases, hit testing, pointer routing to
// controls, the click lock-out on real time, and the localisation resolver.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/math.h"
#include "engine/gfx/draw_types.h"
#include "engine/scene/handle.h"
#include "engine/ui/pointer_handler.h"

namespace engine {

class Canvas;
class Component;
class Engine;
class GameObject;
class UIGraphic;

struct UIHit {
  UIGraphic* graphic = nullptr;
  GameObject* object = nullptr;
  explicit operator bool() const { return graphic != nullptr; }
};

// One per engine (engine.Service<UISystem>()). It reads the pointer at the
// start of every frame, after the input module, and answers the input
// module's IsPointerOverUI.
class UISystem {
 public:
  static constexpr float DEFAULT_CLICK_LOCKOUT = 0.25f;
  // Canvas pixels a press may travel before it becomes a drag.
  static constexpr float DRAG_THRESHOLD = 20.0f;

  explicit UISystem(Engine& engine);
  UISystem(const UISystem&) = delete;
  UISystem& operator=(const UISystem&) = delete;

  static UISystem& Of(Engine& engine);

  void Register(Canvas* canvas);
  void Unregister(Canvas* canvas);

  // The topmost raycast target under a canvas point, honouring masks and groups.
  UIHit HitTest(Vec2 canvasPoint) const;
  bool IsOverUI(Vec2 canvasPoint) const { return static_cast<bool>(HitTest(canvasPoint)); }

  // Accepted clicks are at least this many real seconds apart, paused or not.
  float clickLockout = DEFAULT_CLICK_LOCKOUT;
  // True and starts the lock-out when no accepted click is that recent.
  bool TryAcceptClick();
  void ResetClickLockout() { hasAccepted_ = false; }

  using Localizer = std::function<std::string(std::string_view key)>;
  void SetLocalizer(Localizer localizer);
  // Labels with a key show the resolver's text (the key itself when none is set).
  std::string Localize(std::string_view key) const;
  // Labels look their keys up again after this (a language change).
  void RefreshLocalization() { localizationVersion_++; }
  uint64_t localizationVersion() const { return localizationVersion_; }
  // The interface language: labels without a language of their own are laid
  // out in it (its direction, where Start and End lie, its CJK forms).
  void SetTextLanguage(TextLanguage language) { textLanguage_ = language; }
  TextLanguage textLanguage() const { return textLanguage_; }

  // Runs this frame's pointer through the controls; the begin-frame hook calls it.
  void ProcessPointer();

 private:
  struct Target {
    ObjectHandle object;
    UIPointerHandler* handler = nullptr;
  };
  std::vector<Canvas*> SortedCanvases() const;
  // The nearest handler at or above the object (optionally only drag handlers).
  Target FindHandler(GameObject* from, bool dragOnly) const;
  UIPointerHandler* Live(const Target& t) const;
  void Began(Vec2 p);
  void Moved(Vec2 p);
  void Ended(Vec2 p, bool canceled);

  Engine& engine_;
  std::vector<Canvas*> canvases_;  // enable order
  bool hasAccepted_ = false;
  double lastAccepted_ = 0;
  Localizer localizer_;
  uint64_t localizationVersion_ = 1;
  TextLanguage textLanguage_;

  Target press_, drag_;
  bool dragging_ = false;
  Vec2 pressPosition_{}, lastPosition_{};
};

}  // namespace engine
