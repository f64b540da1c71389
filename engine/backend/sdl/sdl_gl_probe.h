// Tells a real graphics processor from a software rasteriser without loading GL into this process.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace engine::sdl {

// The GL renderer string of the display, read by a short-lived child process so the
// rasteriser's libraries and threads never stay in ours. Nothing when there is no GL
// or the child does not answer within timeoutSeconds. Call before SDL_Init.
std::optional<std::string> ProbeGlRenderer(double timeoutSeconds);

// llvmpipe, softpipe, swrast and their kin draw on the CPU: presenting through them costs more than a blit.
bool IsSoftwareRasteriser(std::string_view glRenderer);

}  // namespace engine::sdl
