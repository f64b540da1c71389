// A small canvas scene on a headless engine, and a scripted pointer.
#pragma once

#include <gtest/gtest.h>

#include "engine/engine.h"
#include "engine/input/input.h"
#include "engine/scene/game_object.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_image.h"
#include "engine/ui/ui_system.h"

namespace engine {

class UIFixture : public ::testing::Test {
 protected:
  static constexpr float FRAME = 1.0f / 60.0f;

  UIFixture() : ui(UISystem::Of(engine)), input(Input::Of(engine)) {
    canvas = engine.world().CreateObject("Canvas");
    canvas->AddComponent<Canvas>();
  }

  // A fixed-size element centred at `center` (canvas pixels, when its parent is the canvas).
  GameObject* Box(const char* name, Vec2 center, Vec2 size, GameObject* parent = nullptr) {
    GameObject* o = engine.world().CreateObject(name, parent ? parent : canvas);
    o->AddComponent<RectTransform>()->SetFixed({0, 0}, center, size);
    o->AddComponent<UIImage>(Color::White());
    return o;
  }
  void Frames(int n = 1) {
    for (int i = 0; i < n; ++i) engine.Tick(FRAME);
  }
  void Tap(Vec2 p) {
    input.Feed(InputEvent::Down(p));
    Frames();
    input.Feed(InputEvent::Up(p));
    Frames();
  }
  // Press, move in steps of `step` for `moves` frames, release.
  void Drag(Vec2 from, Vec2 step, int moves) {
    input.Feed(InputEvent::Down(from));
    Frames();
    Vec2 p = from;
    for (int i = 0; i < moves; ++i) {
      p += step;
      input.Feed(InputEvent::Move(p));
      Frames();
    }
    input.Feed(InputEvent::Up(p));
    Frames();
  }

  Engine engine;
  UISystem& ui;
  Input& input;
  GameObject* canvas = nullptr;
};

}  // namespace engine
