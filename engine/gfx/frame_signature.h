// A drawn frame in brief: one hash of everything that decides its pixels, and per item a hash and its bounds.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

#include "engine/gfx/draw_list.h"
#include "engine/gfx/pixel_rect.h"
#include "engine/gfx/render_backend.h"

namespace engine {

class Resources;

struct ItemPrint {
  uint64_t hash = 0;  // the item's content, layer, order, space and clip
  PixelRect bounds;   // every surface pixel it may touch, inside the canvas and its clip
};

struct FrameSignature {
  uint64_t frame = 0;  // the view and every item in draw order: equal frames paint equal pixels
  uint64_t view = 0;   // letterbox, camera, screen effect and colours
  PixelRect surface;   // the whole surface
  PixelRect canvas;    // the canvas part of it; items never draw outside
  std::vector<ItemPrint> items;  // in the list's draw order
};

// Where a text item lands on the surface, in pixels, as the backend lays it out; nothing
// when it draws nothing.
using TextSurfaceRect = std::function<std::optional<Rect>(const DrawItem& item)>;

// `textures` (may be null) adds each texture's version, so new pixels under an old id count
// as a change; without `placeText` text may be anywhere on the canvas.
FrameSignature SignFrame(const DrawList& list, const RenderView& view, const Resources* textures = nullptr,
                         const TextSurfaceRect& placeText = {});

}  // namespace engine
