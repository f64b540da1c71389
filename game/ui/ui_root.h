// The interface's root: one canvas below the panel manager holding every panel
// built from resources/UI/, each bound to its screen controller. It runs the back
// key, mirrors the screens for right-to-left languages, and F5 rebuilds them.
#pragma once

#include <vector>

#include "engine/scene/component.h"
#include "game/ui/layout.h"

namespace engine {
class World;
}

namespace popfall {

struct BuiltPanel;

class UIRoot : public engine::Component {
 public:
  // The shared click lock-out between presses, real seconds.
  static constexpr float CLICK_LOCKOUT = 0.3f;

  // Reads every layout and builds its panel; a broken file logs its place and the game goes on.
  void BuildAll();
  // Builds the layouts again (F5 in a window): panels shown before are shown again, without a transition.
  void Reload();

  void Awake() override;
  void OnDestroy() override;
  void Update() override;

 private:
  void Build(const PanelLayout& layout);
  void Bind(const BuiltPanel& built);
  void ApplyReadingDirection();
  bool rightToLeft_ = false;
};

// The "UI" object with its canvas and root below the panel manager's object.
UIRoot* AddGameUI(engine::World& world, engine::GameObject* panelManagerObject);

// Puts a controller on a built panel and binds it to the panel's references.
void BindScreenController(const BuiltPanel& built);

}  // namespace popfall
