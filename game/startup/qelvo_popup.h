// The legal store: the privacy policy and terms of use texts (shipped
// defaults, then the stored downloads), the dates the player accepted, and the
// check of the published dates that decides whether the agreement is shown
// again. One instance, created at every launch and kept across scene loads, so
// the privacy and terms buttons always have their texts.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/scene/component.h"
#include "game/services/remote_addresses.h"
#include "game/startup/legal_check.h"

namespace engine {
class GameObject;
class HttpClient;
}  // namespace engine

namespace popfall {

enum class LegalDocument { Privacy, Terms };

class QelvoPopup : public engine::Component {
 public:
  static constexpr std::size_t DOCUMENT_MAX_BYTES = 512 * 1024;
  static constexpr double DOCUMENT_TIMEOUT_SECONDS = 5.0;

  explicit QelvoPopup(RemoteAddresses addresses);
  ~QelvoPopup() override;

  static QelvoPopup* Instance() { return instance_; }

  std::string termsHTML, privacyHTML;
  bool UseCached = false;
  std::int32_t lastPrivacyUpdate = 0, lastToUUpdate = 0;
  std::int32_t webPPDate = 0, webToUDate = 0;
  std::int32_t newPPDate = 0, newToUDate = 0;
  // Covers the agreement screen while the check runs; the agreement scene sets it.
  engine::GameObject* LoadingScreen = nullptr;
  std::string nextSceneName;

  void Awake() override;
  void Start() override;
  void Update() override;
  void OnDestroy() override;

  // Starts the two document downloads (nothing for an unset address).
  void CacheText();
  // The accepted documents' dates become the ones to store.
  void CacheDates();
  void SkipToNextScene();
  void ShowLoadingScreen(bool show);
  // A published document is newer: the agreement must be accepted again.
  void Reprompt();

  // The player accepted: the flag and the dates reach the disk together.
  void Accept();

  // The check has an answer (or there was nothing to ask).
  bool CheckDone() const { return decision_.has_value(); }
  const std::optional<LegalDecision>& Decision() const { return decision_; }
  // Runs once the check is done (at once when it already is).
  void WhenChecked(std::function<void()> callback);

  std::size_t PendingDownloads() const;

  const std::string& Text(LegalDocument document) const;
  const std::string& Url(LegalDocument document) const;
  const RemoteAddresses& Addresses() const { return addresses_; }

 private:
  void StartRemoteCheck();
  void Decide(const RemoteCheck& check);
  void Trace(const char* action, const std::string& why);
  void Download(LegalDocument document);

  static inline QelvoPopup* instance_ = nullptr;
  RemoteAddresses addresses_;
  std::unique_ptr<engine::HttpClient> http_;
  std::optional<LegalDecision> decision_;
  std::vector<std::function<void()>> whenChecked_;
};

}  // namespace popfall
