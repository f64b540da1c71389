// The charge markers flying to the ability meter and the rising "+N" texts.
#include "game/ui/hud_floaters.h"

#include <algorithm>
#include <string>

#include "engine/engine.h"
#include "engine/gfx/graphics.h"
#include "engine/scene/game_object.h"
#include "engine/scene/world.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_image.h"
#include "engine/ui/ui_text.h"
#include "game/core/enum_names.h"
#include "game/core/master_manager.h"
#include "game/presentation/ui_style.h"
#include "game/playfield/ball.h"
#include "game/shooting/mainscript.h"
#include "game/ui/widget_access.h"

namespace popfall {

namespace {

// Created inactive, so nothing shows until the caller has placed it and switched it on. The size
// is one side of a square; a caller that needs another shape sets sizeDelta afterwards.
engine::GameObject* CanvasChild(engine::World& world, engine::GameObject* parent, const char* name, float size) {
  engine::GameObject* object = world.CreateObject(name, parent);
  object->AddComponent<engine::RectTransform>()->SetFixed({0, 0}, {}, {size, size});
  object->SetActive(false);
  return object;
}

void PlaceAt(engine::GameObject* object, engine::Vec2 canvas) {
  if (auto* rect = object->GetComponent<engine::RectTransform>()) rect->anchoredPosition = canvas;
}

}  // namespace

// ---- The charge flyout.

void AbilityFlyout::Carry(engine::Vec2 world, BallColors color) {
  // A negative t marks a free slot, so the first such marker is taken and no separate free list
  // has to be kept in step.
  auto free = std::find_if(markers_.begin(), markers_.end(), [](const Marker& m) { return m.t < 0; });
  Mainscript* shooter = MasterManager::MainScript();
  // Having no target takes the same way out as a full pool: the charge is credited at once instead
  // of being lost.
  if (free == markers_.end() || !target) {
    // No room in the air (a huge pop): the charge still counts, once, now.
    if (shooter) shooter->AddPoppedBubble();
    return;
  }
  // A slot builds its object on first use and keeps it for later flights, so the pool never owns
  // more than MAX_MARKERS objects. With raycastTarget off, a marker in flight takes no taps.
  if (!free->object) {
    free->object = CanvasChild(this->world(), &gameObject(), "ChargeMarker", MARKER_SIZE);
    free->object->AddComponent<engine::UIImage>()->raycastTarget = false;
  }
  // Set on every flight, because a reused slot still carries the colour of its last pop.
  free->object->GetComponent<engine::UIImage>()->SetSprite(std::string(Ball::ART_TEXTURE_PREFIX) + ToString(color));
  // Both ends are worked out once, at take-off: the marker does not follow the button or the field
  // if they move during the flight.
  free->from = engine::Graphics::Of(engine()).WorldToCanvas(world);
  const engine::Rect r = target->CanvasRect();
  free->to = {r.x + r.w / 2, r.y + r.h / 2};
  free->t = 0;
  // Placed before it is switched on, so a reused marker does not show where its last flight ended.
  PlaceAt(free->object, free->from);
  free->object->SetActive(true);
}

int AbilityFlyout::Flying() const {
  return static_cast<int>(std::count_if(markers_.begin(), markers_.end(), [](const Marker& m) { return m.t >= 0; }));
}

// The slot is freed before the shooter is told, so one flight gives one charge. Without a shooter
// the marker still goes, but nothing is credited.
void AbilityFlyout::Land(Marker& marker) {
  marker.t = -1;
  SetActive(marker.object, false);
  if (Mainscript* shooter = MasterManager::MainScript()) shooter->AddPoppedBubble();
}

void AbilityFlyout::LandAll() {
  for (Marker& m : markers_)
    if (m.t >= 0) Land(m);
}

void AbilityFlyout::Clear() {
  for (Marker& m : markers_) {
    m.t = -1;
    SetActive(m.object, false);
  }
}

// Scaled time: a paused round holds its markers where they are.
void AbilityFlyout::Update() {
  const float dt = time().deltaTime;
  for (Marker& m : markers_) {
    if (m.t < 0) continue;
    // Progress runs from 0 to 1 over FLIGHT_SECONDS: at 60 frames a second a flight of 0.45 s
    // takes about 27 frames.
    m.t += dt / FLIGHT_SECONDS;
    if (m.t >= 1) {
      Land(m);
      continue;
    }
    // Ease in, with an arc that lifts the marker over the straight line.
    const float e = m.t * m.t * (3 - 2 * m.t);
    // The arc is zero at both ends and highest midway: at t = 0.5, e is 0.5 and the lift is 160 *
    // 0.25 = 40 pixels, subtracted because y runs down.
    const engine::Vec2 straight = engine::Vec2::Lerp(m.from, m.to, e);
    PlaceAt(m.object, {straight.x, straight.y - 160 * e * (1 - e)});
    // Shrinks from full size to 0.6 on arrival.
    if (auto* rect = m.object->GetComponent<engine::RectTransform>()) rect->localScale = {1 - 0.4f * e, 1 - 0.4f * e};
  }
}

void AbilityFlyout::OnEnable() {
  // The callback holds this component's pointer, so OnDisable has to take it back.
  engine().Service<PopFeedbackSinks>().carryCharge = [this](engine::Vec2 world, BallColors color) { Carry(world, color); };
}

void AbilityFlyout::OnDisable() {
  // Unhooked first, so no new marker can be sent through the sink while the last ones land.
  engine().Service<PopFeedbackSinks>().carryCharge = nullptr;
  LandAll();
}

// ---- "+N".

void PointsTextUpdater::Show(engine::Vec2 world, std::int32_t points) {
  if (points <= 0) return;
  auto free = std::find_if(texts_.begin(), texts_.end(), [](const Floater& f) { return f.t < 0; });
  if (free == texts_.end()) return;  // a crowd of pops: the score counts them all the same
  if (!free->object) {
    free->object = CanvasChild(this->world(), &gameObject(), "PointsText", 160);
    free->object->GetComponent<engine::RectTransform>()->sizeDelta = {220, 70};
    auto* text = free->object->AddComponent<engine::UIText>();
    text->fontSize = ui_style::TEXT_CAPTION;
    text->bold = true;
    text->fit = false;
    text->wrap = false;
  }
  free->object->GetComponent<engine::UIText>()->text = "+" + LocalNumber(points);
  // The canvas point is taken once, so the text rises from where the pop happened even if the
  // field moves on.
  free->at = engine::Graphics::Of(engine()).WorldToCanvas(world);
  free->t = 0;
  PlaceAt(free->object, free->at);
  free->object->SetActive(true);
}

void PointsTextUpdater::Update() {
  const float dt = time().deltaTime;
  for (Floater& f : texts_) {
    if (f.t < 0) continue;
    f.t += dt / RISE_SECONDS;
    if (f.t >= 1) {
      f.t = -1;
      SetActive(f.object, false);
      continue;
    }
    PlaceAt(f.object, {f.at.x, f.at.y - RISE_PIXELS * f.t});
    // Opaque for the first 0.6 of the rise, then a linear fade: at t = 0.8 the alpha is 0.2 / 0.4
    // = 0.5.
    f.object->GetComponent<engine::UIText>()->color = engine::Color::White().WithAlpha(f.t < 0.6f ? 1 : (1 - f.t) / 0.4f);
  }
}

void PointsTextUpdater::OnEnable() {
  engine().Service<PopFeedbackSinks>().showPoints = [this](engine::Vec2 world, std::int32_t points) { Show(world, points); };
}

// The texts are only for show, so unlike the charge markers they are dropped with nothing to
// settle.
void PointsTextUpdater::OnDisable() {
  engine().Service<PopFeedbackSinks>().showPoints = nullptr;
  for (Floater& f : texts_) {
    f.t = -1;
    SetActive(f.object, false);
  }
}

}  // namespace popfall
