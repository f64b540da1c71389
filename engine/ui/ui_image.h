// A canvas image: a sprite or a flat colour, with optional rounded corners, nine-slice or fill.
#pragma once

#include <string>

#include "engine/res/image.h"
#include "engine/ui/ui_graphic.h"

namespace engine {

enum class ImageFill { None, Horizontal, Vertical };

// Sprite edges that stay unscaled when the image stretches, in texture pixels.
struct SliceBorder {
  float left = 0, top = 0, right = 0, bottom = 0;
  bool Empty() const { return left <= 0 && top <= 0 && right <= 0 && bottom <= 0; }
};

class UIImage : public UIGraphic {
 public:
  UIImage() = default;
  explicit UIImage(Color c) { color = c; }

  float cornerRadius = 0;  // canvas pixels; ignored when sliced
  SliceBorder slice;       // nine-slice when set and the sprite has a texture
  float sliceScale = 1;    // canvas pixels per texture pixel for the borders
  ImageFill fill = ImageFill::None;
  float fillAmount = 1;    // 0..1 from the left (or the bottom)

  // The resource path; empty draws the colour alone.
  void SetSprite(std::string path);
  const std::string& sprite() const { return sprite_; }
  TextureId texture() const { return texture_; }
  void SetTexture(TextureId texture);

  void Draw(UIDrawContext& ctx) override;

 private:
  TextureId Resolve();
  void DrawRounded(UIDrawContext& ctx, Rect rect, TextureId texture, Color color, float radius);
  void DrawSliced(UIDrawContext& ctx, Rect rect, TextureId texture, Color color, Vec2 textureSize);

  std::string sprite_;
  TextureId texture_ = NO_TEXTURE;
  bool resolved_ = true;
};

}  // namespace engine
