// The challenge map's backdrops and marks, drawn as shapes like the other icons.
#include "game/presentation/challenge_art.h"

#include <cmath>
#include <string>

#include "game/presentation/sprite_paint.h"
#include "game/presentation/ui_style.h"

namespace popfall {

namespace {

using engine::Color;
// Paints the challenge map's pictures on request from a path under this prefix. MakeChallengeArt
// cuts the prefix off and matches the rest: "Map_" and a digit selects a row of STYLES for
// MapBackdrop, and the other names select a small icon shape. GeneratedChallengeArtPaths lists the
// same names, so a picture added to one must be added to the other.
constexpr std::string_view PREFIX = "UI/Challenge/";
constexpr int ICON = 128;
// The map area is about 1080 x 1000 canvas px: the backdrop keeps that shape.
constexpr int MAP_W = 216, MAP_H = 200;

Color Mix(Color a, Color b, float t) {
  // The clamp keeps a factor outside 0 to 1 from overshooting either colour. The result is opaque
  // whatever the alpha of the inputs.
  t = std::clamp(t, 0.0f, 1.0f);
  return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, 1};
}

// Each chapter: a sky from top to bottom, a land colour, and the shape of its land.
struct MapStyle {
  Color top, bottom, land;
  float (*ground)(float u, float v);  // > 0 inside the land
};

// Like most of the shapes below, this is the height of the ground line at u minus v, so it is
// positive under the line. The hills run between -0.53 and -0.17.
float RollingHills(float u, float v) { return -0.35f + 0.18f * std::sin(u * 4.0f) - v; }
float Waves(float u, float v) { return -0.2f + 0.06f * std::sin(u * 14 + std::sin(v * 9) * 2) - v; }
float Dunes(float u, float v) { return -0.3f + 0.22f * std::fabs(std::sin(u * 2.6f + 0.6f)) - v; }
// Adding 3 keeps the fmod input positive for u down to -1, so the pattern doesn't mirror at the
// middle. Each 0.8 wide cell is a triangle rising from -0.4 to 0.1; at u = 0 the line is at -0.15.
float Peaks(float u, float v) { return -0.1f + 0.5f * (1 - std::fabs(std::fmod(u + 3.0f, 0.8f) / 0.4f - 1)) - 0.3f - v; }
float Forest(float u, float v) {
  const float cell = std::fmod(u + 3.0f, 0.25f) / 0.125f - 1;
  return -0.25f + 0.35f * (1 - std::fabs(cell)) - v;
}
float Craters(float u, float v) {
  const float r = std::hypot(std::fmod(u + 3.0f, 0.7f) - 0.35f, std::fmod(v + 3.0f, 0.6f) - 0.3f);
  return r < 0.16f ? 1.0f : -1.0f;
}
float Lava(float u, float v) { return -0.45f + 0.1f * std::sin(u * 7) * std::cos(v * 5) - v; }
float Crystals(float u, float v) {
  const float x = std::fmod(u + 3.0f, 0.5f) / 0.25f - 1;
  // The left half of each cell rises to only 0.6 of the height of the right half, so the line
  // jumps from about -0.19 to 0.05 in the middle and gives the crystal a sheer side.
  return -0.2f + 0.6f * (1 - std::fabs(x)) * (x > 0 ? 1.0f : 0.6f) - 0.35f - v;
}

// The row number is the digit in the "Map_" path, so reordering rows changes which picture a path
// gives. There must be a full CHALLENGE_MAP_STYLES rows: a row left out would have a null ground
// function.
const MapStyle STYLES[CHALLENGE_MAP_STYLES] = {
    {Color::Rgb(0x8FD3FF), Color::Rgb(0xDDF4FF), Color::Rgb(0x6CC46A), RollingHills},  // meadow
    {Color::Rgb(0x4AA8FF), Color::Rgb(0xA9E6F2), Color::Rgb(0x2E7FC9), Waves},         // coast
    {Color::Rgb(0xFFB36B), Color::Rgb(0xFFE6B0), Color::Rgb(0xE5A65A), Dunes},         // desert
    {Color::Rgb(0x9AB6E8), Color::Rgb(0xF2F6FF), Color::Rgb(0xFFFFFF), Peaks},         // snow
    {Color::Rgb(0x7FC8A0), Color::Rgb(0xD8F0D0), Color::Rgb(0x2F7D4F), Forest},        // forest
    {Color::Rgb(0x2B2150), Color::Rgb(0x5B4A9A), Color::Rgb(0x8A83A8), Craters},       // moon
    {Color::Rgb(0x5A1E2E), Color::Rgb(0xC0503A), Color::Rgb(0xFF8A3D), Lava},          // volcano
    {Color::Rgb(0x2A1E5C), Color::Rgb(0x6A4FC0), Color::Rgb(0x9EE7FF), Crystals},      // crystal caves
};

engine::Image MapBackdrop(const MapStyle& style) {
  return sprite_paint::Render(MAP_W, MAP_H, [&style](float u, float v) -> std::optional<Color> {
    // The land darkens towards the bottom: 25% black at v = -1, 12.5% at v = 0.
    if (style.ground(u, v) > 0) return Mix(style.land, Color::Rgb(0x000000), 0.25f * (0.5f - v * 0.5f));
    return Mix(style.bottom, style.top, (v + 1) * 0.5f);
  }, 1);
}

std::optional<Color> Chevron(float u, float v, bool left) {
  const float x = left ? -u : u;
  // Distance from a bent line with its tip at x = 0.25, falling back to -0.31 where it ends at v =
  // 0.7 above and below. It points right; the mirrored x above turns it left.
  const float d = std::fabs(x - 0.25f + std::fabs(v) * 0.8f);
  if (d < 0.16f && std::fabs(v) < 0.7f) return Color::White();
  return std::nullopt;
}

std::optional<Color> Lock(float u, float v) {
  const Color ink = ui_style::TEXT_ON_GLASS;
  // The body is a box with a round keyhole, tested before the shackle, which is the part of a ring
  // above v = 0.1 and so stands on the box's top edge.
  if (u > -0.55f && u < 0.55f && v > -0.8f && v < 0.1f) {
    if (std::hypot(u, v + 0.3f) < 0.13f) return Color::Rgb(0x1E1B33);
    return ink;
  }
  const float r = std::hypot(u, (v - 0.1f) * 1.1f);
  if (v > 0.1f && r > 0.3f && r < 0.45f) return ink;
  return std::nullopt;
}

}  // namespace

