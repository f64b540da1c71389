// Frame signatures: equal frames hash equal, every visible change moves the hash, bounds cover what is drawn.
#include "engine/gfx/frame_signature.h"

#include <gtest/gtest.h>

#include <functional>

#include "engine/res/resources.h"

namespace engine {
namespace {

// A small frame of every kind of item, with knobs the cases turn.
struct Scene {
  Vec2 spritePos{1, 2};
  Color tint = Color::White();
  TextureId texture = 1;
  std::string text = "Score 120";
  TextDraw textStyle;
  Rect clip{0, 0, 1080, 1920};
  bool swapOrder = false;  // the two overlapping canvas rectangles trade places in the draw order
  float lineWidth = 0.1f;
  Color meshColor = Color::Rgb(0x3366ff);
  Vec2 particlePos{0, -3};
  float dim = 0;

  // Rebuilds the whole draw list from the knobs on each call, so two scenes can differ in hash
  // only through the fields a case changed. The textures pointer goes to SignFrame as given; only
  // the test about new pixels passes one.
  FrameSignature Sign(const Resources* textures = nullptr) const {
    DrawList list;
    SpriteDraw s;
    s.texture = texture;
    s.center = spritePos;
    s.tint = tint;
    list.AddSprite({Space::World, 0, 0}, s);
    // The rectangles cover 100..300 and 150..350 on both axes and share the square 150..300, so
    // whichever is drawn later shows there. Both use layer 10, which leaves the order of adding as
    // the only difference swapOrder makes.
    SpriteDraw a = SpriteDraw::FromRect(NO_TEXTURE, {100, 100, 200, 200}, Color::Rgb(0xff0000));
    SpriteDraw b = SpriteDraw::FromRect(NO_TEXTURE, {150, 150, 200, 200}, Color::Rgb(0x00ff00));
    list.AddSprite({Space::Canvas, 10, 0}, swapOrder ? b : a);
    list.AddSprite({Space::Canvas, 10, 0}, swapOrder ? a : b);
    // The clip is state of the list and applies to items added after it. Clearing it after the
    // text keeps the line, mesh and particles below unclipped, so the clip case moves the hash
    // through the text alone.
    list.SetClip(clip);
    list.AddText({Space::Canvas, 20, 0}, text, textStyle);
    list.SetClip(std::nullopt);
    const Vec2 points[] = {{-1, 0}, {1, 1}};
    list.AddLine({Space::World, 5, 0}, points, lineWidth, Color::White());
    const Vertex vertices[] = {{{0, 0}, meshColor, {}}, {{1, 0}, meshColor, {}}, {{0, 1}, meshColor, {}}};
    const uint32_t indices[] = {0, 1, 2};
    list.AddMesh({Space::World, 6, 0}, NO_TEXTURE, vertices, indices);
    Particle p;
    p.position = particlePos;
    list.AddParticles({Space::World, 7, 0}, NO_TEXTURE, std::span(&p, 1));
    // Items were added with layers out of sequence, so the list is sorted before signing. The
    // swapOrder case relies on equal keys keeping the order in which they were added.
    list.Sort();
    RenderView view;
    view.letterbox = Letterbox::Fit({540, 960});
    view.effect.dim = dim;
    return SignFrame(list, view, textures);
  }
};

TEST(FrameSignature, EqualFramesHashEqualAndEveryVisibleChangeMovesTheHash) {
  const Scene base;
  // Two separately built scenes must agree, so nothing tied to one object, such as an address, may
  // enter the hash.
  EXPECT_EQ(base.Sign().frame, Scene{}.Sign().frame);
  struct Case {
    const char* what;
    std::function<void(Scene&)> change;
  };
  // Several steps are very small, such as 0.01 in position or blue going from 0xff to 0xfe, so a
  // signature that rounded its inputs coarsely would fail here.
  const Case cases[] = {
      {"sprite position", [](Scene& s) { s.spritePos.x += 0.01f; }},
      {"sprite tint", [](Scene& s) { s.tint = Color(1, 1, 1, 0.5f); }},
      {"sprite texture", [](Scene& s) { s.texture = 2; }},
      {"text content", [](Scene& s) { s.text = "Score 121"; }},
      {"text colour", [](Scene& s) { s.textStyle.color = Color::Rgb(0xffcc00); }},
      {"text size", [](Scene& s) { s.textStyle.fontSize = 40; }},
      {"text bold", [](Scene& s) { s.textStyle.bold = true; }},
      {"text alignment", [](Scene& s) { s.textStyle.align = TextAlign::Left; }},
      {"text wrap width", [](Scene& s) { s.textStyle.maxWidth = 300; }},
      {"clip rectangle", [](Scene& s) { s.clip.h = 900; }},
      {"layer order of two items", [](Scene& s) { s.swapOrder = true; }},
      {"line width", [](Scene& s) { s.lineWidth = 0.2f; }},
      {"mesh vertex colour", [](Scene& s) { s.meshColor = Color::Rgb(0x3366fe); }},
      {"particle position", [](Scene& s) { s.particlePos.y = -2.5f; }},
      {"screen effect", [](Scene& s) { s.dim = 0.4f; }},
  };
  for (const Case& c : cases) {
    // A fresh scene per case keeps changes from piling up; otherwise an earlier change could make
    // a later case pass.
    Scene changed;
    c.change(changed);
    EXPECT_NE(changed.Sign().frame, base.Sign().frame) << c.what;
  }
}

TEST(FrameSignature, NewPixelsUnderTheSameTextureCountAsAChange) {
  Resources resources;
  Scene scene;
  scene.texture = resources.CreateTexture(Image(4, 4));
  uint64_t before = scene.Sign(&resources).frame;
  // Signing twice with nothing touched shows that signing does not move the hash by itself.
  EXPECT_EQ(scene.Sign(&resources).frame, before);
  // Both images are constructed the same way and the id stays the same, so the hash has to follow
  // the update itself rather than a comparison of pixels.
  resources.UpdateTexture(scene.texture, Image(4, 4));
  EXPECT_NE(scene.Sign(&resources).frame, before);
}

TEST(FrameSignature, BoundsCoverTheItemInsideTheCanvasAndItsClip) {
  RenderView view;
  view.letterbox = Letterbox::Fit({600, 960});  // canvas 540 wide, bars of 30 each side
  DrawList list;
  // Half a canvas pixel per surface pixel: a 100-pixel square at (200, 300) covers 100..150, 150..200.
  list.AddSprite({Space::Canvas, 0, 0}, SpriteDraw::FromRect(NO_TEXTURE, {200, 300, 100, 100}));
  // Hanging off the left edge: cut at the canvas, never over the bar.
  list.AddSprite({Space::Canvas, 0, 0}, SpriteDraw::FromRect(NO_TEXTURE, {-500, 0, 600, 100}));
  // The sprite below runs down to canvas y 500, surface pixel 250, but the clip ends at 200, which
  // is surface pixel 100.
  list.SetClip(Rect{0, 0, 1080, 200});
  list.AddSprite({Space::Canvas, 0, 0}, SpriteDraw::FromRect(NO_TEXTURE, {0, 100, 400, 400}));
  list.SetClip(std::nullopt);
  // Text without the backend's shaping may be anywhere on the canvas.
  list.AddText({Space::Canvas, 0, 0}, "where?", {});
  // The list is not sorted here: all four items share one key, and the checks below read them by
  // the order of adding.
  FrameSignature sig = SignFrame(list, view);
  ASSERT_EQ(sig.items.size(), 4u);
  EXPECT_EQ(sig.canvas, (PixelRect{30, 0, 570, 960}));
  // The bar of 30 shifts the square to x 130..180. The bounds may be looser than that, but 60 by
  // 60 allows only about 5 pixels of margin per side around the exact 50 by 50.
  const PixelRect& square = sig.items[0].bounds;
  EXPECT_LE(square.x0, 130);
  EXPECT_LE(square.y0, 150);
  EXPECT_GE(square.x1, 180);
  EXPECT_GE(square.y1, 200);
  EXPECT_LE(square.Area(), 60 * 60) << "bounds are a margin around the item, not a guess";
  EXPECT_EQ(sig.items[1].bounds.x0, 30);
  EXPECT_EQ(sig.items[2].bounds.y1, 100);
  EXPECT_EQ(sig.items[3].bounds, sig.canvas);
}

}  // namespace
}  // namespace engine
