// The validator's check of the tutorial file: every next screen exists and
// follows in its chapter, every focus control is mapped to a widget that
// exists, every text id is a line of the string table, every chapter has one
// start and one end reached from it, and the screens the game asks for by key are there.
#pragma once

#include <filesystem>
#include <cstdint>
#include <functional>
#include <optional>
#include <string_view>
#include <vector>

#include "game/ui/ftue_data.h"
#include "game/ui/panel_layouts.h"

namespace popfall {

struct TutorialCheckContext {
  std::function<bool(std::string_view id)> hasString;
  std::function<bool(std::string_view path)> hasImage;
  // Whether the panel's layout has a widget of that name; false for a panel with no layout.
  std::function<bool(PanelID panel, std::string_view widget)> hasWidget;
  // Whether the popup window has a container for the id.
  std::function<bool(PopupIDs popup)> hasPopup;
  // The character's token price in the character table; none for an unknown
  // character or one won in the challenges.
  std::function<std::optional<std::int32_t>(std::string_view character)> tokenPrice;
};

// The screen keys the game's code asks for by name (the tutorial round, the
// swap and ability steps, the first meetings, the menus' top-up).
std::vector<std::string_view> TutorialKeysTheGameAsksFor();

std::vector<LayoutFault> CheckTutorial(const TutorialData& data, const TutorialCheckContext& context);

// The shipped tutorial file, against the shipped string table, art and layouts.
std::vector<LayoutFault> CheckTutorialFile(const std::filesystem::path& resources);

}  // namespace popfall
