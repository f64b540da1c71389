// A character's figure on screen: the canvas element that draws its parts in
// the pose of its animation, its placement at each location, and the fill
// effects (the white flash and the blackout).
#pragma once

#include <array>
#include <optional>

#include "engine/anim/anim_track.h"
#include "engine/scene/component.h"
#include "engine/ui/ui_graphic.h"
#include "game/core/character_types.h"
#include "game/presentation/figure_art.h"

namespace engine {
class Animator;
class GameObject;
}  // namespace engine

namespace popfall {

// Where a figure stands in its container (canvas px from the container's
// bottom centre) and how large it is drawn.
struct FigurePlacement {
  engine::Vec2 pos{};
  float scale = 1;
};

class PlayerCharacter : public engine::Component {
 public:
  // A figure's box on the canvas at scale 1.
  static constexpr engine::Vec2 FIGURE_SIZE{400, 520};

  Characters character = Characters::NONE;
  FigurePlacement posMainMenu{{0, 0}, 1.0f}, posCharacterSelect{{0, 0}, 0.72f}, posUnlock{{0, 0}, 1.1f},
      posCharacterUpgrade{{0, 0}, 0.62f}, posGameIdle{{0, 0}, 0.42f}, posEOR{{0, 0}, 0.6f};

  // The flash rises fast to a full white and fades.
  engine::Track<float> flashCurve = engine::Track<float>().Key(0, 0).Key(0.15f, 1, engine::Ease::OutQuad).Key(1, 0);

  void Awake() override;
  void OnEnable() override;
  void Update() override;

  engine::Animator* anim() const { return anim_; }
  // The placement a location (MainMenu, CharacterSelect, Gameplay, EOR) uses.
  const FigurePlacement& PlacementFor(CharacterLocations location) const;
  // Puts the figure at a placement inside its parent container.
  void Place(const FigurePlacement& placement);

  void ResetFlash();
  // A white flash along flashCurve, stretched over `_duration` seconds; the
  // phase stays where the curve ends.
  void Flash(float _duration);
  // A flash along its own curve over the curve's length, reset when it ends.
  void FlashWithCurve(const engine::Track<float>& _curve);
  // Fades the figure to black (or back) over `_duration` seconds; asking for
  // the state it is already in does nothing.
  void ToggleBlackout(bool _enabled, float _duration);
  bool blackedOut() const { return blackedOut_; }

  // The colour laid over the figure and how strongly (0 = its own look).
  engine::Color FillColor() const { return fillColor_; }
  float FillPhase() const { return fillPhase_; }

 private:
  enum class FillRun { None, Curve, Fade };
  void Stop() { run_ = FillRun::None; }
  void StartCurve(const engine::Track<float>& curve, float duration, bool resetAtEnd);
  void ApplyProgress(float p);

  engine::Animator* anim_ = nullptr;
  engine::Color fillColor_ = engine::Color::White();
  float fillPhase_ = 0;
  bool blackedOut_ = false;
  bool initialized_ = false;

  FillRun run_ = FillRun::None;
  engine::Track<float> currentFlashCurve_;
  float curveEnd_ = 0;  // time of the running curve's last key
  float runDuration_ = 0, runElapsed_ = 0;
  float fadeFrom_ = 0, fadeTo_ = 0;
  bool resetAtEnd_ = false;
};

// Draws a figure's parts in the pose of its animator's state, then the fill
// colour over each part at the figure's fill phase.
class FigureGraphic : public engine::UIGraphic {
 public:
  explicit FigureGraphic(Characters character) : character_(character) {}
  void Awake() override;
  void Draw(engine::UIDrawContext& ctx) override;
  // Paints (or finds) every part's pixels now, so the first frame that shows the figure does not.
  void Load();

 private:
  struct PartArt {
    std::optional<FigurePartPlace> place;
    engine::TextureId texture = engine::NO_TEXTURE;
    engine::TextureId fill = engine::NO_TEXTURE;  // the part in white, made the first time a fill shows
  };
  PartArt& ArtFor(FigurePart part, FigureFace face);
  engine::TextureId FillTexture(PartArt& art);

  Characters character_;
  std::array<PartArt, FIGURE_PARTS.size()> parts_{};
  std::array<PartArt, FIGURE_FACES.size()> faces_{};
  bool loaded_ = false;
};

// Builds the character's figure under a canvas `parent` (active, at rest);
// null for a value that has no figure.
PlayerCharacter* MakeFigure(engine::GameObject& parent, Characters character);

}  // namespace popfall
