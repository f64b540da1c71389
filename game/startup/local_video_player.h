// The desktop's video-ad bridge: a full-screen ad panel with a countdown and a
// skip button, reporting what happens through the bridge's callback exactly as
// a native ad library would. Its slot is our built-in house reel, or the one
// the video-ad server describes when an address is set.
#pragma once

#include <memory>
#include <optional>
#include <string>

#include "engine/scene/component.h"
#include "game/services/remote_answer.h"
#include "game/startup/free_wheel_controller.h"
#include "game/startup/free_wheel_manager.h"

namespace engine {
class GameObject;
class HttpClient;
class UIText;
}  // namespace engine

namespace popfall {

class UILocLabelText;

class LocalVideoPlayer : public engine::Component, public VideoBridge {
 public:
  static constexpr float HOUSE_REEL_SECONDS = 5;

  LocalVideoPlayer();
  ~LocalVideoPlayer() override;

  // The slot answer's expected shape: {"slot": {"seconds": int, "text": "..."}}.
  static RemoteAnswerShape SlotShape();

  void Awake() override;
  void Update() override;

  void init(std::string_view messageObject, std::string_view callbackName) override;
  void addKVP(std::string_view, std::string_view) override {}
  void removeKVP(std::string_view) override {}
  void clearKVP() override {}
  void setServerInfo(std::string_view serverUrl, int, std::string_view, std::string_view, std::string_view, int,
                     int) override {
    serverUrl_ = std::string(serverUrl);
  }
  void requestAds() override;
  void showAds() override;
  bool isReadyToPlayAds() const override { return slotSeconds_.has_value() && !playing_; }

  // The player's skip: the video ends without being watched.
  void Skip();
  bool Playing() const { return playing_; }
  float SecondsLeft() const { return secondsLeft_; }

 private:
  void Say(FreeWheelResponse response);
  void BuildPanel();
  void EndShow(bool completed);

  std::unique_ptr<engine::HttpClient> http_;
  std::string serverUrl_;
  std::optional<float> slotSeconds_;
  std::string slotText_;
  bool playing_ = false;
  float secondsLeft_ = 0;
  engine::GameObject* panel_ = nullptr;
  engine::UIText* text_ = nullptr;
  UILocLabelText* countdown_ = nullptr;
  int shownSeconds_ = -1;
};

}  // namespace popfall
