// Interface icons drawn as vector shapes.
#include "game/presentation/ui_art.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <string>

#include "engine/res/resources.h"
#include "game/core/record_types.h"
#include "game/core/character_types.h"
#include "game/presentation/challenge_art.h"
#include "game/presentation/sprite_paint.h"
#include "game/presentation/ui_style.h"

namespace popfall {

namespace {

using engine::Color;
using Shader = sprite_paint::Shader;
// Draws the interface's images from code, each as a shader that maps a point (u, v), both -1 to 1
// with v upwards, to a colour, or to nullopt outside the shape. MakeUIArt picks the shader by the
// image's path and renders it; RegisterUIArt makes it the factory for "UI/" paths. Inside a shader
// the first test that matches wins, so marks and front parts are tested before the fill behind
// them. GeneratedUIArtPaths lists the paths separately, so a new kind of image has to be added in
// both places. Images with a direction also have a mirrored path, made by MirroredArt.
constexpr int SIZE = 128;
// Stroke of 6 px at 1080 wide is about 0.1 of an icon drawn at 120 px: in the icon's -1..1 space, 0.1.
constexpr float STROKE = 0.1f;

float Len(float x, float y) { return std::sqrt(x * x + y * y); }
// Light from the top left: a little brighter there.
Color Lit(Color c, float u, float v) {
  // The factor runs from 1.12 at the top left corner (u -1, v 1) through 1 in the centre to 0.88
  // at the bottom right. Channels are capped at 1 because bright colours would pass it; alpha is
  // left alone.
  const float k = 1 + 0.12f * (v - u) * 0.5f;
  return {std::min(1.0f, c.r * k), std::min(1.0f, c.g * k), std::min(1.0f, c.b * k), c.a};
}

// The optional doubles as a yes or no, so callers can use a disc as a plain hit test in a
// condition. The shading follows the coordinates passed in, so a disc given shifted ones is lit
// around its own centre.
std::optional<Color> Disc(float u, float v, float r, Color c) {
  if (Len(u, v) > r) return std::nullopt;
  return Lit(c, u, v);
}
// The width is the full stroke, half on each side of the radius: r 0.78 with w 0.16 covers
// distances 0.70 to 0.86.
bool Ring(float u, float v, float r, float w) { return std::fabs(Len(u, v) - r) < w * 0.5f; }
bool Box(float u, float v, float x0, float y0, float x1, float y1) { return u >= x0 && u <= x1 && v >= y0 && v <= y1; }
// Distance to the nearest point of the line from a to b, which gives round ends that reach w / 2
// past both points. The points must differ, or the division below is by zero.
bool Segment(float u, float v, float ax, float ay, float bx, float by, float w) {
  const float dx = bx - ax, dy = by - ay;
  // The projection of the point on the line, 0 at a and 1 at b; the clamp makes points beyond an
  // end measure to that end instead of to the endless line.
  const float t = std::clamp(((u - ax) * dx + (v - ay) * dy) / (dx * dx + dy * dy), 0.0f, 1.0f);
  return Len(u - ax - t * dx, v - ay - t * dy) < w * 0.5f;
}

const Color WHITE = Color::White();
const Color INK = ui_style::TEXT_ON_CARD;

std::optional<Color> Star(float u, float v, Color c) {
  const float a = std::atan2(v, u) + 3.14159265f / 2;
  const float r = Len(u, v);
  // How far the angle lies through its fifth of the circle, 0 to 1. The added 4 pi is a whole
  // number of fifths, so it shifts nothing, but it keeps the input positive, as fmod of a negative
  // angle would be negative.
  const float k = std::fmod(a + 4 * 3.14159265f, 2 * 3.14159265f / 5) / (2 * 3.14159265f / 5);
  // The outline's radius falls from 0.9 at k = 0 to 0.45 at k = 0.5 and rises again, so k = 0.25
  // gives 0.675.
  const float edge = 0.45f + 0.45f * std::fabs(1 - 2 * k);
  if (r > edge) return std::nullopt;
  return Lit(c, u, v);
}

// One entry per icon: its name and how it is drawn.
struct Icon {
  // The part of the path after "UI/Icons/"; it must match exactly, and the first entry with the
  // name is the one drawn.
  const char* name;
  Shader shader;
};

// The list is built anew on each call, and both the drawing and the path listing read it, so an
// icon added here is drawable and listed at once.
std::vector<Icon> Icons() {
  return {
      {"Pause", [](float u, float v) -> std::optional<Color> {
         if (Box(u, v, -0.45f, -0.55f, -0.12f, 0.55f) || Box(u, v, 0.12f, -0.55f, 0.45f, 0.55f)) return WHITE;
         return std::nullopt;
       }},
      {"Clock", [](float u, float v) -> std::optional<Color> {
         if (Ring(u, v, 0.78f, STROKE * 1.6f) || Segment(u, v, 0, 0, 0, 0.5f, STROKE * 1.6f) ||
             Segment(u, v, 0, 0, 0.38f, 0, STROKE * 1.6f))
           return WHITE;
         return std::nullopt;
       }},
      {"Turns", [](float u, float v) -> std::optional<Color> {
         if (Ring(u, v, 0.7f, STROKE * 1.6f) || Disc(u, v, 0.3f, WHITE)) return WHITE;
         return std::nullopt;
       }},
      {"Warning", [](float u, float v) -> std::optional<Color> {
         // Corners as x, y pairs; the count given to InPolygon is of corners, 3 here, not of the
         // six numbers.
         const float tri[] = {0, 0.85f, 0.9f, -0.7f, -0.9f, -0.7f};
         if (!sprite_paint::InPolygon(tri, 3, u, v)) return std::nullopt;
         // The exclamation mark is tested before the red fill, which would otherwise cover it. Its
         // dot is centred at v = -0.42, below the bar that ends at -0.15.
         if (Box(u, v, -0.07f, -0.15f, 0.07f, 0.45f) || Len(u, v + 0.42f) < 0.09f) return INK;
         return Lit(ui_style::DANGER, u, v);
       }},
      {"Flag", [](float u, float v) -> std::optional<Color> {
         if (Box(u, v, -0.6f, -0.85f, -0.48f, 0.85f)) return WHITE;
         // Chequers a quarter unit wide, white where column plus row is even: (0, 0.2) is in
         // column 4, row 4 and is white, (0.3, 0.2) is in column 5, row 4 and falls through to the
         // dark colour below.
         if (Box(u, v, -0.48f, 0.1f, 0.65f, 0.8f) && ((int(std::floor((u + 1) * 4)) + int(std::floor((v + 1) * 4))) % 2 == 0))
           return WHITE;
         if (Box(u, v, -0.48f, 0.1f, 0.65f, 0.8f)) return Color{0.2f, 0.2f, 0.25f, 1};
         return std::nullopt;
       }},
      {"Check", [](float u, float v) -> std::optional<Color> {
         if (Segment(u, v, -0.55f, 0.0f, -0.15f, -0.4f, 0.24f) || Segment(u, v, -0.15f, -0.4f, 0.6f, 0.45f, 0.24f))
           return WHITE;
         return Disc(u, v, 0.95f, ui_style::GO);
       }},
      {"Cross", [](float u, float v) -> std::optional<Color> {
         if (Segment(u, v, -0.45f, -0.45f, 0.45f, 0.45f, 0.24f) || Segment(u, v, -0.45f, 0.45f, 0.45f, -0.45f, 0.24f))
           return WHITE;
         return Disc(u, v, 0.95f, ui_style::DANGER);
       }},
      {"Trophy", [](float u, float v) -> std::optional<Color> {
         const Color gold = ui_style::GOLD;
         if (Box(u, v, -0.45f, -0.85f, 0.45f, -0.68f) || Box(u, v, -0.1f, -0.7f, 0.1f, -0.2f)) return Lit(gold, u, v);
         if (v > -0.25f && v < 0.8f && Len(u, (v - 0.8f) * 0.75f) < 0.62f) return Lit(gold, u, v);
         if (Ring(u - 0.62f, v - 0.4f, 0.22f, STROKE) || Ring(u + 0.62f, v - 0.4f, 0.22f, STROKE)) return Lit(gold, u, v);
         return std::nullopt;
       }},
      {"ArrowLeft", [](float u, float v) -> std::optional<Color> {
         if (Segment(u, v, 0.25f, 0.6f, -0.3f, 0, STROKE * 2.4f) || Segment(u, v, -0.3f, 0, 0.25f, -0.6f, STROKE * 2.4f))
           return WHITE;
         return std::nullopt;
       }},
      {"ArrowRight", [](float u, float v) -> std::optional<Color> {
         if (Segment(u, v, -0.25f, 0.6f, 0.3f, 0, STROKE * 2.4f) || Segment(u, v, 0.3f, 0, -0.25f, -0.6f, STROKE * 2.4f))
           return WHITE;
         return std::nullopt;
       }},
      {"Energy", [](float u, float v) -> std::optional<Color> {
         const float bolt[] = {0.15f, 0.9f, -0.5f, -0.1f, -0.05f, -0.1f, -0.2f, -0.9f, 0.5f, 0.15f, 0.05f, 0.15f};
         if (!sprite_paint::InPolygon(bolt, 6, u, v)) return std::nullopt;
         return Lit(WHITE, u, v);
       }},
      // The skills of the edit and upgrade screens: a charging ring, a bubble in flight.
      {"Charge", [](float u, float v) -> std::optional<Color> {
         const float sweep = std::atan2(u, v);  // 0 at the top, clockwise
         // With 0 at the top and the left side negative, -1.6 lies just past the leftmost point.
         // Gold therefore covers three quarters of the ring, and the lower left quarter stays
         // faint as the part still to charge.
         if (Ring(u, v, 0.62f, STROKE * 2.2f)) return sweep > -1.6f ? Lit(ui_style::GOLD, u, v) : Color{1, 1, 1, 0.45f};
         return Disc(u, v, 0.3f, WHITE);
       }},
      {"Speed", [](float u, float v) -> std::optional<Color> {
         if (auto bubble = Disc(u - 0.3f, v, 0.45f, WHITE)) return bubble;
         for (float y : {-0.3f, 0.0f, 0.3f})
           if (Segment(u, v, -0.85f, y, -0.3f, y, STROKE * 1.4f)) return WHITE;
         return std::nullopt;
       }},
      // A skill level's node on the upgrade screen: white, tinted by the screen.
      {"Dot", [](float u, float v) { return Disc(u, v, 0.9f, WHITE); }},
      {"Plus", [](float u, float v) -> std::optional<Color> {
         if (Box(u, v, -0.6f, -0.13f, 0.6f, 0.13f) || Box(u, v, -0.13f, -0.6f, 0.13f, 0.6f)) return Lit(WHITE, u, v);
         return std::nullopt;
       }},
      // From now to next: a solid arrow in the ink of the card.
      {"Step", [](float u, float v) -> std::optional<Color> {
         const float head[] = {0.05f, 0.6f, 0.75f, 0.0f, 0.05f, -0.6f};
         if (sprite_paint::InPolygon(head, 3, u, v) || Box(u, v, -0.75f, -0.16f, 0.1f, 0.16f)) return INK;
         return std::nullopt;
       }},
      {"Lock", [](float u, float v) -> std::optional<Color> {
         if (Box(u, v, -0.55f, -0.8f, 0.55f, 0.05f)) return Lit(WHITE, u, v);
         // The shackle is a ring cut to its upper part; the body, tested first, hides whatever
         // reaches below v = 0.05.
         if (v > 0 && Ring(u, v - 0.05f, 0.38f, STROKE * 1.8f)) return WHITE;
         return std::nullopt;
       }},
      {"Star", [](float u, float v) { return Star(u, v, ui_style::GOLD); }},
      {"Token", [](float u, float v) -> std::optional<Color> {
         const Color gold = ui_style::GOLD;
         if (Len(u, v) > 0.92f) return std::nullopt;
         if (Ring(u, v, 0.68f, STROKE)) return ui_style::Darker(gold, 0.25f);
         // Scaling the coordinates up shrinks the star: its tips land at 0.9 / 2.2, about 0.41,
         // well inside the ring, whose inner edge is at 0.63.
         if (auto s = Star(u * 2.2f, v * 2.2f, ui_style::Darker(gold, 0.2f))) return s;
         return Lit(gold, u, v);
       }},
      {"BlackHole", [](float u, float v) -> std::optional<Color> {
         const float r = Len(u, v);
         if (r > 0.85f) return std::nullopt;
         if (r < 0.35f) return Color{0.05f, 0.03f, 0.1f, 1};
         // Three arms come from the angle times 3; adding the radius bends them into a spiral,
         // since the phase shifts as r grows.
         const float swirl = std::sin(std::atan2(v, u) * 3 + r * 9);
         return swirl > 0 ? Color{0.75f, 0.55f, 1, 1} : Color{0.35f, 0.2f, 0.6f, 1};
       }},
      {"Rainbow", [](float u, float v) -> std::optional<Color> {
         static const Color bands[] = {Color::Rgb(0xFF5A5F), Color::Rgb(0xFFC83D), Color::Rgb(0x3CCB7F), Color::Rgb(0x4AA8FF)};
         const float r = Len(u, v + 0.4f);
         if (v < -0.4f || r > 0.95f || r < 0.35f) return std::nullopt;
         // The arch from r 0.95 in to 0.35 splits into four bands of 0.15, red outermost. At r 0.6
         // the quotient is 2.33, so band 2, green; the min keeps the inner edge, where the
         // quotient reaches 4, within the array.
         return bands[std::min(3, static_cast<int>((0.95f - r) / 0.15f))];
       }},
      {"Gear", [](float u, float v) -> std::optional<Color> {
         const float r = Len(u, v);
         // The cosine peaks eight times round the circle, one tooth each. Comparing with 0.2
         // rather than 0 makes the teeth a little narrower than the gaps.
         const float tooth = std::cos(std::atan2(v, u) * 8) > 0.2f ? 0.88f : 0.68f;
         if (r > tooth || r < 0.28f) return std::nullopt;
         return WHITE;
       }},
      {"Globe", [](float u, float v) -> std::optional<Color> {
         if (Ring(u, v, 0.78f, STROKE * 1.4f) || Box(u, v, -0.78f, -0.05f, 0.78f, 0.05f) ||
             Ring(u * 2.2f, v, 0.78f, STROKE * 2.4f))
           return WHITE;
         return std::nullopt;
       }},
      {"Chart", [](float u, float v) -> std::optional<Color> {
         if (Box(u, v, -0.75f, -0.75f, -0.35f, -0.05f) || Box(u, v, -0.2f, -0.75f, 0.2f, 0.35f) ||
             Box(u, v, 0.35f, -0.75f, 0.75f, 0.75f))
           return WHITE;
         return std::nullopt;
       }},
      {"Play", [](float u, float v) -> std::optional<Color> {
         const float tri[] = {-0.4f, 0.6f, 0.6f, 0.0f, -0.4f, -0.6f};
         if (sprite_paint::InPolygon(tri, 3, u, v)) return Lit(WHITE, u, v);
         return std::nullopt;
       }},
      {"Back", [](float u, float v) -> std::optional<Color> {
         if (Segment(u, v, 0.25f, 0.55f, -0.3f, 0, 0.22f) || Segment(u, v, -0.3f, 0, 0.25f, -0.55f, 0.22f)) return WHITE;
         return std::nullopt;
       }},
      // The highlight under the current button of the navigation bar.
      {"Caret", [](float u, float v) -> std::optional<Color> {
         const float tri[] = {-0.8f, -0.5f, 0.8f, -0.5f, 0.0f, 0.5f};
         if (sprite_paint::InPolygon(tri, 3, u, v)) return Lit(WHITE, u, v);
         return std::nullopt;
       }},
      // The splash's cluster: bubbles of four colours, lit from the top left like the real ones.
      {"Bubbles", [](float u, float v) -> std::optional<Color> {
         struct B { float x, y, r; Color c; };
         static const B bubbles[] = {{-0.42f, -0.3f, 0.36f, Color::Rgb(0xFF5A5F)}, {0.34f, -0.34f, 0.34f, Color::Rgb(0x4AA8FF)},
                                     {-0.02f, 0.28f, 0.4f, Color::Rgb(0x3CCB7F)}, {0.62f, 0.42f, 0.26f, Color::Rgb(0xFFC83D)}};
         // The bubbles overlap, and the first one that contains the point wins, so the order of
         // the array is front to back.
         for (const B& b : bubbles) {
           // Scaled to the bubble's own -1 to 1 space, so the highlight and the shading sit in the
           // same place on each bubble whatever its size.
           const float du = (u - b.x) / b.r, dv = (v - b.y) / b.r;
           if (Len(du, dv) > 1) continue;
           if (Len(du + 0.35f, dv - 0.35f) < 0.28f) return Color{1, 1, 1, 0.9f};
           return Lit(b.c, du, dv);
         }
         return std::nullopt;
       }},
      // A burst of three shots flying right, the lead one largest, each a rimmed
      // bubble with a streak behind: readable on a light card and on dark glass.
      {"Gatling", [](float u, float v) -> std::optional<Color> {
         struct Shot { float x, r; };
         static const Shot shots[] = {{0.42f, 0.5f}, {-0.3f, 0.34f}, {-0.74f, 0.22f}};
         const Color fill = Color::Rgb(0x4AA8FF);
         // The lead shot comes first in the array and so lies over the ones behind it.
         for (const Shot& shot : shots) {
           const float du = u - shot.x;
           const float d = Len(du, v);
           // The rim has the same thickness on each shot, 0.08: it runs from 0.42 to 0.5 on the
           // lead one and from 0.14 to 0.22 on the smallest.
           if (d <= shot.r) return d > shot.r - STROKE * 0.8f ? ui_style::Darker(fill, 0.5f) : Lit(fill, du / shot.r, v / shot.r);
           // Its streak: a short line back along its flight.
           if (du < 0 && du > -shot.r * 1.1f && std::fabs(v) < STROKE * 0.45f) return ui_style::Darker(fill, 0.2f);
         }
         return std::nullopt;
       }},
  };
}

// A stat without a case of its own gets the plain accent disc at the end, so a newly added one
// still has an image.
std::optional<Color> StatShape(StatTypes stat, float u, float v) {
  switch (stat) {
    case StatTypes::HighestCombo: {
      // A lightning bolt: a chain of hits.
      const float bolt[] = {0.15f, 0.9f, -0.55f, -0.05f, -0.05f, -0.05f, -0.2f, -0.9f, 0.55f, 0.1f, 0.05f, 0.1f};
      if (sprite_paint::InPolygon(bolt, 6, u, v)) return Lit(ui_style::ACCENT, u, v);
      return std::nullopt;
    }
    case StatTypes::BubblesDropped:
      for (float y : {0.45f, -0.05f, -0.55f})
        if (Len(u, v - y) < 0.22f) return Lit(ui_style::ACCENT, u, v);
      if (Segment(u, v, -0.45f, 0.1f, 0, -0.3f, STROKE) || Segment(u, v, 0.45f, 0.1f, 0, -0.3f, STROKE)) return INK;
      return std::nullopt;
    case StatTypes::LargestPop:
      if (Star(u, v, ui_style::ACCENT)) return Lit(ui_style::ACCENT, u, v);
      return std::nullopt;
    case StatTypes::CloseCall:
      if (Box(u, v, -0.8f, -0.8f, -0.5f, 0.8f) || Box(u, v, 0.5f, -0.8f, 0.8f, 0.8f)) return INK;
      return Disc(u, v, 0.3f, ui_style::ACCENT);
    case StatTypes::WallBounce:
      // The wall is tested first and covers the tip of the path, whose strokes meet at u = 0.6 and
      // reach 0.08 further, past the wall's face at 0.65.
      if (Box(u, v, 0.65f, -0.85f, 0.85f, 0.85f)) return INK;
      if (Segment(u, v, -0.7f, -0.6f, 0.6f, 0, 0.16f) || Segment(u, v, 0.6f, 0, -0.7f, 0.6f, 0.16f)) return ui_style::ACCENT;
      return std::nullopt;
    default: return Disc(u, v, 0.8f, ui_style::ACCENT);
  }
}

// A trait: a disc of its own colour with a white mark of what it does.
Color TraitColor(CharacterTraits trait) {
  // There is no default case, so a compiler can warn when a trait is added without a colour; a
  // value outside the list falls through to the accent.
  switch (trait) {
    case CharacterTraits::VirusBonus: return Color::Rgb(0x3CCB7F);
    case CharacterTraits::RainbowBonus: return Color::Rgb(0x4AA8FF);
    case CharacterTraits::NullBonus: return Color::Rgb(0x8A8499);
    case CharacterTraits::LineExtenderBonus: return Color::Rgb(0x2FB5C9);
    case CharacterTraits::BlackHoleBonus: return Color::Rgb(0x6A3FD0);
    case CharacterTraits::ComboBonus: return Color::Rgb(0xF29A1F);
    case CharacterTraits::GatlingGunBonus: return Color::Rgb(0xE5484D);
    case CharacterTraits::SecondChance: return Color::Rgb(0xE85C9E);
  }
  return ui_style::ACCENT;
}

// Answers only whether the point belongs to the white mark; TraitShape supplies the colours. Marks
// have to stay within a radius of 0.82, where the rim starts and is drawn over them.
bool TraitMark(CharacterTraits trait, float u, float v) {
  const float r = Len(u, v);
  switch (trait) {
    case CharacterTraits::VirusBonus: {  // a round germ with six spikes
      // Six peaks round the circle; the 0.75 threshold leaves each spike about 7 degrees to either
      // side of its middle, reaching from the body out to 0.55.
      const float spikes = std::cos(std::atan2(v, u) * 6);
      return r < 0.3f || (r < 0.55f && spikes > 0.75f) || Ring(u, v, 0.3f, STROKE);
    }
    case CharacterTraits::RainbowBonus: {  // two arcs side by side
      for (float x : {-0.28f, 0.28f}) {
        const float a = Len(u - x, v + 0.25f);
        if (v > -0.25f && a < 0.42f && a > 0.22f) return true;
      }
      return false;
    }
    case CharacterTraits::NullBonus:  // a crossed-out bubble
      return Ring(u, v, 0.42f, STROKE * 1.4f) || (r < 0.5f && Segment(u, v, -0.3f, -0.3f, 0.3f, 0.3f, STROKE * 1.4f));
    case CharacterTraits::LineExtenderBonus: {  // an open eye
      // Adding the squared u bends the band into two lids: at u = 0 it spans 0.22 to 0.34 above
      // and below, and its outer edge closes to a corner where 0.55 u² = 0.34, at about u = 0.79.
      const float lid = std::fabs(v) + u * u * 0.55f;
      return (lid < 0.34f && lid > 0.22f) || r < 0.16f;
    }
    case CharacterTraits::BlackHoleBonus:  // a wide ring round a dark heart
      return Ring(u, v, 0.5f, STROKE * 1.3f) || Ring(u, v, 0.28f, STROKE);
    case CharacterTraits::ComboBonus:  // three chevrons climbing
      for (float y : {-0.35f, 0.0f, 0.35f})
        if (Segment(u, v, -0.38f, y - 0.16f, 0, y + 0.08f, STROKE * 1.4f) || Segment(u, v, 0, y + 0.08f, 0.38f, y - 0.16f, STROKE * 1.4f))
          return true;
      return false;
    case CharacterTraits::GatlingGunBonus:  // a burst of three bubbles in a row
      for (float x : {-0.38f, 0.0f, 0.38f})
        if (Len(u - x, v) < 0.15f) return true;
      return Box(u, v, -0.5f, -0.3f, 0.5f, -0.24f);
    case CharacterTraits::SecondChance: {  // a heart
      // Taking the absolute u draws one half and mirrors it. The lobe is a circle whose outer edge
      // is at 0.2 + 0.22 = 0.42, the same half width the wedge has at y = 0.12 before it narrows
      // to a point at y = -0.45.
      const float x = std::fabs(u), y = v + 0.1f;
      return Len(x - 0.2f, y - 0.12f) < 0.22f || (y < 0.12f && y > -0.45f && x < 0.42f * (y + 0.45f) / 0.57f);
    }
  }
  return false;
}

std::optional<Color> TraitShape(CharacterTraits trait, float u, float v) {
  const float r = Len(u, v);
  if (r > 0.92f) return std::nullopt;
  const Color fill = TraitColor(trait);
  // The rim, from 0.82 to 0.92, is tested before the mark so that no mark can break the outline.
  if (r > 0.92f - STROKE) return ui_style::Darker(fill, 0.3f);
  if (TraitMark(trait, u, v)) return WHITE;
  return Lit(fill, u, v);
}

// A toggle switch, 150 x 84 as drawn: an accent track with the knob at the end
// and a check for on, a grey track with the knob at the start and a cross for off.
// Right to left, the start and the end change sides; the check and cross do not.
constexpr int SWITCH_W = 150, SWITCH_H = 84;
engine::Image SwitchArt(bool on, bool rightToLeft) {
  // The image is wider than high, so u is stretched by 150 / 84, about 1.79; without that the
  // round ends and the knob would come out as ellipses.
  const float aspect = static_cast<float>(SWITCH_W) / SWITCH_H;
  const Color track = on ? ui_style::ACCENT : ui_style::Darker(ui_style::CARD_RIM, 0.1f);
  return sprite_paint::Render(SWITCH_W, SWITCH_H, [=](float u, float v) -> std::optional<Color> {
    const float x = u * aspect;  // the track in units of its half height
    const float reach = aspect - 1;
    // A capsule: the straight part reaches about 0.79 to each side and counts only v as distance,
    // while beyond it the distance is measured from the centre of the round end.
    if (Len(std::max(0.0f, std::fabs(x) - reach), v) > 1) return std::nullopt;
    // On and left to right, or off and right to left, puts the knob on the right; the other two
    // cases put it on the left.
    const float knobX = on != rightToLeft ? reach : -reach;
    const float kx = x - knobX;
    if (Len(kx, v) < 0.8f) {
      const bool mark = on ? (Segment(kx, v, -0.35f, 0.0f, -0.1f, -0.28f, 0.16f) || Segment(kx, v, -0.1f, -0.28f, 0.38f, 0.3f, 0.16f))
                           : (Segment(kx, v, -0.28f, -0.28f, 0.28f, 0.28f, 0.16f) || Segment(kx, v, -0.28f, 0.28f, 0.28f, -0.28f, 0.16f));
      // The mark takes the track's colour, so it looks cut out of the white knob and follows the
      // on or off state by itself.
      return mark ? track : Lit(WHITE, kx, v);
    }
    return Lit(track, u, v);
  });
}

constexpr std::string_view SWITCH_ON = "UI/Switch/On", SWITCH_OFF = "UI/Switch/Off";
// The halo behind a trait the character has: white, tinted by the screen.
constexpr std::string_view TRAIT_GLOW = "UI/Traits/Glow";
// The connector between two traits of the row: a white bar, tinted by the screen.
constexpr std::string_view TRAIT_BEAM = "UI/Traits/Beam";

std::optional<Color> Glow(float u, float v) {
  const float r = Len(u, v);
  if (r > 1) return std::nullopt;
  const float k = 1 - r;
  // Opacity falls with the square of the distance left to the edge: 1 in the centre, 0.25 halfway,
  // 0 at the edge, so the halo ends without a visible border.
  return Color{1, 1, 1, k * k};
}

// The images that have a mirrored twin. MirroredArt accepts plain paths from this list, and
// GeneratedUIArtPaths lists a twin for each, so adding a directional icon here covers both.
constexpr std::string_view ONE_WAY_ART[] = {SWITCH_ON, SWITCH_OFF, "UI/Icons/ArrowLeft", "UI/Icons/ArrowRight",
                                            "UI/Icons/Back"};

// Starts from a copy to get the size, then writes each column x to width - 1 - x; in a 128 pixel
// icon column 0 goes to 127. Reading from the source and not the copy keeps pixels already written
// from being read back.
engine::Image FlippedLeftToRight(const engine::Image& image) {
  engine::Image out = image;
  for (int y = 0; y < image.height; ++y)
    for (int x = 0; x < image.width; ++x) out.Set(image.width - 1 - x, y, image.Get(x, y));
  return out;
}

}  // namespace

// Works both ways: a plain one-way path gains the suffix, a suffixed path loses it. The stripped
// name is not checked against the list, so a caller that needs a real one-way image must ask again
// with the result, as MakeUIArt does. Images without a direction give nullopt.
std::optional<std::string> MirroredArt(std::string_view path) {
  if (path.ends_with(MIRRORED_ART_SUFFIX)) return std::string(path.substr(0, path.size() - MIRRORED_ART_SUFFIX.size()));
  for (std::string_view oneWay : ONE_WAY_ART)
    if (path == oneWay) return std::string(path) + std::string(MIRRORED_ART_SUFFIX);
  return std::nullopt;
}

std::optional<engine::Image> MakeUIArt(std::string_view path) {
  if (path == SWITCH_ON || path == SWITCH_OFF) return SwitchArt(path == SWITCH_ON, false);
  // Right to left switches are drawn afresh and must be caught before the general flip below,
  // which would also reverse the check mark.
  if (const std::optional<std::string> base = MirroredArt(path); base && (*base == SWITCH_ON || *base == SWITCH_OFF))
    return SwitchArt(*base == SWITCH_ON, true);
  if (path.ends_with(MIRRORED_ART_SUFFIX)) {
    const std::optional<std::string> base = MirroredArt(path);
    // The second MirroredArt call rejects a suffix on an image that has no twin, such as the star.
    // The recursion ends because each step takes one suffix off the path.
    std::optional<engine::Image> art = base && MirroredArt(*base) ? MakeUIArt(*base) : std::nullopt;
    if (!art) return std::nullopt;
    return FlippedLeftToRight(*art);
  }
  if (path == TRAIT_GLOW) return sprite_paint::Render(SIZE, SIZE, Glow);
  if (path == TRAIT_BEAM) return sprite_paint::Render(SIZE, SIZE / 8, [](float, float) { return std::optional<Color>(WHITE); });
  constexpr std::string_view ICONS = "UI/Icons/", STATS = "UI/StatBonus/StatBonus_", TRAITS = "UI/Traits/Trait_";
  if (auto art = MakeChallengeArt(path)) return art;
  if (path.starts_with(ICONS)) {
    for (const Icon& icon : Icons())
      if (path.substr(ICONS.size()) == icon.name) return sprite_paint::Render(SIZE, SIZE, icon.shader);
    return std::nullopt;
  }
  if (path.starts_with(STATS)) {
    auto stat = EnumNames<StatTypes>::Parse(path.substr(STATS.size()));
    // STAT_COUNT is a name of the enumeration but not a stat; without this test it would get
    // StatShape's default disc.
    if (!stat || *stat == StatTypes::STAT_COUNT) return std::nullopt;
    return sprite_paint::Render(SIZE, SIZE, [s = *stat](float u, float v) { return StatShape(s, u, v); });
  }
  if (path.starts_with(TRAITS)) {
    auto trait = EnumNames<CharacterTraits>::Parse(path.substr(TRAITS.size()));
    if (!trait) return std::nullopt;
    return sprite_paint::Render(SIZE, SIZE, [t = *trait](float u, float v) { return TraitShape(t, u, v); });
  }
  return std::nullopt;
}

// Must agree with MakeUIArt: the path prefixes are spelled out again here, so changing one there
// without its copy here would list paths that draw nothing.
std::vector<std::string> GeneratedUIArtPaths() {
  std::vector<std::string> paths = GeneratedChallengeArtPaths();
  paths.push_back(std::string(SWITCH_ON));
  paths.push_back(std::string(SWITCH_OFF));
  paths.push_back(std::string(TRAIT_GLOW));
  paths.push_back(std::string(TRAIT_BEAM));
  for (std::string_view oneWay : ONE_WAY_ART) paths.push_back(std::string(oneWay) + std::string(MIRRORED_ART_SUFFIX));
  for (const Icon& icon : Icons()) paths.push_back(std::string("UI/Icons/") + icon.name);
  for (const auto& entry : EnumNames<StatTypes>::Entries())
    if (entry.value != StatTypes::STAT_COUNT) paths.push_back("UI/StatBonus/StatBonus_" + std::string(entry.name));
  for (const auto& entry : EnumNames<CharacterTraits>::Entries()) paths.push_back("UI/Traits/Trait_" + std::string(entry.name));
  return paths;
}

// Paths that MakeUIArt does not know come back as nullopt from the factory.
void RegisterUIArt(engine::Resources& resources) {
  resources.RegisterFactory("UI/", [](std::string_view path) { return MakeUIArt(path); });
}

}  // namespace popfall
