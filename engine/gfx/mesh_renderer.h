// Draws a coloured (optionally textured) triangle mesh in its object's local space.
#pragma once

#include <string>
#include <vector>

#include "engine/gfx/renderer.h"

namespace engine {

class MeshRenderer : public Renderer {
 public:
  std::vector<Vertex> vertices;  // positions in local space
  std::vector<uint32_t> indices;  // triangles
  Color color = Color::White();   // multiplies every vertex colour
  TextureId texture = NO_TEXTURE;

  void Submit(DrawList& list) override;

 private:
  std::vector<Vertex> scratch_;
};

}  // namespace engine
