// The Pango side of a finished layout (internal to the text engine).
#pragma once

#include "engine/text/pango_handles.h"
#include "engine/text/text_layout.h"

namespace engine {

struct TextLayout::Impl {
  text::LayoutPtr layout;
  TextMetrics metrics;
};

}  // namespace engine
