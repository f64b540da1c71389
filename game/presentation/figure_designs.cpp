// Fourteen figures, each its own silhouette: a kid in a cap, a hooded
// tide-keeper, a mossy giant, a fox, a bird, a blob, a pony, a wasp, an ice
// monarch, a rock troll, a leaf sprite, three goblins, a spark and a witch.
#include "game/presentation/figure_designs.h"

#include <array>

#include "game/presentation/figure_paint.h"

namespace popfall {
namespace {

using engine::Color;
using engine::Rect;
using V = engine::Vec2;
using P = FigurePainter;
using D = FigureDesign;

constexpr Color Hex(uint32_t rgb, float a = 1) { return Color::Rgb(rgb, a); }
const Color INK = Hex(0x2a2540);
const Color WOOD = Hex(0x8a5a2b);
const Color STRAW = Hex(0xd9a441);

// Ankles end at y 123 and the shoes reach down to 128.7, just inside the box's 130. Each shoe is
// pushed 1.5 away from the middle line at x 50, so the toes point outwards: legs at 43 and 57 get
// shoes at 41.5 and 58.5.
void Legs(P& p, float x0, float x1, float top, float radius, Color leg, Color shoe) {
  for (float x : {x0, x1}) {
    p.Capsule({x, top}, {x, 123}, radius, leg);
    p.Ellipse({x + (x < 50 ? -1.5f : 1.5f), 125.5f}, {radius + 3, 3.2f}, shoe);
  }
}

// ---- Tavik: a kid in a peaked cap with a streaming scarf.
void TavikBack(P& p, const D& d) { p.Polygon({{42, 64}, {58, 64}, {82, 74}, {76, 82}}, d.accent); }
// Later shapes cover earlier ones, so the legs come first: they start at 104 and the coat's hem at
// 108 hides their tops.
void TavikBody(P& p, const D& d) {
  Legs(p, 43, 57, 104, 4.5f, d.dark, INK);
  p.Polygon({{36, 64}, {64, 64}, {70, 108}, {30, 108}}, d.main);
  p.RoundRect({31, 92, 38, 6}, 3, d.dark);
  p.Ellipse({50, 95}, {3, 3}, d.accent);
}
void TavikHead(P& p, const D& d) {
  // The ears are centred on the edges of the head, 29 and 71, so the head painted next hides their
  // inner halves.
  p.Ellipse({29, 49}, {4, 5}, d.skin);
  p.Ellipse({71, 49}, {4, 5}, d.skin);
  p.Ellipse({50, 47}, {21, 20}, d.skin);
  p.Ellipse({50, 33}, {21, 12}, d.main);
  // The peak points to one side only and reaches x 84, while the portrait ends at 80 and crops its
  // tip.
  p.Polygon({{52, 36}, {84, 38}, {82, 44}, {52, 42}}, d.dark);
  p.Polygon({{30, 38}, {40, 40}, {31, 46}}, Hex(0x6b4226));
}

// ---- Mireth: a tall bell of a robe under a hood crowned by a curling wave.
void MirethBack(P& p, const D& d) { p.Polygon({{28, 40}, {72, 40}, {82, 104}, {18, 104}}, d.dark); }
void MirethBody(P& p, const D& d) {
  p.Polygon({{40, 62}, {60, 62}, {72, 110}, {80, 126}, {20, 126}, {28, 110}}, d.main);
  // Scallops along the hem, 14 apart and 12 wide, which leaves gaps of 2. They span x 24 to 78,
  // where the robe at that height spans 22 to 78.
  for (float x : {28.0f, 42.0f, 56.0f, 70.0f}) p.Ellipse({x + 2, 122}, {6, 3}, d.light);
  p.Polygon({{42, 76}, {58, 76}, {54, 84}, {46, 84}}, d.light);
}
void MirethHead(P& p, const D& d) {
  // The skin disc is smaller and sits lower than the hood, so the rim that remains is 13 units
  // thick above the face and only 3 below it.
  p.Ellipse({50, 44}, {22, 23}, d.dark);
  p.Ellipse({50, 49}, {15, 15}, d.skin);
  p.Ellipse({58, 21}, {10, 8}, d.light);
  // A smaller ellipse in the robe's colour hollows out the light one and turns it into a curl.
  p.Ellipse({61, 21}, {4.5f, 3.5f}, d.main);
}

// ---- Bolund: a wide mossy giant with a small head and long arms.
void BolundBody(P& p, const D& d) {
  Legs(p, 36, 64, 108, 7, d.dark, d.dark);
  // The belly reaches down to y 118 and hides the tops of the legs, which start at 108.
  p.Ellipse({50, 86}, {40, 32}, d.main);
  p.Ellipse({50, 93}, {25, 19}, d.light);
  p.Ellipse({32, 64}, {8, 4}, d.dark);
  p.Ellipse({70, 62}, {7, 3.5f}, d.dark);
}
void BolundHead(P& p, const D& d) {
  p.Ellipse({50, 46}, {15, 13}, d.skin);
  p.Ellipse({42, 35}, {7, 4.5f}, d.dark);
  p.Ellipse({52, 33}, {8, 4.5f}, d.dark);
  p.Ellipse({60, 36}, {5, 3.5f}, d.dark);
  // Four petals of radius 3 stand 3.5 from the flower's middle, which leaves a small hole there;
  // the yellow dot, painted last, fills it.
  for (V o : {V{0, -3.5f}, V{3.5f, 0}, V{0, 3.5f}, V{-3.5f, 0}}) p.Ellipse(V{60, 28} + o, {3, 3}, d.accent);
  p.Ellipse({60, 28}, {2, 2}, Hex(0xffd23f));
}

// ---- Fennick: a fox with tall ears and a bushy tail.
void FennickBack(P& p, const D& d) {
  p.Polygon({{56, 108}, {88, 98}, {94, 70}, {84, 62}, {70, 86}, {54, 96}}, d.main);
  // The tip shares two corners with the tail, {84, 62} and {94, 70}, so that their edges meet;
  // move them together.
  p.Polygon({{84, 62}, {94, 70}, {92, 78}, {80, 70}}, d.light);
}
void FennickBody(P& p, const D& d) {
  Legs(p, 44, 56, 106, 4, d.dark, d.dark);
  p.Ellipse({50, 92}, {17, 20}, d.main);
  p.Ellipse({50, 88}, {9, 13}, d.light);
}
void FennickHead(P& p, const D& d) {
  // The ears mirror each other about x 50, and the head painted after them hides their bases.
  p.Polygon({{29, 44}, {33, 12}, {48, 34}}, d.main);
  p.Polygon({{71, 44}, {67, 12}, {52, 34}}, d.main);
  p.Polygon({{33, 36}, {35, 20}, {43, 32}}, d.dark);
  p.Polygon({{67, 36}, {65, 20}, {57, 32}}, d.dark);
  p.Ellipse({50, 50}, {21, 18}, d.main);
  p.Ellipse({50, 60}, {12, 8}, d.light);
  p.Ellipse({50, 57}, {3, 2.2f}, INK);
}

// ---- Ostrel: a round bird in goggles with a feather crest and wings for arms.
void OstrelBody(P& p, const D& d) {
  for (float x : {44.0f, 56.0f}) {
    p.Capsule({x, 110}, {x, 123}, 2.2f, d.accent);
    p.Ellipse({x, 125.5f}, {5, 2.5f}, d.accent);
  }
  p.Ellipse({50, 86}, {27, 29}, d.main);
  p.Ellipse({50, 94}, {17, 18}, d.light);
}
void OstrelHead(P& p, const D& d) {
  p.Polygon({{44, 32}, {36, 12}, {50, 28}}, d.dark);
  p.Polygon({{48, 30}, {54, 6}, {58, 30}}, d.dark);
  p.Ellipse({50, 44}, {20, 17}, d.main);
  // The strap goes under the lenses. The face spot puts the eyes at x 44.4 and 55.6, inside the
  // two lenses, so a change to either needs the other.
  p.RoundRect({30, 36, 40, 5}, 2.5f, d.dark);
  p.Ellipse({43, 42}, {7.5f, 7.5f}, Hex(0x4fb6ff));
  p.Ellipse({57, 42}, {7.5f, 7.5f}, Hex(0x4fb6ff));
  p.Polygon({{44, 53}, {56, 53}, {50, 63}}, d.accent);
}

// ---- Pomble: a wide blob with an antenna and stubby arms.
void PombleBody(P& p, const D& d) {
  p.Ellipse({36, 125}, {8, 3.5f}, d.dark);
  p.Ellipse({64, 125}, {8, 3.5f}, d.dark);
  p.Ellipse({50, 92}, {40, 33}, d.main);
  // The highlight has no outline, so it reads as shine on the body and not as a separate shape.
  p.outline = 0;
  p.Ellipse({34, 76}, {9, 5}, d.light);
}
// The head is nothing but the antenna, rooted at y 60 just under the body's top at 59. The face
// lies on the body instead, which works because the face part is drawn after it.
void PombleHead(P& p, const D& d) {
  p.Capsule({50, 60}, {57, 38}, 2, d.dark);
  p.Ellipse({58, 34}, {5, 5}, d.light);
}

// ---- Sparkmane: a pony in profile with a mane of every colour.
void SparkmaneBack(P& p, const D&) {
  const Color mane[] = {Hex(0xff5a5f), Hex(0xffd23f), Hex(0x3ccb7f), Hex(0x4a90ff), Hex(0xb66dff)};
  const V at[] = {{44, 30}, {38, 42}, {36, 56}, {38, 70}, {40, 82}};
  // Colours and places are paired by index, so a new lock needs an entry in both arrays and a
  // larger loop limit. Each lock overlaps the one before.
  for (int i = 0; i < 5; ++i) p.Ellipse(at[i], {8, 9}, mane[i]);
  p.Polygon({{26, 90}, {8, 96}, {12, 114}, {24, 102}}, mane[0]);
  p.Polygon({{26, 94}, {14, 112}, {22, 118}, {28, 100}}, mane[3]);
}
void SparkmaneBody(P& p, const D& d) {
  for (float x : {32.0f, 42.0f, 60.0f, 70.0f}) {
    p.Capsule({x, 100}, {x, 122}, 3.6f, d.main);
    p.Ellipse({x, 124.5f}, {4.5f, 3}, d.dark);
  }
  p.Ellipse({51, 94}, {26, 14}, d.main);
  // The neck belongs to the body, so it stays still when the head turns; the head overlaps its
  // upper end and hides the joint.
  p.Polygon({{44, 90}, {58, 90}, {64, 52}, {48, 50}}, d.main);
}
void SparkmaneHead(P& p, const D& d) {
  p.Polygon({{50, 34}, {54, 18}, {60, 34}}, d.main);
  p.Ellipse({58, 44}, {16, 14}, d.main);
  p.Ellipse({70, 51}, {10, 8}, d.light);
  p.Ellipse({74, 50}, {1.6f, 1.6f}, INK);
  p.Polygon({{62, 30}, {70, 12}, {68, 32}}, d.accent);
}

// ---- Vorra: a striped wasp with glassy wings and a sting.
void VorraBack(P& p, const D&) {
  // Slightly see-through, so that what lies behind the figure shows faintly in the wings.
  const Color wing = Hex(0xd8f1ff, 0.85f);
  p.Polygon({{46, 70}, {16, 40}, {10, 58}, {30, 74}}, wing);
  p.Polygon({{54, 70}, {84, 40}, {90, 58}, {70, 74}}, wing);
}
void VorraBody(P& p, const D& d) {
  // Legs and sting go under the body, which ends at y 118 and covers their upper ends; the sting's
  // point comes out at 128.
  p.Capsule({44, 112}, {42, 122}, 2, INK);
  p.Capsule({56, 112}, {58, 122}, 2, INK);
  p.Polygon({{46, 116}, {54, 116}, {50, 128}}, INK);
  p.Ellipse({50, 94}, {18, 24}, d.main);
  // Flat bands without outlines. Their widths of 34, 32 and 26 follow the body's ellipse as it
  // narrows, so a new body size needs new bands.
  p.outline = 0;
  p.RoundRect({33, 86, 34, 5}, 2.5f, INK);
  p.RoundRect({34, 98, 32, 5}, 2.5f, INK);
  p.RoundRect({37, 109, 26, 4}, 2, INK);
}
void VorraHead(P& p, const D& d) {
  p.Capsule({44, 34}, {37, 17}, 1.5f, INK);
  p.Capsule({56, 34}, {63, 17}, 1.5f, INK);
  p.Ellipse({37, 16}, {3, 3}, d.main);
  p.Ellipse({63, 16}, {3, 3}, d.main);
  p.Ellipse({50, 46}, {16, 15}, d.main);
}

// ---- Shardcrown: a tall monarch with a jagged cape and a crown of shards.
void ShardcrownBack(P& p, const D& d) {
  // The hem alternates between y 126 and 116, which gives four points with three notches between
  // them. The corners run in order round the outline.
  p.Polygon({{30, 62}, {70, 62}, {88, 126}, {72, 116}, {60, 126}, {50, 116}, {40, 126}, {28, 116}, {12, 126}}, d.dark);
}
void ShardcrownBody(P& p, const D& d) {
  p.Polygon({{38, 62}, {62, 62}, {70, 124}, {30, 124}}, d.main);
  p.Polygon({{28, 62}, {40, 54}, {50, 66}, {60, 54}, {72, 62}, {50, 76}}, d.light);
}
void ShardcrownHead(P& p, const D& d) {
  p.Ellipse({50, 46}, {15, 16}, d.skin);
  // The crown's base at y 36 overlaps the top of the head, which is at 30. The middle shard rises
  // to y 2, above the portrait's upper edge at 8, so a portrait crops it.
  p.Polygon({{34, 36}, {35, 12}, {42, 26}, {50, 2}, {58, 26}, {65, 12}, {66, 36}}, d.light);
  p.Ellipse({50, 29}, {3, 3}, d.accent);
}

// ---- Brakk: a blocky troll of rock with heavy brows and huge fists.
void BrakkBody(P& p, const D& d) {
  Legs(p, 40, 60, 104, 6, d.dark, d.dark);
  p.Polygon({{10, 58}, {90, 58}, {84, 72}, {66, 110}, {34, 110}, {16, 72}}, d.main);
  p.Ellipse({34, 72}, {9, 6}, d.light);
  p.Ellipse({64, 90}, {7, 5}, d.light);
}
void BrakkHead(P& p, const D& d) {
  p.Polygon({{34, 40}, {22, 22}, {40, 34}}, d.light);
  p.Polygon({{66, 40}, {78, 22}, {60, 34}}, d.light);
  p.RoundRect({34, 34, 32, 28}, 8, d.main);
  // The brow bar ends at y 47, and the eyes of the face spot begin at about 49.6, so the bar stays
  // clear above them.
  p.RoundRect({33, 41, 34, 6}, 3, d.dark);
}

// ---- Wildkin: a slim sprite under one huge leaf, with leaf wings.
void WildkinBack(P& p, const D& d) {
  // Both wings start from {50, 76}, which is also the design's backRoot, so they sway about the
  // point where they meet.
  p.Polygon({{50, 76}, {16, 56}, {22, 88}}, d.light);
  p.Polygon({{50, 76}, {84, 56}, {78, 88}}, d.light);
}
void WildkinBody(P& p, const D& d) {
  Legs(p, 45, 55, 104, 2.8f, d.dark, d.dark);
  p.Polygon({{50, 64}, {62, 86}, {58, 106}, {42, 106}, {38, 86}}, d.main);
  p.Polygon({{36, 98}, {64, 98}, {70, 112}, {50, 106}, {30, 112}}, d.dark);
}
void WildkinHead(P& p, const D& d) {
  // The leaf goes under the head, which hides its stalk, and leans to the right as far as x 80.
  p.Polygon({{50, 36}, {66, 8}, {80, 2}, {74, 18}, {58, 38}}, d.main);
  p.Polygon({{46, 36}, {30, 16}, {44, 30}}, d.dark);
  p.Ellipse({50, 49}, {16, 15}, d.skin);
}

// ---- Grumbletrio: three goblins, the middle one on a crate.
void GrumbletrioBody(P& p, const D& d) {
  p.RoundRect({38, 106, 24, 20}, 3, WOOD);
  for (float x : {22.0f, 78.0f}) {
    p.Capsule({x - 4, 110}, {x - 4, 123}, 2.8f, d.dark);
    p.Capsule({x + 4, 110}, {x + 4, 123}, 2.8f, d.dark);
    p.Ellipse({x, 102}, {12, 12}, d.main);
  }
  // The middle goblin's legs end at about y 106.8, on top of the crate at 106, while those of the
  // other two run on towards the ground.
  p.Capsule({46, 96}, {46, 104}, 2.8f, d.dark);
  p.Capsule({54, 96}, {54, 104}, 2.8f, d.dark);
  p.Ellipse({50, 88}, {12, 11}, d.main);
}
void GrumbletrioHead(P& p, const D& d) {
  // The design's face spots sit one unit below these centres; move a head and its spot together.
  const V heads[] = {{22, 80}, {50, 66}, {78, 80}};
  for (V h : heads) {
    p.Polygon({h + V{-8, -2}, h + V{-17, -8}, h + V{-9, 4}}, d.skin);
    p.Polygon({h + V{8, -2}, h + V{17, -8}, h + V{9, 4}}, d.skin);
    p.Ellipse(h, {11, 10}, d.skin);
  }
  // Only the middle goblin wears a hat.
  p.Polygon({{40, 60}, {60, 60}, {50, 44}}, d.main);
}

// ---- Emberjolt: a floating flame with a crackling crest and sparks about it.
void EmberjoltBack(P& p, const D& d) {
  p.Polygon({{16, 62}, {26, 56}, {22, 68}, {30, 66}, {14, 84}, {20, 70}, {12, 72}}, d.accent);
  p.Polygon({{84, 62}, {74, 56}, {78, 68}, {70, 66}, {86, 84}, {80, 70}, {88, 72}}, d.accent);
}
void EmberjoltBody(P& p, const D& d) {
  // A quarter-opaque black shadow without an outline. Its top is at y 123.5 and the flame ends at
  // 120, and that gap makes the figure float.
  p.outline = 0;
  p.Ellipse({50, 126}, {14, 2.5f}, Hex(0x000000, 0.25f));
  // The painter keeps its outline until told otherwise, so it is set again here for the flame.
  p.outline = 1.1f;
  p.Polygon({{50, 120}, {32, 106}, {28, 88}, {36, 70}, {64, 70}, {72, 88}, {68, 106}}, d.main);
  p.Polygon({{50, 114}, {40, 102}, {42, 88}, {58, 88}, {60, 102}}, d.light);
}
void EmberjoltHead(P& p, const D& d) {
  // The crest's base at y 46 is hidden by the head, whose top is at 36, so only the spikes stand
  // out.
  p.Polygon({{32, 46}, {37, 22}, {44, 36}, {50, 8}, {56, 34}, {63, 20}, {68, 46}}, d.accent);
  p.Ellipse({50, 54}, {20, 18}, d.main);
}

// ---- Nyxa: a witch in a bent hat and a starry robe, her broom behind her.
void NyxaBack(P& p, const D&) {
  p.Capsule({16, 118}, {86, 62}, 2.4f, WOOD);
  p.Polygon({{16, 116}, {4, 110}, {2, 128}, {18, 126}}, STRAW);
}
void NyxaBody(P& p, const D& d) {
  p.Polygon({{42, 64}, {58, 64}, {74, 126}, {26, 126}}, d.main);
  p.outline = 0;
  for (V s : {V{40, 100}, V{58, 112}, V{50, 84}, V{36, 118}}) p.Ellipse(s, {2, 2}, d.accent);
}
void NyxaHead(P& p, const D& d) {
  // The dark ellipse is wider than the skin one painted over it, so it shows as hair round the
  // face.
  p.Ellipse({50, 55}, {19, 15}, d.dark);
  p.Ellipse({50, 53}, {14, 14}, d.skin);
  p.Polygon({{36, 40}, {64, 40}, {60, 20}, {76, 4}, {50, 14}}, d.main);
  // The brim comes after the hat to cover its lower edge, and the band goes over both.
  p.Ellipse({50, 40}, {27, 5}, d.dark);
  p.RoundRect({38, 33, 24, 4}, 2, d.accent);
}

// Fills in what the designs have in common: arms in the main colour, hands in the skin colour and
// one default face spot. Callers change these afterwards, and the fourteen designs all replace the
// face. A null back means nothing hangs behind the figure.
FigureDesign Make(Color main, Color dark, Color light, Color skin, Color accent, FigurePaint back, FigurePaint body,
                  FigurePaint head) {
  FigureDesign d;
  d.main = main;
  d.dark = dark;
  d.light = light;
  d.skin = skin;
  d.accent = accent;
  d.armColor = main;
  d.handColor = skin;
  d.back = back;
  d.body = body;
  d.head = head;
  d.faces = {FaceSpot{}};
  return d;
}

// Each design goes into the slot of its character's enum value, so these values must run from 0 to
// 13 without gaps. Assigning Make's result replaces the whole slot, so the adjustments must come
// after it.
std::array<FigureDesign, 14> BuildDesigns() {
  std::array<FigureDesign, 14> all;
  const Color peach = Hex(0xffd9b8);
  auto at = [&](Characters c) -> FigureDesign& { return all[static_cast<size_t>(c)]; };
  auto& tavik = at(Characters::Tavik) =
      Make(Hex(0x8e5bd8), Hex(0x5b3a99), Hex(0xc9b0f5), peach, Hex(0xffc83d), TavikBack, TavikBody, TavikHead);
  // The order is neck, left shoulder, right shoulder, root of the back part, then the portrait as
  // x, y, width and height. This root lies at the scarf's knot, so the scarf streams from there.
  tavik.joints = {{50, 64}, {37, 70}, {63, 70}, {50, 66}, {20, 12, 60, 60}};
  tavik.armLength = 24;
  tavik.faces = {{{50, 51}, 1}};

  auto& mireth = at(Characters::Mireth) =
      Make(Hex(0x3a7be0), Hex(0x24509b), Hex(0x8fd3ff), Hex(0xf1d2b6), Hex(0xffc83d), MirethBack, MirethBody, MirethHead);
  mireth.joints = {{50, 62}, {39, 72}, {61, 72}, {50, 44}, {20, 12, 60, 60}};
  mireth.armLength = 26;
  mireth.armRadius = 3.6f;
  mireth.faces = {{{50, 50}, 0.85f}};

  auto& bolund = at(Characters::Bolund) =
      Make(Hex(0x3f9a4a), Hex(0x2b6b35), Hex(0xa6e07a), Hex(0x7fbf6a), Hex(0xff7fb0), nullptr, BolundBody, BolundHead);
  bolund.joints = {{50, 56}, {16, 74}, {84, 74}, {50, 90}, {26, 22, 48, 48}};
  bolund.armLength = 30;
  bolund.armRadius = 7;
  bolund.faces = {{{50, 48}, 0.7f}};

  auto& fennick = at(Characters::Fennick) =
      Make(Hex(0xe8552d), Hex(0x9c2f17), Hex(0xfff1e0), Hex(0xe8552d), Hex(0xffc83d), FennickBack, FennickBody, FennickHead);
  // The back root is near the base of the tail, so the tail swings from the body.
  fennick.joints = {{50, 68}, {40, 78}, {60, 78}, {56, 100}, {20, 10, 60, 60}};
  fennick.armLength = 17;
  fennick.handColor = fennick.dark;
  fennick.faces = {{{50, 49}, 0.85f}};

  auto& ostrel = at(Characters::Ostrel) =
      Make(Hex(0xffcf3a), Hex(0xd9921a), Hex(0xfff3b0), Hex(0xffcf3a), Hex(0xff8a3d), nullptr, OstrelBody, OstrelHead);
  ostrel.joints = {{50, 60}, {25, 80}, {75, 80}, {50, 90}, {20, 8, 60, 60}};
  ostrel.armLength = 20;
  ostrel.armRadius = 6;
  ostrel.armColor = ostrel.handColor = ostrel.dark;
  ostrel.faces = {{{50, 42}, 0.8f}};

  auto& pomble = at(Characters::Pomble) =
      Make(Hex(0x4a90ff), Hex(0x2a5fc0), Hex(0x9cc8ff), Hex(0x4a90ff), Hex(0xffc83d), nullptr, PombleBody, PombleHead);
  // The portrait is taken low and large, from y 50 to 130, because the face is on the body and not
  // on the head.
  pomble.joints = {{50, 66}, {13, 92}, {87, 92}, {50, 92}, {10, 50, 80, 80}};
  pomble.armLength = 7;
  pomble.armRadius = 6;
  pomble.handColor = pomble.main;
  pomble.faces = {{{50, 84}, 1.35f}};

  auto& sparkmane = at(Characters::Sparkmane) = Make(Hex(0xff7ac0), Hex(0xc0458a), Hex(0xffd0ea), Hex(0xff7ac0),
                                                     Hex(0xfff1a8), SparkmaneBack, SparkmaneBody, SparkmaneHead);
  // The shoulders can stay empty because an arm length of zero paints no arms, and so there is no
  // place for them either.
  sparkmane.joints = {{54, 72}, {}, {}, {40, 70}, {26, 10, 62, 62}};
  sparkmane.armLength = 0;
  sparkmane.faces = {{{58, 42}, 0.75f}};

  auto& vorra = at(Characters::Vorra) =
      Make(Hex(0xffd23f), Hex(0xc99a1a), Hex(0xfff7c8), Hex(0xffd23f), Hex(0xff8a3d), VorraBack, VorraBody, VorraHead);
  vorra.joints = {{50, 62}, {37, 76}, {63, 76}, {50, 70}, {20, 10, 60, 60}};
  vorra.armLength = 18;
  vorra.armRadius = 2.6f;
  vorra.armColor = INK;
  vorra.handColor = vorra.main;
  vorra.faces = {{{50, 47}, 0.8f}};

  auto& shard = at(Characters::Shardcrown) = Make(Hex(0x6fc3ff), Hex(0x2e6fb8), Hex(0xe6f7ff), Hex(0xd9ecff),
                                                  Hex(0x7a5cff), ShardcrownBack, ShardcrownBody, ShardcrownHead);
  shard.joints = {{50, 62}, {37, 70}, {63, 70}, {50, 64}, {20, 8, 60, 60}};
  shard.armLength = 26;
  shard.armRadius = 3.6f;
  shard.faces = {{{50, 48}, 0.8f}};

  auto& brakk = at(Characters::Brakk) =
      Make(Hex(0x8a6fb0), Hex(0x5d4a7a), Hex(0xb9a6d6), Hex(0x8a6fb0), Hex(0xffc83d), nullptr, BrakkBody, BrakkHead);
  brakk.joints = {{50, 62}, {13, 62}, {87, 62}, {50, 90}, {18, 20, 64, 64}};
  brakk.armLength = 40;
  brakk.armRadius = 8;
  // The fists hang at x 11 and 89, two units outside the shoulders, so with this radius they span
  // exactly to the box's sides at 0 and 100 before any outline. Larger ones would leave the box.
  brakk.handRadius = 11;
  brakk.handColor = brakk.dark;
  brakk.faces = {{{50, 53}, 0.7f}};

  auto& wildkin = at(Characters::Wildkin) =
      Make(Hex(0x5fcf6a), Hex(0x2f8a3c), Hex(0xc6f5a0), Hex(0xe0ffd0), Hex(0xffc83d), WildkinBack, WildkinBody, WildkinHead);
  wildkin.joints = {{50, 64}, {41, 74}, {59, 74}, {50, 76}, {20, 12, 60, 60}};
  wildkin.armLength = 18;
  wildkin.armRadius = 2.8f;
  wildkin.faces = {{{50, 50}, 0.8f}};

  auto& trio = at(Characters::Grumbletrio) = Make(Hex(0xe0533f), Hex(0x8a2f20), Hex(0xffb0a0), Hex(0x9fcf5a),
                                                  Hex(0xffc83d), nullptr, GrumbletrioBody, GrumbletrioHead);
  // The three heads form one part and turn about this single neck. The one pair of arms hangs at
  // the outer sides of the outer goblins.
  trio.joints = {{50, 92}, {11, 98}, {89, 98}, {50, 100}, {14, 40, 72, 72}};
  trio.armLength = 13;
  trio.armRadius = 3;
  trio.armColor = trio.skin;
  trio.faces = {{{22, 81}, 0.55f}, {{50, 67}, 0.6f}, {{78, 81}, 0.55f}};

  auto& ember = at(Characters::Emberjolt) = Make(Hex(0xff5fa8), Hex(0xc02a74), Hex(0xffd1ec), Hex(0xff5fa8),
                                                 Hex(0xffe66b), EmberjoltBack, EmberjoltBody, EmberjoltHead);
  ember.joints = {{50, 70}, {33, 80}, {67, 80}, {50, 70}, {20, 16, 60, 60}};
  ember.armLength = 16;
  ember.armRadius = 3.4f;
  ember.handColor = ember.light;
  ember.faces = {{{50, 56}, 0.9f}};

  auto& nyxa = at(Characters::Nyxa) =
      Make(Hex(0x6b3fc8), Hex(0x3b2280), Hex(0xd8c8ff), Hex(0xf3d9f0), Hex(0xffe66b), NyxaBack, NyxaBody, NyxaHead);
  nyxa.joints = {{50, 66}, {41, 72}, {59, 72}, {50, 96}, {20, 8, 60, 60}};
  nyxa.armLength = 24;
  nyxa.armRadius = 3.4f;
  nyxa.faces = {{{50, 55}, 0.8f}};
  return all;
}

}  // namespace

// The designs are built on the first call and live until the program ends, so the pointer may be
// kept. A value outside the table gives null, which callers use to tell that a character has no
// figure.
const FigureDesign* FindFigureDesign(Characters character) {
  static const std::array<FigureDesign, 14> designs = BuildDesigns();
  const int i = static_cast<int>(character);
  if (i < 0 || i >= static_cast<int>(designs.size())) return nullptr;
  return &designs[static_cast<size_t>(i)];
}

}  // namespace popfall
