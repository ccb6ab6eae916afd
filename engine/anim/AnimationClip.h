#pragma once
// Keyframed transform clips: local position, rotation and scale of an object and of its
// children (named by path), sampled linearly (rotations by slerp) between keys.
#include <memory>
#include <string>
#include <vector>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

namespace engine {

class Object;

template <class T>
struct Keyframe {
  float time;
  T value;
};

struct TransformCurve {
  std::string path;  // child path from the animated object, "a/b"; empty: the object itself
  std::vector<Keyframe<glm::vec3>> position;
  std::vector<Keyframe<glm::quat>> rotation;
  std::vector<Keyframe<glm::vec3>> scale;
};

struct AnimationClip {
  std::string name;
  float length = 1.0f;  // seconds
  bool loop = false;
  std::vector<TransformCurve> curves;

  // The curve for a path, added when missing.
  TransformCurve& Curve(const std::string& path);

  // An empty clip to add curves to.
  static std::shared_ptr<AnimationClip> Make(std::string name, float length, bool loop) {
    auto clip = std::make_shared<AnimationClip>();
    clip->name = std::move(name);
    clip->length = length;
    clip->loop = loop;
    return clip;
  }
};

using ClipHandle = std::shared_ptr<const AnimationClip>;

// Values between keys; before the first key the first value, after the last the last one.
// Keys must be in time order. Empty curves are not sampled.
glm::vec3 SampleCurve(const std::vector<Keyframe<glm::vec3>>& keys, float time);
glm::quat SampleCurve(const std::vector<Keyframe<glm::quat>>& keys, float time);

// Poses `root` and the children the clip names at `time` (wrapped when the clip loops, held at
// the end otherwise). Curves whose path names no child are skipped.
void ApplyClip(const AnimationClip& clip, Object& root, float time);

}  // namespace engine
