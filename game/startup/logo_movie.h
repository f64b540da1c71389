// Our logo as a short procedural animation, in place of a movie file: five
// bubbles drop into a cluster, the top one pops and the name springs up. Two
// variants, chosen by the screen's shape, play on any background colour and
// stop early on a tap or a key.
#pragma once

#include <array>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/math.h"
#include "engine/scene/component.h"

namespace engine {
class RectTransform;
class UIImage;
class UIText;
}  // namespace engine

namespace popfall {

inline constexpr std::string_view LOGO_MOVIE_NARROW = "PopfallLogoNarrow";
inline constexpr std::string_view LOGO_MOVIE_WIDE = "PopfallLogoWide";

struct LogoBubbleFrame {
  engine::Vec2 position;  // canvas pixels from the canvas centre
  float scale = 1;
  float opacity = 1;
};

struct LogoFrame {
  static constexpr int BUBBLES = 5;
  std::array<LogoBubbleFrame, BUBBLES> bubbles;
  float nameScale = 1;
  float nameOpacity = 1;
  engine::Vec2 namePosition;
};

// A movie this program can play, by the name a setting gives.
struct LogoMovieInfo {
  std::string_view name;
  float duration;
  LogoFrame (*frameAt)(float t);
};

// Nothing for a name no animation has.
std::optional<LogoMovieInfo> FindLogoMovie(std::string_view name);

// Plays one animation on a full-screen canvas of its own.
class LogoMovie : public engine::Component {
 public:
  void Awake() override;
  void Update() override;

  // `done` runs once, when the animation ended or was stopped.
  bool Play(std::string_view name, engine::Color background, std::function<void()> done);
  void Stop();
  bool IsPlaying() const { return movie_.has_value(); }

 private:
  void Apply(const LogoFrame& frame);

  std::optional<LogoMovieInfo> movie_;
  float elapsed_ = 0;
  std::function<void()> done_;
  engine::UIImage* background_ = nullptr;
  std::array<engine::RectTransform*, LogoFrame::BUBBLES> bubbles_{};
  std::array<engine::UIImage*, LogoFrame::BUBBLES> bubbleImages_{};
  engine::RectTransform* name_ = nullptr;
  engine::UIText* nameText_ = nullptr;
};

}  // namespace popfall
