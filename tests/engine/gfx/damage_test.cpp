// Damage between frames: rectangle union and clipping, merging, and what a change between two frames repaints.
#include "engine/gfx/damage.h"

#include <gtest/gtest.h>

namespace engine {
namespace {

TEST(PixelRect, UnionIntersectionAndCoveringAsATable) {
  const PixelRect whole{0, 0, 100, 100};
  struct Case {
    const char* what;
    PixelRect got, expected;
  };
  const Case cases[] = {
      {"union of overlapping", PixelRect{0, 0, 10, 10}.Union({5, 5, 20, 20}), {0, 0, 20, 20}},
      {"union with empty keeps the other", PixelRect{}.Union({5, 5, 20, 20}), {5, 5, 20, 20}},
      {"union of disjoint spans both", PixelRect{0, 0, 10, 10}.Union({50, 60, 55, 70}), {0, 0, 55, 70}},
      {"intersection", PixelRect{0, 0, 10, 10}.Intersect({5, 5, 20, 20}), {5, 5, 10, 10}},
      {"touching edges do not intersect", PixelRect{0, 0, 10, 10}.Intersect({10, 0, 20, 10}), {}},
      {"covering rounds outwards", PixelRect::Covering(1.5f, 2.2f, 3.1f, 4.9f, whole), {1, 2, 4, 5}},
      {"covering clips to the surface", PixelRect::Covering(-20, 90, 30, 130, whole), {0, 90, 30, 100}},
      {"covering wholly outside is empty", PixelRect::Covering(120, 0, 130, 10, whole), {}},
      {"a non-finite side covers everything", PixelRect::Covering(NAN, 0, 10, 10, whole), whole},
      {"an infinite side covers everything", PixelRect::Covering(-INFINITY, 0, 10, 10, whole), whole},
  };
  for (const Case& c : cases) EXPECT_EQ(c.got, c.expected) << c.what;
}

TEST(MergeRects, OverlapsJoinAndTheCheapestPairsMergeFirst) {
  // Overlapping and touching rectangles become one; a union reaching a third takes it in too.
  EXPECT_EQ(MergeRects({{0, 0, 10, 10}, {10, 0, 20, 10}, {100, 100, 110, 110}}, 8),
            (std::vector<PixelRect>{{0, 0, 20, 10}, {100, 100, 110, 110}}));
  EXPECT_EQ(MergeRects({{0, 0, 10, 10}, {12, 12, 30, 30}, {8, 8, 14, 14}}, 8), (std::vector<PixelRect>{{0, 0, 30, 30}}));
  EXPECT_TRUE(MergeRects({{5, 5, 5, 9}, {}}, 8).empty()) << "empty rectangles are dropped";
  // Three far apart, room for two: the close pair merges, the far one stays alone.
  auto two = MergeRects({{0, 0, 10, 10}, {20, 0, 30, 10}, {500, 500, 510, 510}}, 2);
  EXPECT_EQ(two, (std::vector<PixelRect>{{0, 0, 30, 10}, {500, 500, 510, 510}}));
}

// Frames of labelled squares in canvas pixels on a 1080 × 1920 surface (one canvas pixel a surface pixel).
struct Square {
  Rect rect;
  Color color = Color::White();
  int layer = 0;
};

FrameSignature Frame(std::initializer_list<Square> squares, float dim = 0) {
  DrawList list;
  for (const Square& s : squares) list.AddSprite({Space::Canvas, s.layer, 0}, SpriteDraw::FromRect(NO_TEXTURE, s.rect, s.color));
  list.Sort();
  RenderView view;
  view.effect.dim = dim;
  return SignFrame(list, view);
}

bool Covers(const std::vector<PixelRect>& rects, const PixelRect& area) {
  for (const PixelRect& r : rects)
    if (r.Intersect(area) == area) return true;
  return false;
}

TEST(FindDamage, WhatEachChangeRepaints) {
  const Square a{{100, 100, 50, 50}}, b{{600, 900, 40, 40}, Color::Rgb(0xff0000)};
  const FrameSignature before = Frame({a, b});

  EXPECT_TRUE(FindDamage(&before, Frame({a, b})).None()) << "an equal frame repaints nothing";
  EXPECT_TRUE(FindDamage(nullptr, before).full) << "a first frame is whole";
  EXPECT_TRUE(FindDamage(&before, Frame({a, b}, 0.5f)).full) << "a new screen effect is whole";

  // A moved square repaints where it was and where it is, and nothing near the still one.
  Square moved = a;
  moved.rect.x += 30;
  Damage d = FindDamage(&before, Frame({moved, b}));
  ASSERT_FALSE(d.full);
  EXPECT_TRUE(Covers(d.rects, {100, 100, 150, 150}));
  EXPECT_TRUE(Covers(d.rects, {130, 100, 180, 150}));
  for (const PixelRect& r : d.rects) EXPECT_FALSE(r.Intersects({600, 900, 640, 940}));

  // A recoloured square, a vanished one and a new one each repaint their own place.
  Square recoloured = b;
  recoloured.color = Color::Rgb(0x00ff00);
  d = FindDamage(&before, Frame({a, recoloured}));
  ASSERT_FALSE(d.full);
  EXPECT_TRUE(Covers(d.rects, {600, 900, 640, 940}));
  d = FindDamage(&before, Frame({b}));
  EXPECT_TRUE(Covers(d.rects, {100, 100, 150, 150}));
  Square added{{10, 1800, 20, 20}};
  d = FindDamage(&before, Frame({a, b, added}));
  EXPECT_TRUE(Covers(d.rects, {10, 1800, 30, 1820}));

  // The same squares drawn in the other order blend otherwise where they overlap.
  const Square under{{0, 0, 100, 100}, Color::Rgb(0x0000ff)}, over{{50, 50, 100, 100}, Color(1, 0, 0, 0.5f)};
  const FrameSignature underFirst = Frame({under, over});
  EXPECT_TRUE(FindDamage(&underFirst, Frame({over, under})).full);

  // A change over most of the canvas is cheaper painted whole.
  const Square big{{0, 0, 1080, 1500}};
  Square bigger = big;
  bigger.rect.h = 1600;
  const FrameSignature small = Frame({big});
  EXPECT_TRUE(FindDamage(&small, Frame({bigger})).full);
}

}  // namespace
}  // namespace engine
