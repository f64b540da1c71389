// Draws a sorted draw list onto an SDL renderer with SDL_RenderGeometry (internal to the SDL backend).
#pragma once

#include <vector>

#include "engine/backend/sdl/sdl_blit.h"
#include "engine/backend/sdl/sdl_text.h"
#include "engine/backend/sdl/sdl_textures.h"
#include "engine/gfx/render_backend.h"
#include "engine/gfx/tessellate.h"

namespace engine::sdl {

class Painter {
 public:
  Painter(SDL_Renderer* renderer, SDL_Surface* target, TextureCache& textures, TextCache& text,
          SpriteBlitter& blitter)
      : renderer_(renderer), target_(target), textures_(textures), text_(text), blitter_(blitter) {}
  void SetTarget(SDL_Surface* target) { target_ = target; }

  void Paint(const DrawList& list, const RenderView& view);

 private:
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
  SDL_Texture* batchTexture_ = nullptr;
  const Rect* batchClip_ = nullptr;
  bool clipSet_ = false;
};

// Dims and desaturates the pixels of `rect` in an ARGB8888 surface.
void DimAndDesaturate(SDL_Surface* surface, SDL_Rect rect, float dim, float desaturate);

}  // namespace engine::sdl
