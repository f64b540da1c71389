// The display-ad manager, one for the whole run: it decides phone or tablet,
// reads the ad configuration (the stored one at once, then a fresh one from
// the "ads" address, tried three times 0.5 s apart), keeps the key-values,
// fills the banner slot of the interludes and shows interstitials only while
// no round is played. A refused answer keeps the stored configuration.
#pragma once

#include <memory>
#include <string>

#include "engine/scene/component.h"
#include "game/services/remote_addresses.h"
#include "game/services/remote_answer.h"
#include "game/startup/dfp.h"
#include "game/startup/interludes.h"
#include "game/startup/start_up_tuning.h"

namespace engine {
class HttpClient;
}

namespace popfall {

class HouseAdView;

class DFPManager : public engine::Component, public BannerSlot {
 public:
  static constexpr int FETCH_ATTEMPTS = 3;
  static constexpr float RETRY_SECONDS = 0.5f;
  // Rounds between two interstitials: never during a round, and not after every one.
  int interstitialEveryRounds = STARTUP_DEFAULTS.interstitialEveryRounds;

  explicit DFPManager(RemoteAddresses addresses);
  ~DFPManager() override;
  static DFPManager* Instance() { return instance_; }

  void Awake() override;
  void Start() override;
  void Update() override;
  void OnDestroy() override;

  // BannerSlot: the interlude's banner.
  bool CanShowBanner() const override;
  bool ShowBanner() override;
  void HideBanner() override;

  // The application quits: the key-values are stored.
  void OnApplicationQuit();

  DFP& dfp() { return *dfp_; }
  bool isPhone() const { return isPhone_; }
  // The configuration's fetch ended (accepted, refused three times, or nothing to ask).
  bool fetchDone() const { return fetchDone_; }
  HouseAdView* interstitialView() const { return interstitialView_; }
  HouseAdView* bannerView() const { return bannerView_; }

 private:
  void Fetch();
  void OnAnswer(const RemoteCheck& check);
  void InitializeFrom(const nlohmann::json& answer);
  void WatchRounds();

  static inline DFPManager* instance_ = nullptr;
  RemoteAddresses addresses_;
  RemoteValues config_;
  std::unique_ptr<engine::HttpClient> http_;
  std::unique_ptr<DFP> dfp_;
  HouseAdView* bannerView_ = nullptr;
  HouseAdView* interstitialView_ = nullptr;
  bool isPhone_ = true;
  int attempts_ = FETCH_ATTEMPTS;
  float retryIn_ = -1;
  bool fetchDone_ = false;
  bool wasPlaying_ = false;
  bool shownThisBreak_ = false;
  int roundsSinceInterstitial_ = 0;
};

}  // namespace popfall
