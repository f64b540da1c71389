// Scene renderers reaching the backend through the engine's draw hook.
#include <gtest/gtest.h>

#include "engine/backend/null/null_backend.h"
#include "engine/core/log.h"
#include "engine/engine.h"
#include "engine/gfx/graphics.h"
#include "engine/gfx/line_renderer.h"
#include "engine/gfx/mesh_renderer.h"
#include "engine/gfx/sprite_renderer.h"
#include "engine/gfx/text_renderer.h"
#include "engine/res/resources.h"
#include "engine/scene/game_object.h"

namespace engine {
namespace {

// Checks that renderer components on scene objects end up as draw items in the backend. A tick
// draws the world through Graphics into the NullBackend, which counts frames and the items of each
// kind in the last one. Tests change objects, renderers or graphics state between ticks and
// compare those counts. Where the drawn values matter, a test calls BuildFrame itself and reads
// the draw list. The members share one engine per test, so state set on it lasts until that test
// ends.
class RenderersTest : public testing::Test {
 protected:
  Engine engine;
  // Must stay declared after engine, because this member and world are both initialised from it.
  // Destruction runs in reverse, so the backend goes before the engine it refers to.
  NullBackend backend{engine};
  World& world = engine.world();

  GameObject* Sprite(const std::string& name, Vec2 position) {
    auto* o = world.CreateObject(name);
    o->transform().localPosition = position;
    o->AddComponent<SpriteRenderer>();
    return o;
  }
  size_t Sprites() const { return backend.LastCount(DrawKind::Sprite); }
};

TEST_F(RenderersTest, EachKindReachesTheBackend) {
  Sprite("a", {});
  auto* o = world.CreateObject("others");
  o->AddComponent<TextRenderer>()->text = "hello";
  auto* line = o->AddComponent<LineRenderer>();
  line->points = {{0, 0}, {1, 0}, {1, 1}};
  auto* mesh = o->AddComponent<MeshRenderer>();
  mesh->vertices = {{{0, 0}}, {{1, 0}}, {{0, 1}}};
  mesh->indices = {0, 1, 2};
  engine.Tick(1 / 60.0f);
  EXPECT_EQ(backend.frames(), 1u);
  EXPECT_EQ(Sprites(), 1u);
  EXPECT_EQ(backend.LastCount(DrawKind::Text), 1u);
  EXPECT_EQ(backend.LastCount(DrawKind::Line), 1u);
  EXPECT_EQ(backend.LastCount(DrawKind::Mesh), 1u);
}

TEST_F(RenderersTest, OnlyEnabledRenderersOnActiveObjectsDraw) {
  auto* a = Sprite("a", {});
  auto* b = Sprite("b", {});
  auto* c = Sprite("c", {});
  auto* child = Sprite("child", {});
  child->SetParent(c);
  engine.Tick(1 / 60.0f);
  EXPECT_EQ(Sprites(), 4u);

  // Three ways of not drawing are combined: a is disabled, b is destroyed, and c is inactive
  // together with its child. That accounts for all four sprites.
  a->GetComponent<SpriteRenderer>()->SetEnabled(false);
  c->SetActive(false);  // takes its child with it
  world.Destroy(b);
  engine.Tick(1 / 60.0f);
  EXPECT_EQ(Sprites(), 0u);

  a->GetComponent<SpriteRenderer>()->SetEnabled(true);
  c->SetActive(true);
  engine.Tick(1 / 60.0f);
  // a, c and the child return; b was destroyed and stays gone.
  EXPECT_EQ(Sprites(), 3u);
}

TEST_F(RenderersTest, ObjectTransformPlacesTheSprite) {
  auto* parent = world.CreateObject("parent");
  parent->transform().localPosition = {2, 0};
  parent->transform().localScale = {2, 2};
  auto* o = Sprite("s", {1, 0});
  // Passing false keeps the local position (1, 0) as it is under the new parent, instead of
  // preserving the place in the world.
  o->SetParent(parent, false);
  o->GetComponent<SpriteRenderer>()->size = {0.5f, 0.25f};
  Graphics::Of(engine).BuildFrame();
  const DrawList& list = Graphics::Of(engine).drawList();
  ASSERT_EQ(list.size(), 1u);
  const SpriteDraw& s = list.sprite(list.items()[0]);
  // The centre is 2 + 2 * 1 = 4 along x, and the parent's scale doubles the size from 0.5 by 0.25
  // to 1 by 0.5.
  EXPECT_EQ(s.center, (Vec2{4, 0}));
  EXPECT_EQ(s.size, (Vec2{1, 0.5f}));
}

TEST_F(RenderersTest, UndrawnFramesDoNotReachTheBackend) {
  Sprite("a", {});
  // The setting holds over both ticks below, until it is switched back on.
  engine.SetDrawThisFrame(false);
  engine.Tick(1 / 60.0f);
  engine.Tick(1 / 60.0f);
  EXPECT_EQ(backend.frames(), 0u);
  engine.SetDrawThisFrame(true);
  engine.Tick(1 / 60.0f);
  EXPECT_EQ(backend.frames(), 1u);
}

TEST_F(RenderersTest, MissingSpriteIsReportedOnceAndNotDrawn) {
  LogCapture log;
  // Echo is a global switch, so it has to be restored after the ticks or later tests would run
  // without it.
  Log::SetEcho(false);
  auto* o = Sprite("ghost", {});
  o->GetComponent<SpriteRenderer>()->SetSprite("Balls/NoSuchBall");
  for (int i = 0; i < 3; ++i) engine.Tick(1 / 60.0f);
  Log::SetEcho(true);
  EXPECT_EQ(Sprites(), 0u);
  size_t errors = 0;
  // Counting only errors that name this sprite keeps unrelated log records out of the result.
  for (const auto& r : log.Records())
    if (r.level == LogLevel::Error && r.message.find("Balls/NoSuchBall") != std::string::npos) errors++;
  EXPECT_EQ(errors, 1u);
}

TEST_F(RenderersTest, SubmittersAndEffectReachTheBackend) {
  Graphics& g = Graphics::Of(engine);
  int id = g.AddSubmitter([](DrawList& list) { list.AddText({Space::Canvas, sorting_layers::UI, 0}, "menu", {}); });
  g.effect().desaturate = 1;
  engine.Tick(1 / 60.0f);
  EXPECT_EQ(backend.LastCount(DrawKind::Text), 1u);
  EXPECT_TRUE(backend.lastEffectActive());
  g.RemoveSubmitter(id);
  // Both the submitter and the effect are undone before the second tick, so that frame must show
  // neither.
  g.effect() = {};
  engine.Tick(1 / 60.0f);
  EXPECT_EQ(backend.LastCount(DrawKind::Text), 0u);
  EXPECT_FALSE(backend.lastEffectActive());
}

// Frames that draw nothing (headless between screenshots) still let go of the
// renderers that come and go: the list stays the size of what is registered.
TEST_F(RenderersTest, RenderersThatComeAndGoDoNotPileUpWithoutFrames) {
  engine.SetDrawThisFrame(false);
  Sprite("kept", {});
  for (int round = 0; round < 200; ++round) {
    GameObject* bubble = Sprite("bubble", {});
    // This tick runs while the bubble exists and the next one after its destruction, so each round
    // covers a renderer both coming and going.
    engine.Tick(1 / 60.0f);
    world.Destroy(bubble);
    engine.Tick(1 / 60.0f);
  }
  EXPECT_EQ(backend.frames(), 0u);
  // One renderer is still alive and the limit leaves a little slack. Keeping every bubble would
  // give 201 slots.
  EXPECT_LE(Graphics::Of(engine).RendererSlots(), 4u);
  engine.SetDrawThisFrame(true);
  engine.Tick(1 / 60.0f);
  EXPECT_EQ(Sprites(), 1u) << "the renderer that stayed still draws";
}

}  // namespace
}  // namespace engine
