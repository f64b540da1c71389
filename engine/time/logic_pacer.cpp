// The window's logic pacing: an accumulator of real time with a little slack at frame boundaries.
#include "engine/time/logic_pacer.h"

#include <algorithm>
#include <cmath>

namespace engine {

int LogicPacer::Advance(double realSeconds) {
  if (std::isfinite(realSeconds) && realSeconds > 0) owed_ += realSeconds;
  const double frame = LOGIC_FRAME_SECONDS;
  int due = static_cast<int>(std::floor((owed_ + SNAP_SECONDS) / frame));
  if (due > MAX_FRAMES_PER_PASS) {
    due = MAX_FRAMES_PER_PASS;
    owed_ = due * frame;
  }
  owed_ -= due * frame;
  return due;
}

double LogicPacer::SecondsToNextFrame() const {
  return std::max(0.0, LOGIC_FRAME_SECONDS - SNAP_SECONDS - owed_);
}

}  // namespace engine
