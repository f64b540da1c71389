// Part painting for the character figures: arms, faces and the design's own
// shapes, each measured first so its texture covers only what it draws.
#include "game/presentation/figure_art.h"

#include <algorithm>
#include <cmath>

#include "engine/res/resources.h"
#include "game/core/static_strings.h"
#include "game/presentation/figure_designs.h"
#include "game/presentation/figure_paint.h"

namespace popfall {
namespace {

using engine::Color;
using V = engine::Vec2;

// Paths are built on this prefix, recognised by it in MakeFigureArt and registered under it. What
// follows it starts with the character's name, up to the next slash.
constexpr std::string_view FIGURES = "Characters/Figures/";
const Color INK = Color::Rgb(0x2a2540);
const Color MOUTH = Color::Rgb(0x8a1f3a);

// These names are pieces of resource paths, so renaming one also moves the place where a PNG can
// replace the part.
constexpr std::string_view PartName(FigurePart part) {
  switch (part) {
    case FigurePart::Back: return "Back";
    case FigurePart::Body: return "Body";
    case FigurePart::Head: return "Head";
    case FigurePart::Face: return "Face";
    case FigurePart::ArmLeft: return "ArmLeft";
    case FigurePart::ArmRight: return "ArmRight";
  }
  return "";
}
constexpr std::string_view FaceName(FigureFace face) {
  switch (face) {
    case FigureFace::Neutral: return "Neutral";
    case FigureFace::Happy: return "Happy";
    case FigureFace::Sad: return "Sad";
    case FigureFace::Worried: return "Worried";
    case FigureFace::Blink: return "Blink";
  }
  return "";
}

// Draws the curve as six capsules end to end. Because y grows downwards, a sweep through 90
// degrees sags like a smile and one through 270 arches like a frown: 30 to 150 goes in steps of 20
// and is lowest at 90. Capsule takes a radius, hence half the width.
void Arc(FigurePainter& p, V centre, float radius, float fromDeg, float toDeg, float width, Color color) {
  constexpr int STEPS = 6;
  constexpr float RAD = 3.14159265f / 180;
  V prev = centre + V{std::cos(fromDeg * RAD), std::sin(fromDeg * RAD)} * radius;
  for (int i = 1; i <= STEPS; ++i) {
    const float a = (fromDeg + (toDeg - fromDeg) * static_cast<float>(i) / STEPS) * RAD;
    const V next = centre + V{std::cos(a), std::sin(a)} * radius;
    p.Capsule(prev, next, width * 0.5f, color);
    prev = next;
  }
}

// Leaves the outline at zero on return. A size above 1 enlarges the white but shrinks the pupil,
// which gives a stare: at 1.2 the white is 5.04 wide from its centre and the pupil 1.61, against
// 4.2 and 2.3 normally.
void PaintEyes(FigurePainter& p, V c, float s, float pupilDrop, float size) {
  for (float side : {-1.0f, 1.0f}) {
    const V eye = c + V{side * 7 * s, 0};
    p.outline = 0.7f * s;
    p.Ellipse(eye, V{4.2f, 4.8f} * (s * size), Color::White());
    p.outline = 0;
    p.Ellipse(eye + V{0.6f * s, pupilDrop * s}, V{2.3f, 2.5f} * (s * (size > 1 ? 0.7f : 1.0f)), INK);
    // The glint comes last so that it stays on top of the pupil, up and to the left of its centre.
    p.Ellipse(eye + V{-0.6f * s, (pupilDrop - 1.1f) * s}, V{0.8f, 0.8f} * s, Color::White());
  }
}

// The inner ends sit higher (8.5 above the centre) than the outer ones (6 above), and this slant
// makes the look sad or anxious.
void PaintBrows(FigurePainter& p, V c, float s) {
  for (float side : {-1.0f, 1.0f})
    p.Capsule(c + V{side * 11 * s, -6 * s}, c + V{side * 4 * s, -8.5f * s}, 0.8f * s, INK);
}

// Offsets are multiplied by the spot's scale, so one set of expressions fits a goblin at 0.55 and
// a blob at 1.35. The painter keeps its outline between calls, so each case sets it before
// drawing.
void PaintFace(FigurePainter& p, const FaceSpot& spot, FigureFace face) {
  const V c = spot.centre;
  const float s = spot.scale;
  const float stroke = 1.4f * s;
  switch (face) {
    case FigureFace::Neutral:
      PaintEyes(p, c, s, 0.6f, 1);
      p.outline = 0;
      Arc(p, c + V{0, 4 * s}, 4 * s, 30, 150, stroke, INK);
      break;
    case FigureFace::Blink:
      p.outline = 0;
      for (float side : {-1.0f, 1.0f})
        p.Capsule(c + V{side * 7 * s - 3 * s, 0.5f * s}, c + V{side * 7 * s + 3 * s, 0.5f * s}, 0.8f * s, INK);
      // The same mouth as Neutral, so that a blink changes nothing but the eyes.
      Arc(p, c + V{0, 4 * s}, 4 * s, 30, 150, stroke, INK);
      break;
    case FigureFace::Happy:
      p.outline = 0;
      for (float side : {-1.0f, 1.0f}) Arc(p, c + V{side * 7 * s, 1.5f * s}, 3.5f * s, 200, 340, stroke, INK);
      p.outline = 0.7f * s;
      p.Polygon({c + V{-5.5f, 4.5f} * s, c + V{5.5f, 4.5f} * s, c + V{4, 8.5f} * s, c + V{0, 10.5f} * s,
                 c + V{-4, 8.5f} * s},
                MOUTH);
      break;
    case FigureFace::Sad:
      PaintEyes(p, c, s, 1.6f, 1);
      p.outline = 0;
      PaintBrows(p, c, s);
      // The arc's centre lies below the mouth, so its top half shows: the middle is at 7 and the
      // corners at about 8.7, turned down.
      Arc(p, c + V{0, 11 * s}, 4 * s, 215, 325, stroke, INK);
      break;
    case FigureFace::Worried:
      PaintEyes(p, c, s, 0.2f, 1.2f);
      p.outline = 0;
      PaintBrows(p, c, s);
      p.Capsule(c + V{-4, 8} * s, c + V{-1.5f, 7} * s, stroke * 0.5f, INK);
      p.Capsule(c + V{-1.5f, 7} * s, c + V{1.5f, 8} * s, stroke * 0.5f, INK);
      p.Capsule(c + V{1.5f, 8} * s, c + V{4, 7} * s, stroke * 0.5f, INK);
      p.outline = 0.5f * s;
      // The drop reaches past the right eye, so this expression measures wider than Neutral; a
      // face's rect has to be asked for per expression.
      p.Ellipse(c + V{13, -5} * s, V{1.8f, 2.6f} * s, Color::Rgb(0x9fdcff));
      break;
  }
}

void PaintArm(FigurePainter& p, const FigureDesign& d, bool left) {
  const V shoulder = left ? d.joints.shoulderLeft : d.joints.shoulderRight;
  const V hand = shoulder + V{left ? -2.0f : 2.0f, d.armLength};
  p.Capsule(shoulder, hand, d.armRadius, d.armColor);
  // A hand radius of zero or less means one in proportion to the arm: an arm of 8 would get 10.8,
  // where Brakk sets 11 himself.
  const float r = d.handRadius > 0 ? d.handRadius : d.armRadius * 1.35f;
  p.Ellipse(hand, {r, r}, d.handColor);
}

// Paints one part (or measures it: the painter decides).
void PaintPart(FigurePainter& p, const FigureDesign& d, FigurePart part, FigureFace face) {
  switch (part) {
    case FigurePart::Back:
      // Only the back may be null; body and head are called unchecked, so a design must supply
      // both.
      if (d.back) d.back(p, d);
      break;
    case FigurePart::Body: d.body(p, d); break;
    case FigurePart::Head: d.head(p, d); break;
    case FigurePart::Face:
      // The spots share one texture, so the three goblins change expression together.
      for (const FaceSpot& spot : d.faces) PaintFace(p, spot, face);
      break;
    case FigurePart::ArmLeft:
    case FigurePart::ArmRight:
      if (d.armLength > 0) PaintArm(p, d, part == FigurePart::ArmLeft);
      break;
  }
}

// Runs the same painting code on a painter without pixels, so the rect follows the shapes. A paint
// function must draw the same on both passes, or the texture would cut shapes off or keep empty
// margins.
std::optional<engine::Rect> MeasurePart(const FigureDesign& d, FigurePart part, FigureFace face) {
  FigurePainter measure;
  PaintPart(measure, d, part, face);
  return measure.Bounds();
}

// The face shares the head's pivot so that the two turn as one; the body's is the middle of the
// bottom edge, where the feet stand.
engine::Vec2 PivotOf(const FigureDesign& d, FigurePart part) {
  switch (part) {
    case FigurePart::Back: return d.joints.backRoot;
    case FigurePart::Head:
    case FigurePart::Face: return d.joints.neck;
    case FigurePart::ArmLeft: return d.joints.shoulderLeft;
    case FigurePart::ArmRight: return d.joints.shoulderRight;
    case FigurePart::Body: return {FIGURE_WIDTH / 2, FIGURE_HEIGHT};
  }
  return {};
}

std::optional<engine::Image> PaintPartImage(const FigureDesign& d, FigurePart part, FigureFace face) {
  const auto bounds = MeasurePart(d, part, face);
  if (!bounds) return std::nullopt;
  FigurePainter painter(*bounds, FIGURE_PIXELS_PER_UNIT);
  PaintPart(painter, d, part, face);
  return painter.Take();
}

// Head and shoulders on a disc of the character's light colour, cut round.
engine::Image PaintPortrait(const FigureDesign& d) {
  constexpr int SIZE = 160;
  const engine::Rect area = d.joints.portrait;
  // One scale, taken from the width, serves both axes, so the portrait area must be square. An
  // area 60 units wide gets about 2.67 pixels per unit, one of 80 gets 2.
  FigurePainter painter(area, static_cast<float>(SIZE) / area.w);
  painter.outline = 0;
  painter.Ellipse(area.Center(), {area.w / 2, area.h / 2}, d.light);
  painter.outline = 1.1f;
  for (FigurePart part : {FigurePart::Back, FigurePart::Body, FigurePart::Head, FigurePart::Face})
    PaintPart(painter, d, part, FigureFace::Neutral);
  engine::Image image = painter.Take();
  const float half = static_cast<float>(image.width) / 2;
  for (int y = 0; y < image.height; ++y)
    for (int x = 0; x < image.width; ++x) {
      const float dx = static_cast<float>(x) + 0.5f - half, dy = static_cast<float>(y) + 0.5f - half;
      // Fades the rim over one pixel: with a half of 80, a pixel centre 79.4 away keeps 0.6 of its
      // alpha and one at 80 or more keeps none.
      const float keep = std::clamp(half - std::sqrt(dx * dx + dy * dy), 0.0f, 1.0f);
      image.Pixel(x, y)[3] = static_cast<uint8_t>(static_cast<float>(image.Pixel(x, y)[3]) * keep);
    }
  return image;
}

}  // namespace

std::string FigurePartPath(Characters character, FigurePart part, FigureFace face) {
  std::string path = std::string(FIGURES) + ToString(character) + "/" + std::string(PartName(part));
  if (part == FigurePart::Face) path += "_" + std::string(FaceName(face));
  return path;
}

std::string FigurePortraitPath(Characters character) {
  return std::string(StaticStrings::Resources::CharacterPortraits) + ToString(character);
}

bool HasFigure(Characters character) { return FindFigureDesign(character) != nullptr; }

// A character without a figure gets the default joints, so ask HasFigure to tell the two apart.
FigureJoints FigureJointsOf(Characters character) {
  const FigureDesign* d = FindFigureDesign(character);
  return d ? d->joints : FigureJoints{};
}

// Measures afresh on each call, so a caller that needs the place often should keep it.
std::optional<FigurePartPlace> FigurePartPlaceOf(Characters character, FigurePart part, FigureFace face) {
  const FigureDesign* d = FindFigureDesign(character);
  if (!d) return std::nullopt;
  const auto bounds = MeasurePart(*d, part, face);
  if (!bounds) return std::nullopt;
  return FigurePartPlace{*bounds, PivotOf(*d, part)};
}

std::optional<engine::Image> MakeFigureArt(std::string_view path) {
  const std::string_view portraits = StaticStrings::Resources::CharacterPortraits;
  if (path.starts_with(portraits)) {
    const auto character = EnumNames<Characters>::Parse(path.substr(portraits.size()));
    const FigureDesign* d = character ? FindFigureDesign(*character) : nullptr;
    if (!d) return std::nullopt;
    return PaintPortrait(*d);
  }
  if (!path.starts_with(FIGURES)) return std::nullopt;
  const std::string_view rest = path.substr(FIGURES.size());
  const size_t slash = rest.find('/');
  if (slash == std::string_view::npos) return std::nullopt;
  const auto character = EnumNames<Characters>::Parse(rest.substr(0, slash));
  const FigureDesign* d = character ? FindFigureDesign(*character) : nullptr;
  if (!d) return std::nullopt;
  // Rebuilds each valid path and compares it whole, so FigurePartPath stays the one place that
  // knows the format. There are ten candidates: five parts and five expressions of the face.
  for (FigurePart part : FIGURE_PARTS)
    for (FigureFace face : FIGURE_FACES) {
      if (part != FigurePart::Face && face != FigureFace::Neutral) continue;
      if (FigurePartPath(*character, part, face) == path) return PaintPartImage(*d, part, face);
    }
  return std::nullopt;
}

// One function serves both prefixes and tells them apart by the path.
void RegisterFigureArt(engine::Resources& resources) {
  resources.RegisterFactory(std::string(FIGURES), MakeFigureArt);
  resources.RegisterFactory(std::string(StaticStrings::Resources::CharacterPortraits), MakeFigureArt);
}

}  // namespace popfall
