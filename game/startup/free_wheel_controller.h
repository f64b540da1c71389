// The video-ad bridge: the calls a native video-ad library offers, and the one
// callback its messages come back through. On a desktop the bridge is our own
// player (LocalVideoPlayer), which reports through the same callback.
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/scene/component.h"

namespace popfall {

// What the native bridge class offers.
class VideoBridge {
 public:
  virtual ~VideoBridge() = default;
  virtual void init(std::string_view messageObject, std::string_view callbackName) = 0;
  virtual void addKVP(std::string_view key, std::string_view value) = 0;
  virtual void removeKVP(std::string_view key) = 0;
  virtual void clearKVP() = 0;
  virtual void setServerInfo(std::string_view serverUrl, int networkId, std::string_view profile,
                             std::string_view siteSection, std::string_view videoAssetId, int width, int height) = 0;
  virtual void requestAds() = 0;
  virtual void showAds() = 0;
  virtual bool isReadyToPlayAds() const = 0;
};

struct VideoServerPreset {
  std::string serverUrl;
  int networkId = 0;
  std::string profile, siteSection, videoAssetId;
};

class FreeWheelController : public engine::Component {
 public:
  enum class Server { DEMO = 0, PRODUCTION = 1 };

  Server server = Server::PRODUCTION;
  std::string prerollSiteSection = "preroll", loadingSiteSection = "loading";
  std::vector<std::pair<std::string, std::string>> KeyValuePairs;
  VideoServerPreset demo, production;
  VideoBridge* bridge = nullptr;
  // Who hears the messages: the video session.
  std::vector<std::function<void(std::string_view)>> listeners;

  static FreeWheelController* Instance() { return instance_; }
  ~FreeWheelController() override;

  void Start() override;
  // Asks for a video of the pre-roll or loading slot.
  void RequestVideo(bool loadingSlot);
  // The bridge's callback.
  void OnFreeWheelMessage(std::string_view message);

 private:
  void SetServerInfo(bool loadingSlot);
  static inline FreeWheelController* instance_ = nullptr;
};

}  // namespace popfall
