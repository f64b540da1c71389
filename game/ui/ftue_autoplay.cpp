// Doing what each tutorial screen asks.
#include "game/ui/ftue_autoplay.h"

#include <optional>

#include "engine/engine.h"
#include "engine/gfx/graphics.h"
#include "engine/input/input.h"
#include "engine/scene/game_object.h"
#include "engine/ui/rect_transform.h"
#include "game/core/master_manager.h"
#include "game/shooting/autoplay.h"
#include "game/ui/ftue_buttons.h"
#include "game/ui/ftue_manager.h"
#include "game/ui/ui_ftue.h"
#include "game/ui/ui_ftue_screen.h"

namespace popfall {

namespace {

// Where the bot's finger goes for what the screen showing asks; none while it should wait.
std::optional<engine::Vec2> TapFor(const FTUEManager& tutorial, engine::Engine& engine) {
  const std::optional<FTUEAction> asked = tutorial.Waiting();
  if (!asked) return std::nullopt;
  switch (*asked) {
    case FTUEAction::Tap: {
      UIFTUE* panel = engine.world().FindComponent<UIFTUE>();
      auto* rect = panel && panel->continueButton ? panel->continueButton->GetComponent<engine::RectTransform>() : nullptr;
      if (!rect || !panel->continueButton->activeInHierarchy()) return std::nullopt;
      return rect->CanvasRect().Center();
    }
    case FTUEAction::Swap: {
      if (!Autoplay::LauncherReady(engine)) return std::nullopt;
      const std::optional<engine::Vec2> next = WorldAnchorPosition(FTUEWorldAnchor::NextBox);
      if (!next) return std::nullopt;
      return engine::Graphics::Of(engine).WorldToCanvas(*next);
    }
    case FTUEAction::Ability:
      if (!Autoplay::LauncherReady(engine)) return std::nullopt;
      [[fallthrough]];
    case FTUEAction::Press: {
      auto it = tutorial.ftueButtonMap.find(tutorial.currentScreen->btnToFocusOn);
      // A control that is not there yet (the claim after the reveal) is waited for.
      if (it == tutorial.ftueButtonMap.end() || !it->second || !it->second->Usable()) return std::nullopt;
      // The control itself when it is a button (the ability button above its meter), else the focus.
      return it->second->ArrowRect().Center();
    }
    case FTUEAction::Throw:
    case FTUEAction::Pop:
    case FTUEAction::Timer: return std::nullopt;
  }
  return std::nullopt;
}

}  // namespace

void TutorialAutoplay::Update() {
  if (!engine().Service<AutoplaySettings>().enabled) return;
  tapper_.Step(engine::Input::Of(engine()), [&]() -> TapAim {
    FTUEManager* tutorial = MasterManager::FTUEManager();
    const void* screen = tutorial ? tutorial->currentScreen : nullptr;
    if (!screen) return {};
    return {screen, TapFor(*tutorial, engine())};
  });
}

}  // namespace popfall
