// Mesh submission: local vertices moved into the object's space.
#include "engine/gfx/mesh_renderer.h"

#include "engine/scene/game_object.h"

namespace engine {

void MeshRenderer::Submit(DrawList& list) {
  if (vertices.empty() || indices.size() < 3) return;
  const Transform& t = transform();
  scratch_.resize(vertices.size());
  for (size_t i = 0; i < vertices.size(); ++i) {
    scratch_[i] = vertices[i];
    scratch_[i].position = t.TransformPoint(vertices[i].position);
    scratch_[i].color = vertices[i].color * color;
  }
  list.AddMesh(Order(), texture, scratch_, indices);
}

}  // namespace engine
