// Huge-page friendly allocation of the surface's pixels.
#include "engine/backend/sdl/sdl_surface_memory.h"

#if defined(__linux__)
#include <sys/mman.h>
#endif

namespace engine::sdl {

PixelMemory AllocatePixels(size_t bytes) {
  constexpr size_t HUGE_PAGE = size_t(2) << 20;
  size_t rounded = (bytes + HUGE_PAGE - 1) / HUGE_PAGE * HUGE_PAGE;
  PixelMemory memory(std::aligned_alloc(HUGE_PAGE, rounded));
#if defined(__linux__) && defined(MADV_HUGEPAGE)
  // Only advice: without transparent huge pages the memory works the same, in small pages.
  if (memory) madvise(memory.get(), rounded, MADV_HUGEPAGE);
#endif
  return memory;
}

}  // namespace engine::sdl
