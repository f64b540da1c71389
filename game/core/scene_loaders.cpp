// Scene loading from scene objects.
#include "game/core/scene_loaders.h"

#include "engine/gfx/text_renderer.h"
#include "engine/scene/game_object.h"
#include "engine/scene/world.h"

namespace popfall {

// Start adds the game scene beside the loaded ones; SwitchScene replaces them with TargetScene,
// whose name ChangeScene writes on a child label if there is one.
void LoadMainGame::Start() { world().LoadScene(GAME_SCENE, engine::LoadSceneMode::Additive); }

void ChangeScene::Start() {
  if (auto* label = gameObject().GetComponentInChildren<engine::TextRenderer>()) label->text = TargetScene;
}

void ChangeScene::SwitchScene() { world().LoadScene(TargetScene, engine::LoadSceneMode::Single); }

}  // namespace popfall
