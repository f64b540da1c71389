// Which path presents the window's frames: chosen at start, or forced by a setting for odd drivers.
#pragma once

#include <optional>
#include <string_view>

namespace engine {

enum class RendererChoice : unsigned char {
  Auto,         // the accelerated renderer on real hardware, the window's framebuffer otherwise
  Gpu,          // always the accelerated renderer (a texture on the window's renderer, vsync)
  Framebuffer,  // always the window's own framebuffer
};

inline std::optional<RendererChoice> ParseRendererChoice(std::string_view name) {
  if (name == "auto") return RendererChoice::Auto;
  if (name == "gpu") return RendererChoice::Gpu;
  if (name == "framebuffer") return RendererChoice::Framebuffer;
  return std::nullopt;
}

}  // namespace engine
