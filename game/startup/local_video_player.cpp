// The desktop's own video-ad player.
#include "game/startup/local_video_player.h"

#include <cmath>

#include "engine/core/log.h"
#include "engine/engine.h"
#include "engine/net/http_client.h"
#include "engine/scene/game_object.h"
#include "engine/scene/world.h"
#include "engine/time/time.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_image.h"
#include "engine/ui/ui_text.h"
#include "game/presentation/ui_style.h"
#include "game/services/ui_loc_label.h"

namespace popfall {
namespace {

// Runs a timed full-screen ad out of canvas widgets and reports its progress to
// FreeWheelController by response name. Awake builds the hidden panel; requestAds then fills
// slotSeconds_ and slotText_, at once for the house reel or later from a server answer delivered
// in Update. showAds copies the slot into a countdown that Update runs down, and EndShow hides the
// panel and empties the slot, so another show needs another request. slotSeconds_ and playing_
// together decide whether an ad can start.
UILocLabelText* Label(engine::World& world, engine::GameObject* parent, const char* key, engine::Vec2 pos,
                      engine::Vec2 size, float fontSize, bool bold) {
  engine::GameObject* object = world.CreateObject(key, parent);
  object->AddComponent<engine::RectTransform>()->SetFixed({0.5f, 0.5f}, pos, size);
  auto* text = object->AddComponent<engine::UIText>();
  text->fontSize = fontSize;
  text->bold = bold;
  text->color = ui_style::TEXT_ON_GLASS;
  auto* loc = object->AddComponent<UILocLabelText>();
  loc->textLabel = text;
  loc->locKey = key;
  return loc;
}

}  // namespace

// Constructor and destructor are defined here because the header only forward-declares HttpClient,
// and unique_ptr needs the full type to delete it.
LocalVideoPlayer::LocalVideoPlayer() : http_(std::make_unique<engine::HttpClient>()) {}
LocalVideoPlayer::~LocalVideoPlayer() = default;

// requestAds reads both fields without looking for them again, so a field it uses has to be listed
// here.
RemoteAnswerShape LocalVideoPlayer::SlotShape() {
  return {"video slot", {{"slot.seconds", JsonKind::Integer}, {"slot.text", JsonKind::String}}, 16 * 1024, 3};
}

void LocalVideoPlayer::Awake() { BuildPanel(); }

void LocalVideoPlayer::BuildPanel() {
  engine::World& w = world();
  panel_ = w.CreateObject("VideoAd", &gameObject());
  panel_->AddComponent<engine::Canvas>()->orderInLayer = 1000;  // a full-screen player covers everything
  panel_->AddComponent<engine::RectTransform>()->Fill();
  engine::GameObject* back = w.CreateObject("VideoAdBackground", panel_);
  back->AddComponent<engine::RectTransform>()->Fill(-400);
  // Takes the taps that miss the skip button, so they don't reach the screens under the ad.
  back->AddComponent<engine::UIImage>(engine::Color::Rgb(0x120F22))->raycastTarget = true;
  Label(w, panel_, "Ad_Video_Title", {0, -600}, {900, 120}, ui_style::TEXT_HEADING, true);
  engine::GameObject* text = w.CreateObject("VideoAdText", panel_);
  text->AddComponent<engine::RectTransform>()->SetFixed({0.5f, 0.5f}, {0, -200}, {900, 400});
  text_ = text->AddComponent<engine::UIText>();
  text_->fontSize = ui_style::TEXT_TITLE;
  text_->bold = true;
  text_->color = ui_style::GOLD;
  countdown_ = Label(w, panel_, "Ad_Video_Countdown", {0, 250}, {900, 100}, ui_style::TEXT_BODY, false);
  engine::GameObject* skip = w.CreateObject("VideoAdSkip", panel_);
  skip->AddComponent<engine::RectTransform>()->SetFixed({0.5f, 0.5f}, {0, 600}, {640, 140});
  auto* face = skip->AddComponent<engine::UIImage>(ui_style::GLASS);
  face->cornerRadius = 70;
  skip->AddComponent<engine::Button>()->AddOnClick([this] { Skip(); });
  Label(w, skip, "Ad_Video_Skip", {0, 0}, {600, 120}, ui_style::TEXT_BODY, true);
  panel_->SetActive(false);
}

// Both names go unused: Say finds the controller through its Instance.
void LocalVideoPlayer::init(std::string_view, std::string_view) {}

// Without a controller the message is dropped. The controller may call back into the player from
// here, so callers update their state first.
void LocalVideoPlayer::Say(FreeWheelResponse response) {
  if (FreeWheelController* controller = FreeWheelController::Instance())
    controller->OnFreeWheelMessage(FreeWheelResponseName(response));
}

void LocalVideoPlayer::requestAds() {
  Say(FreeWheelResponse::REQUEST_STARTED);
  if (serverUrl_.empty()) {
    // No video-ad server set: our own house reel, no request sent.
    slotSeconds_ = HOUSE_REEL_SECONDS;
    // An empty text makes showAds use the localized house line.
    slotText_.clear();
    Say(FreeWheelResponse::SLOT_LOADED);
    return;
  }
  const RemoteAnswerShape shape = SlotShape();
  // The answer arrives in a later Update, after this method has returned, so the shape is captured
  // by copy.
  http_->Get(serverUrl_, {}, shape.timeoutSeconds, shape.maxBytes, [this, shape](const engine::HttpResponse& r) {
    RemoteCheck check = CheckRemoteAnswer(r, shape);
    // A refused answer gives 0, which is outside the accepted range of 1 to 60; 60 passes, 61 does
    // not.
    const std::int64_t seconds = check.value ? (*check.value)["slot"]["seconds"].get<std::int64_t>() : 0;
    if (!check.value || seconds < 1 || seconds > 60) {
      engine::Log::Warning("The video slot from " + r.url + " was not used (" +
                           (check.value ? std::string("a video of 1 to 60 seconds is expected") : check.fault) + ")");
      Say(FreeWheelResponse::REQUEST_FAILED);
      return;
    }
    slotSeconds_ = static_cast<float>(seconds);
    slotText_ = (*check.value)["slot"]["text"].get<std::string>();
    Say(FreeWheelResponse::SLOT_LOADED);
  });
}

// Does nothing without a loaded slot or while a show is running, so a repeated call can't restart
// the countdown.
void LocalVideoPlayer::showAds() {
  if (!slotSeconds_ || playing_) return;
  playing_ = true;
  secondsLeft_ = *slotSeconds_;
  // No countdown value is negative, so the first Update is sure to write the number.
  shownSeconds_ = -1;
  text_->text = slotText_;
  if (slotText_.empty()) {
    auto* loc = text_->gameObject().GetComponent<UILocLabelText>();
    if (!loc) {
      // Added at the first house reel and found again by later ones.
      loc = text_->gameObject().AddComponent<UILocLabelText>();
      loc->textLabel = text_;
    }
    loc->locKey = "Ad_Video_HouseText";
    loc->isTranslated = true;
    loc->RefreshText();
  } else if (auto* loc = text_->gameObject().GetComponent<UILocLabelText>()) {
    loc->isTranslated = false;  // the server's text, as given
  }
  panel_->SetActive(true);
  Say(FreeWheelResponse::SHOW_STARTED);
}

// Answers are delivered before the playing_ test because a request normally completes while no ad
// is on. Hiding panel_ leaves this component's own object active.
void LocalVideoPlayer::Update() {
  http_->DeliverCompleted();
  if (!playing_) return;
  // Unscaled time keeps the ad running while the game's time is slowed or stopped.
  secondsLeft_ -= time().unscaledDeltaTime;
  // Rounded up, so 4.2 seconds left shows 5 and 0.3 shows 1; a long frame that ends at -1.2 shows
  // 0.
  const int shown = std::max(0, static_cast<int>(std::ceil(secondsLeft_)));
  if (shown != shownSeconds_) {
    shownSeconds_ = shown;
    countdown_->SetSubstituteStrings({std::to_string(shown)}, true);
  }
  if (secondsLeft_ <= 0) EndShow(true);
}

// The test keeps a second tap from sending the closing messages again.
void LocalVideoPlayer::Skip() {
  if (playing_) EndShow(false);
}

// State is cleared before the messages go out: a controller that answers by requesting a house
// reel fills slotSeconds_ at once, and a later reset would erase it. A skipped show sends the same
// messages as a watched one except SHOW_COMPLETED.
void LocalVideoPlayer::EndShow(bool completed) {
  playing_ = false;
  slotSeconds_.reset();
  panel_->SetActive(false);
  if (completed) Say(FreeWheelResponse::SHOW_COMPLETED);
  Say(FreeWheelResponse::SHOW_ENDED);
  Say(FreeWheelResponse::REQUEST_ENDED);
}

}  // namespace popfall
