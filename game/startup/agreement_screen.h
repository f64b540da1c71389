// The agreement screen: the two documents to read and Accept. Shown on a first
// launch and again whenever a published document is newer than the accepted one.
#pragma once

#include <string>

#include "engine/scene/component.h"
#include "game/ui/pointer_tapper.h"

namespace engine {
class GameObject;
}

namespace popfall {

struct BuiltPanel;
class Panel;

class QelvoPopupAgreementManager : public engine::Component {
 public:
  std::string nextScene;

  void Bind(const BuiltPanel& built);
  void Start() override;
  void AcceptClicked();

  engine::GameObject* acceptButton = nullptr;
  engine::GameObject* loadingScreen = nullptr;

 private:
  Panel* panel_ = nullptr;
  engine::GameObject* body_ = nullptr;
  bool accepted_ = false;
};

// --autoplay on a test data directory: taps Accept through the pointer, as a player would.
class AgreementAutoplay : public engine::Component {
 public:
  static constexpr int READ_FRAMES = 20;
  QelvoPopupAgreementManager* agreement = nullptr;
  void Update() override;

 private:
  PointerTapper tapper_{READ_FRAMES};
};

}  // namespace popfall