std::optional<engine::Image> MakeChallengeArt(std::string_view path) {
  if (!path.starts_with(PREFIX)) return std::nullopt;
  const std::string_view name = path.substr(PREFIX.size());
  if (name.starts_with("Map_")) {
    const std::string_view digits = name.substr(4);
    // The size is tested first, so an empty rest is never indexed, and the range test keeps the
    // index inside STYLES. One digit allows ten styles at most: "Map_10" is refused.
    if (digits.size() != 1 || digits[0] < '0' || digits[0] >= '0' + CHALLENGE_MAP_STYLES) return std::nullopt;
    return MapBackdrop(STYLES[digits[0] - '0']);
  }
  if (name == "Dot")
    return sprite_paint::Render(ICON / 2, ICON / 2, [](float u, float v) -> std::optional<Color> {
      if (std::hypot(u, v) > 0.9f) return std::nullopt;
      return Color::White();
    });
  if (name == "Lock") return sprite_paint::Render(ICON, ICON, Lock);
  if (name == "Left") return sprite_paint::Render(ICON, ICON, [](float u, float v) { return Chevron(u, v, true); });
  if (name == "Right") return sprite_paint::Render(ICON, ICON, [](float u, float v) { return Chevron(u, v, false); });
  return std::nullopt;
}

std::vector<std::string> GeneratedChallengeArtPaths() {
  std::vector<std::string> paths;
  for (int i = 0; i < CHALLENGE_MAP_STYLES; ++i) paths.push_back(std::string(PREFIX) + "Map_" + std::to_string(i));
  for (const char* name : {"Dot", "Lock", "Left", "Right"}) paths.push_back(std::string(PREFIX) + name);
  return paths;
}

}  // namespace popfall
