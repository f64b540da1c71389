// Fuzz target: any answer body is either refused with a reason or read into a
// configuration that keeps every promise the ad code relies on: this game's
// entry is there, thresholds ascend, each house ad has one image of a safe
// kind and opens only https; and a band is always an index of its thresholds.
// The first byte chooses the status; the rest is the body.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "engine/net/http_client.h"
#include "tests/fuzz/fuzz_response.h"
#include "game/startup/dfp_configuration.h"
#include "game/startup/dfp_key_values.h"

namespace {

void CheckThresholds(const std::vector<std::int32_t>& t, std::int32_t probe) {
  for (std::size_t i = 1; i < t.size(); ++i)
    if (t[i] < t[i - 1]) std::abort();
  const std::string band = popfall::Band(probe, t);
  if (!t.empty() && std::stoul(band) >= t.size()) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size == 0) return 0;
  const engine::HttpResponse response = popfall::fuzzing::ResponseFrom(data, size, "http://fuzz.example/ads");

  const popfall::RemoteCheck check = popfall::CheckRemoteAnswer(response, popfall::DFPConfigurationShape("Popfall"));
  if (check.value.has_value() == !check.fault.empty()) std::abort();  // a reason exactly when refused
  if (!check.value) return 0;
  const popfall::DFPConfigRead read = popfall::ReadDFPConfiguration(*check.value);
  if (!read.config || !popfall::FindGameConfig(*read.config, "Popfall")) std::abort();
  const std::int32_t probe = static_cast<std::int32_t>(size * 7919) - 100000;
  for (const popfall::DFPGameConfiguration& game : read.config->GameConfigs) {
    CheckThresholds(game.TimesPlayedThresholds, probe);
    CheckThresholds(game.TimeSpentThresholds, probe);
    CheckThresholds(game.MoneySpentThresholds, probe);
  }
  for (const popfall::HouseAd& ad : read.config->HouseAds) {
    if (ad.Image.empty() == ad.ImageUrl.empty() || ad.Kinds.empty()) std::abort();
    if (ad.Image.find("..") != std::string::npos) std::abort();
    if (!ad.Target.empty() && ad.Target.rfind("https://", 0) != 0) std::abort();
  }
  return 0;
}
