// Bubble pictures: a lit sphere in the colour's shades, a symbol per plain colour, and the looks of the specials.
#include "game/presentation/bubble_art.h"

#include <array>
#include <cmath>
#include <filesystem>
#include <string>

#include "engine/engine.h"
#include "engine/res/resources.h"
#include "game/presentation/ability_art.h"
#include "game/presentation/art_paths.h"
#include "game/presentation/bubble_palette.h"
#include "game/presentation/sprite_paint.h"

namespace popfall {

using engine::Color;
using sprite_paint::SmoothStep;

namespace {

// Every picture here comes from a function that maps a point (u, v) to a colour, or to nothing
// outside the shape, and sprite_paint::Render runs it over the whole image. MakeBubbleArt turns a
// resource path into a colour and a stage and picks the maker; BubbleAt then picks the look for
// that colour. The bubble painters first divide by EDGE, so shading and symbols work on a sphere
// of radius 1, and they put the gloss on last. SetBubbleSymbols goes through the same path lookup
// to repaint textures that exist.
constexpr float EDGE = 0.96f;  // the sphere's radius inside the picture

// ---- Symbols, in the sphere's frame (radius 1, v up); true inside.

bool Heart(float x, float y) {
  // Scaling the point up by 1.9 shrinks the heart to roughly half the sphere. The 0.25 added to y
  // moves the shape down by about 0.13, since the offset is applied after the scaling.
  x *= 1.9f;
  y = y * 1.9f + 0.25f;
  const float a = x * x + y * y - 1;
  return a * a * a - x * x * y * y * y <= 0;
}

bool Star(float x, float y) {
  static const std::array<float, 20> points = [] {
    std::array<float, 20> p{};
    // Ten corners, 36 degrees apart, alternate between the outer radius 0.56 and the inner 0.24.
    // The first is at 90 degrees, so one tip points straight up, at (0, 0.53) after the small
    // shift down.
    for (int i = 0; i < 10; ++i) {
      const float radius = i % 2 == 0 ? 0.56f : 0.24f;
      const float angle = engine::PI / 2 + i * engine::PI / 5;
      p[2 * i] = radius * std::cos(angle);
      p[2 * i + 1] = radius * std::sin(angle) - 0.03f;
    }
    return p;
  }();
  return sprite_paint::InPolygon(points.data(), 10, x, y);
}

bool Triangle(float x, float y) {
  static const float points[] = {0.0f, 0.5f, -0.47f, -0.33f, 0.47f, -0.33f};
  return sprite_paint::InPolygon(points, 3, x, y);
}

// The union of a disc centred a little below the middle and a triangle that gives it the tip at y
// = 0.55. The triangle's base lies inside the disc's height, so no gap shows between the two.
bool Drop(float x, float y) {
  static const float cone[] = {0.0f, 0.55f, -0.30f, -0.05f, 0.30f, -0.05f};
  return x * x + (y + 0.14f) * (y + 0.14f) <= 0.33f * 0.33f || sprite_paint::InPolygon(cone, 3, x, y);
}

// The factor on x makes it narrower than tall: it reaches 0.52 up and down but only about 0.42 to
// each side.
bool Diamond(float x, float y) { return std::fabs(x) * 1.25f + std::fabs(y) <= 0.52f; }

// One disc with a smaller one cut out of it. The cut is shifted up and to the right, so the
// crescent opens that way.
bool Moon(float x, float y) {
  return x * x + y * y <= 0.48f * 0.48f && (x - 0.24f) * (x - 0.24f) + (y - 0.16f) * (y - 0.16f) > 0.38f * 0.38f;
}

bool SymbolAt(BallColors color, float x, float y) {
  switch (color) {
    case BallColors::Red: return Heart(x, y);
    case BallColors::Yellow: return Star(x, y);
    case BallColors::Green: return Triangle(x, y);
    case BallColors::Blue: return Drop(x, y);
    case BallColors::Purple: return Diamond(x, y);
    case BallColors::Pink: return Moon(x, y);
    default: return false;
  }
}

// Near the symbol but outside it: a soft dark outline so the white reads on yellow too.
bool NearSymbol(BallColors color, float x, float y) {
  // Tests the four points 0.05 away, so it is also true inside the symbol. PlainBubble therefore
  // asks SymbolAt first and uses this only for what is left.
  constexpr float d = 0.05f;
  return SymbolAt(color, x + d, y) || SymbolAt(color, x - d, y) || SymbolAt(color, x, y + d) ||
         SymbolAt(color, x, y - d);
}

// ---- The lit sphere.

Color Sphere(const BubbleShades& s, float u, float v) {
  const float r2 = u * u + v * v;
  // The height of the sphere over this point serves as the normal's z. The clamp matters because
  // VirusBubble passes points beyond radius 1 (1 / 0.92 is about 1.09), where the root of a
  // negative number would give NaN.
  const float nz = std::sqrt(std::max(0.0f, 1 - r2));
  // Light from the upper left, a little in front.
  const float lx = -0.45f, ly = 0.55f, lz = 0.70f;
  // The light vector is very nearly of length 1, so diffuse runs from 0 to about 1. Points turned
  // away from the light are held at 0 and still get a quarter of the base colour below.
  const float diffuse = std::max(0.0f, u * lx + v * ly + nz * lz);
  Color c = Color::Lerp(s.dark, s.base, 0.25f + 0.75f * diffuse);
  // The fifth power keeps this glow close to the lit side: a diffuse of 1 mixes in 55% of the
  // light shade, a diffuse of 0.5 less than 2%.
  c = Color::Lerp(c, s.light, std::pow(diffuse, 5.0f) * 0.55f);
  // Light bounced from below along the lower right rim.
  const float rim = SmoothStep(0.72f, 1.0f, std::sqrt(r2)) * std::max(0.0f, -v * 0.7f + u * 0.3f);
  c = Color::Lerp(c, s.light, rim * 0.45f);
  // The edge darkens so neighbouring bubbles stay apart.
  c = Color::Lerp(c, s.dark, SmoothStep(0.82f, 1.0f, std::sqrt(r2)) * 0.5f);
  return c;
}

Color Specular(Color c, float u, float v) {
  // Dividing the offsets by 0.30 and 0.18 turns a wide ellipse into a unit circle, so one distance
  // is enough for its soft edge. The main spot sits at the upper left, on the side the light comes
  // from.
  const float du = (u + 0.36f) / 0.30f, dv = (v - 0.44f) / 0.18f;
  const float spot = 1 - SmoothStep(0.6f, 1.0f, std::sqrt(du * du + dv * dv));
  const float su = (u - 0.42f) / 0.10f, sv = (v + 0.46f) / 0.07f;
  const float small = 1 - SmoothStep(0.5f, 1.0f, std::sqrt(su * su + sv * sv));
  // Taking the larger of the two strengths, not their sum, keeps the mix below 1 wherever the
  // spots might meet.
  return Color::Lerp(c, Color::White(), std::max(spot * 0.85f, small * 0.35f));
}

std::optional<Color> PlainBubble(BallColors color, bool withSymbol, float u, float v) {
  const float r = std::sqrt(u * u + v * v) / EDGE;
  if (r > 1) return std::nullopt;
  const BubbleShades s = ShadesOf(color);
  float x = u / EDGE, y = v / EDGE;
  Color c = Sphere(s, x, y);
  if (withSymbol && IsPlainColor(color)) {
    // The symbol goes on after the shading but before the gloss, so the highlight lies over it
    // like over the rest of the ball.
    if (SymbolAt(color, x, y))
      c = Color::Lerp(c, Color::White(), 0.88f);
    else if (NearSymbol(color, x, y))
      c = Color::Lerp(c, s.dark, 0.55f);
  }
  return Specular(c, x, y);
}

std::optional<Color> NullBubble(float u, float v) {
  float x = u / EDGE, y = v / EDGE;
  const float r = std::sqrt(x * x + y * y);
  if (r > 1) return std::nullopt;
  Color c = Sphere(ShadesOf(BallColors::Null), x, y);
  // Brushed steel: faint concentric bands.
  c = Color::Lerp(c, Color::Black(), 0.08f * (0.5f + 0.5f * std::sin(r * 40)));
  // A barred circle: nothing matches it.
  const bool ring = r > 0.36f && r < 0.50f;
  // The bar runs from the upper left to the lower right, where x + y is near 0. It stops at the
  // ring's outer radius so that it doesn't cross the whole ball.
  const bool bar = std::fabs(x + y) < 0.11f && r < 0.5f;
  if (ring || bar) c = Color::Lerp(c, Color::Rgb(0x111317), 0.85f);
  return Specular(c, x, y);
}

std::optional<Color> VirusBubble(int stage, float u, float v) {
  float x = u / EDGE, y = v / EDGE;
  const float r = std::sqrt(x * x + y * y);
  const float angle = std::atan2(y, x);
  // The absolute cosine of five times the angle peaks ten times around, and the eighth power
  // narrows the peaks into spikes. The outline swings between 0.90 and 1.00: it is 1.00 at angle 0
  // and 0.90 at 18 degrees.
  const float spikes = 0.90f + 0.10f * std::pow(std::fabs(std::cos(angle * 5)), 8.0f);
  if (r > spikes) return std::nullopt;
  const BubbleShades s = ShadesOf(BallColors::Infected);
  Color c = Sphere(s, x / 0.92f, y / 0.92f);
  // Spots that multiply with the stage.
  const int spots = 3 + 2 * std::max(0, stage - 1);
  // Stages 0 and 1 give 3 spots, stage 2 gives 5 and stage 3 gives 7. Each place depends on i
  // alone, so a higher stage keeps the earlier spots and adds to them, and a repaint gives the
  // same picture. Centres lie at most 0.67 out, which keeps a spot of radius 0.13 inside the body.
  for (int i = 0; i < spots; ++i) {
    const float a = i * 2.39996f, d = 0.22f + 0.45f * std::fmod(i * 0.618f, 1.0f);
    const float sx = d * std::cos(a), sy = d * std::sin(a);
    const float dist = std::sqrt((x - sx) * (x - sx) + (y - sy) * (y - sy));
    if (dist < 0.13f) c = Color::Lerp(c, s.dark, 0.8f * (1 - SmoothStep(0.09f, 0.13f, dist)));
  }
  return Specular(c, x, y);
}

std::optional<Color> WhiteHoleBubble(float u, float v) {
  float x = u / EDGE, y = v / EDGE;
  const float r = std::sqrt(x * x + y * y);
  if (r > 1) return std::nullopt;
  const BubbleShades s = ShadesOf(BallColors::WhiteHole);
  // Three arms, twisted by the distance from the centre. The factor on the angle must stay a whole
  // number, or a seam would show on the left where atan2 jumps from pi to -pi.
  const float swirl = 0.5f + 0.5f * std::sin(std::atan2(y, x) * 3 + r * 11);
  Color c = Color::Lerp(s.dark, s.base, 0.45f + 0.55f * swirl);
  c = Color::Lerp(c, Color::White(), 1 - SmoothStep(0.0f, 0.35f, r));
  c = Color::Lerp(c, s.dark, SmoothStep(0.85f, 1.0f, r) * 0.6f);
  return Specular(c, x, y);
}

std::optional<Color> GlitchBubble(float u, float v) {
  float x = u / EDGE, y = v / EDGE;
  // Scan bands shift the outline sideways.
  const int band = static_cast<int>(std::floor((y + 1) * 7));
  // The shifted x is used for the outline test as well as the shading, so the edge itself looks
  // torn. At y = 0 the band is 7, and 7 % 3 is 1, which gives a shift of -0.04.
  const float shift = (band % 3 == 0 ? 0.06f : band % 3 == 1 ? -0.04f : 0.0f);
  const float sx = x + shift;
  const float r = std::sqrt(sx * sx + y * y);
  if (r > 1) return std::nullopt;
  const BubbleShades s = ShadesOf(BallColors::Glitch);
  Color c = Sphere(s, sx, y);
  if (band % 4 == 1) c = Color::Lerp(c, s.light, 0.55f);
  // A few dead pixels.
  const int cx = static_cast<int>(std::floor((sx + 1) * 6)), cy = static_cast<int>(std::floor((y + 1) * 6));
  // A fixed pattern instead of random numbers, so the picture is the same each time it is made.
  // Cell (1, 2) is one that lights up: 7 + 26 = 33, a multiple of 11.
  if ((cx * 7 + cy * 13) % 11 == 0) c = Color::Lerp(c, Color::Rgb(0xfff34a), 0.7f);
  return Specular(c, sx, y);
}

std::optional<Color> RandomBubble(float u, float v) {
  float x = u / EDGE, y = v / EDGE;
  if (x * x + y * y > 1) return std::nullopt;
  const float hue = (std::atan2(y, x) / engine::PI + 1) * 3;  // 0..6 around
  const std::array<BallColors, 6> ring{BallColors::Red, BallColors::Yellow, BallColors::Green,
                                       BallColors::Blue, BallColors::Purple, BallColors::Pink};
  // The remainder covers an angle of pi, where hue reaches 6 and would index past the ring.
  // Straight up gives a hue of 4.5, which is index 4, halfway between Purple and Pink.
  const int i = static_cast<int>(hue) % 6;
  const BubbleShades a = ShadesOf(ring[i]), b = ShadesOf(ring[(i + 1) % 6]);
  const float t = hue - std::floor(hue);
  const BubbleShades mix{Color::Lerp(a.base, b.base, t), Color::Lerp(a.dark, b.dark, t),
                         Color::Lerp(a.light, b.light, t)};
  return Specular(Sphere(mix, x, y), x, y);
}

// Only the infected bubble uses the stage and only the default branch uses withSymbol, so the
// specials look the same with the symbols on or off.
std::optional<Color> BubbleAt(BallColors color, int stage, bool withSymbol, float u, float v) {
  switch (color) {
    case BallColors::Null: return NullBubble(u, v);
    case BallColors::Infected: return VirusBubble(stage, u, v);
    case BallColors::WhiteHole: return WhiteHoleBubble(u, v);
    case BallColors::Glitch: return GlitchBubble(u, v);
    case BallColors::Random: return RandomBubble(u, v);
    default: return PlainBubble(color, withSymbol, u, v);
  }
}

}  // namespace

engine::Image MakeBubbleImage(BallColors color, int stage, bool withSymbol) {
  return sprite_paint::Render(BUBBLE_ART_SIZE, BUBBLE_ART_SIZE,
                              [&](float u, float v) { return BubbleAt(color, stage, withSymbol, u, v); });
}

engine::Image MakeGhostImage(BallColors color, bool withSymbol) {
  const BubbleShades s = ShadesOf(color);
  const Color tint = Color::Lerp(s.base, Color::White(), 0.45f);
  return sprite_paint::Render(BUBBLE_ART_SIZE, BUBBLE_ART_SIZE, [&](float u, float v) -> std::optional<Color> {
    const float r = std::sqrt(u * u + v * v) / EDGE;
    if (r > 1) return std::nullopt;
    // A dashed rim around a faint fill, with the symbol faintly inside.
    const float angle = std::atan2(v, u);
    // Sixteen dashes around the rim, each filling two thirds of its step. Adding pi keeps the fmod
    // input positive, and a full turn holds a whole number of steps, so the pattern closes without
    // a seam.
    const bool dash = std::fmod(angle + engine::PI + 10, engine::PI / 8) < engine::PI / 12;
    if (r > 0.86f) return dash ? std::optional<Color>(tint.WithAlpha(0.95f)) : std::optional<Color>(tint.WithAlpha(0.25f));
    if (withSymbol && IsPlainColor(color) && SymbolAt(color, u / EDGE, v / EDGE)) return tint.WithAlpha(0.55f);
    return tint.WithAlpha(0.22f);
  });
}

std::optional<engine::Image> MakeBubbleArt(std::string_view path, bool symbols) {
  using namespace art_paths;
  // Reads what follows the prefix as a colour name with an optional stage: "Infected_2" gives
  // Infected and 2. Without an underscore, or with no number after it, the stage is 0. An unknown
  // name or one of the two marker values gives nothing.
  auto colorAfter = [&](std::string_view prefix) -> std::optional<std::pair<BallColors, int>> {
    if (path.substr(0, prefix.size()) != prefix) return std::nullopt;
    std::string_view rest = path.substr(prefix.size());
    int stage = 0;
    if (auto under = rest.find('_'); under != std::string_view::npos) {
      stage = std::atoi(std::string(rest.substr(under + 1)).c_str());
      rest = rest.substr(0, under);
    }
    const auto color = EnumNames<BallColors>::Parse(rest);
    if (!color || *color == BallColors::NONE || *color == BallColors::NUM_COLORS) return std::nullopt;
    return std::make_pair(*color, stage);
  };
  if (path == BUBBLE_FLASH)
    return sprite_paint::Render(BUBBLE_ART_SIZE, BUBBLE_ART_SIZE, [](float u, float v) -> std::optional<Color> {
      const float r = std::sqrt(u * u + v * v) / EDGE;
      if (r > 1) return std::nullopt;
      return Color::White().WithAlpha(1 - 0.5f * r * r);
    });
  if (path == BUBBLE_HIGHLIGHT)
    return sprite_paint::Render(BUBBLE_ART_SIZE, BUBBLE_ART_SIZE, [](float u, float v) -> std::optional<Color> {
      // Not divided by EDGE, unlike the flash, so the ring reaches the picture's border, just past
      // the bubble's own rim at 0.96.
      const float r = std::sqrt(u * u + v * v);
      if (r > 1 || r < 0.84f) return std::nullopt;
      return Color::Rgb(0xfff6b0).WithAlpha(1 - SmoothStep(0.93f, 1.0f, r));
    });
  if (auto ability = MakeAbilityArt(path)) return ability;
  if (auto c = colorAfter(GHOST_PREFIX)) return MakeGhostImage(c->first, symbols);
  if (auto c = colorAfter(BUBBLE_PLAIN_PREFIX)) return MakeBubbleImage(c->first, c->second, false);
  if (auto c = colorAfter(BUBBLE_PREFIX)) return MakeBubbleImage(c->first, c->second, symbols);
  return std::nullopt;
}

void SetBubbleSymbols(engine::Engine& engine, bool on) {
  engine.Service<BubbleSymbols>().on = on;
  engine::Resources& resources = engine::Resources::Of(engine);
  auto repaint = [&](const std::string& path) {
    // HasSprite is asked first, so a colour with no sprite yet costs neither a look at the disk
    // nor a painted picture.
    if (!resources.HasSprite(path) || std::filesystem::is_regular_file(resources.root() / (path + ".png"))) return;
    if (auto image = MakeBubbleArt(path, on)) resources.UpdateTexture(resources.GetSprite(path), std::move(*image));
  };
  for (const auto& entry : EnumNames<BallColors>::Entries()) {
    if (entry.value == BallColors::NONE || entry.value == BallColors::NUM_COLORS) continue;
    // Only these two kinds of path depend on the setting. The ones under BUBBLE_PLAIN_PREFIX are
    // made without a symbol either way and need no repaint.
    repaint(art_paths::BubblePath(entry.value));
    repaint(art_paths::GhostPath(entry.value));
  }
}

}  // namespace popfall
