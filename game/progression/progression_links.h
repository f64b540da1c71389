// What the score, statistics and leaderboard managers ask of the rest of the
// round (combo, current character, challenge, HUD), wired once by the registry.
#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "game/core/character_types.h"
#include "game/core/ui_types.h"

namespace popfall {

class StatsManager;
class GameCenterManager;

// Each link may be left empty; the managers then use the neutral answer given
// beside it, so they work alone in tests and before the rest of the round exists.
struct ProgressionLinks {
  // Mainscript.GetComboCapped(): the shooter's combo multiplier, 1 to 5 (7). Empty: 1.
  std::function<std::int32_t()> comboCapped;
  // Whether the current character owns the trait. Empty: no traits.
  std::function<bool(CharacterTraits)> currentCharacterHasTrait;
  // CharacterManager.CurrentCharacter. Empty: Characters::NONE (no round counted).
  std::function<Characters()> currentCharacter;
  // Whether the grid is in challenge mode. Empty: endless.
  std::function<bool()> isChallengeMode;
  // KitManager.GetCurrentChallengeID(). Empty: "".
  std::function<std::string()> currentChallengeId;
  // KitManager.GetChallengeID(chapter, level). Empty: "" (no challenge best).
  std::function<std::string(std::int32_t chapter, std::int32_t level)> challengeId;
  // UIHUD.UpdateScoreUI(score). Empty: nothing shown.
  std::function<void(std::int32_t score)> updateScoreHud;
  // PanelManager.EnableScreen(panel), for ShowLeaderBoard. Empty: logged only.
  std::function<void(PanelID panel)> enableScreen;

  // The sibling managers of the same scene; null when absent.
  StatsManager* stats = nullptr;
  GameCenterManager* gameCenter = nullptr;
};

}  // namespace popfall
