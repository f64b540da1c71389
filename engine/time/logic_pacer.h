// Real time into whole logic frames of 1/60 s, so a window plays the same frames a headless run does.
#pragma once

namespace engine {

// Every run advances the game in logic frames of exactly this length: headless
// runs one per pass, a window as many as real time has made due. Recordings
// count these frames, so a window session replays headless bit for bit.
inline constexpr float LOGIC_FRAME_SECONDS = 1.0f / 60.0f;

class LogicPacer {
 public:
  // A pass this close to a frame boundary counts the frame: vsync wakes a
  // little early or late, and without the slack a 60 Hz display would run
  // 0 or 2 frames on alternate passes instead of 1 on each.
  static constexpr double SNAP_SECONDS = 0.002;
  // After a stall (a window drag, a debugger) at most this many frames run in
  // one pass; the rest of the stall is dropped, so the game slows down for a
  // moment instead of leaping ahead. Enough for a minimised window's 10 passes a second.
  static constexpr int MAX_FRAMES_PER_PASS = 8;

  // Adds the real seconds since the last pass; returns the logic frames due now.
  int Advance(double realSeconds);
  // Real seconds until the next frame falls due (0 when one is due already).
  double SecondsToNextFrame() const;

 private:
  double owed_ = 0;  // real time not yet turned into frames; may dip below 0 by the snap
};

}  // namespace engine
