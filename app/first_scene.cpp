// The first visible scene: a generated background, the two walls, drifting lights and a drag preview.
#include "app/first_scene.h"

#include "app/first_scene_art.h"
#include "app/frame_overlay.h"
#include "engine/gfx/graphics.h"
#include "engine/gfx/line_renderer.h"
#include "engine/gfx/particle_system.h"
#include "engine/gfx/sprite_renderer.h"
#include "engine/gfx/text_renderer.h"
#include "engine/input/input.h"
#include "engine/res/resources.h"
#include "engine/scene/game_object.h"

namespace popfall {

using namespace engine;

namespace {

// Builds and loads a scene called "First", laid out from the camera's centre and half sizes.
// BuildFirstScene registers the generated art, then a builder that creates the objects, then loads
// the scene, which runs that builder. After that DragPreview does the interactive part: each frame
// it reads the pointer, stretches a line from LAUNCHER to it, and swaps the line for a burst of
// particles on release. The drifting lights use the same glow sprite as that burst.
constexpr float WALL_WIDTH = 0.24f;
constexpr Vec2 LAUNCHER{0, -4.3f};

// Shows where a drag points and answers a release with a small burst of light.
class DragPreview : public Component {
 public:
  // Makes the line and the burst once for Update to reuse. The burst has an object of its own, so
  // it can be moved to the release point without moving the line's object.
  void Awake() override {
    line_ = gameObject().AddComponent<LineRenderer>();
    line_->sortingLayer = sorting_layers::EFFECTS;
    line_->width = 0.06f;
    line_->startColor = Color(1, 1, 1, 0.85f);
    line_->endColor = Color(1, 1, 1, 0.1f);
    line_->SetEnabled(false);
    auto* burstObject = world().CreateObject("TapBurst");
    burst_ = burstObject->AddComponent<ParticleSystem>();
    burst_->sortingLayer = sorting_layers::EFFECTS;
    burst_->SetTexture(GLOW_SPRITE);
    ParticleSettings& s = burst_->settings;
    // Keeps the burst quiet when the scene loads; it waits for Play from Update.
    s.playOnStart = false;
    s.burst = 24;
    s.speedMin = 1.5f;
    s.speedMax = 3.5f;
    s.lifetimeMin = 0.35f;
    s.lifetimeMax = 0.7f;
    s.gravity = {0, -3};
    s.sizeStartMin = 0.15f;
    s.sizeStartMax = 0.35f;
    s.colorStart = Color::Rgb(0xfff2b0);
    s.colorEnd = Color::Rgb(0xff7ad9, 0);
  }

  void Update() override {
    Input& input = Input::Of(engine());
    if (!input.HasPointer()) return;
    Vec2 target = input.PointerWorldPosition();
    if (input.PointerEnded()) {
      line_->SetEnabled(false);
      // The line goes away however the touch ends, but only the Ended phase earns a burst.
      if (input.pointerPhase() == PointerPhase::Ended) {
        // Moved before Play, so the particles start at the release point and not where the last
        // burst was.
        burst_->transform().SetPosition(target);
        burst_->Play();
      }
      return;
    }
    line_->SetEnabled(true);
    line_->points = {LAUNCHER, target};
  }

