// The virus mark's ring and pulse.
#include "game/playfield/virus_mark_art.h"

#include <cmath>

#include "engine/gfx/sprite_renderer.h"
#include "engine/scene/game_object.h"
#include "engine/time/time.h"
#include "game/presentation/art_paths.h"
#include "game/presentation/bubble_palette.h"

namespace popfall {

// Takes the sprite renderer already on the object or adds one, then drives its colour and size
// from a single running phase each frame; Update uses ring_ unchecked, so Awake has to run first.
void VirusMarkArt::Awake() {
  ring_ = gameObject().GetComponent<engine::SpriteRenderer>();
  if (!ring_) ring_ = gameObject().AddComponent<engine::SpriteRenderer>(std::string(art_paths::BUBBLE_HIGHLIGHT));
  ring_->size = {SIZE, SIZE};
  ring_->orderInLayer = 5;  // over the bubble it marks
}

void VirusMarkArt::Update() {
  phase_ += time().deltaTime * pulseSpeed;
  // Maps the sine from -1..1 onto 0..1, so alpha swings 0.55 to 1 while scale swings 1 to 1.08, in
  // step.
  const float pulse = 0.5f + 0.5f * std::sin(phase_);
  engine::Color c = ShadesOf(BallColors::Infected).light;
  c.a = 0.55f + 0.45f * pulse;
  ring_->color = c;
  const float scale = 1 + 0.08f * pulse;
  transform().localScale = {scale, scale};
}

}  // namespace popfall
