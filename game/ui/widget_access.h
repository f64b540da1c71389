// Small helpers the screen controllers share for the widgets they bind.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

#include "game/core/ui_types.h"

namespace engine {
class GameObject;
class UIText;
}  // namespace engine

namespace popfall {

template <class T>
T* On(engine::GameObject* object);

// Shows or hides, only on a change.
void SetActive(engine::GameObject* object, bool active);
// A label's text: on the widget itself, or on the "Text" child of a button or badge.
engine::UIText* TextOf(engine::GameObject* object);
// A localised label's key, shown at once in the current language; nothing when the widget has no localised label.
void SetLabelKey(engine::GameObject* object, std::string_view key);
// A whole number as the current language writes it.
std::string LocalNumber(std::int64_t value, bool showSign = false);
// "part/whole" as the current language writes it (left to right even in Arabic).
std::string LocalFraction(std::int64_t part, std::int64_t whole);
// Adds a click handler to the button on the object; nothing when it has none.
void OnClick(engine::GameObject* object, std::function<void()> handler);
// Hides a screen that is shown (its "Off" clip); nothing when it is not.
void CloseScreen(PanelID panel);
// Starts or stops a named sound event.
void PlayUISound(const char* name, bool play);

}  // namespace popfall

#include "engine/scene/game_object.h"

template <class T>
T* popfall::On(engine::GameObject* object) {
  return object ? object->GetComponent<T>() : nullptr;
}
