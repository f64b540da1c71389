// The FTUE panel: the card that carries the showing screen's texts, its
// "Got it" and Skip buttons, and the parents of the screens and of the
// locators of playfield points. FTUENotifier is the layout's hook into the tutorial.
#pragma once

#include "engine/scene/component.h"

namespace engine {
class GameObject;
}

namespace popfall {

struct BuiltPanel;
class UI_FTUEScreen;
class UILocLabelBase;

class UIFTUE : public engine::Component {
 public:
  engine::GameObject* screens = nullptr;
  engine::GameObject* locators = nullptr;
  engine::GameObject* card = nullptr;
  engine::GameObject* cardTop = nullptr;
  engine::GameObject* cardMiddle = nullptr;
  engine::GameObject* cardBottom = nullptr;
  engine::GameObject* cardImage = nullptr;
  engine::GameObject* continueButton = nullptr;
  engine::GameObject* skipButton = nullptr;
  UILocLabelBase* cardTitle = nullptr;
  UILocLabelBase* cardText = nullptr;

  void Bind(const BuiltPanel& built);
  void OnEnable() override;
  void LateUpdate() override;

  engine::GameObject* ScreensParent();
  engine::GameObject* LocatorsParent();
  // Puts the screen's texts, image and buttons on the card, where the screen places it.
  void ShowCard(const UI_FTUEScreen& screen);

 private:
  void StepAside();
};

class FTUENotifier : public engine::Component {
 public:
  // Completes the screen showing.
  void FuncToComplete();
  // Skips the whole tutorial.
  void SkipAll();
};

}  // namespace popfall
