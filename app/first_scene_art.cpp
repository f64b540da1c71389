// Code-generated art: a portrait gradient with soft light shapes, shaded wall bars, a glow.
#include "app/first_scene_art.h"

#include <cmath>

#include "engine/time/random.h"

namespace popfall {

using namespace engine;

namespace {

Image Background() {
  Image image(540, 960);
  paint::VerticalGradient(image, Color::Rgb(0x1a2454), Color::Rgb(0x5a3a86));
  // Its own fixed seed: the art is the same in every run and takes nothing from the game's randomness.
  Random random(20240611);
  // Large, very soft blobs for depth, then smaller bokeh discs.
  for (int i = 0; i < 7; ++i) {
    Vec2 c{random.Range(0.0f, 540.0f), random.Range(0.0f, 960.0f)};
    Color tint = Color::Lerp(Color::Rgb(0x6fd3ff), Color::Rgb(0xff8fd8), random.Value());
    paint::Disc(image, c, random.Range(120.0f, 220.0f), tint.WithAlpha(0.07f), 110.0f);
  }
  for (int i = 0; i < 26; ++i) {
    Vec2 c{random.Range(0.0f, 540.0f), random.Range(0.0f, 960.0f)};
    float r = random.Range(6.0f, 26.0f);
    Color tint = Color::Lerp(Color::Rgb(0xbfe9ff), Color::Rgb(0xffd1f0), random.Value());
    paint::Disc(image, c, r, tint.WithAlpha(random.Range(0.05f, 0.14f)), r * 0.6f);
  }
  // A gentle vignette pulls the eye to the middle of the play area.
  for (int y = 0; y < image.height; ++y)
    for (int x = 0; x < image.width; ++x) {
      float dx = (x - 270.0f) / 270.0f, dy = (y - 480.0f) / 480.0f;
      float v = Clamp01((dx * dx + dy * dy - 0.5f) * 0.5f);
      image.Blend(x, y, Color(0.03f, 0.02f, 0.08f, v * 0.55f));
    }
  return image;
}

Image Wall() {
  Image image(48, 512);
  paint::RoundedRect(image, {4, 2, 40, 508}, 18, Color::Rgb(0x2b2158), 1.5f);
  // A rounded bar: lit from the left, darker towards the right edge.
  for (int y = 0; y < image.height; ++y)
    for (int x = 0; x < image.width; ++x) {
      uint8_t* p = image.Pixel(x, y);
      if (p[3] == 0) continue;
      float t = (x - 4) / 40.0f;
      float light = 0.55f + 0.45f * std::sin(Clamp01(t) * PI) - 0.25f * t;
      Color base = Color::Lerp(Color::Rgb(0x3b2f7a), Color::Rgb(0x8f7ce0), Clamp01(light));
      image.Set(x, y, base.WithAlpha(p[3] / 255.0f));
    }
  paint::RoundedRect(image, {13, 14, 5, 484}, 2.5f, Color(1, 1, 1, 0.35f), 1.5f);
  return image;
}

Image Glow() {
  Image image(64, 64);
  for (int y = 0; y < 64; ++y)
    for (int x = 0; x < 64; ++x) {
      float d = Vec2::Distance({x + 0.5f, y + 0.5f}, {32, 32}) / 32.0f;
      float a = Clamp01(1 - d);
      image.Set(x, y, Color(1, 1, 1, a * a));
    }
  return image;
}

}  // namespace

void RegisterFirstSceneArt(Resources& resources) {
  resources.RegisterFactory("App/", [](std::string_view path) -> std::optional<Image> {
    if (path == BACKGROUND_SPRITE) return Background();
    if (path == WALL_SPRITE) return Wall();
    if (path == GLOW_SPRITE) return Glow();
    return std::nullopt;
  });
}

}  // namespace popfall
