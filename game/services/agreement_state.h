// Whether the player has accepted the privacy policy and terms: the one rule
// the agreement scene, the start-up flow and analytics' consent all read.
#pragma once

#include "game/services/save_handler.h"
#include "game/services/save_keys.h"

namespace popfall {

inline bool AgreementAccepted() {
  return SaveHandler::GetInt(StaticStrings::SaveKeys::AgreementAccepted, 0) == 1;
}

}  // namespace popfall
