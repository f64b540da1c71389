// The legal document viewer: a full-screen panel that shows the privacy policy
// or the terms of use as plain text (the page fetched when the device is
// online, the stored text otherwise), scrollable, with the document's links
// listed. "Open in browser" asks first and opens only https addresses.
#pragma once

#include <memory>
#include <optional>
#include <string>

#include "engine/scene/component.h"
#include "game/startup/legal_text.h"
#include "game/startup/qelvo_popup.h"

namespace engine {
class GameObject;
class HttpClient;
class RectTransform;
class ScrollView;
}  // namespace engine

namespace popfall {

struct BuiltPanel;
class Panel;

// Shows or hides a panel through the panel manager when it holds it, else on its own (start-up scenes).
void ShowPanelAnywhere(Panel* panel, bool show);

// The one rule for handing an address to the browser: https only.
bool MayOpenInBrowser(std::string_view url);

class WebViewModalPresenter : public engine::Component {
 public:
  static constexpr float BODY_SIZE = 44, HEADING_SIZE = 56, BLOCK_GAP = 28;

  WebViewModalPresenter();
  ~WebViewModalPresenter() override;

  // The privacy and terms buttons of every screen lead here.
  static WebViewModalPresenter* Instance() { return instance_; }

  void Bind(const BuiltPanel& built);
  void Update() override;

  void PrivacyClicked() { Open(LegalDocument::Privacy); }
  void TermsOfUseClicked() { Open(LegalDocument::Terms); }
  void OnCloseButtonClicked();
  bool IsOpen() const;

  // What the viewer shows now, for tests and the state dump.
  const DocumentText& Shown() const { return shown_; }
  bool ShowingStoredText() const { return showingStored_; }
  const std::optional<std::string>& PendingBrowserUrl() const { return pendingBrowserUrl_; }
  void AskToOpen(const std::string& url);
  void AnswerBrowserQuestion(bool yes);

 private:
  void Open(LegalDocument document);
  void Render(const std::string& page, bool stored, const std::string& url);
  void AddBlock(const std::string& text, float size, bool bold, const char* locKey = nullptr);
  void AddLink(const DocumentLink& link);
  void ClearContent();

  static inline WebViewModalPresenter* instance_ = nullptr;
  Panel* panel_ = nullptr;
  engine::GameObject* header_ = nullptr;
  engine::GameObject* source_ = nullptr;
  engine::GameObject* loader_ = nullptr;
  engine::GameObject* browserButton_ = nullptr;
  engine::GameObject* browserConfirm_ = nullptr;
  engine::ScrollView* scroll_ = nullptr;
  engine::RectTransform* content_ = nullptr;
  float contentHeight_ = 0;
  float contentWidth_ = 0;
  std::unique_ptr<engine::HttpClient> http_;
  LegalDocument document_ = LegalDocument::Privacy;
  DocumentText shown_;
  bool showingStored_ = false;
  std::string documentUrl_;
  std::optional<std::string> pendingBrowserUrl_;
  std::uint64_t request_ = 0;  // answers to an older Open are dropped
  bool opening_ = false;       // Open is showing the panel itself
};

}  // namespace popfall
