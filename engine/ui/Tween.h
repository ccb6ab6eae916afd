#pragma once
// Scale-from tweens: the element jumps to a start scale at once, waits, then grows back to the
// scale it had when the tween was started, over |own - from| / speed seconds on an ease curve.
#include <glm/glm.hpp>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/core/System.h"

namespace engine {

class Object;

enum class Ease { Linear, OutExpo, InOutBounce, OutBounce };

// c(t) for t in [0, 1].
float Evaluate(Ease ease, float t);

class TweenSystem : public System {
 public:
  int Order() const override { return -10; }
  void FrameStep(World& world, float dt) override;

  // Starts a scale-from tween on `target`. A tween already running on it is replaced; its own
  // scale is kept as the end scale, so a page shown again mid-growth still ends at full size.
  void ScaleFrom(Object& target, glm::vec3 from, float delay, float speed, Ease ease);
  bool IsTweening(const Object& target) const;
  std::size_t Count() const { return tweens_.size(); }

 private:
  struct ScaleTween {
    Ref<Object> target;
    glm::vec3 from;
    glm::vec3 to;
    float delay;
    float duration;
    Ease ease;
    double start;  // game time of the call
  };
  std::vector<ScaleTween> tweens_;
};

// Shorthand for the world's tween system.
void ScaleFrom(Object& target, glm::vec3 from, float delay, float speed, Ease ease = Ease::OutExpo);

}  // namespace engine
