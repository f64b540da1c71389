// The validator's check of the panel layouts: each reads, each reference its
// controller binds exists with the right kind, each label id is a line of the
// string table, each image resolves, and no two layouts share a panel id.
#pragma once

#include <filesystem>
#include <functional>
#include <string_view>
#include <vector>

#include "game/ui/panel_layouts.h"

namespace popfall {

struct LayoutCheckContext {
  // Whether a label id names a line of the string table.
  std::function<bool(std::string_view id)> hasString;
  // Whether an image path resolves (a generated sprite or a PNG).
  std::function<bool(std::string_view path)> hasImage;
};

std::vector<LayoutFault> CheckLayout(const PanelLayout& layout, const LayoutCheckContext& context);

// The shipped string table and art, as the checks of layouts and of the tutorial ask them.
LayoutCheckContext ShippedLayoutContext(const std::filesystem::path& resources);

// Every layout under resources/UI/, against the shipped string table and art.
std::vector<LayoutFault> CheckPanelLayouts(const std::filesystem::path& resources);

}  // namespace popfall
