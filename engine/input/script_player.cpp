// Feeding a parsed script into the input, frame by frame.
#include "engine/input/input.h"
#include "engine/input/input_script.h"

namespace engine {

void ScriptPlayer::Feed(Input& input, uint64_t frame) {
  while (next_ < events_.size() && events_[next_].frame <= frame) input.FeedFromScript(events_[next_++].event);
}

}  // namespace engine
