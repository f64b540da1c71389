// The synthesised clips every sound event of the game plays, made once per engine.
#pragma once

namespace engine {
class Engine;
}

namespace popfall {

// Fills the engine's sound bank with the generated clips when it has none yet.
void EnsureSynthesisedClips(engine::Engine& engine);

}  // namespace popfall
