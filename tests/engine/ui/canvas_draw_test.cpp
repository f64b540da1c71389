// What a canvas puts in the draw list: order, clipping, opacity, labels.
#include "engine/gfx/graphics.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/ui_text.h"
#include "tests/engine/ui/ui_fixture.h"

namespace engine {
namespace {

using CanvasDraw = UIFixture;

// Siblings draw in creation order and a child draws right after its parent, so the list is A,
// Mask, Inner, B at indexes 0 to 3. Those fixed indexes are what the checks below rely on; adding
// a visible element in between shifts them.
TEST_F(CanvasDraw, ElementsDrawInHierarchyOrderOnTheUILayerWithMasks) {
  GameObject* a = Box("A", {100, 100}, {50, 50});
  a->GetComponent<UIImage>()->color = Color::Rgb(0xff0000);
  GameObject* mask = Box("Mask", {500, 500}, {100, 100});
  mask->AddComponent<RectMask>();
  // Positions count from the parent's top-left corner, so Inner is centred on the mask's corner at
  // (450, 450) and spans 250 to 650 both ways. It overhangs the mask on purpose: its clip can't be
  // mistaken for its own rect.
  GameObject* inner = Box("Inner", {0, 0}, {400, 400}, mask);
  inner->GetComponent<UIImage>()->cornerRadius = 20;  // a rounded mesh
  GameObject* b = Box("B", {100, 100}, {50, 50});
  b->GetComponent<UIImage>()->color = Color::Rgb(0x0000ff);
  GameObject* faded = Box("Faded", {800, 800}, {50, 50});
  // Fully transparent content is left out of the list altogether, so five boxes give four items.
  faded->AddComponent<CanvasGroup>()->alpha = 0;

  Graphics& g = Graphics::Of(engine);
  g.BuildFrame();
  const DrawList& list = g.drawList();
  // ASSERT rather than EXPECT, because the indexing below would run past the end of a shorter
  // list.
  ASSERT_EQ(list.size(), 4u) << "the transparent group draws nothing";
  EXPECT_EQ(list.items()[0].layer, sorting_layers::UI);
  EXPECT_EQ(list.sprite(list.items()[0]).tint, Color::Rgb(0xff0000));
  EXPECT_EQ(list.items()[2].kind, DrawKind::Mesh);
  ASSERT_NE(list.ClipOf(list.items()[2]), nullptr);
  // The mask's own rect: centre 500 less half of 100 gives 450.
  EXPECT_EQ(*list.ClipOf(list.items()[2]), (Rect{450, 450, 100, 100}));
  EXPECT_EQ(list.ClipOf(list.items()[1]), nullptr) << "the mask clips its children, not itself";
  // B comes after the mask in the hierarchy but outside it, so clipping has to end with the mask's
  // subtree.
  EXPECT_EQ(list.ClipOf(list.items()[3]), nullptr);
  EXPECT_EQ(list.sprite(list.items()[3]).tint, Color::Rgb(0x0000ff));
}

// A label turns its key into text through the localizer and keeps the result. A language switch
// therefore has to be announced with RefreshLocalization, or the old text would stay.
TEST_F(CanvasDraw, LabelsShowTheResolverTextAndFollowLanguageChanges) {
  GameObject* o = Box("Label", {540, 100}, {600, 80});
  auto* label = o->AddComponent<UIText>();
  label->locKey = "UI_Play";
  EXPECT_EQ(label->DisplayText(), "UI_Play") << "no resolver: the key shows";
  std::string language = "en";
  int lookups = 0;
  // Both locals are captured by reference: the test can switch the language behind the resolver's
  // back and count how often it is asked.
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
  // Box also puts a UIImage on the object, so the text item is picked out by kind and not by
  // index.
  for (const DrawItem& item : list.items())
    if (item.kind == DrawKind::Text) {
      EXPECT_EQ(list.TextOf(list.text(item)), "UI_Play@ar");
      // The rect is 600 wide around x 540, so its left edge is 540 − 300 = 240; y stays at the
      // centre, 100.
      EXPECT_EQ(list.text(item).style.position, (Vec2{240, 100})) << "left edge of its rect, middle";
    }
}

// Start is resolved from the language at draw time: left edge 540 − 300 = 240, or right edge 540 +
// 300 = 840 for Arabic. The tag matches in any letter case and with a region, and an empty
// language counts as left-to-right.
TEST_F(CanvasDraw, LabelsTakeTheInterfaceLanguageAndMirrorTheirStartEdge) {
  GameObject* o = Box("Label", {540, 100}, {600, 80});
  auto* label = o->AddComponent<UIText>("Score");
  label->align = TextAlign::Start;
  struct Case {
    const char* language;
    float anchorX;
  } cases[] = {{"en", 240}, {"ar", 840}, {"AR-sa", 840}, {"", 240}};
  for (const Case& c : cases) {
    ui.SetTextLanguage(TextLanguage(c.language));
    Graphics& g = Graphics::Of(engine);
    g.BuildFrame();
    const DrawList& list = g.drawList();
    ASSERT_EQ(list.Count(DrawKind::Text), 1u);
    // The label's text is the last item in this scene, after the box's image.
    const TextDraw& style = list.text(list.items().back()).style;
    // The tag reaches the draw item as it was given, "AR-sa" included; only the comparison ignores
    // case.
    EXPECT_EQ(style.language.view(), c.language);
    EXPECT_EQ(style.position.x, c.anchorX) << c.language;
    EXPECT_TRUE(style.fit) << "labels keep to their rect";
    EXPECT_EQ(style.maxWidth, 600);
    EXPECT_EQ(style.maxHeight, 80);
  }
  label->language = TextLanguage("en");  // its own language wins over the interface's
  ui.SetTextLanguage(TextLanguage("ar"));
  Graphics::Of(engine).BuildFrame();
  // Under the interface's Arabic this would be 840, so 240 shows that the label's own language was
  // used.
  EXPECT_EQ(Graphics::Of(engine).drawList().text(Graphics::Of(engine).drawList().items().back()).style.position.x, 240);
}

// Only Start and End depend on the language: they swap sides for Arabic and Hebrew. Left and
// Center are physical already and come back unchanged.
TEST(PhysicalAlign, StartAndEndFollowTheLanguageAndTheRestStay) {
  struct Case {
    TextAlign align;
    const char* language;
    TextAlign expected;
  } cases[] = {
      {TextAlign::Start, "ar", TextAlign::Right},  {TextAlign::End, "ar", TextAlign::Left},
      {TextAlign::Start, "he-IL", TextAlign::Right}, {TextAlign::Start, "en", TextAlign::Left},
      {TextAlign::End, "th", TextAlign::Right},    {TextAlign::Start, "", TextAlign::Left},
      {TextAlign::Left, "ar", TextAlign::Left},    {TextAlign::Center, "ar", TextAlign::Center},
      {TextAlign::Start, "arx", TextAlign::Left},  // not Arabic: only the primary subtag counts
  };
  for (const Case& c : cases)
    EXPECT_EQ(PhysicalAlign(c.align, TextLanguage(c.language)), c.expected) << int(c.align) << " " << c.language;
}

}  // namespace
}  // namespace engine
