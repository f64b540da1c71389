// Launcher, walls, aim line and particle pictures.
#include "game/presentation/shooter_art.h"

#include <cmath>
#include <string>

#include "engine/engine.h"
#include "engine/res/resources.h"
#include "game/presentation/art_paths.h"
#include "game/presentation/bubble_art.h"
#include "game/presentation/power_up_art.h"
#include "game/presentation/sprite_paint.h"

namespace popfall {

using engine::Color;
using sprite_paint::SmoothStep;

namespace {

using Shade = std::optional<Color>;

// Paints the launcher, wall, aim and particle pictures from formulas instead of image files. Each
// painter gives sprite_paint::Render a function that turns a point (u, v) into a colour, or into
// nothing where the picture is transparent. MakeShooterArt picks the painter by comparing the
// path, and RegisterPlayfieldArt hands it to the engine's resources as a factory, beside the
// makers of bubble and power-up art.
engine::Image SoftDot(int size, float hardness) {
  return sprite_paint::Render(size, size, [=](float u, float v) -> Shade {
    const float r = std::sqrt(u * u + v * v);
    if (r > 1) return std::nullopt;
    // Alpha is full out to radius hardness and eases to 0 at the rim. With hardness 0.55, r =
    // 0.775 lies halfway and gets alpha 0.5.
    return Color::White().WithAlpha(1 - SmoothStep(hardness, 1.0f, r));
  });
}

engine::Image Ring(int size, float inner, Color color) {
  return sprite_paint::Render(size, size, [=](float u, float v) -> Shade {
    const float r = std::sqrt(u * u + v * v);
    if (r > 1 || r < inner - 0.05f) return std::nullopt;
    // The smaller of the two ramps wins, which softens both rims. With inner 0.62 alpha rises from
    // r = 0.57 to 0.64, holds to 0.92 and is gone at 1.
    const float edge = std::min(SmoothStep(inner - 0.05f, inner + 0.02f, r), 1 - SmoothStep(0.92f, 1.0f, r));
    return color.WithAlpha(edge);
  });
}

// The launcher: a dark cradle with a lit rim and four notches pointing at the field.
engine::Image Launcher(Color rim, float glow) {
  return sprite_paint::Render(192, 192, [=](float u, float v) -> Shade {
    const float r = std::sqrt(u * u + v * v);
    if (r > 1) return std::nullopt;
    const float angle = std::atan2(v, u);
    Color c = Color::Lerp(Color::Rgb(0x1c1640), Color::Rgb(0x2d2466), SmoothStep(0.0f, 0.8f, r));
    float a = 0.92f;
    if (r > 0.78f) {
      // Peaks at 1 for r = 0.88 and falls to 0 at 0.78 and 0.98. Further out it goes negative, so
      // both uses clamp it at 0.
      const float band = 1 - std::fabs(r - 0.88f) / 0.1f;
      c = Color::Lerp(c, rim, std::max(0.0f, band));
      // The cosine of the doubled angle reaches ±1 every quarter turn, and the high power narrows
      // each peak: 10 degrees off, only about 0.08 is left.
      const float notch = std::pow(std::fabs(std::cos(angle * 2)), 40.0f);
      c = Color::Lerp(c, Color::White(), notch * std::max(0.0f, band));
    }
    if (r > 0.96f) a *= 1 - SmoothStep(0.96f, 1.0f, r);
    // Strongest at the centre, where glow 1 mixes in 30% of the rim colour; glow 0, as for the
    // next box, leaves the cradle as it is.
    c = Color::Lerp(c, rim, glow * (1 - r) * 0.3f);
    return c.WithAlpha(a);
  });
}

// A wall: a glassy column, lit on the side facing the field.
engine::Image Wall() {
  return sprite_paint::Render(24, 256, [](float u, float v) -> Shade {
    const float across = (u + 1) * 0.5f;  // 0 outside, 1 at the face
    Color c = Color::Lerp(Color::Rgb(0x130f2e), Color::Rgb(0x3a2f86), across);
    c = Color::Lerp(c, Color::Rgb(0x9fd8ff), SmoothStep(0.8f, 1.0f, across) * 0.9f);
    // Rivets down the column.
    const float rivet = std::fmod((v + 1) * 8, 1.0f);
    // v + 1 spans 0 to 2, so the factor 8 repeats the mark sixteen times down the column.
    if (std::fabs(rivet - 0.5f) < 0.06f && across > 0.3f && across < 0.6f) c = Color::Lerp(c, Color::White(), 0.35f);
    return c;
  });
}

engine::Image Shard() {
  return sprite_paint::Render(32, 32, [](float u, float v) -> Shade {
    // A diamond with its tips at v = ±1 and a half-width of 1 / 1.8, about 0.56, at the middle.
    if (std::fabs(u) * 1.8f + std::fabs(v) > 1) return std::nullopt;
    return Color::White();
  });
}

engine::Image Trail() {
  return sprite_paint::Render(32, 128, [](float u, float v) -> Shade {
    // The half-width grows from 0.2 at the bottom to 1 at the top, 0.6 at v = 0.
    const float width = 0.2f + 0.8f * (v + 1) * 0.5f;
    if (std::fabs(u) > width) return std::nullopt;
    return Color::White().WithAlpha((v + 1) * 0.5f * (1 - std::fabs(u) / width));
  });
}

}  // namespace

std::optional<engine::Image> MakeShooterArt(std::string_view path) {
  using namespace art_paths;
  if (path == AIM_DOT) return SoftDot(32, 0.55f);
  if (path == AIM_IMPACT) return Ring(64, 0.62f, Color::White());
  if (path == LAUNCHER) return Launcher(Color::Rgb(0x7fd6ff), 1);
  if (path == LAUNCHER_GLOW) return SoftDot(128, 0.0f);
  if (path == NEXT_BOX) return Launcher(Color::Rgb(0xb7a6ff), 0);
  if (path == WALL) return Wall();
  if (path == TRAIL) return Trail();
  if (path == SPARK) return SoftDot(32, 0.2f);
  if (path == SHARD) return Shard();
  if (path == RING) return Ring(64, 0.8f, Color::White());
  return std::nullopt;
}

void RegisterPlayfieldArt(engine::Engine& engine) {
  engine::Resources& resources = engine::Resources::Of(engine);
  const BubbleSymbols& symbols = engine.Service<BubbleSymbols>();
  // The service is captured by reference and its switch is read when a picture is made, so a later
  // change of the setting reaches pictures made after it.
  resources.RegisterFactory("UI/Bubbles/Textures/", [&symbols](std::string_view path) { return MakeBubbleArt(path, symbols.on); });
  resources.RegisterFactory("Shooter/", MakeShooterArt);
  resources.RegisterFactory("PowerUps/", MakePowerUpArt);
  resources.RegisterFactory("Effects/", MakePowerUpArt);
  for (std::string_view path : {art_paths::SPARK, art_paths::SHARD, art_paths::RING})
    resources.RegisterFactory(std::string(path), MakeShooterArt);
}

}  // namespace popfall
