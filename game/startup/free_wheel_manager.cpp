// The video session and its one reward.
#include "game/startup/free_wheel_manager.h"

#include "engine/audio/audio_system.h"
#include "engine/core/log.h"
#include "engine/engine.h"
#include "engine/scene/game_object.h"
#include "engine/time/time.h"
#include "game/ui/panel_manager.h"
#include "game/ui/popup_window_ui.h"
#include "game/startup/free_wheel_controller.h"

namespace popfall {
namespace {

// Runs one video at a time and pays its reward at most once. Request opens a session, mutes the
// game and asks the controller for a video; OnMessage collects the bridge's responses as bits
// until SHOW_ENDED, a failure or too long a silence closes it. Finish pays only if the collected
// bits show a video loaded, started and completed, and otherwise hands over to Fail. Both go
// through EndSession, which restores the sound and hides the waiting panel.
constexpr FreeWheelResponse ALL[] = {
    FreeWheelResponse::REQUEST_STARTED, FreeWheelResponse::REQUEST_FAILED, FreeWheelResponse::REQUEST_ENDED,
    FreeWheelResponse::SLOT_LOADED,     FreeWheelResponse::SHOW_STARTED,   FreeWheelResponse::SHOW_COMPLETED,
    FreeWheelResponse::SHOW_ENDED,      FreeWheelResponse::ERROR};

// freeWheelResponses is a mask of these, so each response stored there needs a bit of its own
// within eight bits.
std::uint8_t Bit(FreeWheelResponse r) { return static_cast<std::uint8_t>(r); }

}  // namespace

// These are also the texts the bridge must send, as ParseFreeWheelResponse compares against them
// letter by letter.
const char* FreeWheelResponseName(FreeWheelResponse response) {
  switch (response) {
    case FreeWheelResponse::REQUEST_STARTED: return "REQUEST_STARTED";
    case FreeWheelResponse::REQUEST_FAILED: return "REQUEST_FAILED";
    case FreeWheelResponse::REQUEST_ENDED: return "REQUEST_ENDED";
    case FreeWheelResponse::SLOT_LOADED: return "SLOT_LOADED";
    case FreeWheelResponse::SHOW_STARTED: return "SHOW_STARTED";
    case FreeWheelResponse::SHOW_COMPLETED: return "SHOW_COMPLETED";
    case FreeWheelResponse::SHOW_ENDED: return "SHOW_ENDED";
    case FreeWheelResponse::ERROR: return "ERROR";
  }
  return "?";
}

// Searches ALL, so a response left out of that list would never be recognised.
std::optional<FreeWheelResponse> ParseFreeWheelResponse(std::string_view message) {
  for (FreeWheelResponse r : ALL)
    if (message == FreeWheelResponseName(r)) return r;
  return std::nullopt;
}

FreeWheelManager::~FreeWheelManager() = default;

// False means the request was refused and neither callback will run. After true, one of them runs
// when the session finishes or fails; if this component is destroyed first, neither does.
bool FreeWheelManager::RequestPrerollAd(std::function<void()> completeEvents, std::function<void()> failed) {
  return Request(false, std::move(completeEvents), std::move(failed));
}

bool FreeWheelManager::RequestLoadingAd(std::function<void()> completeEvents, std::function<void()> failed) {
  return Request(true, std::move(completeEvents), std::move(failed));
}

bool FreeWheelManager::Request(bool loadingSlot, std::function<void()> complete, std::function<void()> failed) {
  FreeWheelController* controller = FreeWheelController::Instance();
  // Tested before anything is touched, so a refused request leaves the running session's callbacks
  // and cached volume alone.
  if (active_) {
    engine::Log::Warning("A video is already playing; the new request is refused");
    return false;
  }
  if (!controller || !controller->bridge) {
    engine::Log::Error("No video-ad bridge; no video can play");
    return false;
  }
  // A session of its own: nothing of an earlier attempt carries over.
  active_ = true;
  freeWheelResponses = 0;
  silentFor_ = 0;
  completeEvents_ = std::move(complete);
  failed_ = std::move(failed);
  if (PanelManager* panels = PanelManager::Instance(); panels && panels->GetPanel(PanelID::Waiting))
    panels->EnableScreen(PanelID::Waiting);
  engine::AudioSystem& audio = engine::AudioSystem::Of(engine());
  // Read before muting; the other way round, EndSession would restore silence.
  volumeCache = audio.MasterVolume();
  audio.SetMasterVolume(0);
  engine().trace().Emit("ad", {{"kind", "video"}, {"phase", "requested"}});
  // Comes last because the bridge may answer before this call returns, and OnMessage ignores
  // messages until the session is active.
  controller->RequestVideo(loadingSlot);
  return true;
}

void FreeWheelManager::OnMessage(std::string_view message) {
  const auto response = ParseFreeWheelResponse(message);
  if (!active_) {
    // A late or stray message (REQUEST_ENDED after the end, a bridge talking to itself) touches nothing.
    engine::Log::Info("FreeWheel: " + std::string(message) + " outside a video session; ignored");
    return;
  }
  engine::Log::Info("FreeWheel: " + std::string(message));
  // An unknown message does not reset the silence clock, so a bridge sending nothing else still
  // times out.
  if (!response) return;
  silentFor_ = 0;
  engine().trace().Emit("ad", {{"kind", "video"}, {"phase", FreeWheelResponseName(*response)}});
  switch (*response) {
    // Responses gathered before the request started do not count towards the reward.
    case FreeWheelResponse::REQUEST_STARTED: freeWheelResponses = 0; break;
    case FreeWheelResponse::REQUEST_FAILED:
    case FreeWheelResponse::ERROR: Fail(std::string("the video service said ") + FreeWheelResponseName(*response)); break;
    // Does not close the session, as the show may still follow; its one effect is to have reset
    // the silence clock.
    case FreeWheelResponse::REQUEST_ENDED: break;
    case FreeWheelResponse::SLOT_LOADED:
    case FreeWheelResponse::SHOW_STARTED:
    case FreeWheelResponse::SHOW_COMPLETED: freeWheelResponses |= Bit(*response); break;
    case FreeWheelResponse::SHOW_ENDED: Finish(); break;
  }
}

void FreeWheelManager::Update() {
  if (!active_) return;
  // Unscaled time, so the timeout runs on even when the game's time scale is 0.
  silentFor_ += time().unscaledDeltaTime;
  if (silentFor_ >= SILENT_BRIDGE_SECONDS)
    Fail("the video service said nothing for " + std::to_string(static_cast<int>(SILENT_BRIDGE_SECONDS)) + " s");
}

void FreeWheelManager::Finish() {
  // The order of arrival is not checked, only that the bits are there. SLOT_LOADED, SHOW_STARTED
  // and SHOW_ENDED without SHOW_COMPLETED ends as "not watched to its end".
  const bool watched = Has(FreeWheelResponse::SLOT_LOADED) && Has(FreeWheelResponse::SHOW_STARTED) &&
                       Has(FreeWheelResponse::SHOW_COMPLETED) && !Has(FreeWheelResponse::ERROR);
  if (!watched) {
    Fail(Has(FreeWheelResponse::SHOW_STARTED) ? "the video was not watched to its end" : "the video never started");
    return;
  }
  // Taken before the session ends: the reward runs once, whatever it or a late message does.
  std::function<void()> reward = std::move(completeEvents_);
  // Ended before the reward runs, so the sound is back by then and the reward may itself request
  // another video.
  EndSession();
  engine().trace().Emit("video_reward", {{"what", "granted"}});
  if (reward) reward();
}

void FreeWheelManager::Fail(const std::string& why) {
  freeWheelResponses |= Bit(FreeWheelResponse::ERROR);
  // Moved out first because EndSession clears failed_. It is called last, when the session is
  // closed and a new request can be accepted.
  std::function<void()> failed = std::move(failed_);
  EndSession();
  engine::Log::Info("No reward: " + why);
  engine().trace().Emit("video_reward", {{"what", "refused: " + why}});
  if (PopupWindowUI* popups = PopupWindowUI::Instance())
    popups->PopupOrQueue(PopupInfo(LocIDs::Ad_Network_Error_Title, "", LocIDs::Ad_Network_Error_Message,
                                   {LocIDs::Confirm_Ok}, PopupIDs::Default));
  // The one who asked for the video hears it failed (a purchase offer shows itself again).
  if (failed) failed();
}

// Clears both callbacks without calling them; Finish and Fail take the one they need beforehand.
void FreeWheelManager::EndSession() {
  active_ = false;
  completeEvents_ = nullptr;
  failed_ = nullptr;
  engine::AudioSystem::Of(engine()).SetMasterVolume(volumeCache);
  if (PanelManager* panels = PanelManager::Instance(); panels && panels->GetPanel(PanelID::Waiting))
    panels->DisableScreen(PanelID::Waiting);
  engine().trace().Emit("ad", {{"kind", "video"}, {"phase", "ended"}});
}

void FreeWheelManager::OnDestroy() {
  // Leaving mid-video: the game's sound comes back, and no reward is paid.
  if (active_) EndSession();
}

}  // namespace popfall
