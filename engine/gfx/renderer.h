// Base of scene components that draw: they submit items while enabled on an active object.
#pragma once

#include "engine/gfx/draw_list.h"
#include "engine/scene/component.h"

namespace engine {

class Graphics;

class Renderer : public Component {
 public:
  ~Renderer() override;

  Space space = Space::World;
  int sortingLayer = sorting_layers::DEFAULT;
  int orderInLayer = 0;

  // Derived classes that override these must call the base.
  void OnEnable() override;
  void OnDisable() override;

  // Adds this frame's items. Called once per drawn frame, in registration order.
  virtual void Submit(DrawList& list) = 0;

 protected:
  DrawOrder Order() const { return {space, sortingLayer, orderInLayer}; }
  Graphics& graphics() const;

 private:
  friend class Graphics;
  Graphics* registeredWith_ = nullptr;
  size_t slot_ = 0;
};

}  // namespace engine