 private:
  LineRenderer* line_ = nullptr;
  ParticleSystem* burst_ = nullptr;
};

void AddWalls(World& world, const Camera& camera) {
  // Half a wall's width inside the view, so the outer edge meets the view's edge: with a half
  // width of 3 the centres are at -2.88 and 2.88. x is measured from world 0 while y follows the
  // camera, so this expects a camera centred on x = 0. The height stops 0.05 short of the view at
  // top and bottom.
  float x = camera.HalfWidth() - WALL_WIDTH * 0.5f;
  for (float side : {-1.0f, 1.0f}) {
    auto* wall = world.CreateObject(side < 0 ? "LeftWall" : "RightWall");
    wall->transform().localPosition = {side * x, camera.center.y};
    auto* sprite = wall->AddComponent<SpriteRenderer>(WALL_SPRITE, Vec2{WALL_WIDTH, camera.halfHeight * 2 - 0.1f});
    sprite->flipX = side > 0;  // the light falls from the middle onto both walls
    sprite->sortingLayer = sorting_layers::FOREGROUND;
  }
}

void AddAmbientLights(World& world) {
  auto* lights = world.CreateObject("AmbientLights");
  auto* particles = lights->AddComponent<ParticleSystem>();
  // One layer above the background, so the lights are not hidden behind it.
  particles->sortingLayer = sorting_layers::BACKGROUND + 1;
  particles->SetTexture(GLOW_SPRITE);
  ParticleSettings& s = particles->settings;
  s.loop = true;
  s.rate = 4;
  s.burst = 30;
  s.duration = 10;
  s.radius = 5.5f;
  s.direction = 90;
  s.spread = 40;
  s.speedMin = 0.1f;
  s.speedMax = 0.35f;
  // Positive y is up, so this slowly lifts the lights, where the tap burst's -3 pulls its sparks
  // down.
  s.gravity = {0, 0.03f};
  s.lifetimeMin = 5;
  s.lifetimeMax = 9;
  s.sizeStartMin = 0.1f;
  s.sizeStartMax = 0.4f;
  s.sizeEnd = 0.6f;
  s.colorStart = Color(0.8f, 0.9f, 1.0f, 0.22f);
  // Alpha reaches 0 at the end of a light's life, so it fades out instead of vanishing at once.
  s.colorEnd = Color(1.0f, 0.8f, 0.95f, 0.0f);
}

void AddTitle(World& world) {
  auto* title = world.CreateObject("Title");
  title->transform().localPosition = {CANVAS_WIDTH * 0.5f, 300};
  for (int layer = 0; layer < 2; ++layer) {
    auto* text = title->AddComponent<TextRenderer>();
    text->space = Space::Canvas;
    text->sortingLayer = sorting_layers::UI;
    // Layer 0 is the shadow and layer 1 the face. Both sit on one object in one sorting layer, so
    // this order is what keeps the face on top.
    text->orderInLayer = layer;
    text->text = "POPFALL";
    text->style.fontSize = 150;
    text->style.bold = true;
    // A soft drop shadow under the white title.
    text->style.position = layer == 0 ? Vec2{6, 9} : Vec2{};
    text->style.color = layer == 0 ? Color(0.05f, 0.02f, 0.15f, 0.45f) : Color::Rgb(0xfff6fd);
  }
  auto* hint = world.CreateObject("Hint");
  hint->transform().localPosition = {CANVAS_WIDTH * 0.5f, 1790};
  auto* text = hint->AddComponent<TextRenderer>();
  text->space = Space::Canvas;
  text->sortingLayer = sorting_layers::UI;
  text->text = "Drag to aim, release to fire";
  text->style.fontSize = 46;
  text->style.color = Color(1, 1, 1, 0.75f);
}

}  // namespace

void BuildFirstScene(Engine& engine, const AppOptions&) {
  RegisterFirstSceneArt(Resources::Of(engine));
  Graphics& graphics = Graphics::Of(engine);
  const Camera& camera = graphics.camera();
  World& world = engine.world();
  // The builder runs when the scene loads and holds the camera by reference, so the Graphics
  // service must outlive the registration.
  world.RegisterScene("First", [&camera](World& w) {
    auto* background = w.CreateObject("Background");
    background->transform().localPosition = camera.center;
    auto* sprite = background->AddComponent<SpriteRenderer>(
        BACKGROUND_SPRITE, Vec2{camera.HalfWidth() * 2, camera.halfHeight * 2});
    sprite->sortingLayer = sorting_layers::BACKGROUND;
    AddAmbientLights(w);
    AddWalls(w, camera);
    AddTitle(w);
    w.CreateObject("DragPreview")->AddComponent<DragPreview>();
    auto* overlay = w.CreateObject("FrameOverlay");
    overlay->KeepAlive();
    overlay->AddComponent<FrameOverlay>();
  });
  world.LoadSceneNow("First");
}

}  // namespace popfall
