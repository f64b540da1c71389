// Ability bubbles: a plain sphere in the skin colour, the shape's mark, the thrown glow.
#include "game/presentation/ability_art.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "game/core/enum_names.h"
#include "game/core/round_types.h"
#include "game/core/static_strings.h"
#include "game/powers/ability_targets.h"
#include "game/powers/power_classes.h"
#include "game/presentation/bubble_art.h"
#include "game/presentation/power_up_art.h"

namespace popfall {
namespace {

using engine::Color;

// The bubble colour an ability's skin is painted in.
BallColors PaintOf(PowerUpSkins skin) {
  switch (skin) {
    case PowerUpSkins::Yellow: return BallColors::Yellow;
    case PowerUpSkins::Green: return BallColors::Green;
    case PowerUpSkins::Blue: return BallColors::Blue;
    case PowerUpSkins::Purple: return BallColors::Purple;
    case PowerUpSkins::Orange: return BallColors::Pink;
    default: return BallColors::Red;
  }
}

// An arrow pointing along `angle` (radians from +u, v pointing down), its tip at 0.5 from the centre.
float Arrow(float u, float v, float angle) {
  const float c = std::cos(angle), s = std::sin(angle);
  const float along = u * c - v * s, across = u * s + v * c;  // along the arrow, across it
  if (along > 0.05f && along < 0.55f && std::abs(across) < (0.55f - along) * 0.9f) return 1;
  return along > -0.45f && along <= 0.05f && std::abs(across) < 0.09f ? 1.0f : 0.0f;
}

// A zigzag climbing up the bubble: the ricochet's bounces.
float Zigzag(float u, float v) {
  if (v < -0.5f || v > 0.5f) return 0;
  const float phase = (v + 0.5f) / 0.333f;
  const float x = 0.3f * (std::abs(phase - 2 * std::floor(phase / 2) - 1) * 2 - 1);
  return std::abs(u - x) < 0.1f ? 1.0f : 0.0f;
}

// The mark's coverage at (u, v) in -1..1 (v down), by what the ability does:
// bars across for rows, bars down for columns, rings for rings, a drop for the
// recolouring, an arch for the colour clearing, an arrow through the bubble for
// cut-through shots (a zigzag with ricochet), a fan of arrows for multi-bubble shots.
float MarkAt(PowerUpTypes type, float u, float v) {
  const AbilityLandingRule rule = LandingRuleOf(type);
  const float r = std::sqrt(u * u + v * v);
  auto bars = [](float along, float across, int count) {
    if (std::abs(along) > 0.55f) return 0.0f;
    const float pitch = 0.9f / static_cast<float>(count);
    const float at = (across + 0.45f) / pitch;
    const float inBar = std::abs(at - std::floor(at) - 0.5f);
    return (across > -0.45f && across < 0.45f && inBar < 0.22f) ? 1.0f : 0.0f;
  };
  switch (rule.shape) {
    case AbilityShape::RowsAbove: return bars(u, v, rule.reach > 1 ? 3 : 1);
    case AbilityShape::Columns: return bars(v, u, rule.reach * 2 + 1);
    case AbilityShape::Rings: {
      const float pitch = 0.6f / static_cast<float>(rule.reach);
      const float at = r / pitch;
      return (r < 0.62f && std::abs(at - std::round(at)) < 0.18f) ? 1.0f : 0.0f;
    }
    case AbilityShape::Recolour: {
      const float body = std::sqrt(u * u + (v - 0.15f) * (v - 0.15f));
      const bool tip = v < 0.15f && v > -0.55f && std::abs(u) < 0.33f * (v + 0.55f) / 0.7f;
      return body < 0.33f || tip ? 1.0f : 0.0f;
    }
    case AbilityShape::None: break;
  }
  if (IsRainbowPowerup(type)) return v < 0.12f && r > 0.24f && r < 0.58f ? 1.0f : 0.0f;
  const float up = -engine::PI / 2;  // v points down: up the bubble
  if (IsThreeBallPowerup(type))
    return std::max({Arrow(u, v, up), Arrow(u, v, up - 0.61f), Arrow(u, v, up + 0.61f)});
  if (IsTwoBallPowerup(type)) return std::max(Arrow(u, v, up - 0.61f), Arrow(u, v, up + 0.61f));
  if (IsRicochetEffect(type)) return Zigzag(u, v);
  if (IsCutThroughPowerup(type)) return Arrow(u, v, up);
  const float a = std::atan2(v, u);
  return r < 0.25f + 0.25f * std::abs(std::cos(2.5f * a)) ? 1.0f : 0.0f;
}

// The colour clearing's arch is a rainbow: its band colour by radius.
Color MarkColor(PowerUpTypes type, float r) {
  if (!IsRainbowPowerup(type)) return Color::White().WithAlpha(0.92f);
  if (r > 0.47f) return Color::Rgb(0xff5a5a);
  if (r > 0.36f) return Color::Rgb(0xffe066);
  return Color::Rgb(0x6ad0ff);
}

}  // namespace

std::optional<engine::Image> MakeAbilityArt(std::string_view path) {
  const std::string_view prefix = StaticStrings::Resources::AbilityBubbleTextures;
  if (path.substr(0, prefix.size()) != prefix) return std::nullopt;
  std::string_view rest = path.substr(prefix.size());
  const std::string_view thrownMark = "Thrown_";
  const bool thrown = rest.substr(0, thrownMark.size()) == thrownMark;
  if (thrown) rest.remove_prefix(thrownMark.size());
  const auto type = EnumNames<PowerUpTypes>::Parse(rest);
  if (!type || *type == PowerUpTypes::NONE) return std::nullopt;
  if (IsGenericPowerup(*type)) return MakePowerUpBubbleImage(*type, thrown);
  engine::Image image = MakeBubbleImage(PaintOf(SkinOf(*type, BallColors::NONE)), 0, false);
  const float half = static_cast<float>(image.width) / 2;
  for (int y = 0; y < image.height; ++y)
    for (int x = 0; x < image.width; ++x) {
      const float u = (static_cast<float>(x) + 0.5f - half) / half, v = (static_cast<float>(y) + 0.5f - half) / half;
      const float r = std::sqrt(u * u + v * v);
      if (r > 0.97f) continue;
      if (MarkAt(*type, u, v) > 0) image.Blend(x, y, MarkColor(*type, r));
      if (thrown && r > 0.8f) image.Blend(x, y, Color::Rgb(0xfff6b0).WithAlpha((r - 0.8f) / 0.17f));
    }
  return image;
}

}  // namespace popfall
