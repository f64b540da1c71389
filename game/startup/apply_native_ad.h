// A screen's native-ad slot: once the display ads are ready, while its screen
// shows, it asks once for a native house ad of its template; a filled
// ad shows its image and headline marked as an advertisement, and a tap asks
// before it opens the ad's address (https only). Until then the slot is hidden.
#pragma once

#include <string>
#include <vector>

#include "engine/scene/component.h"

namespace engine {
class GameObject;
class UIImage;
class UIText;
}  // namespace engine

namespace popfall {

struct BuiltPanel;
struct LoadedAd;

class ApplyNativeAd : public engine::Component {
 public:
  // The native layouts this slot can show; a house ad lists the ones it fills.
  std::vector<std::string> templateIds{"MenuCard"};
  engine::GameObject* slot = nullptr;  // the card: a button, hidden until filled
  engine::UIImage* image = nullptr;    // the ad's main image goes here
  engine::UIText* headline = nullptr;
  engine::GameObject* ask = nullptr;   // "open in the browser?" with its yes and no

  void OnEnable() override;
  // The configuration may arrive while the screen is up: it asks as soon as it can.
  void Update() override;
  bool filled() const { return filled_; }
  const std::string& target() const { return target_; }

  void AskToOpen();
  void AnswerOpen(bool yes);

 private:
  void Apply(const LoadedAd& ad);
  void Ask();

  bool asked_ = false, filled_ = false;
  std::string target_;
};

// The slot of a layout that has one (references "nativeAd", "nativeAdImage",
// "nativeAdHeadline", "nativeAdAsk", "nativeAdYes", "nativeAdNo"), on its panel; null when it has none.
ApplyNativeAd* BindNativeAdSlot(const BuiltPanel& built);

}  // namespace popfall
