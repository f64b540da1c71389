// Hashes and bounds of draw items, read field by field so struct padding never leaks into a hash.
#include "engine/gfx/frame_signature.h"

#include <cmath>

#include "engine/gfx/frame_hash.h"
#include "engine/res/resources.h"

namespace engine {

// A new field in any of these must join the hash below, or a change to it would not repaint.
static_assert(sizeof(SpriteDraw) == 60, "hash the new SpriteDraw field in AddSprite");
static_assert(sizeof(TextDraw) == 60, "hash the new TextDraw field in AddText");
static_assert(sizeof(LineDraw) == 48, "hash the new LineDraw field in AddLine");
static_assert(sizeof(MeshDraw) == 20 && sizeof(ParticlesDraw) == 12, "hash the new field");
// AddMesh and AddParticles hash whole arrays as raw bytes. A size of exactly eight floats leaves
// no room for padding, whose stray values would make equal items hash differently.
static_assert(sizeof(Vertex) == 8 * sizeof(float) && sizeof(Particle) == 8 * sizeof(float),
              "vertices and particles are hashed as plain floats");
static_assert(sizeof(RenderView) == 76, "hash the new RenderView field in HashView");

namespace {

// Antialiased edges, rounding of sprite corners and text placement reach a pixel or so past the maths.
constexpr int EDGE_MARGIN = 2;

void Add(FrameHash& h, Vec2 v) { h.Add(v.x).Add(v.y); }
void Add(FrameHash& h, const Color& c) { h.Add(c.r).Add(c.g).Add(c.b).Add(c.a); }
void Add(FrameHash& h, const Rect& r) { h.Add(r.x).Add(r.y).Add(r.w).Add(r.h); }

// The view is hashed once per frame and kept out of the item hashes. A camera pan therefore
// changes this value and the bounds of world items, while their own hashes stay the same.
uint64_t HashView(const RenderView& v) {
  FrameHash h;
  Add(h, v.letterbox.surfaceSize);
  h.Add(v.letterbox.scale);
  Add(h, v.letterbox.offset);
  Add(h, v.camera.center);
  h.Add(v.camera.halfHeight);
  h.Add(v.effect.dim).Add(v.effect.desaturate).Add(uint64_t(int64_t(v.effect.belowLayer)));
  Add(h, v.clearColor);
  Add(h, v.barColor);
  return h.value();
}

// The float bounds of an item, grown as it is drawn, before the clip.
struct Extent {
  // The box starts inside out, so the first point taken sets all four sides and an item that takes
  // no point is told apart by Any().
  float x0 = INFINITY, y0 = INFINITY, x1 = -INFINITY, y1 = -INFINITY;
  void Take(Vec2 p, float radius = 0) {
    x0 = std::min(x0, p.x - radius), y0 = std::min(y0, p.y - radius);
    x1 = std::max(x1, p.x + radius), y1 = std::max(y1, p.y + radius);
  }
  bool Any() const { return x0 <= x1; }
};

// Turns one draw item at a time into a hash and its pixel bounds, gathering both in the same Add
// method so that the two read the same data. It keeps references to the list, the view and the
// text callback, so it must not outlive them; SignFrame uses it only within its own call.
class Signer {
 public:
  Signer(const DrawList& list, const RenderView& view, const Resources* textures, const TextSurfaceRect& placeText)
      : list_(list), view_(view), textures_(textures), placeText_(placeText) {}

  ItemPrint Sign(const DrawItem& item) {
    FrameHash h;
    h.Add(uint64_t(item.kind)).Add(uint64_t(item.space));
    h.Add(uint64_t(int64_t(item.layer))).Add(uint64_t(int64_t(item.order)));
    const Rect* clip = list_.ClipOf(item);
    // Whether there is a clip is hashed before its sides, so an unclipped item and one with a clip
    // feed different data.
    h.Add(uint64_t(clip != nullptr));
    if (clip) Add(h, *clip);
    Extent e;
    switch (item.kind) {
      case DrawKind::Sprite: AddSprite(h, e, list_.sprite(item), item.space); break;
      case DrawKind::Mesh: AddMesh(h, e, list_.mesh(item), item.space); break;
      case DrawKind::Line: AddLine(h, e, list_.line(item), item.space); break;
      case DrawKind::Text: AddText(h, e, item); break;
      case DrawKind::Particles: AddParticles(h, e, list_.particles(item), item.space); break;
    }
    return {h.value(), Bounds(e, clip)};
  }

  PixelRect canvas() const { return canvas_; }
  PixelRect surface() const { return surface_; }

 private:
  // Without textures_ only the id is hashed, so signatures are comparable only when both were made
  // with the resources or both without.
  void AddTexture(FrameHash& h, TextureId id) {
    h.Add(uint64_t(id));
    if (textures_ && id != NO_TEXTURE) h.Add(uint64_t(textures_->Version(id)));
  }

  void AddSprite(FrameHash& h, Extent& e, const SpriteDraw& s, Space space) {
    AddTexture(h, s.texture);
    Add(h, s.center);
    Add(h, s.size);
    h.Add(s.rotation);
    Add(h, s.tint);
    Add(h, s.uv);
    // The flips share one number: 1 for flipX, 2 for flipY, 3 for both.
    h.Add(uint64_t(s.flipX) | uint64_t(s.flipY) << 1);
    float ppu = view_.PixelsPerUnit(space);
    Vec2 half{std::fabs(s.size.x) * ppu * 0.5f, std::fabs(s.size.y) * ppu * 0.5f};
    Vec2 c = view_.ToSurface(space, s.center);
    // Whole turns such as 360 or -720 leave no remainder and keep the tight box. With half sides
    // of 30 and 40 pixels, any other angle takes a circle of radius 50.
    if (std::fmod(s.rotation, 360.0f) != 0) {
      // A turned quad stays inside the circle through its corners.
      e.Take(c, std::hypot(half.x, half.y));
    } else {
      e.Take(c - half);
      e.Take(c + half);
    }
  }

