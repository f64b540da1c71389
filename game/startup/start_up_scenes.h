// The scenes a plain launch goes through before the game scene: the logos, the
// agreement (when it is not accepted) and the banner interlude.
#pragma once

#include <optional>
#include <string>

#include "game/core/ui_types.h"
#include "game/startup/start_up_tuning.h"

namespace engine {
class World;
}

namespace popfall {

inline constexpr const char* START_UP_SCENE = "StartUp";
inline constexpr const char* AGREEMENT_SCENE = "Agreement";
inline constexpr const char* INTERLUDE_SCENE = "Interlude";

struct StartUpOptions {
  bool skipIntro = false;  // --skip-intro: no logos (the agreement still shows)
  // --autoplay with --data-dir: the bot accepts the agreement; names the test directory.
  std::optional<std::string> autoplayAcceptIn;
  bool autoplay = false;
  std::optional<Languages> language;
  std::string gameScene;  // where the chain hands over
  StartUpTuning tuning;   // Tuning/startup.json over the defaults
};

// Registers the three scenes; each says its name in the trace when it loads.
void RegisterStartUpScenes(engine::World& world, const StartUpOptions& options);

// The trace line of a scene being built: {"ev":"scene","name":NAME}.
void TraceScene(engine::World& world, const char* name);

}  // namespace popfall
