// Sprite submission from the object's transform.
#include "engine/gfx/sprite_renderer.h"

#include "engine/engine.h"
#include "engine/res/resources.h"
#include "engine/scene/game_object.h"

namespace engine {

void SpriteRenderer::SetSprite(std::string path) {
  if (path == sprite_ && resolved_) return;
  sprite_ = std::move(path);
  resolved_ = false;
}

void SpriteRenderer::SetTexture(TextureId texture) {
  sprite_.clear();
  texture_ = texture;
  resolved_ = true;
}

TextureId SpriteRenderer::Resolve() {
  if (!resolved_) {
    // Resolved once per path: a missing sprite logs one error, not one a frame.
    texture_ = sprite_.empty() ? NO_TEXTURE : engine().Service<Resources>().GetSprite(sprite_);
    resolved_ = true;
  }
  return texture_;
}

void SpriteRenderer::Submit(DrawList& list) {
  const Transform& t = transform();
  Vec2 scale = t.LossyScale();
  SpriteDraw s;
  s.texture = Resolve();
  if (s.texture == NO_TEXTURE && !sprite_.empty()) return;
  s.center = t.Position();
  s.size = {size.x * scale.x, size.y * scale.y};
  s.rotation = t.Rotation();
  s.tint = color;
  s.uv = uv;
  s.flipX = flipX;
  s.flipY = flipY;
  list.AddSprite(Order(), s);
}

}  // namespace engine
