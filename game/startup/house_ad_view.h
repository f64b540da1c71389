// How a house ad is drawn: a card with its image, its text and a small
// "Advertisement" tag, in the banner slot or full screen between rounds. A
// tap asks before it opens the ad's address, and opens only https.
#pragma once

#include <functional>
#include <string>

#include "engine/scene/component.h"
#include "game/startup/dfp.h"

namespace engine {
class Engine;
class GameObject;
class UIImage;
class UIText;
}  // namespace engine

namespace popfall {

// Opens a house ad's address in the browser, when it is one we open (https),
// logged and traced as the ad `kind` ("banner", "native"...); false when not.
bool OpenAdAddress(engine::Engine& engine, const std::string& target, const char* kind);

class HouseAdView : public engine::Component {
 public:
  enum class Style { Banner, Interstitial };

  // Builds the view's objects on a canvas of its own over every screen; hidden.
  void Build(Style style, engine::Vec2 bannerCanvasSize);

  void Show(const LoadedAd& ad);
  void Hide();
  bool Shown() const;
  // Runs when an interstitial is closed.
  std::function<void()> onClosed;

  void AskToOpen();
  void AnswerOpen(bool yes);

 private:
  engine::GameObject* root_ = nullptr;
  engine::GameObject* confirm_ = nullptr;
  engine::UIImage* image_ = nullptr;
  engine::UIText* text_ = nullptr;
  engine::Vec2 imageBox_{};
  std::string target_;
  Style style_ = Style::Banner;
};

}  // namespace popfall
