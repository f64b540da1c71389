// The figure component, its drawing and its fill effects.
#include "game/presentation/player_character.h"

#include <cmath>

#include "engine/anim/animator.h"
#include "engine/engine.h"
#include "engine/res/resources.h"
#include "engine/scene/game_object.h"
#include "engine/scene/world.h"
#include "engine/ui/rect_transform.h"
#include "game/presentation/figure_motion.h"

namespace popfall {

using engine::Color;
using engine::Vec2;

// ---- PlayerCharacter

void PlayerCharacter::Awake() { anim_ = gameObject().GetComponent<engine::Animator>(); }

// Every enabling drops a running fill and starts from the figure's own look. It also opens the
// gate in ToggleBlackout, which ignores calls made before the first enabling.
void PlayerCharacter::OnEnable() {
  initialized_ = true;
  ResetFlash();
}

const FigurePlacement& PlayerCharacter::PlacementFor(CharacterLocations location) const {
  switch (location) {
    case CharacterLocations::MainMenu: return posMainMenu;
    case CharacterLocations::CharacterSelect: return posCharacterSelect;
    case CharacterLocations::Gameplay: return posGameIdle;
    case CharacterLocations::EOR: return posEOR;
  }
  return posMainMenu;
}

// Anchor and pivot share the same point, the middle of the feet edge, so a change of scale keeps
// the feet where they stand. Without a RectTransform nothing happens.
void PlayerCharacter::Place(const FigurePlacement& placement) {
  auto* rect = gameObject().GetComponent<engine::RectTransform>();
  if (!rect) return;
  rect->anchorMin = rect->anchorMax = {0.5f, 1};
  rect->pivot = {0.5f, 1};
  rect->anchoredPosition = placement.pos;
  rect->sizeDelta = FIGURE_SIZE;
  rect->localScale = {placement.scale, placement.scale};
}

// Clears blackedOut_ too, so the next ToggleBlackout(true) fades again instead of being taken as
// already done. The colour can stay as it is, since it is not drawn at phase 0.
void PlayerCharacter::ResetFlash() {
  Stop();
  fillPhase_ = 0;
  blackedOut_ = false;
}

void PlayerCharacter::Flash(float _duration) { StartCurve(flashCurve, _duration, false); }

// The last key's time serves as the duration, so the curve plays at its own pace. An empty curve
// gives 0 and ends within the call.
void PlayerCharacter::FlashWithCurve(const engine::Track<float>& _curve) {
  StartCurve(_curve, _curve.Empty() ? 0 : _curve.keys.back().time, true);
}

void PlayerCharacter::StartCurve(const engine::Track<float>& curve, float duration, bool resetAtEnd) {
  currentFlashCurve_ = curve;
  // Kept apart from the duration so the two can differ: with the default curve, whose last key is
  // at 1, Flash(0.5) reaches the peak key at 0.15 after 0.075 s.
  curveEnd_ = curve.Empty() ? 0 : curve.keys.back().time;
  fillColor_ = Color::White();
  Stop();
  run_ = FillRun::Curve;
  runDuration_ = duration;
  runElapsed_ = 0;
  resetAtEnd_ = resetAtEnd;
  // With no time to run, the end state is set here rather than at the next Update.
  if (duration <= 0) ApplyProgress(1);
}

void PlayerCharacter::ToggleBlackout(bool _enabled, float _duration) {
  if (!initialized_ || _enabled == blackedOut_) return;
  blackedOut_ = _enabled;
  // Starts from the present phase, so a reversal does not jump: a blackout called off at 0.4 fades
  // from 0.4 to 0, over the full duration given.
  fadeFrom_ = fillPhase_;
  fadeTo_ = _enabled ? 1.0f : 0.0f;
  fillColor_ = Color::Black();
  Stop();
  run_ = FillRun::Fade;
  runDuration_ = _duration;
  runElapsed_ = 0;
  resetAtEnd_ = false;
  if (_duration <= 0) ApplyProgress(1);
}

// The curve is walked over its whole length whatever the duration: progress p
// samples it at p × (time of its last key).
void PlayerCharacter::ApplyProgress(float p) {
  const FillRun run = run_;
  if (run == FillRun::Curve) fillPhase_ = currentFlashCurve_.Evaluate(p * curveEnd_, 0);
  if (run == FillRun::Fade) fillPhase_ = fadeFrom_ + (fadeTo_ - fadeFrom_) * p;
  if (p < 1) return;
  // The phase stays where the run ended unless resetAtEnd_ is set; that is how a finished blackout
  // holds at 1.
  Stop();
  if (resetAtEnd_) fillPhase_ = 0;
}

void PlayerCharacter::Update() {
  if (run_ == FillRun::None) return;
  runElapsed_ += engine().time().deltaTime;
  // Capped at 1 so a long frame lands exactly on the end, where ApplyProgress stops the run.
  ApplyProgress(runDuration_ > 0 ? std::min(1.0f, runElapsed_ / runDuration_) : 1.0f);
}

// ---- FigureGraphic

void FigureGraphic::Awake() { raycastTarget = false; }

// Reads the arrays by enum value, while Load fills them by position in FIGURE_PARTS and
// FIGURE_FACES. The two orders must agree, or a part would be drawn with another's art. The
// reference points into the member arrays, so a fill texture stored through it is kept.
FigureGraphic::PartArt& FigureGraphic::ArtFor(FigurePart part, FigureFace face) {
  Load();
  if (part == FigurePart::Face) return faces_[static_cast<size_t>(face)];
  return parts_[static_cast<size_t>(part)];
}

void FigureGraphic::Load() {
  if (!loaded_) {
    loaded_ = true;
    auto& resources = engine::Resources::Of(engine());
    for (size_t i = 0; i < FIGURE_PARTS.size(); ++i) {
      // The face has one entry per expression in faces_, so its slot in parts_ stays empty.
      if (FIGURE_PARTS[i] == FigurePart::Face) continue;
      parts_[i].place = FigurePartPlaceOf(character_, FIGURE_PARTS[i]);
      // A part this character has no place for keeps NO_TEXTURE, and Draw passes over it.
      if (parts_[i].place) parts_[i].texture = resources.GetSprite(FigurePartPath(character_, FIGURE_PARTS[i]));
    }
    for (size_t i = 0; i < FIGURE_FACES.size(); ++i) {
      faces_[i].place = FigurePartPlaceOf(character_, FigurePart::Face, FIGURE_FACES[i]);
      if (faces_[i].place)
        faces_[i].texture = resources.GetSprite(FigurePartPath(character_, FigurePart::Face, FIGURE_FACES[i]));
    }
  }
}

// Makes a white copy of the part with its alpha untouched, so tinting it gives a flat silhouette
// in the fill colour. The result is stored in art.fill and made once; if the source image cannot
// be had, nothing is stored and the next draw tries again.
engine::TextureId FigureGraphic::FillTexture(PartArt& art) {
  if (art.fill != engine::NO_TEXTURE || art.texture == engine::NO_TEXTURE) return art.fill;
  auto& resources = engine::Resources::Of(engine());
  const engine::Image* source = resources.GetImage(art.texture);
  if (!source) return engine::NO_TEXTURE;
  engine::Image white = *source;
  for (size_t i = 0; i + 3 < white.rgba.size(); i += 4) white.rgba[i] = white.rgba[i + 1] = white.rgba[i + 2] = 255;
  art.fill = resources.CreateTexture(std::move(white));
  return art.fill;
}

namespace {

// Rotates p about pivot: with the pivot at the origin, 90 degrees takes (1, 0) to (0, 1).
Vec2 Turn(Vec2 p, Vec2 pivot, float degrees) {
  if (degrees == 0) return p;
  const float a = degrees * 3.14159265f / 180, c = std::cos(a), s = std::sin(a);
  const Vec2 d = p - pivot;
  return pivot + Vec2{d.x * c - d.y * s, d.x * s + d.y * c};
}

}  // namespace

// Works out the pose afresh on each draw from the animator's state name and normalized time.
// Without a PlayerCharacter or an animator the figure is drawn in the default pose, and without a
// PlayerCharacter it has no fill.
void FigureGraphic::Draw(engine::UIDrawContext& ctx) {
  const Color base = FinalColor(ctx.node);
  if (base.a <= 0.001f) return;
  const auto* owner = gameObject().GetComponent<PlayerCharacter>();
  const engine::Animator* animator = owner ? owner->anim() : nullptr;
  const FigurePose pose = animator ? PoseAt(animator->CurrentStateName(), animator->NormalizedTime()) : FigurePose{};
  const engine::Rect box = ctx.node.canvasRect;
  const Vec2 perUnit{box.w / FIGURE_WIDTH, box.h / FIGURE_HEIGHT};
  const Vec2 feet{FIGURE_WIDTH / 2, FIGURE_HEIGHT};
  auto toCanvas = [&](Vec2 q) {
    // Squash is measured from the feet, so they stay on the ground: with squash.y at 0.9 the top
    // of the figure comes down by a tenth of its height. The lift is added afterwards and is not
    // squashed.
    const Vec2 s = feet + Vec2{(q.x - feet.x) * pose.squash.x, (q.y - feet.y) * pose.squash.y} + pose.lift;
    return Vec2{box.x + s.x * perUnit.x, box.y + s.y * perUnit.y};
  };
  const float fill = owner ? owner->FillPhase() : 0;
  const Color fillColor = owner ? owner->FillColor() : Color::White();
  for (FigurePart part : FIGURE_PARTS) {
    PartArt& art = ArtFor(part, pose.face);
    if (!art.place || art.texture == engine::NO_TEXTURE) continue;
    float turn = 0;
    if (part == FigurePart::Head || part == FigurePart::Face) turn = pose.headTilt;
    if (part == FigurePart::ArmLeft) turn = pose.armLeft;
    // The opposite sign makes equal arm values swing the two arms as mirror images.
    if (part == FigurePart::ArmRight) turn = -pose.armRight;
    if (part == FigurePart::Back) turn = pose.backSway;
    engine::SpriteDraw sprite;
    sprite.texture = art.texture;
    // sprite.rotation spins the part about its own centre, so the centre is first carried round
    // the pivot by the same angle. Together they turn the part about its joint.
    sprite.center = toCanvas(Turn(art.place->rect.Center(), art.place->pivot, turn));
    sprite.size = {art.place->rect.w * pose.squash.x * perUnit.x, art.place->rect.h * pose.squash.y * perUnit.y};
    sprite.rotation = turn;
    sprite.tint = base;
    ctx.list.AddSprite(ctx.order, sprite);
    // The fill goes on straight after its own part, so parts drawn later still cover it. Its alpha
    // follows the figure's: a half-transparent figure at phase 0.5 gets a fill alpha of 0.25.
    if (fill > 0.001f) {
      if (const engine::TextureId white = FillTexture(art); white != engine::NO_TEXTURE) {
        sprite.texture = white;
        sprite.tint = fillColor.WithAlpha(base.a * std::min(1.0f, fill));
        ctx.list.AddSprite(ctx.order, sprite);
      }
    }
  }
}

// The animator is added before PlayerCharacter because that component's Awake looks it up.
PlayerCharacter* MakeFigure(engine::GameObject& parent, Characters character) {
  if (!HasFigure(character)) return nullptr;
  engine::GameObject* root = parent.world().CreateObject("Figure_" + ToString(character), &parent);
  root->AddComponent<engine::RectTransform>();
  auto* animator = root->AddComponent<engine::Animator>(FigureAnimatorController());
  // Draw reads the animation state itself, and Place sets the root's position and scale, so the
  // animator must not write to the transform.
  animator->applyToTransform = false;
  root->AddComponent<FigureGraphic>(character)->Load();
  auto* figure = root->AddComponent<PlayerCharacter>();
  figure->character = character;
  figure->Place(figure->posMainMenu);
  return figure;
}

}  // namespace popfall
