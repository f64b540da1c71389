// Background objects made from their resources, shown one at a time.
#include "game/presentation/background_manager.h"

#include <string>

#include "engine/anim/animator.h"
#include "engine/engine.h"
#include "engine/gfx/camera.h"
#include "engine/gfx/sprite_renderer.h"
#include "engine/res/resources.h"
#include "engine/scene/game_object.h"
#include "engine/scene/world.h"
#include "game/core/static_strings.h"

namespace popfall {

namespace {
// The world the default camera shows.
constexpr engine::Vec2 SCREEN_SIZE{2 * engine::Camera::DEFAULT_HALF_HEIGHT * (engine::CANVAS_WIDTH / engine::CANVAS_HEIGHT),
                                   2 * engine::Camera::DEFAULT_HALF_HEIGHT};
}  // namespace

// Builds one hidden object for each background id and switches between them by activating one at a
// time. Init does the building once, whether Awake or SetBackground reaches it first. The ability
// background is separate: it is created on request, drawn in the same layer and remembered by
// handle, so changing the main background leaves it in place. The side borders follow
// ToggleSideBars unless they are forced off.
void Background::Trigger(std::string_view name) {
  if (bgAnim) bgAnim->SetTrigger(name);
}

void BackgroundManager::Awake() {
  Init();
  ToggleSideBars(false);
  sideBorderForcedOff = false;
}

Background* BackgroundManager::MakeBackground(BackgroundIDs id) {
  std::string path = std::string(StaticStrings::Resources::Backgrounds) + ToString(id);
  engine::GameObject* object = world().CreateObject(path, backgroundContainer ? backgroundContainer : &gameObject());
  object->SetActive(false);
  engine::TextureId texture = engine().Service<::engine::Resources>().GetSprite(path);
  // Without a picture the background still exists, only with no sprite, so switching to it and
  // triggering its animation need no special case.
  if (texture != engine::NO_TEXTURE) {
    auto* sprite = object->AddComponent<engine::SpriteRenderer>();
    sprite->SetTexture(texture);
    sprite->size = SCREEN_SIZE;
    sprite->sortingLayer = engine::sorting_layers::BACKGROUND;
  }
  auto* background = object->AddComponent<Background>();
  background->type = id;
  return background;
}

void BackgroundManager::Init() {
  if (initialized_) return;
  initialized_ = true;
  // The id's number is the index into backgrounds_, so the array must have room for the largest
  // id. None gets no object.
  for (const auto& entry : EnumNames<BackgroundIDs>::Entries())
    if (entry.value != BackgroundIDs::None) backgrounds_[static_cast<size_t>(entry.value)] = MakeBackground(entry.value);
}

void BackgroundManager::SetBackground(BackgroundIDs id) {
  Init();
  // The old background is hidden before the id changes, because afterwards GetCurrentBackground
  // would return the new one.
  if (Background* current = GetCurrentBackground()) current->gameObject().SetActive(false);
  currentBGId_ = id;
  if (Background* next = GetCurrentBackground(); next && !next->gameObject().activeSelf())
    next->gameObject().SetActive(true);
}

void BackgroundManager::SetAbilityBackground(std::optional<std::string_view> name) {
  // The handle is looked up again each time, so an ability background that is already gone is
  // simply passed over.
  if (engine::GameObject* current = world().Get(abilityBg_)) world().Destroy(current);
  abilityBg_ = {};
  // Calling with no name only removes the current ability background.
  if (!name) return;
  std::string path(StaticStrings::Resources::AbilityBackgroundTintable);
  engine::GameObject* object = world().CreateObject(path, backgroundContainer ? backgroundContainer : &gameObject());
  engine::TextureId texture = engine().Service<::engine::Resources>().GetSprite(path);
  if (texture != engine::NO_TEXTURE) {
    auto* sprite = object->AddComponent<engine::SpriteRenderer>();
    sprite->SetTexture(texture);
    sprite->size = SCREEN_SIZE;
    sprite->sortingLayer = engine::sorting_layers::BACKGROUND;
    // Places it above the main background, which shares the layer and leaves its order at the
    // default.
    sprite->orderInLayer = 1;
  }
  object->SetActive(true);
  abilityBg_ = object->handle();
}

engine::GameObject* BackgroundManager::GetCurrentAbilityBackground() const { return world().Get(abilityBg_); }

void BackgroundManager::ToggleSideBars(bool enabled) {
  if (sideBorderForcedOff) return;
  if (leftBorder) leftBorder->SetActive(enabled);
  if (rightBorder) rightBorder->SetActive(enabled);
}

}  // namespace popfall
