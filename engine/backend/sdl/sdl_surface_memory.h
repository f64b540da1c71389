// Pixel memory for the drawn surface: aligned to 2 MiB and, on Linux, asked for in huge pages.
#pragma once

#include <cstddef>
#include <cstdlib>
#include <memory>

namespace engine::sdl {

struct FreeDeleter {
  void operator()(void* p) const { std::free(p); }
};
using PixelMemory = std::unique_ptr<void, FreeDeleter>;

// Each row a sprite touches is a few hundred bytes on a 4 KiB page of its own, so a frame of
// sprites walks far more pages than the TLB holds; in 2 MiB pages a 1080 × 1920 surface is four.
// Null when out of memory.
PixelMemory AllocatePixels(size_t bytes);

}  // namespace engine::sdl
