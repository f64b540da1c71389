// Turns a panel layout into scene objects: rect transforms, the style's looks
// for each widget kind, localised labels, buttons, and the panel's clips.
#pragma once

#include <map>
#include <memory>
#include <string>
#include <string_view>

#include "game/ui/layout.h"

namespace engine {
class AnimatorController;
class GameObject;
class World;
}  // namespace engine

namespace popfall {

class Panel;

struct BuiltPanel {
  Panel* panel = nullptr;
  std::map<std::string, engine::GameObject*, std::less<>> refs;

  // The object behind a reference; null (and an error naming panel and reference) when the layout lacks it.
  engine::GameObject* Ref(std::string_view name) const;
  template <class T>
  T* RefComponent(std::string_view name) const;
};

// The panel's root object, inactive, with its widget tree below `parent`.
BuiltPanel BuildPanel(engine::World& world, engine::GameObject* parent, const PanelLayout& layout);

// The state machine of a panel: a start-up state and the four clips.
std::shared_ptr<const engine::AnimatorController> PanelAnimatorController(const PanelLayout& layout);

// The canvas font size of a type role.
float TextRoleSize(TextRole role);

}  // namespace popfall

#include "engine/scene/game_object.h"

template <class T>
T* popfall::BuiltPanel::RefComponent(std::string_view name) const {
  engine::GameObject* object = Ref(name);
  return object ? object->GetComponent<T>() : nullptr;
}
