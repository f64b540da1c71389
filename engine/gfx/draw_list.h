// One frame's draw items, filled by renderers and the canvas, sorted, then drawn by a backend.
#pragma once

#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "engine/gfx/draw_types.h"

namespace engine {

// Defines the records and the container that hold a frame between submission and painting. A
// reader walks items() after Sort, picks the accessor matching an item's kind, then turns the
// returned record into a view of its vertices, indices, points, characters or particles. Records
// hold offsets and not pointers, so the pools can grow while the list is being filled. Views and
// references taken earlier may not survive that growth.
struct MeshDraw {
  TextureId texture = NO_TEXTURE;
  uint32_t firstVertex = 0, vertexCount = 0;
  uint32_t firstIndex = 0, indexCount = 0;  // indices are relative to firstVertex
};

struct LineDraw {
  uint32_t firstPoint = 0, pointCount = 0;
  float width = 0.05f;
  Color color = Color::White();
  Color endColor = Color::White();  // colour at the last point, blended along the line
  bool closed = false;
};

// The characters live in the list's shared string; firstChar and length are byte positions in it,
// so the entry owns no text.
struct TextEntry {
  TextDraw style;
  uint32_t firstChar = 0, length = 0;
};

struct ParticlesDraw {
  TextureId texture = NO_TEXTURE;  // none: soft-less squares
  uint32_t first = 0, count = 0;
};

class DrawList {
 public:
  void Clear();

  // Clip rectangle in canvas pixels for the items submitted after this call.
  void SetClip(std::optional<Rect> canvasClip);

  void AddSprite(const DrawOrder& order, const SpriteDraw& sprite);
  // Triangles; each index refers to vertices[index].
  void AddMesh(const DrawOrder& order, TextureId texture, std::span<const Vertex> vertices,
               std::span<const uint32_t> indices);
  void AddLine(const DrawOrder& order, std::span<const Vec2> points, float width, Color color,
               std::optional<Color> endColor = std::nullopt, bool closed = false);
  void AddText(const DrawOrder& order, std::string_view text, const TextDraw& style);
  void AddParticles(const DrawOrder& order, TextureId texture, std::span<const Particle> particles);

  // Stable order: layer, then order in layer, then submission.
  void Sort();

  const std::vector<DrawItem>& items() const { return items_; }
  // These accessors don't check kind: index is a position in one kind's array and means something
  // else in another.
  const SpriteDraw& sprite(const DrawItem& i) const { return sprites_[i.index]; }
  const MeshDraw& mesh(const DrawItem& i) const { return meshes_[i.index]; }
  const LineDraw& line(const DrawItem& i) const { return lines_[i.index]; }
  const TextEntry& text(const DrawItem& i) const { return texts_[i.index]; }
  const ParticlesDraw& particles(const DrawItem& i) const { return particleDraws_[i.index]; }
  std::string_view TextOf(const TextEntry& t) const { return std::string_view(chars_).substr(t.firstChar, t.length); }
  std::span<const Vertex> VerticesOf(const MeshDraw& m) const { return {vertices_.data() + m.firstVertex, m.vertexCount}; }
  std::span<const uint32_t> IndicesOf(const MeshDraw& m) const { return {indices_.data() + m.firstIndex, m.indexCount}; }
  std::span<const Vec2> PointsOf(const LineDraw& l) const { return {points_.data() + l.firstPoint, l.pointCount}; }
  std::span<const Particle> ParticlesOf(const ParticlesDraw& p) const { return {particles_.data() + p.first, p.count}; }
  // Null means unclipped. The pointer goes into clips_, so a later SetClip or Clear can invalidate
  // it.
  const Rect* ClipOf(const DrawItem& i) const { return i.clip < 0 ? nullptr : &clips_[size_t(i.clip)]; }

  // The counts of the five kinds add up to size(), since each stored record comes with one item.
  size_t Count(DrawKind kind) const;
  size_t size() const { return items_.size(); }

 private:
  void Push(const DrawOrder& order, DrawKind kind, uint32_t index);

  // Sort moves entries here alone; the arrays below stay in submission order.
  std::vector<DrawItem> items_;
  std::vector<SpriteDraw> sprites_;
  std::vector<MeshDraw> meshes_;
  std::vector<LineDraw> lines_;
  std::vector<TextEntry> texts_;
  std::vector<ParticlesDraw> particleDraws_;
  std::vector<Vertex> vertices_;
  std::vector<uint32_t> indices_;
  std::vector<Vec2> points_;
  std::vector<Particle> particles_;
  std::string chars_;
  std::vector<Rect> clips_;
  // Position in clips_ stamped on new items, -1 for none; 16 bits wide to match DrawItem::clip.
  int16_t currentClip_ = -1;
};

}  // namespace engine
