// Draws a sorted draw list onto an SDL renderer with SDL_RenderGeometry (internal to the SDL backend).
#pragma once

#include <optional>
#include <span>
#include <vector>

#include "engine/backend/sdl/sdl_blit.h"
#include "engine/backend/sdl/sdl_text.h"
#include "engine/backend/sdl/sdl_textures.h"
#include "engine/gfx/frame_signature.h"
#include "engine/gfx/render_backend.h"
#include "engine/gfx/tessellate.h"

namespace engine::sdl {

class Painter {
 public:
  Painter(SDL_Renderer* renderer, SDL_Surface* target, TextureCache& textures, TextCache& text,
          SpriteBlitter& blitter)
      : renderer_(renderer), target_(target), textures_(textures), text_(text), blitter_(blitter) {}
  void SetTarget(SDL_Surface* target) { target_ = target; }

  // The whole surface.
  void Paint(const DrawList& list, const RenderView& view);
  // Only `region`, with the same pixels a whole paint gives there; `prints` (the list's
  // signature items, in draw order) lets items outside the region be passed over.
  void PaintRegion(const DrawList& list, const RenderView& view, const PixelRect& region,
                   std::span<const ItemPrint> prints);
  // Where a text item's texture lands on the surface (it is laid out and cached on the way).
  std::optional<Rect> PlaceText(const DrawList& list, const DrawItem& item, const RenderView& view,
                                const TextCache::Rendered** rendered = nullptr);

 private:
  void PaintItems(const DrawList& list, const RenderView& view, std::span<const ItemPrint> prints);
  void Flush();
  void Use(SDL_Texture* texture, const Rect* clip, const RenderView& view);
  void DrawText(const DrawList& list, const DrawItem& item, const RenderView& view);
  void ApplyEffect(const RenderView& view);
  void SetClip(const Rect* clip, const RenderView& view);
  SDL_Rect ClipRect(const Rect* clip, const RenderView& view) const;
  // Upright textured sprites go straight into the surface; false to draw it as geometry.
  bool BlitSprite(const SpriteDraw& sprite, Space space, const Rect* clip, const RenderView& view);

  SDL_Renderer* renderer_;
  SDL_Surface* target_;
  TextureCache& textures_;
  TextCache& text_;
  SpriteBlitter& blitter_;
  Geometry geometry_;
  std::vector<SDL_Vertex> sdlVertices_;
  std::vector<int> keptIndices_;  // the batch's triangles that reach the clip
  SDL_Rect clipRect_{};           // the renderer's clip, as last set
  SDL_Texture* batchTexture_ = nullptr;
  const Rect* batchClip_ = nullptr;
  bool clipSet_ = false;
  std::optional<SDL_Rect> region_;  // a partial repaint: nothing draws outside it
};

// Dims and desaturates the pixels of `rect` in an ARGB8888 surface.
void DimAndDesaturate(SDL_Surface* surface, SDL_Rect rect, float dim, float desaturate);

}  // namespace engine::sdl
