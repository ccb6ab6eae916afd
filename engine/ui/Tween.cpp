/*
 * Runs scale animations from a list that holds at most one tween per object. ScaleFrom sets the
 * start scale and adds an entry; FrameStep works out each scale from the game time since that call
 * and drops entries that have finished or lost their object.
 */
#include "engine/ui/Tween.h"

#include <algorithm>
#include <cmath>

#include "engine/core/World.h"

namespace engine {
namespace {

// Four parabolas that meet at 1: n equals d * d, so the first reaches 1 at t = 1 / d, and the
// later ones dip to 0.75, 0.9375 and 0.984375 before ending at 1.
float BounceOut(float t) {
  constexpr float n = 7.5625f;
  constexpr float d = 2.75f;
  if (t < 1.0f / d) return n * t * t;
  if (t < 2.0f / d) {
    t -= 1.5f / d;
    return n * t * t + 0.75f;
  }
  if (t < 2.5f / d) {
    t -= 2.25f / d;
    return n * t * t + 0.9375f;
  }
  t -= 2.625f / d;
  return n * t * t + 0.984375f;
}

}  // namespace

float Evaluate(Ease ease, float t) {
  t = std::clamp(t, 0.0f, 1.0f);
  switch (ease) {
    case Ease::Linear: return t;
    // Ends at 1 - 2^-10, about 0.999, so the caller has to set the final value itself.
    case Ease::OutExpo: return 1.0f - std::exp2(-10.0f * t);
    case Ease::OutBounce: return BounceOut(t);
    case Ease::InOutBounce:
      return t < 0.5f ? (1.0f - BounceOut(1.0f - 2.0f * t)) * 0.5f : (1.0f + BounceOut(2.0f * t - 1.0f)) * 0.5f;
  }
  return t;
}

void TweenSystem::ScaleFrom(Object& target, glm::vec3 from, float delay, float speed, Ease ease) {
  glm::vec3 own = target.transform.localScale;
  for (auto it = tweens_.begin(); it != tweens_.end(); ++it) {
    if (it->target.Get() == &target) {
      // In mid-tween the object's current scale is only a passing value; the old tween's end is
      // the real one.
      own = it->to;
      tweens_.erase(it);
      break;
    }
  }
  const float distance = glm::length(own - from);
  // From 0 to (1, 1, 1) the distance is about 1.73, so speed 2 takes about 0.87 seconds. A speed
  // of 0 or less jumps to the end once the delay is over.
  const float duration = speed > 0.0f ? distance / speed : 0.0f;
  target.transform.localScale = from;
  tweens_.push_back(ScaleTween{&target, from, own, std::max(0.0f, delay), duration, ease, target.GetWorld().Time()});
}

bool TweenSystem::IsTweening(const Object& target) const {
  return std::any_of(tweens_.begin(), tweens_.end(), [&](const ScaleTween& t) { return t.target.Get() == &target; });
}

void TweenSystem::FrameStep(World& world, float) {
  const double now = world.Time();
  std::erase_if(tweens_, [now](ScaleTween& tween) {
    Object* target = tween.target.Get();
    if (target == nullptr) return true;
    const float run = static_cast<float>(now - tween.start) - tween.delay;
    // Still in the delay: the start scale was set by ScaleFrom and is left alone.
    if (run < 0.0f) return false;
    if (tween.duration <= 0.0f || run >= tween.duration) {
      target->transform.localScale = tween.to;  // exactly the own scale at the end
      return true;
    }
    target->transform.localScale = tween.from + (tween.to - tween.from) * Evaluate(tween.ease, run / tween.duration);
    return false;
  });
}

void ScaleFrom(Object& target, glm::vec3 from, float delay, float speed, Ease ease) {
  target.GetWorld().GetSystem<TweenSystem>().ScaleFrom(target, from, delay, speed, ease);
}

}  // namespace engine
