/*
 * Samples keyframed curves and writes the results into the local transforms of an object and its
 * children. ApplyClip first maps the time into the clip, then runs each channel that has keys
 * through SampleCurve, which gets its two keys and blend factor from Around. Around reads the
 * first and last key unchecked, so callers have to skip empty channels, as ApplyClip does.
 */
#include "engine/anim/AnimationClip.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Object.h"

namespace engine {
namespace {

// The pair of keys around `time` and how far between them it lies.
template <class T>
std::tuple<const T*, const T*, float> Around(const std::vector<Keyframe<T>>& keys, float time) {
  if (time <= keys.front().time) return {&keys.front().value, &keys.front().value, 0.0f};
  if (time >= keys.back().time) return {&keys.back().value, &keys.back().value, 0.0f};
  // The two checks above leave only times strictly inside the keys, so `next` is neither the first
  // key nor the end and `next - 1` exists. Keys at 0, 1.5 and 3 with time 2 give the pair 1.5 and
  // 3 and t = 0.33.
  auto next =
      std::upper_bound(keys.begin(), keys.end(), time, [](float t, const Keyframe<T>& key) { return t < key.time; });
  auto previous = next - 1;
  const float span = next->time - previous->time;
  const float t = span > 0.0f ? (time - previous->time) / span : 1.0f;
  return {&previous->value, &next->value, t};
}

}  // namespace

// The reference points into `curves`, so adding another path may invalidate it; finish with it
// before the next call.
TransformCurve& AnimationClip::Curve(const std::string& path) {
  for (TransformCurve& curve : curves) {
    if (curve.path == path) return curve;
  }
  curves.push_back(TransformCurve{path, {}, {}, {}});
  return curves.back();
}

glm::vec3 SampleCurve(const std::vector<Keyframe<glm::vec3>>& keys, float time) {
  const auto [a, b, t] = Around(keys, time);
  return glm::mix(*a, *b, t);
}

glm::quat SampleCurve(const std::vector<Keyframe<glm::quat>>& keys, float time) {
  const auto [a, b, t] = Around(keys, time);
  return glm::normalize(glm::slerp(*a, *b, t));
}

void ApplyClip(const AnimationClip& clip, Object& root, float time) {
  if (clip.loop && clip.length > 0.0f) {
    time = std::fmod(time, clip.length);
    // fmod keeps the sign of its input: -0.5 in a 3 second clip stays -0.5 and becomes 2.5 here.
    if (time < 0.0f) time += clip.length;
  } else {
    time = std::clamp(time, 0.0f, std::max(clip.length, 0.0f));
  }
  for (const TransformCurve& curve : clip.curves) {
    Object* target = curve.path.empty() ? &root : root.FindChild(curve.path);
    if (target == nullptr) continue;
    if (!curve.position.empty()) target->transform.localPosition = SampleCurve(curve.position, time);
    if (!curve.rotation.empty()) target->transform.localRotation = SampleCurve(curve.rotation, time);
    if (!curve.scale.empty()) target->transform.localScale = SampleCurve(curve.scale, time);
  }
}

}  // namespace engine
