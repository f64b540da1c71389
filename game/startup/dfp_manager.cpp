// The display-ad manager.
#include "game/startup/dfp_manager.h"

#include <cmath>

#include "engine/core/log.h"
#include "engine/device/device.h"
#include "engine/engine.h"
#include "engine/net/http_client.h"
#include "engine/scene/game_object.h"
#include "engine/scene/world.h"
#include "engine/time/time.h"
#include "game/core/game_controller.h"
#include "game/core/master_manager.h"
#include "game/services/local_clock.h"
#include "game/startup/house_ad_view.h"

namespace popfall {
namespace {

// The banner's size in canvas pixels: its points on a screen of this density
// (160 dots an inch to the point), as the 1080-pixel canvas spans the screen.
engine::Vec2 BannerCanvasSize(const engine::Device& device, bool isPhone) {
  const BannerSize size = BannerSizeFor(isPhone);
  const double dpi = device.Dpi() > 0 ? device.Dpi() : engine::Device::DEFAULT_DPI;
  const double screenPoints = device.ScreenWidth() > 0 ? device.ScreenWidth() * 160.0 / dpi : 360.0;
  const float scale = static_cast<float>(std::clamp(1080.0 / screenPoints, 0.5, 3.0));
  return {size.width * scale, size.height * scale};
}

}  // namespace

DFPManager::DFPManager(RemoteAddresses addresses)
    : addresses_(std::move(addresses)),
      config_("AdConfiguration", DFPConfigurationShape(addresses_.adGameName)),
      http_(std::make_unique<engine::HttpClient>()) {}

DFPManager::~DFPManager() = default;

void DFPManager::Awake() {
  if (instance_ && instance_ != this) {
    engine::Log::Warning("A second display-ad manager was made; it removes itself");
    world().Destroy(&gameObject());
    return;
  }
  instance_ = this;
  gameObject().KeepAlive();
  engine::Device& device = engine().Service<engine::Device>();
  isPhone_ = IsPhoneScreen(device.ScreenWidth(), device.ScreenHeight(), device.Dpi());
  const std::vector<std::string> installed = addresses_.installedPackages;
  AdPlatform platform{isPhone_, [installed](std::string_view package) {
                        return std::find(installed.begin(), installed.end(), package) != installed.end();
                      }};
  dfp_ = std::make_unique<DFP>(engine(), std::move(platform));
  const engine::Vec2 banner = BannerCanvasSize(device, isPhone_);
  bannerView_ = gameObject().AddComponent<HouseAdView>();
  bannerView_->Build(HouseAdView::Style::Banner, banner);
  interstitialView_ = gameObject().AddComponent<HouseAdView>();
  interstitialView_->Build(HouseAdView::Style::Interstitial, banner);
  interstitialView_->onClosed = [this] { engine().trace().Emit("ad", {{"kind", "interstitial"}, {"phase", "closed"}}); };
}

void DFPManager::Start() {
  if (instance_ != this) return;
  // What an earlier run accepted serves until a fresh answer is in.
  if (std::optional<nlohmann::json> stored = config_.Stored()) InitializeFrom(*stored);
  Fetch();
}

void DFPManager::Fetch() {
  if (!config_.Refresh(*http_, addresses_.adConfigUrl, [this](const RemoteCheck& check) { OnAnswer(check); }))
    fetchDone_ = true;
}

void DFPManager::OnAnswer(const RemoteCheck& check) {
  if (check.value) {
    fetchDone_ = true;
    InitializeFrom(*check.value);
    return;
  }
  if (--attempts_ > 0) {
    engine::Log::Info("Retrying... ");
    retryIn_ = RETRY_SECONDS;
    return;
  }
  engine::Log::Warning("Maximum retries hit.  Cannot retrieve config file.");
  fetchDone_ = true;
}

void DFPManager::InitializeFrom(const nlohmann::json& answer) {
  DFPConfigRead read = ReadDFPConfiguration(answer);
  const DFPGameConfiguration* game = read.config ? FindGameConfig(*read.config, addresses_.adGameName) : nullptr;
  if (!game) {
    // The check refuses such answers; a stored one from an older build lands here.
    engine::Log::Error("The ad game name '" + addresses_.adGameName +
                       "' is empty or names no entry of the display-ad configuration; display ads cannot be initialised");
    return;
  }
  dfp_->Initialize(&*read.config, game);
  engine::Log::Info("DFP initialized!");
  dfp_->RequestBanner();
  // The key-values are this run's: loaded once, whatever configuration comes later.
  if (!dfp_->GetKeyValues().Loaded())
    dfp_->GetKeyValues().Load(dfp_->gameConfig(), engine().Service<LocalClock>().TotalSecondsNow());
}

bool DFPManager::CanShowBanner() const { return dfp_ && dfp_->bannerLoaded(); }

bool DFPManager::ShowBanner() {
  // Never over the playfield while a round is played.
  if (!dfp_ || GameController::PlayingGame() || !dfp_->ShowBanner()) return false;
  bannerView_->Show(*dfp_->banner());
  return true;
}

void DFPManager::HideBanner() {
  if (!dfp_) return;
  dfp_->HideBanner();
  bannerView_->Hide();
}

void DFPManager::Update() {
  if (instance_ != this) return;
  http_->DeliverCompleted();
  dfp_->Update();
  if (retryIn_ >= 0 && (retryIn_ -= time().unscaledDeltaTime) < 0) Fetch();
  // A banner left up by a scene that went away never stays over a round.
  if (bannerView_->Shown() && GameController::PlayingGame()) HideBanner();
  WatchRounds();
}

// InterstitialOnPlay: each round's end asks for an interstitial (every few
// rounds); a loaded one shows only over the menus, never in a round.
void DFPManager::WatchRounds() {
  const bool playing = GameController::PlayingGame();
  if (wasPlaying_ && !playing && ++roundsSinceInterstitial_ >= interstitialEveryRounds) {
    roundsSinceInterstitial_ = 0;
    dfp_->RequestInterstitial(&dfp_->GetKeyValues());
  }
  if (playing) shownThisBreak_ = false;
  wasPlaying_ = playing;
  // One at most between two rounds; the next one loaded waits for the next break.
  const bool menusShown = MasterManager::IsScreenShown(PanelID::Navigation).value_or(false);
  if (!playing && menusShown && !shownThisBreak_ && dfp_->interstitialLoaded()) {
    shownThisBreak_ = true;
    interstitialView_->Show(*dfp_->TakeInterstitial());
    engine().trace().Emit("ad", {{"kind", "interstitial"}, {"phase", "shown"}});
  }
  // A round begun under it (the strip's Play taken through a key) closes it.
  if (playing && interstitialView_->Shown()) interstitialView_->Hide();
}

void DFPManager::OnApplicationQuit() {
  if (dfp_) dfp_->GetKeyValues().Save(engine().Service<LocalClock>().TotalSecondsNow());
}

void DFPManager::OnDestroy() {
  if (instance_ == this) instance_ = nullptr;
}

}  // namespace popfall
