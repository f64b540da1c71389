// How a text of the string table is drawn in a language, outside any scene:
// for checks that lay labels out with the text engine (tools/text_check, the
// panels' rects) with the same settings the game's labels use.
#pragma once

#include <string>
#include <vector>

#include "engine/gfx/draw_types.h"
#include "game/core/ui_types.h"
#include "game/services/loc_boot.h"

namespace popfall {

struct LabelTextStyle {
  std::string text;  // placeholders filled, upper-cased when the label asks
  float fontSize = 0;  // the label's size with the language's multiplier, as a canvas label truncates it
  engine::TextFont font = engine::TextFont::Regular;
  engine::TextLanguage language;
};

LabelTextStyle StyleLabelText(const std::string& cell, Languages language, float labelSize, bool forceUpperCase,
                              const std::vector<std::string>& substitutes,
                              const LocSceneSettings& settings = GameLocSettings());

}  // namespace popfall