  void AddMesh(FrameHash& h, Extent& e, const MeshDraw& m, Space space) {
    AddTexture(h, m.texture);
    auto vertices = list_.VerticesOf(m);
    auto indices = list_.IndicesOf(m);
    h.AddBytes(vertices.data(), vertices.size_bytes());
    h.AddBytes(indices.data(), indices.size_bytes());
    // Vertices that no index uses are taken too, which can make the bounds larger than the drawn
    // triangles but not smaller.
    for (const Vertex& v : vertices) e.Take(view_.ToSurface(space, v.position));
  }

  void AddLine(FrameHash& h, Extent& e, const LineDraw& l, Space space) {
    auto points = list_.PointsOf(l);
    h.AddBytes(points.data(), points.size_bytes());
    h.Add(l.width);
    Add(h, l.color);
    Add(h, l.endColor);
    h.Add(uint64_t(l.closed));
    // Mitred joins reach up to a whole width from the point; a hairline is drawn a pixel wide.
    float reach = std::max(1.0f, l.width * view_.PixelsPerUnit(space));
    // A width of 0.05 at 100 pixels per unit gives a reach of 5 pixels; at 10 pixels per unit the
    // 0.5 is raised to 1.
    for (Vec2 p : points) e.Take(view_.ToSurface(space, p), reach);
  }

  void AddText(FrameHash& h, Extent& e, const DrawItem& item) {
    const TextEntry& t = list_.text(item);
    const TextDraw& s = t.style;
    h.Add(list_.TextOf(t));
    Add(h, s.position);
    h.Add(s.fontSize);
    Add(h, s.color);
    h.Add(uint64_t(s.align)).Add(uint64_t(s.valign)).Add(s.maxWidth).Add(uint64_t(s.bold));
    h.Add(uint64_t(s.fit)).Add(s.maxHeight).Add(uint64_t(s.font)).Add(s.language.view());
    if (!placeText_) {
      // Without the backend's layout, any pixel of the canvas may be the text's.
      e.Take({-INFINITY, -INFINITY});
      // The two infinite corners make Bounds fall back to the whole canvas, which the item's clip
      // can still narrow.
      e.Take({INFINITY, INFINITY});
      return;
    }
    // Text that draws nothing takes no point, so its bounds are empty, though its content still
    // counts in the hash.
    if (std::optional<Rect> r = placeText_(item)) {
      e.Take(r->Min());
      e.Take(r->Max());
    }
  }

  void AddParticles(FrameHash& h, Extent& e, const ParticlesDraw& p, Space space) {
    AddTexture(h, p.texture);
    auto particles = list_.ParticlesOf(p);
    h.AddBytes(particles.data(), particles.size_bytes());
    float ppu = view_.PixelsPerUnit(space);
    // A square's corner lies about 0.707 of its side from the centre, so 0.75 covers it at any
    // rotation: a 20 pixel particle reaches 14.2 and is given 15.
    for (const Particle& q : particles) e.Take(view_.ToSurface(space, q.position), q.size * ppu * 0.75f);
  }

  // Sides are rounded outwards, grown by the margin and cut to the canvas again: x from 10.4 to
  // 20.2 becomes 10 to 21, then 8 to 23. The clip comes last, so the margin cannot spill past it.
  PixelRect Bounds(const Extent& e, const Rect* clip) const {
    if (!e.Any()) return {};
    // Infinite reach (text without shaping) and non-finite positions both cover the whole canvas.
    PixelRect r = PixelRect::Covering(e.x0, e.y0, e.x1, e.y1, canvas_).Grown(EDGE_MARGIN).Intersect(canvas_);
    if (clip) {
      // Clips are in canvas pixels even for items in world space, so they go through the letterbox
      // alone and not the camera.
      Vec2 a = view_.CanvasToSurface(clip->Min()), b = view_.CanvasToSurface(clip->Max());
      r = r.Intersect(PixelRect::Covering(a.x, a.y, b.x, b.y, canvas_));
    }
    return r;
  }

  const DrawList& list_;
  const RenderView& view_;
  const Resources* textures_;
  const TextSurfaceRect& placeText_;
  // Members are initialised in the order they are declared: view_ must stay above surface_, and
  // surface_ above canvas_, which is cut to it.
  PixelRect surface_{0, 0, int(std::lround(view_.letterbox.surfaceSize.x)), int(std::lround(view_.letterbox.surfaceSize.y))};
  PixelRect canvas_ = PixelRect::FromRect(view_.letterbox.CanvasRect(), surface_);
};

}  // namespace

// Signs the items in the order the list holds them, so the list should already be sorted as it
// will be drawn.
FrameSignature SignFrame(const DrawList& list, const RenderView& view, const Resources* textures,
                         const TextSurfaceRect& placeText) {
  Signer signer(list, view, textures, placeText);
  FrameSignature out;
  out.view = HashView(view);
  out.surface = signer.surface();
  out.canvas = signer.canvas();
  out.items.reserve(list.size());
  FrameHash frame;
  // The view goes in first because the item hashes leave it out; without it a camera move over
  // unchanged items would give the same frame hash.
  frame.Add(out.view);
  for (const DrawItem& item : list.items()) {
    out.items.push_back(signer.Sign(item));
    frame.Add(out.items.back().hash);
  }
  out.frame = frame.value();
  return out;
}

}  // namespace engine
