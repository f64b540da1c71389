// The power-ups' pictures: a swirling dark core, a banded rainbow, a hot bullet, a three-barrelled gun.
#include "game/presentation/power_up_art.h"

#include <algorithm>
#include <cmath>

#include "game/presentation/bubble_art.h"
#include "game/presentation/black_hole_effect.h"
#include "game/presentation/gatling_gun_art.h"
#include "game/presentation/power_effects.h"
#include "game/presentation/sprite_paint.h"

namespace popfall {
namespace {

using engine::Color;
using sprite_paint::SmoothStep;
using Shade = std::optional<Color>;

// Paints the power-up pictures pixel by pixel from formulas. Each function ending in At takes a
// point (u, v) measured from the picture's centre, with v upwards, and returns a colour, or
// nothing outside the shape. The two Make functions choose the formula and pixel size by power-up
// type or texture path and hand them to sprite_paint::Render. EDGE pulls the black-hole and
// rainbow discs in slightly, so r reaches 1 at a distance of 0.97.
constexpr float EDGE = 0.97f;

// A dark core that swallows the light, a hot ring spiralling into it and a thin
// bright rim where light bends around it.
Shade BlackHoleAt(float u, float v, bool thrown) {
  const float r = std::sqrt(u * u + v * v) / EDGE;
  if (r > 1) return std::nullopt;
  const float angle = std::atan2(v, u);
  // Three arms, from 3 * angle, wound up by 9 * r. The factor on the angle must be a whole number,
  // or a seam would show where atan2 jumps from pi to -pi.
  const float spiral = 0.5f + 0.5f * std::sin(3 * angle + 9 * r);
  Color c = Color::Lerp(Color::Rgb(0x05030d), Color::Rgb(0x3b1670), SmoothStep(0.25f, 0.85f, r));
  // Strongest at r 0.6 and gone at 0.38 and 0.82.
  const float ring = std::max(0.0f, 1 - std::fabs(r - 0.6f) / 0.22f);
  // Between the arms the ring keeps 35% of its strength, so it never breaks up.
  c = Color::Lerp(c, Color::Lerp(Color::Rgb(0xff7a3c), Color::Rgb(0xffd28a), spiral), ring * (0.35f + 0.65f * spiral));
  const float rim = SmoothStep(0.86f, 0.97f, r);
  c = Color::Lerp(c, thrown ? Color::Rgb(0xfff1c0) : Color::Rgb(0xb99cff), rim);
  return c.WithAlpha(1 - SmoothStep(0.97f, 1.0f, r));
}

// Picks one of six colours for t from 0 to 1, blending into the next over the last quarter of each
// band. For t 0.15, at is 0.9: band 0, about 65% of the way to band 1.
Color Band(float t) {
  static const Color bands[] = {Color::Rgb(0xff4d5e), Color::Rgb(0xff9f3a), Color::Rgb(0xffe45c),
                                Color::Rgb(0x5fe07a), Color::Rgb(0x4fb4ff), Color::Rgb(0xa46bff)};
  const int count = static_cast<int>(std::size(bands));
  // Capped just below 1 so the index stays within the table: 0.999 * 6 is 5.994, which gives 5.
  const float at = std::clamp(t, 0.0f, 0.999f) * static_cast<float>(count);
  const int i = static_cast<int>(at);
  return Color::Lerp(bands[i], bands[std::min(i + 1, count - 1)], SmoothStep(0.75f, 1.0f, at - static_cast<float>(i)));
}

// Diagonal bands of every colour under a glassy highlight.
Shade RainbowAt(float u, float v, bool thrown) {
  const float r = std::sqrt(u * u + v * v) / EDGE;
  if (r > 1) return std::nullopt;
  // (0.6, -0.8) has length 1, so the sum is the distance along that diagonal. Over the disc t runs
  // from about 0.09 to 0.91, which uses all six bands.
  Color c = Band(0.5f + 0.42f * (u * 0.6f - v * 0.8f));
  c = Color::Lerp(c, Color::Rgb(0x2a1850), SmoothStep(0.7f, 1.0f, r) * 0.45f);
  // A round highlight up and to the left, centred at (-0.35, 0.4) and fading to nothing 0.32 away.
  const float shine = std::max(0.0f, 1 - std::sqrt((u + 0.35f) * (u + 0.35f) + (v - 0.4f) * (v - 0.4f)) / 0.32f);
  c = Color::Lerp(c, Color::White(), shine * 0.8f);
  if (thrown) c = Color::Lerp(c, Color::Rgb(0xfff6b0), SmoothStep(0.8f, 0.97f, r));
  return c.WithAlpha(1 - SmoothStep(0.97f, 1.0f, r));
}

// The bullet: white-hot in the middle, gold towards a soft edge.
Shade BulletAt(float u, float v) {
  const float r = std::sqrt(u * u + v * v);
  if (r > 1) return std::nullopt;
  const Color c = Color::Lerp(Color::White(), Color::Rgb(0xffb43a), SmoothStep(0.2f, 0.75f, r));
  return c.WithAlpha(1 - SmoothStep(0.7f, 1.0f, r));
}

// Three barrels side by side pointing up over a round drum, in gunmetal with
// a gold band, lit from the upper left.
Shade GunAt(float u, float v) {
  const float drum = std::sqrt(u * u + (v + 0.55f) * (v + 0.55f));
  auto metal = [](float across, float light) {
    const Color base = Color::Lerp(Color::Rgb(0x2b2f45), Color::Rgb(0x9aa6c8), light);
    // Darkening towards both sides makes a flat strip look like a round tube.
    return Color::Lerp(base, Color::Rgb(0x11131f), SmoothStep(0.6f, 1.0f, std::fabs(across)));
  };
  // Barrels are tested before the drum, so they lie over it where the two overlap. They are 0.34
  // wide and 0.42 apart, which leaves gaps of 0.08.
  for (float x : {-0.42f, 0.0f, 0.42f}) {
    const float across = (u - x) / 0.17f;
    if (std::fabs(across) < 1 && v > -0.5f && v < 0.95f) {
      // across runs from -1 at the left side to 1 at the right, so the light falls from 0.9 to
      // 0.2.
      Color c = metal(across, 0.55f - 0.35f * across);
      if (v > 0.78f) c = Color::Lerp(c, Color::Rgb(0x0b0c14), 0.6f);  // the muzzle
      if (std::fabs(v - 0.1f) < 0.07f) c = Color::Rgb(0xffc94a);       // the band
      return c;
    }
  }
  if (drum < 0.45f) {
    Color c = metal(drum / 0.45f, 0.7f - 0.4f * (u - v) * 0.8f);
    if (std::fabs(drum - 0.3f) < 0.04f) c = Color::Rgb(0xffc94a);
    return c;
  }
  return std::nullopt;
}

Shade FlashAt(float u, float v) {
  const float r = std::sqrt(u * u + v * v);
  const float angle = std::atan2(v, u);
  // The cosine peaks every 72 degrees, giving five points. The power of 6 makes them narrow, and
  // the outline runs between 0.45 and 0.9.
  const float star = 0.45f + 0.45f * std::pow(std::fabs(std::cos(angle * 2.5f)), 6.0f);
  if (r > star) return std::nullopt;
  return Color::Lerp(Color::White(), Color::Rgb(0xffc04a), r / star).WithAlpha(1 - r / star * 0.6f);
}

// The swallowing core: black in the middle, fading out at its edge.
Shade CoreAt(float u, float v) {
  const float r = std::sqrt(u * u + v * v);
  if (r > 1) return std::nullopt;
  return Color::Rgb(0x030108).WithAlpha(1 - SmoothStep(0.45f, 1.0f, r));
}

// Light bent around the core: a thin bright ring, brighter in two swirling arms.
Shade LensAt(float u, float v) {
  const float r = std::sqrt(u * u + v * v);
  if (r > 1 || r < 0.6f) return std::nullopt;
  // Two arms from 2 * angle, twisted along the radius by 6 * r.
  const float arm = 0.5f + 0.5f * std::sin(2 * std::atan2(v, u) + 6 * r);
  // Full at r 0.8 and zero at 0.6 and 1, the same limits as the cut-off above, so neither edge
  // shows a step.
  const float band = 1 - std::fabs(r - 0.8f) / 0.2f;
  return Color::Lerp(Color::Rgb(0xb28cff), Color::Rgb(0xfff0c8), arm).WithAlpha(band * (0.35f + 0.65f * arm));
}

Shade RingAt(float u, float v) {
  const float r = std::sqrt(u * u + v * v);
  if (r > 1 || r < 0.78f) return std::nullopt;
  // Fades to zero at both limits, 0.78 and 1, with its peak midway at 0.89.
  return Color::White().WithAlpha(1 - std::fabs(r - 0.89f) / 0.11f);
}

Shade GlowAt(float u, float v) {
  const float r = std::sqrt(u * u + v * v);
  if (r > 1) return std::nullopt;
  // Squared for a soft fall-off: halfway out only a quarter of the light is left.
  return Color::White().WithAlpha((1 - r) * (1 - r));
}

}  // namespace

// Only the black hole and the rainbow look different when thrown; the gatling gun's bullet ignores
// the flag.
std::optional<engine::Image> MakePowerUpBubbleImage(PowerUpTypes type, bool thrown) {
  switch (type) {
    case PowerUpTypes::BlackHole:
      return sprite_paint::Render(BUBBLE_ART_SIZE, BUBBLE_ART_SIZE, [=](float u, float v) { return BlackHoleAt(u, v, thrown); });
    case PowerUpTypes::Rainbow:
      return sprite_paint::Render(BUBBLE_ART_SIZE, BUBBLE_ART_SIZE, [=](float u, float v) { return RainbowAt(u, v, thrown); });
    case PowerUpTypes::GatlingGun: return sprite_paint::Render(48, 48, BulletAt);
    default: return std::nullopt;
  }
}

std::optional<engine::Image> MakePowerUpArt(std::string_view path) {
  // 96 by 132 is close to the proportions of GUN_SIZE, 0.9 by 1.25, so the gun is hardly stretched
  // on screen.
  if (path == GatlingGunArt::GUN_TEXTURE) return sprite_paint::Render(96, 132, GunAt);
  if (path == GatlingGunArt::FLASH_TEXTURE) return sprite_paint::Render(64, 64, FlashAt);
  if (path == BlackHoleEffect::CORE_TEXTURE) return sprite_paint::Render(128, 128, CoreAt);
  if (path == BlackHoleEffect::LENS_TEXTURE) return sprite_paint::Render(160, 160, LensAt);
  if (path == PowerEffects::RING_TEXTURE) return sprite_paint::Render(128, 128, RingAt);
  if (path == PowerEffects::GLOW_TEXTURE) return sprite_paint::Render(64, 64, GlowAt);
  return std::nullopt;
}

}  // namespace popfall
