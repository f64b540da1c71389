// Batches consecutive items that share a texture and clip into one SDL_RenderGeometry call.
#include "engine/backend/sdl/sdl_draw.h"

#include "engine/backend/sdl/sdl_fill.h"

#include <algorithm>
#include <cmath>

namespace engine::sdl {

namespace {

// Clamps each channel before scaling, since a value past 1 would wrap in the 8-bit cast, then
// rounds to nearest: 0.5 becomes 127.5 and so 128.
SDL_Color ToSdl(Color c) {
  auto b = [](float v) { return Uint8(std::lround(Clamp01(v) * 255.0f)); };
  return {b(c.r), b(c.g), b(c.b), b(c.a)};
}

// Rounds outward, so each pixel the rectangle touches is inside: x = 10.4 with w = 5.2 ends at
// 15.6 and gives pixels 10 to 16, a width of 6. A negative size comes out as 0.
SDL_Rect ToSdlRect(Rect r) {
  int x0 = int(std::floor(r.x)), y0 = int(std::floor(r.y));
  int x1 = int(std::ceil(r.x + r.w)), y1 = int(std::ceil(r.y + r.h));
  return {x0, y0, std::max(0, x1 - x0), std::max(0, y1 - y0)};
}

// Rectangles that do not overlap give a zero size instead of a negative one, so the result can go
// on to ToSdlRect as it is.
Rect Intersect(Rect a, Rect b) {
  float x0 = std::max(a.x, b.x), y0 = std::max(a.y, b.y);
  float x1 = std::min(a.x + a.w, b.x + b.w), y1 = std::min(a.y + a.h, b.y + b.h);
  return {x0, y0, std::max(0.0f, x1 - x0), std::max(0.0f, y1 - y0)};
}

}  // namespace

// Works in place and leaves the alpha byte alone. The rectangle is first cut to the surface, so a
// caller may pass one that hangs over the edge; with no overlap nothing is touched.
void DimAndDesaturate(SDL_Surface* surface, SDL_Rect rect, float dim, float desaturate) {
  SDL_Rect bounds{0, 0, surface->w, surface->h};
  if (!SDL_IntersectRect(&rect, &bounds, &rect)) return;
  // Fixed point, 8 fractional bits: about 1 ms for a full 1080 × 1920 frame.
  int keep = int(std::lround(Clamp01(1 - dim) * 256));
  // 256 stands for 1, so sat = 256 gives the colour back unchanged and sat = 0 leaves only its
  // grey.
  int sat = int(std::lround(Clamp01(1 - desaturate) * 256));
  // A surface that needs locking has a usable pixel pointer only between the lock and the unlock.
  if (SDL_MUSTLOCK(surface)) SDL_LockSurface(surface);
  for (int y = rect.y; y < rect.y + rect.h; ++y) {
    // The pitch counts bytes and may include padding, so the row is found on a byte pointer before
    // the cast to pixels.
    auto* row = reinterpret_cast<Uint32*>(static_cast<Uint8*>(surface->pixels) + y * surface->pitch);
    for (int x = rect.x; x < rect.x + rect.w; ++x) {
      Uint32 p = row[x];
      int r = (p >> 16) & 0xff, g = (p >> 8) & 0xff, b = p & 0xff;
      // The weights add up to 256, so white stays at 255 after the shift.
      int l = (r * 77 + g * 150 + b * 29) >> 8;
      // Moves the channel toward the grey, then scales it by keep. With (200, 100, 50) the grey is
      // 124; at sat = keep = 128 red goes to 124 + 38 = 162, then 81. The shift rounds negative
      // differences down but never past the channel's own value, so results stay within 0 to 255
      // and can be packed without masking.
      r = ((l + (((r - l) * sat) >> 8)) * keep) >> 8;
      g = ((l + (((g - l) * sat) >> 8)) * keep) >> 8;
      b = ((l + (((b - l) * sat) >> 8)) * keep) >> 8;
      row[x] = (p & 0xff000000u) | (Uint32(r) << 16) | (Uint32(g) << 8) | Uint32(b);
    }
  }
  if (SDL_MUSTLOCK(surface)) SDL_UnlockSurface(surface);
}

// Maps the clip from canvas to surface pixels and narrows it step by step: canvas, target bounds,
// then the region of a partial repaint. A null clip means the whole canvas, and a step with no
// overlap yields an empty rectangle.
SDL_Rect Painter::ClipRect(const Rect* clip, const RenderView& view) const {
  // Everything stays inside the canvas, so nothing draws over the bars.
  Rect area = view.letterbox.CanvasRect();
  if (clip) {
    Vec2 a = view.letterbox.CanvasToSurface(clip->Min()), b = view.letterbox.CanvasToSurface(clip->Max());
    area = Intersect(area, {a.x, a.y, b.x - a.x, b.y - a.y});
  }
  // Rounding comes after the float intersection, so a fractional edge keeps the pixel it partly
  // covers.
  SDL_Rect r = ToSdlRect(area);
  SDL_Rect bounds{0, 0, target_ ? target_->w : 0, target_ ? target_->h : 0};
  if (target_ && !SDL_IntersectRect(&r, &bounds, &r)) r = {0, 0, 0, 0};
  if (region_ && !SDL_IntersectRect(&r, &*region_, &r)) r = {0, 0, 0, 0};
  return r;
}

// The clip is kept in clipRect_ as well as set in SDL, because Flush reads it to fill untextured
// triangles and to drop those outside. The two must change together.
void Painter::SetClip(const Rect* clip, const RenderView& view) {
  clipRect_ = ClipRect(clip, view);
  SDL_RenderSetClipRect(renderer_, &clipRect_);
}

// True means the sprite is dealt with, even if it was too small to show; false, given when there
// is no target surface or no texture, sends the caller on to the geometry path.
bool Painter::BlitSprite(const SpriteDraw& sprite, Space space, const Rect* clip, const RenderView& view) {
  if (!target_ || sprite.texture == NO_TEXTURE) return false;
  // Whole turns such as 360 or 720 leave a remainder of 0 and take the upright path below.
  if (std::fmod(sprite.rotation, 360.0f) != 0) {
    float ppu = view.PixelsPerUnit(space);
    SpriteDraw s = sprite;
    // The size is handed over below as absolute values, so its sign has to be carried by the
    // flips. A sprite that is already flipped and also has a negative size ends up unflipped.
    if (s.size.x < 0) s.flipX = !s.flipX;
    if (s.size.y < 0) s.flipY = !s.flipY;
    // Counter-clockwise in the world is clockwise in y-down surface pixels, and canvas angles are already y-down.
    float radians = (space == Space::World ? -1.0f : 1.0f) * sprite.rotation * DEG2RAD;
    // The order matters: Flush hands the pending batch to the renderer, SDL_RenderFlush then runs
    // the renderer's queue, and only after both may the surface be written directly.
    Flush();
    SDL_RenderFlush(renderer_);
    blitter_.DrawRotated(target_, ClipRect(clip, view), s, view.ToSurface(space, sprite.center),
                         {std::fabs(sprite.size.x) * ppu, std::fabs(sprite.size.y) * ppu}, radians);
    return true;
  }
  // World y points up and canvas y down, so the sign picks the corner that lands top left on the
  // surface. For a 10 × 20 sprite that is centre + (-5, 10) in the world and centre + (-5, -10) on
  // the canvas.
  float up = space == Space::World ? 1.0f : -1.0f;
  Vec2 a = view.ToSurface(space, sprite.center + Vec2{-sprite.size.x, sprite.size.y * up} * 0.5f);
  Vec2 b = view.ToSurface(space, sprite.center + Vec2{sprite.size.x, -sprite.size.y * up} * 0.5f);
  SpriteDraw s = sprite;
  // A negative size mirrors the sprite.
  if (a.x > b.x) std::swap(a.x, b.x), s.flipX = !s.flipX;
  if (a.y > b.y) std::swap(a.y, b.y), s.flipY = !s.flipY;
  // The size is rounded on its own, so a moving sprite keeps one size (and one cached copy).
  SDL_Rect dest{int(std::lround(a.x)), int(std::lround(a.y)), int(std::lround(b.x - a.x)), int(std::lround(b.y - a.y))};
  // A side under half a pixel rounds to 0. Nothing is drawn, yet the sprite counts as handled, so
  // it does not fall through to geometry.
  if (dest.w <= 0 || dest.h <= 0) return true;
  // Direct writes must land after everything SDL has queued so far.
  Flush();
  SDL_RenderFlush(renderer_);
  SDL_Rect area = ClipRect(clip, view);
  blitter_.Draw(target_, area, s, dest);
  return true;
}

// Draws the collected batch with the current batchTexture_ and clipRect_ and empties it. It
// therefore has to run before either of them changes and before anything else draws on top.
void Painter::Flush() {
  if (geometry_.indices.empty()) return;
  if (!batchTexture_ && target_ && target_->format->format == SDL_PIXELFORMAT_ARGB8888) {
    // Untextured fills go straight into the surface, after what SDL has queued so far.
    SDL_RenderFlush(renderer_);
    FillTriangles(target_, clipRect_, geometry_.vertices, geometry_.indices);
    geometry_.Clear();
    return;
  }
  // SDL's software renderer pays for every triangle it is given, even one wholly outside the clip
  // (a blended triangle is drawn through a scratch surface of its size); a partial repaint clips
  // to a small region. Those outside are left out: they would not touch a pixel. The margin
  // covers SDL's rounding of the corners.
  constexpr float MARGIN = 2;
  // With a clip at x = 100 and w = 50 the limits are 98 and 152: a triangle whose rightmost corner
  // is at 97 is dropped, one reaching 99 is kept.
  const float left = float(clipRect_.x) - MARGIN, top = float(clipRect_.y) - MARGIN;
  const float right = float(clipRect_.x + clipRect_.w) + MARGIN, bottom = float(clipRect_.y + clipRect_.h) + MARGIN;
  const std::vector<Vertex>& v = geometry_.vertices;
  const std::vector<uint32_t>& idx = geometry_.indices;
  keptIndices_.clear();
  for (size_t i = 0; i + 2 < idx.size(); i += 3) {
    const Vec2 a = v[idx[i]].position, b = v[idx[i + 1]].position, c = v[idx[i + 2]].position;
    // This compares bounding boxes only, so a triangle that passes diagonally by a corner of the
    // clip may be kept; the renderer's own clip still cuts it.
    if (std::max({a.x, b.x, c.x}) < left || std::min({a.x, b.x, c.x}) > right || std::max({a.y, b.y, c.y}) < top ||
        std::min({a.y, b.y, c.y}) > bottom)
      continue;
    keptIndices_.insert(keptIndices_.end(), {int(idx[i]), int(idx[i + 1]), int(idx[i + 2])});
  }
  if (!keptIndices_.empty()) {
    // Vertices are converted in full, including those of dropped triangles, so the kept indices
    // stay valid without renumbering.
    sdlVertices_.resize(v.size());
    for (size_t i = 0; i < v.size(); ++i)
      sdlVertices_[i] = {{v[i].position.x, v[i].position.y}, ToSdl(v[i].color), {v[i].uv.x, v[i].uv.y}};
    SDL_RenderGeometry(renderer_, batchTexture_, sdlVertices_.data(), int(sdlVertices_.size()), keptIndices_.data(),
                       int(keptIndices_.size()));
  }
  geometry_.Clear();
}

// Call this before appending geometry. Clips are compared by address, not by value, so two equal
// rectangles stored apart still start a new batch.
void Painter::Use(SDL_Texture* texture, const Rect* clip, const RenderView& view) {
  if (texture == batchTexture_ && clip == batchClip_ && clipSet_) return;
  // The pending triangles belong to the old texture and clip, so they must go out before either is
  // replaced.
  Flush();
  batchTexture_ = texture;
  if (clip != batchClip_ || !clipSet_) {
    SetClip(clip, view);
    batchClip_ = clip;
    clipSet_ = true;
  }
}

// Returns nothing when the text has no texture. `out` is set before that check, so it is filled in
// either case.
std::optional<Rect> Painter::PlaceText(const DrawList& list, const DrawItem& item, const RenderView& view,
                                       const TextCache::Rendered** out) {
  const TextEntry& entry = list.text(item);
  const TextDraw& style = entry.style;
  const TextCache::Rendered& rendered = text_.Get(list.TextOf(entry), style, view.PixelsPerUnit(item.space));
  if (out) *out = &rendered;
  if (!rendered.texture) return std::nullopt;
  // The logical block sits on the anchor; the texture may hold ink outside it.
  Vec2 anchor = view.ToSurface(item.space, style.position);
  Vec2 block = rendered.metrics.size;
  TextAlign align = PhysicalAlign(style.align, style.language);
  // With the anchor at 100 and a block 60 wide, the block starts at 100 for left, 70 for centre
  // and 40 for right. The rendered origin is then subtracted, and the corner is rounded to a whole
  // pixel so texels line up with pixels.
  float x = anchor.x - (align == TextAlign::Left ? 0 : align == TextAlign::Center ? block.x * 0.5f : block.x);
  float y = anchor.y - (style.valign == TextVAlign::Top ? 0 : style.valign == TextVAlign::Middle ? block.y * 0.5f : block.y);
  return Rect{std::round(x - rendered.origin.x), std::round(y - rendered.origin.y), float(rendered.width),
              float(rendered.height)};
}

void Painter::DrawText(const DrawList& list, const DrawItem& item, const RenderView& view) {
  const TextCache::Rendered* rendered = nullptr;
  std::optional<Rect> rect = PlaceText(list, item, view, &rendered);
  if (!rect) return;
  // The quad carries only position and colour; its texture comes from the Use call below.
  SpriteDraw quad = SpriteDraw::FromRect(NO_TEXTURE, *rect, list.text(item).style.color);
  RenderView pixels = view;  // the quad is already in surface pixels
  pixels.letterbox.scale = 1;
  pixels.letterbox.offset = {};
  // The clip is still in canvas units, so it needs the real view and not the identity copy.
  Use(rendered->texture, list.ClipOf(item), view);
  AppendSprite(geometry_, quad, Space::Canvas, pixels);
}

// Flushing first puts the items collected so far under the effect, while those appended later stay
// clear of it.
void Painter::ApplyEffect(const RenderView& view) {
  Flush();
  SDL_Rect canvas = ToSdlRect(view.letterbox.CanvasRect());
  if (region_ && !SDL_IntersectRect(&canvas, &*region_, &canvas)) return;
  // Desaturating has to read pixels back, so it works on the target surface and applies the dim in
  // the same pass. A dim alone is a translucent black fill: dim 0.5 gives alpha 128.
  if (view.effect.desaturate > 0.001f && target_) {
    SDL_RenderFlush(renderer_);
    DimAndDesaturate(target_, canvas, view.effect.dim, view.effect.desaturate);
    return;
  }
  SDL_RenderSetClipRect(renderer_, &canvas);
  // The renderer's clip was changed without going through Use, so the next Use must set it again
  // even for the same clip.
  clipSet_ = false;
  SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
  SDL_SetRenderDrawColor(renderer_, 0, 0, 0, Uint8(std::lround(Clamp01(view.effect.dim) * 255)));
  SDL_RenderFillRect(renderer_, &canvas);
}

void Painter::Paint(const DrawList& list, const RenderView& view) {
  region_.reset();
  // A clip left from an earlier paint would cut the canvas fill below.
  SDL_RenderSetClipRect(renderer_, nullptr);
  SDL_Color bar = ToSdl(view.barColor), clear = ToSdl(view.clearColor);
  SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
  SDL_Rect canvas = ToSdlRect(view.letterbox.CanvasRect());
  // Each full-surface pass costs a good part of a millisecond: without bars the canvas fill is enough.
  bool barsShow = !target_ || canvas.x > 0 || canvas.y > 0 || canvas.x + canvas.w < target_->w ||
                  canvas.y + canvas.h < target_->h;
  // Without a target surface its size is not known here, so the bars are taken to show.
  if (barsShow) {
    SDL_SetRenderDrawColor(renderer_, bar.r, bar.g, bar.b, 255);
    SDL_RenderClear(renderer_);
  }
  SDL_SetRenderDrawColor(renderer_, clear.r, clear.g, clear.b, 255);
  SDL_RenderFillRect(renderer_, &canvas);
  PaintItems(list, view, {});
}

void Painter::PaintRegion(const DrawList& list, const RenderView& view, const PixelRect& region,
                          std::span<const ItemPrint> prints) {
  SDL_Rect canvas = ToSdlRect(view.letterbox.CanvasRect());
  SDL_Rect area{region.x0, region.y0, region.Width(), region.Height()};
  // Damage lies inside the canvas: the bars around it never change without a whole paint.
  if (!SDL_IntersectRect(&area, &canvas, &area)) return;
  // ClipRect and ApplyEffect read region_, so it is set before the items are painted and reset
  // afterwards.
  region_ = area;
  SDL_RenderSetClipRect(renderer_, &area);
  SDL_Color clear = ToSdl(view.clearColor);
  SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
  SDL_SetRenderDrawColor(renderer_, clear.r, clear.g, clear.b, 255);
  SDL_RenderFillRect(renderer_, &area);
  // Prints are matched to items by index. If the counts differ they are dropped and each item is
  // drawn, with the region still limiting the output.
  PaintItems(list, view, prints.size() == list.size() ? prints : std::span<const ItemPrint>{});
  region_.reset();
}

void Painter::PaintItems(const DrawList& list, const RenderView& view, std::span<const ItemPrint> prints) {
  // Untextured geometry takes the renderer's blend mode: translucent tints and faded lines blend.
  SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
  geometry_.Clear();
  batchTexture_ = nullptr;
  batchClip_ = nullptr;
  // Forces the first Use to set the clip, even when its pointer equals the null just stored.
  clipSet_ = false;
  bool effectPending = view.effect.Active();
  PixelRect region = region_ ? PixelRect{region_->x, region_->y, region_->x + region_->w, region_->y + region_->h}
                             : PixelRect{};
  for (size_t i = 0; i < list.items().size(); ++i) {
    const DrawItem& item = list.items()[i];
    // Tested before the region check, so an item that is then skipped still triggers the effect at
    // the right place in the order.
    if (effectPending && item.layer >= view.effect.belowLayer) {
      ApplyEffect(view);
      effectPending = false;
    }
    if (!prints.empty() && !prints[i].bounds.Intersects(region)) continue;
    const Rect* clip = list.ClipOf(item);
    switch (item.kind) {
      case DrawKind::Sprite: {
        const SpriteDraw& s = list.sprite(item);
        if (BlitSprite(s, item.space, clip, view)) break;
        float ppu = view.PixelsPerUnit(item.space);
        // The share of the texture's width that the sprite shows, used to ask for a width that
        // suits the whole texture: 64 pixels showing a quarter gives 256. The floor avoids
        // dividing by zero.
        float uvw = std::max(std::fabs(s.uv.w), 1e-4f);
        SDL_Texture* t = s.texture ? textures_.Get(s.texture, {std::fabs(s.size.x) * ppu / uvw, 0}) : nullptr;
        if (s.texture && !t) break;  // released or never loaded: draw nothing rather than a block
        Use(t, clip, view);
        AppendSprite(geometry_, s, item.space, view);
        break;
      }
      case DrawKind::Mesh: {
        const MeshDraw& m = list.mesh(item);
        SDL_Texture* t = m.texture ? textures_.Get(m.texture, {0, 0}) : nullptr;
        if (m.texture && !t) break;
        Use(t, clip, view);
        AppendMesh(geometry_, list.VerticesOf(m), list.IndicesOf(m), item.space, view);
        break;
      }
      case DrawKind::Line:
        Use(nullptr, clip, view);
        AppendLine(geometry_, list.PointsOf(list.line(item)), list.line(item), item.space, view);
        break;
      case DrawKind::Particles: {
        const ParticlesDraw& p = list.particles(item);
        auto span = list.ParticlesOf(p);
        // The first particle's size stands for the whole group when the texture is chosen.
        float size = span.empty() ? 0 : span[0].size * view.PixelsPerUnit(item.space);
        SDL_Texture* t = p.texture ? textures_.Get(p.texture, {size, 0}) : nullptr;
        if (p.texture && !t) break;
        Use(t, clip, view);
        AppendParticles(geometry_, span, item.space, view);
        break;
      }
      case DrawKind::Text:
        DrawText(list, item, view);
        break;
    }
  }
  Flush();
  // No item reached belowLayer, so the effect covers everything drawn.
  if (effectPending) ApplyEffect(view);
  SDL_RenderFlush(renderer_);
  text_.EndFrame();
  blitter_.EndFrame();
}

}  // namespace engine::sdl
