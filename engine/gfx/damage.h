// What must be repainted to turn the last painted frame into the next: nothing, a few rectangles, or all.
#pragma once

#include <vector>

#include "engine/gfx/frame_signature.h"

namespace engine {

struct Damage {
  bool full = false;             // repaint the whole surface
  std::vector<PixelRect> rects;  // otherwise these, disjoint enough to paint one by one
  bool None() const { return !full && rects.empty(); }
};

struct DamageLimits {
  size_t maxRects = 24;         // more are merged, the pair that wastes least area first
  double maxCanvasShare = 0.5;  // a repaint of more than this share of the canvas is done whole
};

// Items are matched by their hash: the bounds of every item that appeared, vanished or changed,
// old and new, are damaged. A new view, a reordering of unchanged items, or a first frame is full.
Damage FindDamage(const FrameSignature* before, const FrameSignature& after, const DamageLimits& limits = {});

// Merges overlapping or touching rectangles, then the cheapest pairs, until at most maxRects remain.
std::vector<PixelRect> MergeRects(std::vector<PixelRect> rects, size_t maxRects);

}  // namespace engine
