// The display-ad state and its requests.
#include "game/startup/dfp.h"

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <set>

#include <unistd.h>

#include "engine/core/log.h"
#include "engine/engine.h"
#include "engine/net/http_client.h"
#include "engine/res/resources.h"
#include "engine/scene/game_object.h"
#include "engine/ui/ui_image.h"

namespace popfall {
namespace {

// Chooses house ads for banner, interstitial and native requests and gets their images ready to
// draw. A request builds its extras and goes through Load, which picks an ad with ChooseHouseAd
// and takes its image from the resources or over HTTP. Banner and interstitial requests made
// before Initialize wait in one slot per kind and are replayed by it, while a native one is
// refused. Loaded banners and interstitials are kept here until asked for; native images go
// straight to their target. Update has to be called regularly, because fetched images are
// delivered there.
std::string Join(const std::vector<std::string>& items) {
  std::string out;
  for (const std::string& item : items) out += (out.empty() ? "" : ",") + item;
  return out;
}

// Only the exact value "true" counts: app=true carries the key app, but plat=phone does not carry
// plat.
bool Carries(const AdExtras& extras, const std::string& key) {
  return std::any_of(extras.begin(), extras.end(), [&](const auto& kv) { return kv.first == key && kv.second == "true"; });
}

// A fetched image: a PNG within the limits, decoded by the engine's image reader.
std::optional<engine::Image> DecodeFetchedPng(engine::Resources& resources, const engine::HttpResponse& response,
                                              std::string& fault) {
  static constexpr char SIGNATURE[] = "\x89PNG\r\n\x1a\n";
  if (!response.Succeeded()) return fault = response.error.empty() ? "no answer" : response.error, std::nullopt;
  if (response.body.size() < 8 || response.body.compare(0, 8, SIGNATURE, 8) != 0)
    return fault = "the answer is not a PNG image", std::nullopt;
  // The engine's reader takes files: a file of our own for the moment it reads.
  std::error_code ec;
  // The process id keeps two running copies of the game from writing over each other's file.
  const std::filesystem::path file =
      std::filesystem::temp_directory_path(ec) / ("popfall-ad-" + std::to_string(::getpid()) + ".png");
  {
    // The stream lives in its own block so that it is flushed and closed before the decoder opens
    // the file.
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out.write(response.body.data(), static_cast<std::streamsize>(response.body.size()));
    if (!out) return fault = "the image could not be written to " + file.string(), std::nullopt;
  }
  std::optional<engine::Image> image = resources.DecodeImageFile(file);
  // Removed before the result is looked at, so a picture that fails to decode leaves no file
  // behind.
  std::filesystem::remove(file, ec);
  if (!image || !image->Valid()) return fault = "the PNG image could not be decoded", std::nullopt;
  if (image->width > 2048 || image->height > 2048) return fault = "the image is larger than 2048 pixels", std::nullopt;
  return image;
}

}  // namespace

BannerSize BannerSizeFor(bool isPhone) { return isPhone ? BannerSize{300, 250} : BannerSize{600, 400}; }

bool IsPhoneScreen(int widthPixels, int heightPixels, float dpi) {
  const double d = dpi > 0 ? dpi : 96.0;
  const double inches = std::hypot(widthPixels / d, heightPixels / d);
  engine::Log::Info("Getting device inches: " + std::to_string(inches));
  engine::Log::Info(inches > TABLET_INCHES ? "Tablet" : "Phone");
  return inches <= TABLET_INCHES;
}

std::vector<std::string> InstalledApps(const DFPConfiguration& config, std::string_view gameName,
                                       const std::function<bool(std::string_view)>& isInstalled) {
  std::vector<std::string> schemes;
  std::set<std::string> asked;
  for (const DFPGameConfiguration& entry : config.GameConfigs) {
    // The insert comes last, so it is reached only for another game's entry with a package name. A
    // package already asked about is skipped even when its first entry had no scheme.
    if (entry.GameName == gameName || entry.PackageName.empty() || !asked.insert(entry.PackageName).second) continue;
    if (isInstalled && isInstalled(entry.PackageName) && !entry.SchemeName.empty()) schemes.push_back(entry.SchemeName);
  }
  const std::int32_t max = config.MaxInstalledApps;
  // The unlimited case leaves before the casts to an unsigned type, where a negative limit would
  // turn huge. Five schemes with a limit of 3 keep the first three; with a limit of 8 they stay as
  // they are.
  if (max <= UNLIMITED_APPS) return schemes;
  if (max == 0) {
    engine::Log::Info("Max installed apps 0.  Clear installed apps.");
    schemes.clear();
  } else if (static_cast<std::size_t>(max) < schemes.size()) {
    engine::Log::Info("Trimming installed app list...  count: " + std::to_string(schemes.size()) +
                      " max: " + std::to_string(max));
    schemes.resize(static_cast<std::size_t>(max));
    engine::Log::Info("Trimmed apps to " + std::to_string(schemes.size()));
  }
  return schemes;
}

// Goes through the ads in configuration order, so that order is the priority. The result points
// into config and is valid only while its HouseAds are unchanged.
const HouseAd* ChooseHouseAd(const DFPConfiguration& config, AdKind kind, const AdExtras& extras,
                             const std::vector<std::string>& templates) {
  for (const HouseAd& ad : config.HouseAds) {
    if (std::find(ad.Kinds.begin(), ad.Kinds.end(), kind) == ad.Kinds.end()) continue;
    // An ad with an empty Audience passes, as all_of is true for an empty list.
    if (!std::all_of(ad.Audience.begin(), ad.Audience.end(), [&](const std::string& key) { return Carries(extras, key); }))
      continue;
    // An ad that lists no templates fills any of them; the result matters only for native
    // requests.
    const bool fills = ad.Templates.empty() || std::any_of(templates.begin(), templates.end(), [&](const std::string& t) {
                         return std::find(ad.Templates.begin(), ad.Templates.end(), t) != ad.Templates.end();
                       });
    if (kind == AdKind::Native && !fills) continue;
    return &ad;
  }
  return nullptr;
}

DFP::DFP(engine::Engine& engine, AdPlatform platform)
    : engine_(engine), platform_(std::move(platform)), http_(std::make_unique<engine::HttpClient>()) {}

DFP::~DFP() {
  engine::Resources& resources = engine::Resources::Of(engine_);
  // Only textures made from fetched images are destroyed; those from GetSprite are not in this
  // list.
  for (engine::TextureId id : fetched_) resources.DestroyTexture(id);
}

// Takes copies, so the caller's objects need not outlive the call. Null makes later banner and
// interstitial requests wait again, but keeps the old copies and any request already waiting.
void DFP::Initialize(const DFPConfiguration* config, const DFPGameConfiguration* gameConfig) {
  if (!config || !gameConfig) {
    engine::Log::Info("game config is null");
    initialized_ = false;
    return;
  }
  config_ = *config;
  game_ = *gameConfig;
  initialized_ = true;
  // Replayed only after the copies and the flag are set: both requests check initialized_ first
  // and would otherwise queue themselves again.
  if (queuedBanner_) {
    queuedBanner_ = false;
    RequestBanner();
  }
  if (queuedInterstitial_) {
    queuedInterstitial_ = false;
    RequestInterstitial(queuedKeyValues_);
    queuedKeyValues_ = nullptr;
  }
}

AdExtras DFP::CommonExtras(const std::vector<std::string>& installed, bool noneWhenEmpty) const {
  // An empty list is sent as "none" for banner and native requests, and as an empty string for
  // interstitials.
  const std::string schemes = installed.empty() && noneWhenEmpty ? "none" : Join(installed);
  engine::Log::Info("Installed apps: " + schemes);
  return {{"app", "true"},
          {"plat", platform_.isPhone ? "phone" : "tab"},
          {"appmode", debugString},
          {"game", game_.Promo},
          {"installed", schemes}};
}

void DFP::Trace(AdKind kind, const std::string& phase, const std::string& detail) {
  nlohmann::json data{{"kind", AdKindName(kind)}, {"phase", phase}};
  if (!detail.empty()) data["detail"] = detail;
  engine_.trace().Emit("ad", data);
}

void DFP::RequestBanner() {
  if (!initialized_) {
    engine::Log::Info("DFPGameConfiguration not initialized!");
    queuedBanner_ = true;  // one banner request waits, however many are made
    return;
  }
  engine::Log::Info("RequestBanner call. " + game_.AdUnitId + " " + game_.Promo);
  AdExtras extras = CommonExtras(InstalledApps(config_, game_.GameName, platform_.isInstalled), true);
  // Every request of this game is tagged as directed at children.
  extras.insert(extras.begin(), {"tag_for_child_directed_treatment", "true"});
  // On failure banner_ is left alone, so an earlier banner stays available.
  Load(AdKind::Banner, std::move(extras), {}, [this](std::optional<LoadedAd> loaded) {
    if (!loaded) return;
    banner_ = std::move(loaded);
    bannerShown_ = false;  // loaded banners wait hidden for their slot
    engine::Log::Info("HandleOnBannerLoaded event received.");
    Trace(AdKind::Banner, "loaded", banner_->ad.Id);
  });
}

bool DFP::ShowBanner() {
  if (!banner_) return false;
  bannerShown_ = true;
  return true;
}

void DFP::HideBanner() { bannerShown_ = false; }

void DFP::DestroyBanner() {
  banner_.reset();
  bannerShown_ = false;
}

void DFP::RequestInterstitial(const DFPKeyValues* keyValues) {
  if (!initialized_) {
    engine::Log::Info("DFPGameConfiguration not initialized!");
    // The first waiting request wins, and only its pointer is kept, so the key-values must live
    // until Initialize replays it.
    if (!queuedInterstitial_) {
      queuedInterstitial_ = true;
      queuedKeyValues_ = keyValues;
    }
    return;
  }
  if (!keyValues || !keyValues->Loaded()) {
    engine::Log::Error("DFPKeyValues are NULL! Not sending ad request.");
    return;
  }
  const std::string spent = keyValues->TimeSpentKey(), played = keyValues->TimesPlayedKey(),
                    money = keyValues->MoneySpentKey();
  AdExtras extras = CommonExtras(InstalledApps(config_, game_.GameName, platform_.isInstalled), false);
  engine::Log::Info("RequestInterstitial call. " + game_.AdUnitId + " " + game_.Promo + " " + spent + " " + played + " " +
                    money);
  extras.insert(extras.begin(), {"tag_for_child_directed_treatment", "true"});
  // The three keys become extras of their own with the value "true", which lets an ad's Audience
  // name them.
  for (const std::string& key : {spent, played, money}) extras.emplace_back(key, "true");
  Load(AdKind::Interstitial, std::move(extras), {}, [this](std::optional<LoadedAd> loaded) {
    if (!loaded) return;
    interstitial_ = std::move(loaded);
    engine::Log::Info("HandleInterstitialOnLoaded even received");
    Trace(AdKind::Interstitial, "loaded", interstitial_->ad.Id);
  });
}

std::optional<LoadedAd> DFP::TakeInterstitial() {
  std::optional<LoadedAd> ad = std::move(interstitial_);
  // A moved-from optional still counts as holding a value, so without the reset interstitialLoaded
  // would stay true.
  interstitial_.reset();
  return ad;
}

void DFP::DestroyInterstitial() { interstitial_.reset(); }

void DFP::LoadCustomNativeTemplateAd(engine::UIImage* target, const std::string& adUnitId,
                                     const std::vector<std::string>& templateIds,
                                     std::function<void(const LoadedAd&)> applied) {
  if (!initialized_) {
    engine::Log::Error("DFPGameConfiguration not initialized!");
    return;
  }
  engine::Log::Info("Native ad call. " + adUnitId + " " + (target ? target->gameObject().name() : std::string("null")));
  if (templateIds.empty()) {
    engine::Log::Error("LoadCustomNativeTemplateAd no template ids provided!");
    return;
  }
  for (const std::string& id : templateIds) engine::Log::Info("Adding custom template: " + id);
  // The handle is taken at request time; the callback touches the raw target pointer only if the
  // handle still finds its object.
  engine::ObjectHandle handle = target ? target->gameObject().handle() : engine::ObjectHandle{};
  AdExtras extras = CommonExtras(InstalledApps(config_, game_.GameName, platform_.isInstalled), true);
  Load(AdKind::Native, std::move(extras), templateIds,
       [this, handle, target, applied = std::move(applied)](std::optional<LoadedAd> loaded) {
    engine::Log::Info("HandleCustomNativeAdLoaded.");
    if (!loaded) {
      engine::Log::Info("nativeAd is NULL!");
      return;
    }
    engine::Log::Info("Native Ad Loaded...  Getting texture");
    // The target may have gone with its screen while the image was fetched.
    if (!engine_.world().Get(handle)) return;
    engine::Log::Info("Applying texture");
    target->SetTexture(loaded->texture);
    engine::Log::Info("Playing ad " + loaded->ad.Id);
    Trace(AdKind::Native, "shown", loaded->ad.Id);
    if (applied) applied(*loaded);
  });
}

// Calls done with the loaded ad, or with nullopt after tracing the failure. When no ad fits or the
// image is a resource, this happens before Load returns; a fetched image answers later, from
// Update.
void DFP::Load(AdKind kind, AdExtras extras, const std::vector<std::string>& templates, Loaded done) {
  Trace(kind, "requested");
  const HouseAd* ad = ChooseHouseAd(config_, kind, extras, templates);
  auto failed = [this, kind, done](const std::string& message) {
    engine::Log::Info(std::string("HandleOnAdFailedToLoad: DFP ") + message);
    Trace(kind, "failed", message);
    done(std::nullopt);
  };
  if (!ad) return failed("no house ad fits this request");
  // The ad is copied because the pointer leads into config_, which Initialize may overwrite while
  // a fetch is running.
  LoadedAd loaded{*ad, engine::NO_TEXTURE, std::move(extras)};
  engine::Resources& resources = engine::Resources::Of(engine_);
  // A resource image takes precedence; ImageUrl is used only when Image is empty.
  if (!ad->Image.empty()) {
    loaded.texture = resources.GetSprite(ad->Image);
    if (loaded.texture == engine::NO_TEXTURE) return failed("no image '" + ad->Image + "' under the resources");
    done(std::move(loaded));
    return;
  }
  http_->Get(ad->ImageUrl, {}, IMAGE_TIMEOUT_SECONDS, IMAGE_MAX_BYTES,
             [this, loaded = std::move(loaded), failed, done](const engine::HttpResponse& response) mutable {
               std::string fault;
               engine::Resources& res = engine::Resources::Of(engine_);
               std::optional<engine::Image> image = DecodeFetchedPng(res, response, fault);
               if (!image) return failed("the image from " + response.url + " was not used (" + fault + ")");
               loaded.texture = res.CreateTexture(std::move(*image));
               // Remembered so that the destructor can free it.
               fetched_.push_back(loaded.texture);
               done(std::move(loaded));
             });
}

void DFP::Update() { http_->DeliverCompleted(); }

}  // namespace popfall
