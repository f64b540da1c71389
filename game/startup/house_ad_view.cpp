// Drawing a house ad.
#include "game/startup/house_ad_view.h"

#include <algorithm>

#include "engine/core/log.h"
#include "engine/device/device.h"
#include "engine/engine.h"
#include "engine/res/resources.h"
#include "engine/scene/game_object.h"
#include "engine/scene/world.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_image.h"
#include "engine/ui/ui_text.h"
#include "game/presentation/ui_style.h"
#include "game/services/ui_loc_label.h"
#include "game/startup/web_view_modal.h"

namespace popfall {
namespace {

// Over every screen, under the full-screen video player.
constexpr int BANNER_ORDER = 900, INTERSTITIAL_ORDER = 950;
// TEXT_STRIP is added to the image's height to make room for the ad's text: a 900 high
// interstitial image gives a card height of 1010, before the 24 of margin.
constexpr float TEXT_STRIP = 110, CORNER = 28, TAG_HEIGHT = 56;

// Anchors the object at its parent's middle, so the positions used in Build are offsets from that
// centre and not from a corner.
engine::GameObject* Box(engine::World& world, engine::GameObject* parent, const char* name, engine::Vec2 pos,
                        engine::Vec2 size) {
  engine::GameObject* object = world.CreateObject(name, parent);
  object->AddComponent<engine::RectTransform>()->SetFixed({0.5f, 0.5f}, pos, size);
  return object;
}

// No text is set here: the localisation component gets both the text object and the key it is to
// show. The key also serves as the object's name.
UILocLabelText* Label(engine::World& world, engine::GameObject* parent, const char* key, engine::Vec2 pos,
                      engine::Vec2 size, float fontSize, engine::Color color) {
  auto* text = Box(world, parent, key, pos, size)->AddComponent<engine::UIText>();
  text->fontSize = fontSize;
  text->bold = true;
  text->color = color;
  auto* loc = text->gameObject().AddComponent<UILocLabelText>();
  loc->textLabel = text;
  loc->locKey = key;
  return loc;
}

// The radius of 60 is half the height of 120, which gives the button round ends. `click` runs on a
// later tap, so whatever it captures must live as long as the button does.
engine::GameObject* Button(engine::World& world, engine::GameObject* parent, const char* key, engine::Vec2 pos,
                           engine::Color face, std::function<void()> click) {
  engine::GameObject* button = Box(world, parent, key, pos, {360, 120});
  button->AddComponent<engine::UIImage>(face)->cornerRadius = 60;
  button->AddComponent<engine::Button>()->AddOnClick(std::move(click));
  Label(world, button, key, {0, 0}, {340, 110}, ui_style::TEXT_BODY, ui_style::TEXT_ON_GLASS);
  return button;
}

}  // namespace

// Must run before Show, which does nothing while root_ is null. The click callbacks capture
// `this`, so the whole tree hangs under this component's own object. Both styles share the card
// and the question; Interstitial adds a backdrop and an OK button and ignores bannerCanvasSize.
void HouseAdView::Build(Style style, engine::Vec2 bannerCanvasSize) {
  style_ = style;
  engine::World& w = world();
  root_ = w.CreateObject(style == Style::Banner ? "BannerAd" : "InterstitialAd", &gameObject());
  root_->AddComponent<engine::Canvas>()->orderInLayer = style == Style::Banner ? BANNER_ORDER : INTERSTITIAL_ORDER;
  root_->AddComponent<engine::RectTransform>()->Fill();
  const bool full = style == Style::Interstitial;
  if (full) {
    // The screen under it takes no taps while it shows.
    engine::GameObject* back = w.CreateObject("Backdrop", root_);
    back->AddComponent<engine::RectTransform>()->Fill(-400);
    back->AddComponent<engine::UIImage>(ui_style::SHADOW.WithAlpha(0.85f))->raycastTarget = true;
  }
  const engine::Vec2 imageSize = full ? engine::Vec2{900, 900} : bannerCanvasSize;
  const float cardHeight = imageSize.y + TEXT_STRIP;
  // The interstitial card is 924 by 1034 and sits at -80, so it ends 437 past the centre, clear of
  // the OK button, which starts at 560.
  engine::GameObject* card = Box(w, root_, "Card", {0, full ? -80.0f : 0.0f}, {imageSize.x + 24, cardHeight + 24});
  auto* face = card->AddComponent<engine::UIImage>(ui_style::CARD);
  face->cornerRadius = CORNER;
  card->AddComponent<engine::Button>()->AddOnClick([this] { AskToOpen(); });
  imageBox_ = imageSize;
  // Image and text share the card without touching: at a height of 900 the image spans -505 to 395
  // and the text 406 to 506.
  image_ = Box(w, card, "Image", {0, -TEXT_STRIP / 2}, imageSize)->AddComponent<engine::UIImage>();
  // The picture must not catch taps meant for the card's button behind it.
  image_->raycastTarget = false;
  text_ = Box(w, card, "Text", {0, imageSize.y / 2 + 6}, {imageSize.x - 40, TEXT_STRIP - 10})
              ->AddComponent<engine::UIText>();
  text_->fontSize = ui_style::TEXT_BODY;
  text_->bold = true;
  text_->color = ui_style::TEXT_ON_CARD;
  // Always marked as an advertisement.
  engine::GameObject* tag = Box(w, card, "Tag", {-imageSize.x / 2 + 150, -cardHeight / 2 + TAG_HEIGHT / 2 + 12},
                                {280, TAG_HEIGHT});
  tag->AddComponent<engine::UIImage>(ui_style::GLASS)->cornerRadius = TAG_HEIGHT / 2;
  Label(w, tag, "Ad_Video_Title", {0, 0}, {260, TAG_HEIGHT - 6}, ui_style::TEXT_CAPTION, ui_style::TEXT_ON_GLASS);
  // A banner gets no closing button; it stays until its owner calls Hide.
  if (full) Button(w, root_, "Confirm_Ok", {0, 620}, ui_style::ACCENT, [this] { Hide(); });

  // A child of root_ beside the card, so the question can be switched on its own and still goes
  // away with the ad.
  confirm_ = w.CreateObject("OpenConfirm", root_);
  confirm_->AddComponent<engine::RectTransform>()->Fill(-400);
  confirm_->AddComponent<engine::UIImage>(ui_style::SHADOW.WithAlpha(0.8f))->raycastTarget = true;
  engine::GameObject* ask = Box(w, confirm_, "Ask", {0, 0}, {860, 420});
  ask->AddComponent<engine::UIImage>(ui_style::CARD)->cornerRadius = CORNER;
  Label(w, ask, "Legal_OpenInBrowserAsk", {0, -90}, {780, 160}, ui_style::TEXT_BODY, ui_style::TEXT_ON_CARD);
  Button(w, ask, "Confirm_Yes", {-200, 110}, ui_style::GO, [this] { AnswerOpen(true); });
  Button(w, ask, "Confirm_No", {200, 110}, ui_style::GLASS, [this] { AnswerOpen(false); });
  confirm_->SetActive(false);
  root_->SetActive(false);
}

// May be called while another ad is up. An open question is closed, so that a yes cannot go to a
// different address than the one it was asked about.
void HouseAdView::Show(const LoadedAd& ad) {
  if (!root_) return;
  image_->SetTexture(ad.texture);
  // The image keeps its shape inside the slot.
  if (const engine::Image* pixels = engine::Resources::Of(engine()).GetImage(ad.texture); pixels && pixels->Valid()) {
    // The smaller ratio makes both sides fit: a 1200 by 600 picture in a 900 by 900 box gets
    // min(0.75, 1.5) = 0.75 and is drawn 900 by 450. Small pictures are enlarged the same way.
    const float scale = std::min(imageBox_.x / pixels->width, imageBox_.y / pixels->height);
    image_->gameObject().GetComponent<engine::RectTransform>()->sizeDelta = {pixels->width * scale, pixels->height * scale};
  }
  text_->text = ad.ad.Text;
  target_ = ad.ad.Target;
  confirm_->SetActive(false);
  root_->SetActive(true);
}

// The check keeps onClosed from running twice for one showing. The view is switched off before the
// callback, so Shown() is already false there and the callback can show another ad.
void HouseAdView::Hide() {
  if (!root_ || !root_->activeSelf()) return;
  root_->SetActive(false);
  if (onClosed) onClosed();
}

bool HouseAdView::Shown() const { return root_ && root_->activeSelf(); }

void HouseAdView::AskToOpen() {
  // An ad without an address, or with one we would not open, takes no tap.
  if (!MayOpenInBrowser(target_)) return;
  confirm_->SetActive(true);
}

// Either answer closes only the question; the ad itself stays up.
void HouseAdView::AnswerOpen(bool yes) {
  confirm_->SetActive(false);
  if (yes) OpenAdAddress(engine(), target_, style_ == Style::Banner ? "banner" : "interstitial");
}

// Checks the address itself, as it can be called without AskToOpen. A refused address is neither
// logged nor traced as opened.
bool OpenAdAddress(engine::Engine& engine, const std::string& target, const char* kind) {
  if (!MayOpenInBrowser(target)) return false;
  engine::Log::Info("Opening the ad's address " + target);
  engine.Service<engine::Device>().OpenURL(target);
  engine.trace().Emit("ad", {{"kind", kind}, {"phase", "opened"}});
  return true;
}

}  // namespace popfall
