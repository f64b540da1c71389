// A mono sound held in memory as float samples in [-1, 1].
#pragma once

#include <memory>
#include <string>
#include <vector>

namespace engine {

struct AudioClip {
  std::string name;
  int sampleRate = 44100;
  std::vector<float> samples;

  float Duration() const { return sampleRate > 0 ? static_cast<float>(samples.size()) / sampleRate : 0.0f; }
};

using AudioClipPtr = std::shared_ptr<const AudioClip>;

}  // namespace engine
