// A 1080 × 1920 off-screen SDL platform for benchmarks that paint.
#pragma once

#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "engine/backend/sdl/sdl_platform.h"

namespace bench {

// Nothing, and the benchmark skipped with SDL's reason, when SDL cannot start.
inline std::unique_ptr<engine::SdlPlatform> HeadlessPlatform(engine::Engine& engine, benchmark::State& state) {
  engine::SdlOptions options;
  options.headless = true;
  options.width = 1080;
  options.height = 1920;
  options.audio = false;
  std::string error;
  auto platform = engine::SdlPlatform::Create(engine, options, error);
  if (!platform) state.SkipWithError(error.c_str());
  return platform;
}

}  // namespace bench
