// Ability bubbles: a plain sphere in the skin colour, the shape's mark, the thrown glow.
#include "game/presentation/ability_art.h"

#include <cmath>
#include <string>

#include "game/core/enum_names.h"
#include "game/core/round_types.h"
#include "game/core/static_strings.h"
#include "game/powers/ability_targets.h"
#include "game/presentation/bubble_art.h"

namespace popfall {
namespace {

using engine::Color;

BallColors SkinOf(PowerUpTypes type) {
  switch (type) {
    case PowerUpTypes::Pomble: return BallColors::Blue;
    case PowerUpTypes::Ostrel: return BallColors::Yellow;
    case PowerUpTypes::Tavik:
    case PowerUpTypes::Nyxa:
    case PowerUpTypes::Brakk:
    case PowerUpTypes::Mireth: return BallColors::Purple;
    default: return BallColors::Red;
  }
}

// The mark's coverage at (u, v) in -1..1: bars across for rows, bars down for
// columns, rings for rings, a star for the rest.
float MarkAt(AbilityLandingRule rule, float u, float v) {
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
    case AbilityShape::None: {
      const float a = std::atan2(v, u);
      return r < 0.25f + 0.25f * std::abs(std::cos(2.5f * a)) ? 1.0f : 0.0f;
    }
  }
  return 0;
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
  engine::Image image = MakeBubbleImage(SkinOf(*type), 0, false);
  const AbilityLandingRule rule = LandingRuleOf(*type);
  const float half = static_cast<float>(image.width) / 2;
  for (int y = 0; y < image.height; ++y)
    for (int x = 0; x < image.width; ++x) {
      const float u = (static_cast<float>(x) + 0.5f - half) / half, v = (static_cast<float>(y) + 0.5f - half) / half;
      const float r = std::sqrt(u * u + v * v);
      if (r > 0.97f) continue;
      if (MarkAt(rule, u, v) > 0) image.Blend(x, y, Color::White().WithAlpha(0.92f));
      if (thrown && r > 0.8f) image.Blend(x, y, Color::Rgb(0xfff6b0).WithAlpha((r - 0.8f) / 0.17f));
    }
  return image;
}

}  // namespace popfall
