// Sequence awaitable that resumes once an animator is in a named state.
#pragma once

#include <string>

#include "engine/seq/sequence.h"

namespace engine {

class Animator;

// Also resumes when the animator's object has been destroyed, so a sequence
// never waits forever on something that is gone.
WaitAwaiter WaitForState(Animator& animator, std::string stateName);

}  // namespace engine
