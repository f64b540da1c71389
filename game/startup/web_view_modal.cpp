// The legal document viewer.
#include "game/startup/web_view_modal.h"

#include <algorithm>

#include "engine/core/log.h"
#include "engine/device/device.h"
#include "engine/engine.h"
#include "engine/gfx/graphics.h"
#include "engine/net/http_client.h"
#include "engine/net/url.h"
#include "engine/scene/game_object.h"
#include "engine/scene/world.h"
#include "engine/ui/button.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/scroll_view.h"
#include "engine/ui/ui_image.h"
#include "engine/ui/ui_text.h"
#include "game/presentation/ui_style.h"
#include "game/services/remote_answer.h"
#include "game/services/ui_loc_label.h"
#include "game/ui/layout_builder.h"
#include "game/ui/panel.h"
#include "game/ui/panel_manager.h"
#include "game/ui/ui_settings.h"
#include "game/ui/widget_access.h"

namespace popfall {
namespace {

// Shows a legal document in a panel, from the network when it can be reached and from the stored
// text otherwise. Open numbers each load in request_ and hands the page to Render, which strips
// the markup and stacks blocks and links downwards, with contentHeight_ as the running position.
// An answer whose number is no longer current is dropped. Links and the browser button share one
// path: AskToOpen keeps the address in pendingBrowserUrl_, and AnswerBrowserQuestion opens it only
// after a yes.
constexpr float LINK_HEIGHT = 120;  // a touch target

void SetLocKey(engine::GameObject* object, const char* key) {
  if (auto* label = On<UILocLabelText>(object)) {
    label->locKey = key;
    label->RefreshText();
  }
}

// A relative link resolved against the site the stored texts came from.
std::string Resolve(const std::string& href, const std::string& site) {
  // A colon anywhere leaves the link as it is, so an address with its own scheme, such as mailto:,
  // is not glued to the site.
  if (engine::ParseUrl(href) || site.empty() || href.empty() || href.find(':') != std::string::npos) return href;
  std::string base = site;
  // Dropping the site's trailing slash leaves exactly one at the join, whether the link is "terms"
  // or "/terms".
  if (base.back() == '/') base.pop_back();
  return base + (href[0] == '/' ? "" : "/") + href;
}

}  // namespace

void ShowPanelAnywhere(Panel* panel, bool show) {
  if (!panel) return;
  PanelManager* manager = PanelManager::Instance();
  // The manager works by id, so it is used only when that id leads to this very panel; otherwise
  // the panel plays its own transition.
  if (manager && manager->GetPanel(panel->id) == panel) {
    show ? manager->EnableScreen(panel->id) : manager->DisableScreen(panel->id);
    return;
  }
  panel->Transition(show ? Panel::onTransitionName : Panel::offTransitionName);
}

// Text that does not parse, the empty string included, gives false. The browser button, the link
// rows and AskToOpen all rely on this one test.
bool MayOpenInBrowser(std::string_view url) {
  const auto parsed = engine::ParseUrl(url);
  return parsed && parsed->scheme == "https" && !parsed->host.empty();
}

// The panel starts inactive, so the viewer is reachable from the moment it exists, not from its Awake.
WebViewModalPresenter::WebViewModalPresenter() : http_(std::make_unique<engine::HttpClient>()) { instance_ = this; }

WebViewModalPresenter::~WebViewModalPresenter() {
  // A viewer created later may already have taken instance_, and its pointer must stay.
  if (instance_ == this) instance_ = nullptr;
}

void WebViewModalPresenter::Update() { http_->DeliverCompleted(); }

void WebViewModalPresenter::Bind(const BuiltPanel& built) {
  panel_ = built.panel;
  header_ = built.Ref("headerText");
  source_ = built.Ref("sourceText");
  loader_ = built.Ref("loader");
  browserButton_ = built.Ref("browserButton");
  browserConfirm_ = built.Ref("browserConfirm");
  OnClick(built.Ref("closeButton"), [this] { OnCloseButtonClicked(); });
  // documentUrl_ is read at the click, so the button follows whichever document is open.
  OnClick(browserButton_, [this] { AskToOpen(documentUrl_); });
  OnClick(built.Ref("browserYes"), [this] { AnswerBrowserQuestion(true); });
  OnClick(built.Ref("browserNo"), [this] { AnswerBrowserQuestion(false); });
  SetActive(browserConfirm_, false);
  // The settings screen opens the panel itself and leaves its choice in DocumentRequest.
  if (panel_)
    panel_->onPanelEnabled.push_back([this] {
      // Open raises opening_ while it shows the panel itself; without this check the callback
      // would start Open a second time from inside the first.
      if (opening_) return;
      Open(engine().Service<DocumentRequest>().document == DocumentRequest::Document::Terms ? LegalDocument::Terms
                                                                                             : LegalDocument::Privacy);
    });
  engine::GameObject* view = built.Ref("documentView");
  if (!view) return;
  scroll_ = view->AddComponent<engine::ScrollView>();
  engine::GameObject* content = world().CreateObject("DocumentContent", view);
  content_ = content->AddComponent<engine::RectTransform>();
  // The content spans the view's width and starts at its y = 0 edge; only its height is set later,
  // from contentHeight_.
  content_->anchorMin = {0, 0};
  content_->anchorMax = {1, 0};
  content_->pivot = {0.5f, 0};
  content_->sizeDelta = {0, 0};
  scroll_->content = content_;
  // A clear plate takes the drags between the lines.
  content->AddComponent<engine::UIImage>(engine::Color::Clear())->raycastTarget = true;
}

// A panel still playing its way out is active but already counts as closed.
bool WebViewModalPresenter::IsOpen() const { return panel_ && panel_->gameObject().activeSelf() && !panel_->Leaving(); }

void WebViewModalPresenter::Open(LegalDocument document) {
  QelvoPopup* legal = QelvoPopup::Instance();
  if (!legal) {
    engine::Log::Error("The legal store must be created at start-up and kept across scene loads; no document to show");
    return;
  }
  document_ = document;
  const bool privacy = document == LegalDocument::Privacy;
  SetLocKey(header_, privacy ? "Settings_Privacy" : "Settings_Terms");
  opening_ = true;
  ShowPanelAnywhere(panel_, true);
  opening_ = false;
  // A question left over from an earlier document must not stay up over this one.
  SetActive(browserConfirm_, false);
  pendingBrowserUrl_.reset();
  documentUrl_ = legal->Url(document);
  SetActive(browserButton_, MayOpenInBrowser(documentUrl_));
  ClearContent();
  // Raised before the stored text is chosen too, so a slow answer for an earlier document cannot
  // replace what is shown now.
  const std::uint64_t request = ++request_;
  const bool online = !documentUrl_.empty() && engine().Service<engine::Device>().IsNetworkReachable();
  if (!online) {
    Render(legal->Text(document), true, documentUrl_);
    engine::Log::Info(privacy ? "load cached privacy" : "load cached terms");
    return;
  }
  engine::Log::Info(privacy ? "load online privacy" : "load online terms");
  SetActive(loader_, true);
  SetActive(source_, false);
  http_->Get(documentUrl_, {}, QelvoPopup::DOCUMENT_TIMEOUT_SECONDS, QelvoPopup::DOCUMENT_MAX_BYTES,
             [this, request, document](const engine::HttpResponse& response) {
               if (request != request_) return;
               // The store is looked up again because the answer comes later; if it is gone by
               // then, the fallback is an empty page.
               QelvoPopup* store = QelvoPopup::Instance();
               if (auto fault = RemoteTextFault(response, QelvoPopup::DOCUMENT_MAX_BYTES)) {
                 engine::Log::Error("Something wrong in web view loading: " + *fault + "; showing the stored text");
                 Render(store ? store->Text(document) : std::string(), true, response.url);
                 return;
               }
               Render(response.body, false, response.url);
             });
}

void WebViewModalPresenter::Render(const std::string& page, bool stored, const std::string& url) {
  SetActive(loader_, false);
  SetActive(source_, stored);
  showingStored_ = stored;
  ClearContent();
  shown_ = StripMarkup(page);
  if (scroll_) {
    const engine::Rect view = scroll_->gameObject().GetComponent<engine::RectTransform>()->CanvasRect();
    // The width feeds the text measuring, so a view with no width yet falls back to 900.
    contentWidth_ = view.w > 0 ? view.w : 900;
  }
  std::vector<float> offsets;
  for (const DocumentBlock& block : shown_.blocks) {
    // One offset per block, taken before the block is added, so offsets and shown_.blocks share
    // their indices for the section jump below. A heading is drawn BLOCK_GAP below its offset,
    // which leaves that gap above it after a jump.
    offsets.push_back(contentHeight_);
    const bool heading = block.kind == DocumentBlock::Kind::Heading;
    AddBlock(block.kind == DocumentBlock::Kind::ListItem ? "• " + block.text : block.text,
             heading ? HEADING_SIZE : BODY_SIZE, heading);
  }
  if (!shown_.links.empty()) {
    AddBlock("", HEADING_SIZE, true, "Legal_Links");
    const std::string site = QelvoPopup::Instance() ? QelvoPopup::Instance()->Addresses().siteUrl : std::string();
    // Each link is a copy: the resolved address goes to its row, and shown_ keeps the address as
    // written.
    for (DocumentLink link : shown_.links) {
      link.href = Resolve(link.href, site);
      AddLink(link);
    }
  }
  if (content_) content_->sizeDelta = {0, contentHeight_};
  if (!scroll_) return;
  // Returns to the start, as the scroll view is kept from one document to the next.
  scroll_->SetNormalizedPosition({0, 0});
  // An address naming a section opens the document at its heading.
  if (auto block = FindFragment(shown_, url); block && contentHeight_ > 0) {
    const float viewHeight = scroll_->gameObject().GetComponent<engine::RectTransform>()->CanvasRect().h;
    // The range is the distance that can be scrolled. With 3000 of content in a view of 1000 it is
    // 2000, so a heading at 500 lands at 0.25 and one at 2600 is held at 1. The minimum of 1
    // covers a document shorter than its view.
    const float range = std::max(1.0f, contentHeight_ - viewHeight);
    scroll_->SetNormalizedPosition({0, std::clamp(offsets[*block] / range, 0.0f, 1.0f)});
  }
}

void WebViewModalPresenter::AddBlock(const std::string& text, float size, bool bold, const char* locKey) {
  if (!content_) return;
  engine::GameObject* object = world().CreateObject("DocumentBlock", &content_->gameObject());
  auto* rect = object->AddComponent<engine::RectTransform>();
  auto* label = object->AddComponent<engine::UIText>(text);
  label->fontSize = size;
  label->bold = bold;
  label->wrap = true;
  label->fit = false;
  label->align = engine::TextAlign::Start;
  label->color = ui_style::TEXT_ON_CARD;
  if (locKey) {
    auto* loc = object->AddComponent<UILocLabelText>();
    loc->textLabel = label;
    loc->locKey = locKey;
  }
  // A block labelled by locKey comes with empty text, so a sample word stands in to give it the
  // height of a line. The extra 0.4 of the font size is room beyond the measured text.
  const float height =
      engine::Graphics::Of(engine()).MeasureText(text.empty() ? "Links" : text, size, contentWidth_, bold).y + size * 0.4f;
  rect->anchorMin = {0, 0};
  rect->anchorMax = {1, 0};
  rect->pivot = {0.5f, 0};
  rect->anchoredPosition = {0, contentHeight_ + (bold ? BLOCK_GAP : 0)};
  rect->sizeDelta = {0, height};
  // Must match the position above: a heading uses one gap before itself and one after, a body
  // block only the one after.
  contentHeight_ += height + BLOCK_GAP + (bold ? BLOCK_GAP : 0);
}

void WebViewModalPresenter::AddLink(const DocumentLink& link) {
  if (!content_) return;
  const bool opens = MayOpenInBrowser(link.href);
  engine::GameObject* object = world().CreateObject("DocumentLink", &content_->gameObject());
  auto* rect = object->AddComponent<engine::RectTransform>();
  rect->anchorMin = {0, 0};
  rect->anchorMax = {1, 0};
  rect->pivot = {0.5f, 0};
  rect->anchoredPosition = {0, contentHeight_};
  rect->sizeDelta = {0, LINK_HEIGHT};
  // A row that does not open takes no touches.
  object->AddComponent<engine::UIImage>(engine::Color::Clear())->raycastTarget = opens;
  auto* label = object->AddComponent<engine::UIText>(link.text + "  ·  " + link.href);
  label->fontSize = ui_style::TEXT_CAPTION;
  label->align = engine::TextAlign::Start;
  // Only https addresses open; the others are listed in grey, so the reader still sees where they point.
  label->color = opens ? ui_style::ACCENT : ui_style::TEXT_MUTED;
  // The address is captured by value, because link refers to Render's loop variable, which is gone
  // by the time of a click.
  if (opens) object->AddComponent<engine::Button>()->AddOnClick([this, href = link.href] { AskToOpen(href); });
  contentHeight_ += LINK_HEIGHT;
}

// Open calls this so the old document is not left standing while the new one loads, and Render
// calls it again before laying out. contentHeight_ must return to 0 with the blocks, or the next
// page would start below the old one's end.
void WebViewModalPresenter::ClearContent() {
  shown_ = {};
  contentHeight_ = 0;
  if (!content_) return;
  for (engine::GameObject* child : content_->gameObject().transform().Children()) world().Destroy(child);
  content_->sizeDelta = {0, 0};
}

void WebViewModalPresenter::AskToOpen(const std::string& url) {
  if (!MayOpenInBrowser(url)) {
    engine::Log::Warning("Not opening '" + url + "' in the browser: only https addresses are opened");
    return;
  }
  // Nothing opens yet; a later request replaces the address that waits for an answer.
  pendingBrowserUrl_ = url;
  SetActive(browserConfirm_, true);
}

void WebViewModalPresenter::AnswerBrowserQuestion(bool yes) {
  SetActive(browserConfirm_, false);
  std::optional<std::string> url = std::move(pendingBrowserUrl_);
  // A moved-from optional still holds a value, so without the reset a second yes would go on with
  // a leftover string.
  pendingBrowserUrl_.reset();
  if (!yes || !url) return;
  engine::Log::Info("Opening " + *url + " in the browser");
  engine().Service<engine::Device>().OpenURL(*url);
}

void WebViewModalPresenter::OnCloseButtonClicked() {
  // Makes an answer still on its way stale, so it does not fill the closed panel.
  ++request_;
  SetActive(browserConfirm_, false);
  pendingBrowserUrl_.reset();
  ShowPanelAnywhere(panel_, false);
}

}  // namespace popfall
