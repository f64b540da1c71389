// The display-ad state: this game's entry of the ad configuration, the
// one-deep queues of requests made before it arrived, the key-values, and the
// house ads the requests load (a banner, an interstitial, native fills).
// Requests carry the extras an ad server would get (child-directed, platform,
// promo, installed sibling apps, the key-value bands); the house ad chosen is
// the first of the configuration for that kind whose audience the extras hold.
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/res/image.h"
#include "game/startup/dfp_configuration.h"
#include "game/startup/dfp_key_values.h"

namespace engine {
class Engine;
class HttpClient;
class UIImage;
}  // namespace engine

namespace popfall {

using AdExtras = std::vector<std::pair<std::string, std::string>>;

// The desktop's answers to the platform questions of the ad service.
struct AdPlatform {
  bool isPhone = true;
  std::function<bool(std::string_view package)> isInstalled;
};

// A house ad ready to draw: its description and the texture of its image.
struct LoadedAd {
  HouseAd ad;
  engine::TextureId texture = 0;
  AdExtras extras;  // of the request it answered
};

struct BannerSize {
  int width, height;
};
// 300 × 250 on a phone, 600 × 400 on a tablet.
BannerSize BannerSizeFor(bool isPhone);

// A phone has a diagonal of 6.5 inches or less (logged as the platform would).
inline constexpr double TABLET_INCHES = 6.5;
bool IsPhoneScreen(int widthPixels, int heightPixels, float dpi);

// The sibling apps' schemes reported as installed, each package once (the
// scheme of its first entry), this game's own entry left out, trimmed to
// `MaxInstalledApps` (-1 or less: all; 0: none).
std::vector<std::string> InstalledApps(const DFPConfiguration& config, std::string_view gameName,
                                       const std::function<bool(std::string_view)>& isInstalled);

// The first house ad of `kind` whose audience the extras carry as "true" (and
// that fills one of `templates`, for a native ad); none when nothing fits.
const HouseAd* ChooseHouseAd(const DFPConfiguration& config, AdKind kind, const AdExtras& extras,
                             const std::vector<std::string>& templates = {});

class DFP {
 public:
  static constexpr std::size_t IMAGE_MAX_BYTES = 1024 * 1024;
  static constexpr double IMAGE_TIMEOUT_SECONDS = 3;
  std::string debugString = "prod";

  DFP(engine::Engine& engine, AdPlatform platform);
  ~DFP();

  // The entry is copied from `config`; null clears (logged "game config is null").
  void Initialize(const DFPConfiguration* config, const DFPGameConfiguration* gameConfig);
  bool initialized() const { return initialized_; }

  void RequestBanner();
  // Shows a loaded banner; false when none is loaded (then the slot shows our own logo).
  bool ShowBanner();
  void HideBanner();
  void DestroyBanner();
  bool bannerLoaded() const { return banner_.has_value(); }
  bool bannerShown() const { return bannerShown_; }
  const std::optional<LoadedAd>& banner() const { return banner_; }

  void RequestInterstitial(const DFPKeyValues* keyValues);
  // A loaded interstitial waits until nothing is played to be shown.
  bool interstitialLoaded() const { return interstitial_.has_value(); }
  // Takes the loaded interstitial to be shown (once).
  std::optional<LoadedAd> TakeInterstitial();
  void DestroyInterstitial();
  bool interstitialQueued() const { return queuedInterstitial_; }
  bool bannerQueued() const { return queuedBanner_; }

  // Fills `target` with the image of a native house ad of one of `templateIds`;
  // `applied` then hears of the ad (its headline and address), only if the target is still there.
  void LoadCustomNativeTemplateAd(engine::UIImage* target, const std::string& adUnitId,
                                  const std::vector<std::string>& templateIds,
                                  std::function<void(const LoadedAd&)> applied = {});

  DFPKeyValues& GetKeyValues() { return keyValues_; }
  const DFPConfiguration& configuration() const { return config_; }
  const DFPGameConfiguration& gameConfig() const { return game_; }

  // Answers of the image fetches arrive here (once a frame).
  void Update();

 private:
  AdExtras CommonExtras(const std::vector<std::string>& installed, bool noneWhenEmpty) const;
  using Loaded = std::function<void(std::optional<LoadedAd>)>;
  void Load(AdKind kind, AdExtras extras, const std::vector<std::string>& templates, Loaded done);
  void Trace(AdKind kind, const std::string& phase, const std::string& detail = {});

  engine::Engine& engine_;
  AdPlatform platform_;
  std::unique_ptr<engine::HttpClient> http_;
  bool initialized_ = false;
  DFPConfiguration config_;
  DFPGameConfiguration game_;
  DFPKeyValues keyValues_;
  bool queuedBanner_ = false;
  bool queuedInterstitial_ = false;
  const DFPKeyValues* queuedKeyValues_ = nullptr;
  std::optional<LoadedAd> banner_, interstitial_;
  bool bannerShown_ = false;
  std::vector<engine::TextureId> fetched_;  // textures of fetched images, destroyed with the state
};

}  // namespace popfall
