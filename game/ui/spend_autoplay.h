// The bot's shopping (--autoplay-spend): while its tokens cover an unlock or an
// upgrade, it walks the character screens to buy it through the pointer, as a
// player would: the main menu's Characters button, the card, the edit screen's
// button, the confirmation, the unlock and claim, or the upgrade's box and continue.
#pragma once

#include <optional>

#include "game/core/character_types.h"

namespace engine {
class Engine;
class GameObject;
}  // namespace engine

namespace popfall {

class CharacterManager;

// What the bot buys next: the cheapest character sold for tokens that the tokens
// cover, else the cheapest upgrade they cover (its lowest skill first); none when nothing is affordable.
struct SpendChoice {
  Characters character = Characters::NONE;
  bool unlock = false;
  SkillSet skill = SkillSet::Ability;
};
std::optional<SpendChoice> NextSpend(const CharacterManager& characters, std::int32_t tokens);

// The control that leaves whichever character screen stands over the menus (a
// revealed character is claimed first, an upgrade's result continued); null when
// none is open. A screen a tutorial chapter left open must not hide Play from the bot.
engine::GameObject* CharacterScreensBackOut();

class SpendAutoplay {
 public:
  // The control to tap now on the way to the next purchase, or back out of the
  // character screens once nothing more is affordable; null when the bot has
  // nothing to do here (the menus are someone else's).
  engine::GameObject* Target(engine::Engine& engine);
};

}  // namespace popfall
