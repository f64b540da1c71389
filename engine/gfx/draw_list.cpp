// Draw list storage: flat per-kind arrays, reused every frame without reallocating.
#include "engine/gfx/draw_list.h"

#include <algorithm>

namespace engine {

// Collects one frame's drawing as small items that point into per-kind arrays, whose entries may
// in turn point into shared pools of vertices, indices, points, characters and particles. Each Add
// method copies the caller's data in, and Push records an item carrying the current clip. Sort
// reorders the items alone, so stored indices stay valid. Clear starts the next frame and also
// drops the clip, since its index would point into an emptied array.
void DrawList::Clear() {
  items_.clear();
  sprites_.clear();
  meshes_.clear();
  lines_.clear();
  texts_.clear();
  particleDraws_.clear();
  vertices_.clear();
  indices_.clear();
  points_.clear();
  particles_.clear();
  chars_.clear();
  clips_.clear();
  currentClip_ = -1;
}

// Compares with the current clip alone: setting A twice stores one rectangle, while A, none, A
// stores two.
void DrawList::SetClip(std::optional<Rect> canvasClip) {
  if (!canvasClip) {
    currentClip_ = -1;
    return;
  }
  if (currentClip_ >= 0 && clips_[size_t(currentClip_)] == *canvasClip) return;
  clips_.push_back(*canvasClip);
  currentClip_ = static_cast<int16_t>(std::min<size_t>(clips_.size() - 1, INT16_MAX));
}

// index is the slot the caller's entry is about to take, so callers run Push before their
// push_back; the other way round it would be one too high.
void DrawList::Push(const DrawOrder& order, DrawKind kind, uint32_t index) {
  items_.push_back({kind, order.space, currentClip_, order.layer, order.order,
                    static_cast<uint32_t>(items_.size()), index});
}

void DrawList::AddSprite(const DrawOrder& order, const SpriteDraw& sprite) {
  Push(order, DrawKind::Sprite, static_cast<uint32_t>(sprites_.size()));
  sprites_.push_back(sprite);
}

void DrawList::AddMesh(const DrawOrder& order, TextureId texture, std::span<const Vertex> vertices,
                       std::span<const uint32_t> indices) {
  // Rejecting empty vertices also keeps vertexCount - 1 below from wrapping to the largest
  // uint32_t.
  if (vertices.empty() || indices.size() < 3) return;
  MeshDraw m;
  m.texture = texture;
  m.firstVertex = static_cast<uint32_t>(vertices_.size());
  m.vertexCount = static_cast<uint32_t>(vertices.size());
  m.firstIndex = static_cast<uint32_t>(indices_.size());
  // Leftover indices that form no triangle are cut: 8 given, 6 kept.
  m.indexCount = static_cast<uint32_t>(indices.size() - indices.size() % 3);
  vertices_.insert(vertices_.end(), vertices.begin(), vertices.end());
  for (size_t i = 0; i < m.indexCount; ++i)
    // An index past the mesh would read another item's vertices: clamp it.
    indices_.push_back(std::min<uint32_t>(indices[i], m.vertexCount - 1));
  Push(order, DrawKind::Mesh, static_cast<uint32_t>(meshes_.size()));
  meshes_.push_back(m);
}

void DrawList::AddLine(const DrawOrder& order, std::span<const Vec2> points, float width, Color color,
                       std::optional<Color> endColor, bool closed) {
  if (points.size() < 2 || width <= 0) return;
  LineDraw l;
  l.firstPoint = static_cast<uint32_t>(points_.size());
  l.pointCount = static_cast<uint32_t>(points.size());
  l.width = width;
  l.color = color;
  // Without an end colour both ends match, so the blend along the line is constant.
  l.endColor = endColor.value_or(color);
  l.closed = closed;
  points_.insert(points_.end(), points.begin(), points.end());
  Push(order, DrawKind::Line, static_cast<uint32_t>(lines_.size()));
  lines_.push_back(l);
}

void DrawList::AddText(const DrawOrder& order, std::string_view text, const TextDraw& style) {
  if (text.empty() || style.fontSize <= 0) return;
  TextEntry t;
  t.style = style;
  t.firstChar = static_cast<uint32_t>(chars_.size());
  // Counted in bytes, so a multi-byte UTF-8 character counts more than once.
  t.length = static_cast<uint32_t>(text.size());
  chars_.append(text);
  Push(order, DrawKind::Text, static_cast<uint32_t>(texts_.size()));
  texts_.push_back(t);
}

void DrawList::AddParticles(const DrawOrder& order, TextureId texture, std::span<const Particle> particles) {
  if (particles.empty()) return;
  ParticlesDraw p;
  p.texture = texture;
  p.first = static_cast<uint32_t>(particles_.size());
  p.count = static_cast<uint32_t>(particles.size());
  particles_.insert(particles_.end(), particles.begin(), particles.end());
  Push(order, DrawKind::Particles, static_cast<uint32_t>(particleDraws_.size()));
  particleDraws_.push_back(p);
}

void DrawList::Sort() {
  // Submission order is the sequence number, so a plain sort on the full key is stable.
  std::sort(items_.begin(), items_.end(), [](const DrawItem& a, const DrawItem& b) {
    // space is not part of the key, so world and canvas items interleave by layer.
    if (a.layer != b.layer) return a.layer < b.layer;
    if (a.order != b.order) return a.order < b.order;
    return a.sequence < b.sequence;
  });
}

// Submissions the Add methods turned away, such as empty text, are not counted.
size_t DrawList::Count(DrawKind kind) const {
  switch (kind) {
    case DrawKind::Sprite: return sprites_.size();
    case DrawKind::Mesh: return meshes_.size();
    case DrawKind::Line: return lines_.size();
    case DrawKind::Text: return texts_.size();
    case DrawKind::Particles: return particleDraws_.size();
  }
  return 0;
}

}  // namespace engine
