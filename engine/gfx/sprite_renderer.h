// Draws one sprite at its object's position, rotation and scale.
#pragma once

#include <string>

#include "engine/gfx/renderer.h"

namespace engine {

class SpriteRenderer : public Renderer {
 public:
  SpriteRenderer() = default;
  explicit SpriteRenderer(std::string spritePath, Vec2 size = {1, 1}) : size(size), sprite_(std::move(spritePath)) {}

  Vec2 size{1, 1};  // in the space's units at scale 1
  Color color = Color::White();
  Rect uv{0, 0, 1, 1};
  bool flipX = false;
  bool flipY = false;

  // The resource path; an empty path draws a flat rectangle of `color`.
  void SetSprite(std::string path);
  const std::string& sprite() const { return sprite_; }
  // Uses a texture made at run time instead of a path.
  void SetTexture(TextureId texture);

  void Submit(DrawList& list) override;

 private:
  TextureId Resolve();

  std::string sprite_;
  TextureId texture_ = NO_TEXTURE;
  bool resolved_ = false;
};

}  // namespace engine
