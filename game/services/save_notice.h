// The line at the top of the screen while progress is not being saved, and the
// retry of a failed save on a later frame.
#pragma once

#include <string>

#include "engine/scene/component.h"

namespace engine {
class TextRenderer;
}

namespace popfall {

// Non-blocking: play goes on beneath it, and it goes away once a save works.
class SaveNotice : public engine::Component {
 public:
  static constexpr std::string_view LOC_KEY = "Notice_ProgressNotSaved";

  void Awake() override;
  void Update() override;

  // What the line says for a problem, in the current language when the string table is up.
  static std::string Text(const std::string& problem);

 private:
  engine::TextRenderer* text_ = nullptr;
  std::string shownProblem_;
};

}  // namespace popfall
