// The landing looks by power family, from the flash pool and the black hole's screen effect.
#include "game/powers/power_looks.h"

#include <algorithm>
#include <cmath>

#include "game/playfield/grid_geometry.h"
#include "game/powers/ability_targets.h"
#include "game/powers/power_classes.h"
#include "game/presentation/black_hole_effect.h"
#include "game/presentation/camera_shake.h"
#include "game/presentation/power_effects.h"

namespace popfall {

namespace {

using engine::Color;
using engine::Vec2;

// Plays the visual effects for a power's landing, choosing them by the kind of power and placing
// them from the landing point and the positions of the affected bubbles. ShowPowerLanding tries
// the black hole and rainbow kinds first, then falls back on the landing shape from the power
// table. The helpers turn each choice into flashes that fade to transparent, staggered by delays.
// Nothing here changes the grid; the caller supplies the targets.
constexpr float CELL = 2 * grid::BUBBLE_RADIUS;
// Adds half a cell beyond the border on each side, so a row beam covers the outermost bubbles
// whole.
constexpr float FIELD_WIDTH = 2 * grid::BORDER_X + CELL;

const Color RAINBOW[] = {Color::Rgb(0xff4d5e), Color::Rgb(0xffe45c), Color::Rgb(0x5fe07a), Color::Rgb(0x4fb4ff),
                         Color::Rgb(0xa46bff)};

// Works both ways: the ring grows when `to` exceeds `from` and closes in when it is smaller.
void Ripple(engine::Engine& engine, Vec2 at, float from, float to, Color color, float seconds, float delay = 0) {
  PlayFlash(engine, {.texture = PowerEffects::RING_TEXTURE, .at = at, .sizeFrom = {from, from}, .sizeTo = {to, to},
                     .from = color, .to = color.WithAlpha(0), .seconds = seconds, .delay = delay});
}

void Glow(engine::Engine& engine, Vec2 at, Color color, float size, float delay = 0) {
  PlayFlash(engine, {.texture = PowerEffects::GLOW_TEXTURE, .at = at, .sizeFrom = {size, size},
                     .sizeTo = {size * 1.6f, size * 1.6f}, .from = color, .to = color.WithAlpha(0), .seconds = 0.35f,
                     .delay = delay});
}

// One beam per distinct row (or column) the targets lie on.
std::vector<float> Lines(const std::vector<Vec2>& targets, bool rows) {
  std::vector<float> out;
  for (Vec2 t : targets) {
    const float v = rows ? t.y : t.x;
    // Positions within 0.3 of a cell count as one line, which absorbs small differences. Targets
    // half a cell apart, as in staggered rows, still get separate column beams.
    if (std::none_of(out.begin(), out.end(), [v](float o) { return std::fabs(o - v) < CELL * 0.3f; })) out.push_back(v);
  }
  return out;
}

void Beams(engine::Engine& engine, Vec2 landing, const std::vector<Vec2>& targets, bool rows) {
  const Color gold = Color::Rgb(0xfff1b0);
  int i = 0;
  for (float line : Lines(targets, rows)) {
    // Row beams are centred on x = 0 to span the field. Column beams are 14 long and centred 4
    // above the landing, so they run from 3 below it to 11 above.
    const Vec2 at = rows ? Vec2{0, line} : Vec2{line, landing.y + 4};
    const Vec2 thick = rows ? Vec2{FIELD_WIDTH, CELL} : Vec2{CELL, 14};
    const Vec2 thin = rows ? Vec2{FIELD_WIDTH, CELL * 0.12f} : Vec2{CELL * 0.12f, 14};
    PlayFlash(engine, {.texture = "", .at = at, .sizeFrom = thick, .sizeTo = thin, .from = gold.WithAlpha(0.9f),
                       .to = gold.WithAlpha(0), .seconds = 0.4f, .delay = 0.04f * static_cast<float>(i++)});
  }
}

}  // namespace

void ShowPowerLanding(engine::Engine& engine, PowerUpTypes type, Vec2 landing, const std::vector<Vec2>& targets) {
  // The black hole and the rainbow kinds have landing shape None in the table, so they must be
  // handled before the switch, which would show nothing for them.
  if (IsBlackHolePowerup(type)) {
    // The screen effect may be absent; the closing ring and the shake play regardless.
    if (BlackHoleEffect* effect = BlackHoleEffect::Of(engine)) effect->ActivateAt(landing);
    // The rings it takes are pulled in: a ring closing on the landing.
    Ripple(engine, landing, 4.5f, 0.2f, Color::Rgb(0xb28cff), 0.5f);
    CameraShake::Of(engine).Shake(0.3f, 0.08f, {0, -1});
    return;
  }
  if (IsRainbowPowerup(type)) {
    // Stepping by two picks colours 0, 2 and 4, so the three ripples differ clearly; they start
    // 0.06 s apart.
    for (int i = 0; i < 3; ++i) Ripple(engine, landing, 0.4f, 4.0f, RAINBOW[i * 2 % 5], 0.45f, 0.06f * static_cast<float>(i));
    // Delays repeat every eight targets, so the last glow starts at most 0.14 s in, however many
    // there are. Target 9 takes colour 4 and waits 0.02 s.
    for (size_t n = 0; n < targets.size(); ++n)
      Glow(engine, targets[n], RAINBOW[n % 5], CELL, 0.02f * static_cast<float>(n % 8));
    return;
  }
  const AbilityLandingRule rule = LandingRuleOf(type);
  switch (rule.shape) {
    case AbilityShape::RowsAbove: Beams(engine, landing, targets, true); break;
    case AbilityShape::Columns: Beams(engine, landing, targets, false); break;
    case AbilityShape::Rings:
      // Every ripple reaches the same final size and only the start is staggered. With reach 3
      // there are three, each growing to 7.6 cells, at 0, 0.08 and 0.16 s.
      for (int i = 0; i < rule.reach; ++i)
        Ripple(engine, landing, CELL, CELL * (2.2f * static_cast<float>(rule.reach) + 1), Color::Rgb(0xfff1b0), 0.45f,
               0.08f * static_cast<float>(i));
      break;
    case AbilityShape::Recolour:
      // The 9 cells are fixed, not computed from rule.reach; they equal 2 * 4 + 1 for the table's
      // one Recolour row, so a changed reach needs a change here.
      Ripple(engine, landing, CELL, CELL * 9, Color::Rgb(0x7dff8a), 0.5f);
      for (Vec2 t : targets) Glow(engine, t, Color::Rgb(0x7dff8a), CELL);
      break;
    case AbilityShape::None: break;
  }
}

void ShowCut(engine::Engine& engine, Vec2 at) { Glow(engine, at, Color::White().WithAlpha(0.9f), CELL * 0.9f); }

}  // namespace popfall
