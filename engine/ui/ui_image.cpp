// Image submission: plain quads, rounded meshes and nine-slice meshes.
#include "engine/ui/ui_image.h"

#include <vector>

#include "engine/engine.h"
#include "engine/res/resources.h"

namespace engine {

// Keeps a texture chosen by path or by id and turns it into one draw submission. Setting a new
// path only marks it unresolved; the next Draw looks it up through Resolve, so texture() returns
// NO_TEXTURE until then. Draw cuts the rect for a partial fill, then tries the nine-slice mesh,
// the rounded mesh and the plain quad, in that order.
void UIImage::SetSprite(std::string path) {
  if (path == sprite_) return;
  sprite_ = std::move(path);
  texture_ = NO_TEXTURE;
  resolved_ = sprite_.empty();
}

void UIImage::SetTexture(TextureId texture) {
  // With the old path left in place, Draw would skip an image given NO_TEXTURE, and SetSprite with
  // that same path would return early and keep this texture.
  sprite_.clear();
  texture_ = texture;
  resolved_ = true;
}

TextureId UIImage::Resolve() {
  if (!resolved_) {
    // Once per path: a missing sprite logs one error, not one a frame.
    texture_ = Resources::Of(engine()).GetSprite(sprite_);
    resolved_ = true;
  }
  return texture_;
}

void UIImage::Draw(UIDrawContext& ctx) {
  TextureId texture = Resolve();
  if (texture == NO_TEXTURE && !sprite_.empty()) return;
  Color c = FinalColor(ctx.node);
  if (c.a <= 0.001f) return;
  Rect rect = ctx.node.canvasRect;
  Rect uv{0, 0, 1, 1};
  float amount = Clamp01(fillAmount);
  if (fill == ImageFill::Horizontal) {
    rect.w *= amount;
    uv.w = amount;
  } else if (fill == ImageFill::Vertical) {
    // Fills upwards: the kept part is the bottom of the image.
    rect.y += rect.h * (1 - amount);
    rect.h *= amount;
    // At 0.25 a rect 100 high keeps its lowest 25 pixels and samples v from 0.75 to 1, so the
    // picture is cut, not squeezed.
    uv.y = 1 - amount;
    uv.h = amount;
  }
  if (rect.w <= 0 || rect.h <= 0) return;
  if (texture != NO_TEXTURE && !slice.Empty()) {
    if (const Image* img = Resources::Of(engine()).GetImage(texture)) {
      DrawSliced(ctx, rect, texture, c, {static_cast<float>(img->width), static_cast<float>(img->height)});
      return;
    }
  }
  float scale = std::min(ctx.node.toCanvas.scale.x, ctx.node.toCanvas.scale.y);
  // Capped at half the shorter side so that corners cannot overlap: a 100 by 30 rect asked for 20
  // gets 15.
  float radius = std::min(cornerRadius * std::fabs(scale), std::min(rect.w, rect.h) * 0.5f);
  // A filled image stays a quad because DrawRounded takes no uv and would span the whole texture.
  if (radius >= 0.5f && fill == ImageFill::None) {
    DrawRounded(ctx, rect, texture, c, radius);
    return;
  }
  SpriteDraw s = SpriteDraw::FromRect(texture, rect, c);
  s.uv = uv;
  ctx.list.AddSprite(ctx.order, s);
}

void UIImage::DrawRounded(UIDrawContext& ctx, Rect rect, TextureId texture, Color color, float radius) {
  // A fan from the centre around four quarter circles; more segments for bigger corners.
  int segments = std::clamp(static_cast<int>(radius / 3), 3, 12);
  std::vector<Vertex> v;
  std::vector<uint32_t> idx;
  auto add = [&](Vec2 p) {
    Vec2 uv{(p.x - rect.x) / rect.w, (p.y - rect.y) / rect.h};
    v.push_back({p, color, uv});
  };
  add(rect.Center());
  const Vec2 centres[4] = {{rect.x + rect.w - radius, rect.y + radius},
                           {rect.x + rect.w - radius, rect.y + rect.h - radius},
                           {rect.x + radius, rect.y + rect.h - radius},
                           {rect.x + radius, rect.y + radius}};
  // Canvas y runs down, so angles -90°→0° sweep the top-right corner.
  for (int corner = 0; corner < 4; ++corner) {
    float start = -90.0f + 90.0f * static_cast<float>(corner);
    for (int i = 0; i <= segments; ++i) {
      float a = (start + 90.0f * static_cast<float>(i) / static_cast<float>(segments)) * DEG2RAD;
      add(centres[corner] + Vec2{std::cos(a), std::sin(a)} * radius);
    }
  }
  // Vertex 0 is the centre and 1 to rim follow the outline, so the last triangle must return to 1.
  // With 3 segments there are 4 * 4 = 16 rim points.
  auto rim = static_cast<uint32_t>(v.size() - 1);
  for (uint32_t i = 1; i <= rim; ++i) {
    idx.push_back(0);
    idx.push_back(i);
    idx.push_back(i == rim ? 1 : i + 1);
  }
  ctx.list.AddMesh(ctx.order, texture, v, idx);
}

void UIImage::DrawSliced(UIDrawContext& ctx, Rect rect, TextureId texture, Color color, Vec2 size) {
  float scale = sliceScale * std::fabs(ctx.node.toCanvas.scale.x);
  // Borders shrink together when the rect is smaller than both of them.
  float bx = std::min(1.0f, rect.w / std::max(1e-3f, (slice.left + slice.right) * scale));
  // Borders of 20 and 20 at scale 1 in a rect 30 high give 0.75, so each shrinks to 15 and they
  // meet. The 1e-3 floor avoids dividing by zero without borders.
  float by = std::min(1.0f, rect.h / std::max(1e-3f, (slice.top + slice.bottom) * scale));
  const float xs[4] = {rect.x, rect.x + slice.left * scale * bx, rect.x + rect.w - slice.right * scale * bx,
                       rect.x + rect.w};
  const float ys[4] = {rect.y, rect.y + slice.top * scale * by, rect.y + rect.h - slice.bottom * scale * by,
                       rect.y + rect.h};
  // Texture coordinates keep the full border even when bx or by shrinks it on the canvas, so a
  // border is squeezed, not cropped.
  const float us[4] = {0, slice.left / size.x, 1 - slice.right / size.x, 1};
  const float vs[4] = {0, slice.top / size.y, 1 - slice.bottom / size.y, 1};
  std::vector<Vertex> v;
  std::vector<uint32_t> idx;
  for (int j = 0; j < 4; ++j)
    for (int i = 0; i < 4; ++i) v.push_back({{xs[i], ys[j]}, color, {us[i], vs[j]}});
  for (uint32_t j = 0; j < 3; ++j)
    for (uint32_t i = 0; i < 3; ++i) {
      uint32_t a = j * 4 + i, b = a + 1, c = a + 4, d = a + 5;
      idx.insert(idx.end(), {a, b, d, a, d, c});
    }
  ctx.list.AddMesh(ctx.order, texture, v, idx);
}

}  // namespace engine
