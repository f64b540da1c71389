// Comparing the published legal dates with the accepted ones.
#include "game/startup/legal_check.h"

#include <ctime>
#include <limits>

namespace popfall {
namespace {

// Turns the checked remote configuration into one of three outcomes for the legal prompt.
// LegalConfigShape says what the answer must look like, DecideLegal takes the answer that passed
// and compares its two dates with the accepted ones, and Date guards the narrowing to 32 bits. A
// decision starts as a fallback holding the accepted dates, so an early return changes nothing in
// what is stored.
constexpr double LEGAL_TIMEOUT_SECONDS = 2.0;  // the start-up waits on it: keep it short
constexpr std::size_t LEGAL_MAX_BYTES = 16 * 1024;

std::optional<std::int32_t> Date(const nlohmann::json& config, const char* member) {
  const nlohmann::json& node = config["legal"][member];
  // Read as unsigned when the reader kept it so: 2^64 - 1 read as signed would pass as -1.
  if (node.is_number_unsigned()) {
    const std::uint64_t value = node.get<std::uint64_t>();
    // 2147483647 still passes; 2147483648 would turn negative in the cast and look older than any
    // accepted date.
    if (value > static_cast<std::uint64_t>(std::numeric_limits<std::int32_t>::max())) return std::nullopt;
    return static_cast<std::int32_t>(value);
  }
  const std::int64_t value = node.get<std::int64_t>();
  if (value < std::numeric_limits<std::int32_t>::min() || value > std::numeric_limits<std::int32_t>::max())
    return std::nullopt;
  return static_cast<std::int32_t>(value);
}

}  // namespace

const char* LegalOutcomeName(LegalOutcome outcome) {
  switch (outcome) {
    case LegalOutcome::Prompt: return "prompt";
    case LegalOutcome::UpToDate: return "up_to_date";
    case LegalOutcome::Fallback: return "fallback";
  }
  return "?";
}

// Date indexes these members without checking that they exist, so the paths and their Integer kind
// must stay in step with the names DecideLegal asks for.
RemoteAnswerShape LegalConfigShape() {
  return {"legal configuration",
          {{"legal.privacyUpdate", JsonKind::Integer}, {"legal.touUpdate", JsonKind::Integer}},
          LEGAL_MAX_BYTES,
          LEGAL_TIMEOUT_SECONDS};
}

LegalDecision DecideLegal(const LegalDates& accepted, const RemoteCheck& check) {
  LegalDecision decision;
  decision.toStore = accepted;
  if (!check.value) {
    decision.why = check.fault;
    return decision;
  }
  const std::optional<std::int32_t> privacy = Date(*check.value, "privacyUpdate");
  const std::optional<std::int32_t> terms = Date(*check.value, "touUpdate");
  // One unusable date voids both, before toStore is touched.
  if (!privacy || !terms) {
    decision.why = "a published date is outside the range of 32-bit seconds";
    return decision;
  }
  // Each document is judged alone, and an equal date is not newer. Accepted 100 and 200 against
  // published 150 and 180 gives a prompt that stores 150 and 200: a stored date never moves back.
  const bool newerPrivacy = *privacy > accepted.privacy;
  const bool newerTerms = *terms > accepted.terms;
  if (newerPrivacy) decision.toStore.privacy = *privacy;
  if (newerTerms) decision.toStore.terms = *terms;
  if (newerPrivacy || newerTerms) {
    decision.outcome = LegalOutcome::Prompt;
    decision.why = newerPrivacy && newerTerms ? "privacy policy and terms of use changed"
                   : newerPrivacy             ? "privacy policy changed"
                                              : "terms of use changed";
  } else {
    decision.outcome = LegalOutcome::UpToDate;
    decision.why = "published dates are not newer than the accepted ones";
  }
  return decision;
}

std::string LegalDateText(std::int32_t seconds) {
  const std::time_t t = seconds;
  std::tm utc{};
  gmtime_r(&t, &utc);
  char text[40];
  std::strftime(text, sizeof text, "%Y-%m-%d %H:%M:%S UTC", &utc);
  return text;
}

}  // namespace popfall
