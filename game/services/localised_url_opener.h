// A link whose address is a line of the string table, so each language opens its own page.
#pragma once

#include <cstdint>
#include <string>

#include "engine/scene/component.h"

namespace popfall {

class LocalisedURLOpener : public engine::Component {
 public:
  std::int32_t csvLineNo = 1;
  std::string defaultUrlToOpen;  // used when the line's text is empty
  std::string urlToOpen;

  void Start() override { RefreshURL(); }

  // The localised address; empty when the line number is out of range.
  void RefreshURL();
  // Hands urlToOpen to the browser (a screen's button calls this).
  void OpenURL();
};

}  // namespace popfall
