// Depth-first walk of a canvas in draw order, resolving rects, opacity, clipping and groups.
#pragma once

#include <functional>
#include <optional>

#include "engine/core/math.h"
#include "engine/ui/ui_affine.h"

namespace engine {

class GameObject;

struct UINode {
  GameObject* object = nullptr;
  Rect layout;             // in the parent's layout space
  UIAffine toCanvas;       // maps this element's children's layout space to the canvas
  Rect canvasRect;         // where the element is on the canvas
  float alpha = 1;         // groups and animated opacity of it and its ancestors
  Color tint = Color::White();  // its own animator's colour
  std::optional<Rect> clip;     // the masks above it, intersected
  bool blocksRaycasts = true;
  bool interactable = true;
};

// `enter` returns false to skip the element's children; `leave` runs after them.
// Inactive objects and their subtrees are skipped.
void VisitCanvas(GameObject& root, const std::function<bool(const UINode&)>& enter,
                 const std::function<void(const UINode&)>& leave = {});

// The group flags in effect at an object (its groups and its ancestors').
bool IsInteractableInHierarchy(const GameObject& object);

}  // namespace engine
