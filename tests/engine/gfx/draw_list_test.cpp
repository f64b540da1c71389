// Draw list ordering, clipping and bounds checks.
#include "engine/gfx/draw_list.h"

#include <gtest/gtest.h>

namespace engine {
namespace {

// Fills a DrawList and checks the order Sort gives, the clip each item was added under, and what
// becomes of degenerate input. Sprites, lines, texts and meshes share one sequence of items, and
// an item's content is looked up through the list that holds it. Sort rearranges that sequence, so
// a position in it means nothing across a call.
TEST(DrawListSort, LayerThenOrderThenSubmission) {
  struct Case {
    int layer, order;
  };
  // Submitted in this order; expected draw order is by (layer, order, submission).
  const Case submitted[] = {{1, 0}, {0, 5}, {0, -1}, {1, 0}, {-3, 9}, {0, 5}};
  // Indices into submitted: layer -3 comes first (4), then layer 0 by order -1 (2) and 5 (1, 5),
  // then layer 1 (0, 3). Equal keys keep their submission order.
  const int expected[] = {4, 2, 1, 5, 0, 3};
  DrawList list;
  for (const Case& c : submitted) {
    SpriteDraw s;
    // c must be a reference into the array, as the index is worked out from its address.
    s.center.x = float(&c - submitted);  // remembers its submission index
    list.AddSprite({Space::World, c.layer, c.order}, s);
  }
  list.Sort();
  ASSERT_EQ(list.items().size(), std::size(expected));
  for (size_t i = 0; i < std::size(expected); ++i)
    EXPECT_EQ(list.sprite(list.items()[i]).center.x, float(expected[i])) << "position " << i;
}

TEST(DrawListSort, KindsAndSpacesShareOneOrder) {
  DrawList list;
  const Vec2 points[] = {{0, 0}, {1, 1}};
  // Added in the reverse of the expected order. Only the layers -5, 0 and 10 decide, so a canvas
  // sprite can lie below a world line.
  list.AddText({Space::Canvas, 10, 0}, "hi", {});
  list.AddLine({Space::World, 0, 0}, points, 0.1f, Color::White());
  list.AddSprite({Space::Canvas, -5, 0}, {});
  list.Sort();
  ASSERT_EQ(list.size(), 3u);
  EXPECT_EQ(list.items()[0].kind, DrawKind::Sprite);
  EXPECT_EQ(list.items()[1].kind, DrawKind::Line);
  EXPECT_EQ(list.items()[2].kind, DrawKind::Text);
  EXPECT_EQ(list.TextOf(list.text(list.items()[2])), "hi");
}

TEST(DrawList, ClipAppliesToLaterItemsOnly) {
  DrawList list;
  list.AddSprite({}, {});
  list.SetClip(Rect{10, 10, 100, 50});
  list.AddSprite({}, {});
  // Lifts the clip for later items; the one already added keeps its rectangle.
  list.SetClip(std::nullopt);
  list.AddSprite({}, {});
  EXPECT_EQ(list.ClipOf(list.items()[0]), nullptr);
  ASSERT_NE(list.ClipOf(list.items()[1]), nullptr);
  EXPECT_EQ(*list.ClipOf(list.items()[1]), (Rect{10, 10, 100, 50}));
  EXPECT_EQ(list.ClipOf(list.items()[2]), nullptr);
}

TEST(DrawList, DegenerateItemsAreDroppedAndBadIndicesClamped) {
  DrawList list;
  const Vec2 one[] = {{0, 0}};
  list.AddLine({}, one, 0.1f, Color::White());  // a single point is no line
  list.AddText({}, "", {});
  list.AddParticles({}, NO_TEXTURE, {});
  const Vertex tri[] = {{}, {}, {}};
  const uint32_t indices[] = {0, 1, 7, 2};  // one stray index past the end, one left over
  list.AddMesh({}, NO_TEXTURE, tri, indices);
  ASSERT_EQ(list.size(), 1u);
  auto idx = list.IndicesOf(list.mesh(list.items()[0]));
  // Only a whole triangle is kept of the four indices, and its third is 2, the last vertex, in
  // place of the stray 7.
  ASSERT_EQ(idx.size(), 3u);
  EXPECT_EQ(idx[2], 2u);
}

TEST(DrawList, ClearKeepsNothing) {
  DrawList list;
  list.AddText({}, "abc", {});
  list.SetClip(Rect{0, 0, 1, 1});
  list.Clear();
  // A clip that survived Clear would attach itself to this item.
  list.AddText({}, "d", {});
  EXPECT_EQ(list.size(), 1u);
  EXPECT_EQ(list.TextOf(list.text(list.items()[0])), "d");
  EXPECT_EQ(list.ClipOf(list.items()[0]), nullptr);
}

}  // namespace
}  // namespace engine
