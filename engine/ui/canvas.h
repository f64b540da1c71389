// Root of an interface tree: draws its elements in hierarchy order on the UI layer.
#pragma once

#include "engine/gfx/renderer.h"

namespace engine {

class UISystem;

// Canvases draw and take the pointer by (sortingLayer, orderInLayer), then by
// the order they were enabled; inside one, later siblings are on top.
class Canvas : public Renderer {
 public:
  Canvas() {
    space = Space::Canvas;
    sortingLayer = sorting_layers::UI;
  }
  ~Canvas() override;

  void OnEnable() override;
  void OnDisable() override;
  void Submit(DrawList& list) override;

 private:
  UISystem* system_ = nullptr;
};

}  // namespace engine
