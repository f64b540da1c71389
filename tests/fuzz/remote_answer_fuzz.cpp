// Fuzz target: any answer body, under any status, is either refused with a
// reason or accepted with every member the shape asks for, of its kind; and
// an accepted legal configuration decides on exactly the dates it holds.
// The first byte chooses the status; the rest is the body.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "engine/net/http_client.h"
#include "tests/fuzz/fuzz_response.h"
#include "engine/net/json.h"
#include "game/services/remote_answer.h"
#include "game/startup/legal_check.h"

namespace {

void CheckAcceptedShape(const popfall::RemoteCheck& check, const popfall::RemoteAnswerShape& shape) {
  if (check.value.has_value() == !check.fault.empty()) std::abort();  // a reason exactly when refused
  if (!check.value) return;
  for (const popfall::RemoteField& field : shape.fields) {
    const nlohmann::json* node = engine::JsonFind(*check.value, field.path);
    if (!node) std::abort();
    if (field.kind == popfall::JsonKind::Integer && !node->is_number_integer()) std::abort();
    if (field.kind == popfall::JsonKind::String && !node->is_string()) std::abort();
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size == 0) return 0;
  const engine::HttpResponse response = popfall::fuzzing::ResponseFrom(data, size, "http://fuzz.example/legal");

  const popfall::RemoteAnswerShape legal = popfall::LegalConfigShape();
  const popfall::RemoteCheck check = popfall::CheckRemoteAnswer(response, legal);
  CheckAcceptedShape(check, legal);
  if (check.value && !response.Succeeded()) std::abort();

  const popfall::LegalDates accepted{1000, 2000};
  const popfall::LegalDecision decision = popfall::DecideLegal(accepted, check);
  if (decision.why.empty()) std::abort();
  if (decision.outcome == popfall::LegalOutcome::Fallback) {
    if (!(decision.toStore == accepted)) std::abort();  // nothing usable: the accepted dates stand
  } else {
    const nlohmann::json& dates = (*check.value)["legal"];
    const std::int32_t privacy = std::max(accepted.privacy, std::stoi(dates["privacyUpdate"].dump()));
    const std::int32_t terms = std::max(accepted.terms, std::stoi(dates["touUpdate"].dump()));
    if (decision.toStore.privacy != privacy || decision.toStore.terms != terms) std::abort();
    const bool newer = decision.toStore.privacy > accepted.privacy || decision.toStore.terms > accepted.terms;
    if (newer != (decision.outcome == popfall::LegalOutcome::Prompt)) std::abort();
  }
  (void)popfall::RemoteTextFault(response, 1024);
  return 0;
}
