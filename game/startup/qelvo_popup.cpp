// The legal store: texts, accepted dates and the published-date check.
#include "game/startup/qelvo_popup.h"

#include "engine/core/log.h"
#include "engine/engine.h"
#include "engine/net/http_client.h"
#include "engine/res/resources.h"
#include "engine/scene/game_object.h"
#include "engine/scene/world.h"
#include "game/services/agreement_state.h"
#include "game/services/analytics_manager.h"
#include "game/services/save_handler.h"
#include "game/services/save_keys.h"

namespace popfall {
namespace {

namespace Keys = StaticStrings::SaveKeys;

// Holds the two legal texts and settles, once per launch, whether the player must agree to them
// again. Awake loads the shipped texts and lets stored downloads replace them; Start then asks for
// the published dates and fetches fresh texts through one shared HTTP client, whose answers are
// delivered in Update. Decide compares the published dates with the accepted ones, records the
// outcome, moves on or leaves the agreement to be shown, and releases the WhenChecked callbacks.
// The new dates wait in newPPDate and newToUDate until Accept saves them with the flag.
struct DocumentKeys {
  const char* name;      // in log lines
  const char* resource;  // the shipped default
  std::string_view storeKey;
};

DocumentKeys KeysOf(LegalDocument document) {
  if (document == LegalDocument::Privacy) return {"privacy", "Legal/privacy.html", Keys::PrivacyHTML};
  return {"terms", "Legal/terms.html", Keys::TermsHTML};
}

// A date that was never stored counts as 0.
std::int32_t StoredDate(std::string_view key) { return SaveHandler::HasKey(key) ? SaveHandler::GetInt(key, 0) : 0; }

}  // namespace

QelvoPopup::QelvoPopup(RemoteAddresses addresses) : addresses_(std::move(addresses)) {}

// Defined here, where HttpClient is a complete type, because the header only forward-declares it.
QelvoPopup::~QelvoPopup() = default;

void QelvoPopup::Awake() {
  // The first instance wins; a later one removes itself before it touches the save or the network.
  if (instance_ && instance_ != this) {
    engine::Log::Warning("A second legal store was made; the first one is kept");
    world().Destroy(&gameObject());
    return;
  }
  instance_ = this;
  gameObject().KeepAlive();
  http_ = std::make_unique<engine::HttpClient>();
  UseCached = false;
  engine::Resources& resources = engine::Resources::Of(engine());
  for (LegalDocument document : {LegalDocument::Privacy, LegalDocument::Terms}) {
    const DocumentKeys keys = KeysOf(document);
    std::string& text = document == LegalDocument::Privacy ? privacyHTML : termsHTML;
    // When the shipped file can't be loaded the text stays empty unless a stored one follows.
    if (auto shipped = resources.LoadText(keys.resource)) text = std::move(*shipped);
    const std::string stored = SaveHandler::GetString(keys.storeKey, "");
    // An empty stored string counts as no download, so it can't blank the shipped text.
    if (!stored.empty()) {
      text = stored;
      engine::Log::Info(std::string("Loaded the stored ") + keys.name + " text");
    }
  }
}

void QelvoPopup::Start() {
  StartRemoteCheck();
  CacheText();
}

void QelvoPopup::Update() { http_->DeliverCompleted(); }

void QelvoPopup::OnDestroy() {
  // A rejected second store is destroyed too and must not clear the pointer to the one in use.
  if (instance_ == this) instance_ = nullptr;
}

void QelvoPopup::StartRemoteCheck() {
  // The dates to store start out equal to the accepted ones, until Decide replaces them.
  lastPrivacyUpdate = newPPDate = StoredDate(Keys::PrivacyUpdate);
  lastToUUpdate = newToUDate = StoredDate(Keys::TermsUpdate);
  RemoteValues config("LegalConfig", LegalConfigShape());
  const bool sent = config.Refresh(*http_, addresses_.legalConfigUrl, [this](const RemoteCheck& check) {
    // The store outlives every scene; only a quit destroys it, and with it the client and this callback.
    ShowLoadingScreen(false);
    Decide(check);
  });
  // With no request sent no answer will come, so the decision is made here; otherwise WhenChecked
  // callbacks would wait forever.
  if (!sent) Decide(RemoteCheck{std::nullopt, "no address set for the legal configuration"});
}

void QelvoPopup::Decide(const RemoteCheck& check) {
  LegalDecision decision = DecideLegal({lastPrivacyUpdate, lastToUUpdate}, check);
  // A fallback may come without a value, so the published dates are read for the other outcomes
  // only.
  if (decision.outcome != LegalOutcome::Fallback) {
    webPPDate = (*check.value)["legal"]["privacyUpdate"].get<std::int32_t>();
    webToUDate = (*check.value)["legal"]["touUpdate"].get<std::int32_t>();
  }
  // Kept in memory for now; CacheDates writes them when the player accepts.
  newPPDate = decision.toStore.privacy;
  newToUDate = decision.toStore.terms;
  switch (decision.outcome) {
    case LegalOutcome::Fallback:
      engine::Log::Info("Legal check: using the stored texts (" + decision.why + ")");
      UseCached = true;
      break;
    case LegalOutcome::Prompt:
      engine::Log::Info("Legal check: web privacy " + LegalDateText(webPPDate) + ", last accepted " +
                        LegalDateText(lastPrivacyUpdate) + "; web terms " + LegalDateText(webToUDate) +
                        ", last accepted " + LegalDateText(lastToUUpdate));
      Reprompt();
      break;
    case LegalOutcome::UpToDate:
      engine::Log::Info("Legal check: privacy policy and terms of use are up to date on this device");
      break;
  }
  Trace(LegalOutcomeName(decision.outcome), decision.why);
  // Set before the scene change and the callbacks, so CheckDone is already true for whatever they
  // run. The decision is moved, so its last direct use is the trace above.
  decision_ = std::move(decision);
  // After a prompt the player stays where they are, to accept again.
  if (decision_->outcome != LegalOutcome::Prompt) SkipToNextScene();
  std::vector<std::function<void()>> callbacks;
  // The list is emptied first, so a callback can't run twice or change the vector being walked.
  callbacks.swap(whenChecked_);
  for (auto& callback : callbacks) callback();
}

void QelvoPopup::WhenChecked(std::function<void()> callback) {
  if (CheckDone())
    callback();
  else
    whenChecked_.push_back(std::move(callback));
}

// Clears the flag but not the accepted dates, which stay as they were until Accept.
void QelvoPopup::Reprompt() {
  engine::Log::Info("Asking for the agreement again: a document changed");
  SaveHandler::SetDirectInt(Keys::AgreementAccepted, 0, true);
}

// Once the agreement is accepted, an empty nextSceneName means staying in the current scene. If it
// isn't accepted, the cover is taken off the agreement screen instead.
void QelvoPopup::SkipToNextScene() {
  if (AgreementAccepted()) {
    if (!nextSceneName.empty()) world().LoadScene(nextSceneName);
  } else {
    ShowLoadingScreen(false);
  }
}

void QelvoPopup::ShowLoadingScreen(bool show) {
  // Null until the agreement scene sets it, so the check can finish in a launch that doesn't show
  // that scene.
  if (LoadingScreen) LoadingScreen->SetActive(show);
}

// Stores what Decide left in the new dates, so it belongs after the check; Accept follows it with
// the save.
void QelvoPopup::CacheDates() {
  SaveHandler::SetDirectInt(Keys::TermsUpdate, newToUDate);
  SaveHandler::SetDirectInt(Keys::PrivacyUpdate, newPPDate);
}

void QelvoPopup::Accept() {
  SaveHandler::SetDirectInt(Keys::AgreementAccepted, 1);
  CacheDates();
  // One write for the flag and the dates: a kill never keeps an accept without its dates.
  if (!SaveHandler::SaveDirect()) engine::Log::Error("The agreement could not be saved; it will be asked again");
  // Moved forward even if the save failed, so this session treats the documents as accepted.
  lastPrivacyUpdate = newPPDate;
  lastToUUpdate = newToUDate;
  Trace("accepted", "privacy " + std::to_string(newPPDate) + ", terms " + std::to_string(newToUDate));
  AnalyticsManager::Of(engine()).OnAgreementAccepted();
}

void QelvoPopup::Trace(const char* action, const std::string& why) {
  engine().trace().Emit("legal", {{"action", action}, {"why", why}});
}

void QelvoPopup::CacheText() {
  for (LegalDocument document : {LegalDocument::Privacy, LegalDocument::Terms}) Download(document);
}

// A missing address or a faulty answer leaves the current text in place, so a failed download
// can't empty a document.
void QelvoPopup::Download(LegalDocument document) {
  const std::string& url = Url(document);
  const DocumentKeys keys = KeysOf(document);
  if (url.empty()) {
    engine::Log::Info(std::string("No address set for the ") + keys.name + " document; keeping its stored text");
    return;
  }
  http_->Get(url, {}, DOCUMENT_TIMEOUT_SECONDS, DOCUMENT_MAX_BYTES, [this, document, keys](const engine::HttpResponse& r) {
    if (auto fault = RemoteTextFault(r, DOCUMENT_MAX_BYTES)) {
      engine::Log::Warning(std::string("The ") + keys.name + " document from " + r.url + " was not used (" + *fault +
                           "); keeping the stored text");
      return;
    }
    (document == LegalDocument::Privacy ? privacyHTML : termsHTML) = r.body;
    // Stored under the key Awake reads, so the next launch starts with this text and not the
    // shipped one.
    SaveHandler::SetDirectString(keys.storeKey, r.body, true);
    engine::Log::Info(std::string("Cached the new ") + keys.name + " text from " + r.url);
  });
}

// The date check shares the client with the documents, so it is counted here while it is under
// way.
std::size_t QelvoPopup::PendingDownloads() const { return http_->PendingCount(); }

// Returns a reference to the live text, which changes when a download arrives; copy it to keep one
// version.
const std::string& QelvoPopup::Text(LegalDocument document) const {
  return document == LegalDocument::Privacy ? privacyHTML : termsHTML;
}

const std::string& QelvoPopup::Url(LegalDocument document) const {
  return document == LegalDocument::Privacy ? addresses_.privacyUrl : addresses_.termsUrl;
}

}  // namespace popfall
