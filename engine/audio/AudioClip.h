#pragma once
#include <memory>
#include <string>
#include <vector>

namespace engine {

// A sound: a name, a length and, for real output, mono samples in [-1, 1].
struct AudioClip {
  std::string name;
  float length = 1.0f;  // seconds
  int sampleRate = 44100;
  std::shared_ptr<const std::vector<float>> samples;
};

using ClipRef = std::shared_ptr<const AudioClip>;

// A clip without samples, for headless scenes and tests.
inline ClipRef SilentClip(std::string name, float length) {
  auto clip = std::make_shared<AudioClip>();
  clip->name = std::move(name);
  clip->length = length;
  return clip;
}

}  // namespace engine
