// The named references each screen controller binds to, with the widget kind
// it needs: the controllers bind by them and the validator checks layouts against them.
#pragma once

#include <span>
#include <string_view>

#include "game/core/ui_types.h"
#include "game/ui/layout.h"

namespace popfall {

struct RefSpec {
  std::string_view name;
  WidgetKind kind;  // Node: any kind will do
};

// Empty for a panel whose controller binds nothing (or that has none yet).
std::span<const RefSpec> ControllerRefs(PanelID panel);

}  // namespace popfall
