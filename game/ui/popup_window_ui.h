// The popup window: the Popups panel holding one container per popup id, each
// with its title, message, image holder, confirm buttons and cancel button.
// Enter confirms with the first button, the back key (Escape) cancels.
#pragma once

#include <array>
#include <vector>

#include "game/ui/popup_message_base.h"

namespace engine {
class Button;
class GameObject;
class UIImage;
}  // namespace engine

namespace popfall {

struct BuiltPanel;
class UILocLabelText;

// One popup layout: a node of the Popups panel named after its id; its
// references are "<id>.title", "<id>.message", "<id>.image", "<id>.confirm0",
// "<id>.confirm1" and "<id>.cancel", each optional.
struct PopupWindowContainer {
  static constexpr int MAX_CONFIRM_BUTTONS = 2;
  PopupIDs popupId = PopupIDs::None;
  engine::GameObject* root = nullptr;
  engine::Button* cancelButton = nullptr;
  UILocLabelText* titleText = nullptr;
  UILocLabelText* messageText = nullptr;
  engine::UIImage* imageContainer = nullptr;
  std::vector<engine::Button*> confirmButtons;
  std::vector<UILocLabelText*> confirmButtonText;
  UILocLabelText* cancelButtonText = nullptr;
};

class PopupWindowUI : public PopupMessageBase {
 public:
  std::vector<PopupWindowContainer> popups;

  static PopupWindowUI* Instance() { return instance_; }

  // Becomes the presenter; finds the containers among the panel's references and wires their buttons.
  void Bind(const BuiltPanel& built);

  void Show() override;
  void Hide() override;
  bool IsShowing() const override;
  bool ShowContainer(const PopupInfo& info) override;

  void Update() override;
  void OnDestroy() override;

 protected:
  void Report(std::string_view action, PopupIDs popupId, int button) override;

 private:
  static inline PopupWindowUI* instance_ = nullptr;
  int backFunc_ = 0;
};

}  // namespace popfall
