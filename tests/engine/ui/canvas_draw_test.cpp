// What a canvas puts in the draw list: order, clipping, opacity, labels.
#include "engine/gfx/graphics.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/ui_text.h"
#include "tests/engine/ui/ui_fixture.h"

namespace engine {
namespace {

using CanvasDraw = UIFixture;

TEST_F(CanvasDraw, ElementsDrawInHierarchyOrderOnTheUILayerWithMasks) {
  GameObject* a = Box("A", {100, 100}, {50, 50});
  a->GetComponent<UIImage>()->color = Color::Rgb(0xff0000);
  GameObject* mask = Box("Mask", {500, 500}, {100, 100});
  mask->AddComponent<RectMask>();
  GameObject* inner = Box("Inner", {0, 0}, {400, 400}, mask);
  inner->GetComponent<UIImage>()->cornerRadius = 20;  // a rounded mesh
  GameObject* b = Box("B", {100, 100}, {50, 50});
  b->GetComponent<UIImage>()->color = Color::Rgb(0x0000ff);
  GameObject* faded = Box("Faded", {800, 800}, {50, 50});
  faded->AddComponent<CanvasGroup>()->alpha = 0;

  Graphics& g = Graphics::Of(engine);
  g.BuildFrame();
  const DrawList& list = g.drawList();
  ASSERT_EQ(list.size(), 4u) << "the transparent group draws nothing";
  EXPECT_EQ(list.items()[0].layer, sorting_layers::UI);
  EXPECT_EQ(list.sprite(list.items()[0]).tint, Color::Rgb(0xff0000));
  EXPECT_EQ(list.items()[2].kind, DrawKind::Mesh);
  ASSERT_NE(list.ClipOf(list.items()[2]), nullptr);
  EXPECT_EQ(*list.ClipOf(list.items()[2]), (Rect{450, 450, 100, 100}));
  EXPECT_EQ(list.ClipOf(list.items()[1]), nullptr) << "the mask clips its children, not itself";
  EXPECT_EQ(list.ClipOf(list.items()[3]), nullptr);
  EXPECT_EQ(list.sprite(list.items()[3]).tint, Color::Rgb(0x0000ff));
}

TEST_F(CanvasDraw, LabelsShowTheResolverTextAndFollowLanguageChanges) {
  GameObject* o = Box("Label", {540, 100}, {600, 80});
  auto* label = o->AddComponent<UIText>();
  label->locKey = "UI_Play";
  EXPECT_EQ(label->DisplayText(), "UI_Play") << "no resolver: the key shows";
  std::string language = "en";
  int lookups = 0;
  ui.SetLocalizer([&](std::string_view key) {
    lookups++;
    return std::string(key) + "@" + language;
  });
  EXPECT_EQ(label->DisplayText(), "UI_Play@en");
  label->DisplayText();
  EXPECT_EQ(lookups, 1) << "resolved once, not every frame";
  language = "ar";
  ui.RefreshLocalization();
  EXPECT_EQ(label->DisplayText(), "UI_Play@ar");

  label->align = TextAlign::Left;
  Graphics& g = Graphics::Of(engine);
  g.BuildFrame();
  const DrawList& list = g.drawList();
  ASSERT_EQ(list.Count(DrawKind::Text), 1u);
  for (const DrawItem& item : list.items())
    if (item.kind == DrawKind::Text) {
      EXPECT_EQ(list.TextOf(list.text(item)), "UI_Play@ar");
      EXPECT_EQ(list.text(item).style.position, (Vec2{240, 100})) << "left edge of its rect, middle";
    }
}

}  // namespace
}  // namespace engine
