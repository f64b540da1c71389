// Named sound events, characters' voice lines and power-up bubble sounds.
#pragma once

#include <optional>
#include <set>
#include <string>
#include <string_view>

#include "engine/scene/component.h"
#include "game/core/ball_types.h"
#include "game/core/character_types.h"

namespace popfall {

// Keeps which named events the game has started and not stopped, so music
// changes can be checked, and plays each one through the audio module when its
// sound bank knows the name; voice lines are the character's own (character_voices.h).
class SoundManager : public engine::Component {
 public:
  // Also plays the event through the audio system when its bank knows the name.
  void PlayEvent(std::string_view name);
  void StopEvent(std::string_view name);
  bool IsPlaying(std::string_view name) const { return playing_.find(name) != playing_.end(); }

  struct VoiceLine {
    Characters character;
    CharacterVO line;
  };
  // Voices the line in the character's own voice (made the first time it speaks) and remembers it.
  void PlayCharacterVO(Characters character, CharacterVO line);
  std::optional<VoiceLine> LastVoiceLine() const { return lastVoiceLine_; }

 private:
  std::set<std::string, std::less<>> playing_;
  std::optional<VoiceLine> lastVoiceLine_;
};

}  // namespace popfall
