// The legal agreement's date rule: whether the published privacy policy or
// terms of use are newer than the ones the player accepted.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include <nlohmann/json.hpp>

#include "game/services/remote_answer.h"

namespace popfall {

// Seconds since 1970-01-01 00:00 UTC, as the configuration and the save hold them.
struct LegalDates {
  std::int32_t privacy = 0;
  std::int32_t terms = 0;
  bool operator==(const LegalDates&) const = default;
};

enum class LegalOutcome {
  Prompt,    // a published document is newer: the player must accept again
  UpToDate,  // nothing newer is published
  Fallback,  // no usable configuration: the stored texts and dates stand
};
const char* LegalOutcomeName(LegalOutcome outcome);  // "prompt", "up_to_date", "fallback"

struct LegalDecision {
  LegalOutcome outcome = LegalOutcome::Fallback;
  LegalDates toStore;  // the dates an accept writes: the newer of stored and published, each
  std::string why;
};

// The configuration's expected shape: {"legal": {"privacyUpdate": int, "touUpdate": int, ...}}.
RemoteAnswerShape LegalConfigShape();

// Decides from the checked answer (a failed check is a fallback naming its
// fault). A published date outside the 32-bit range the save keeps is a fallback too.
LegalDecision DecideLegal(const LegalDates& accepted, const RemoteCheck& check);

// "2026-03-01 12:00:00 UTC", for the log lines comparing dates.
std::string LegalDateText(std::int32_t seconds);

}  // namespace popfall
