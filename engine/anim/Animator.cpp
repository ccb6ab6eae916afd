/*
 * Runs a state machine driven by bool parameters and poses an object from the clip of its current
 * state. OnEnable puts the animator on the list in AnimatorSystem and OnDisable takes it off;
 * FrameStep calls Advance on the listed ones that are active. Play, OnEnable and transitions all
 * change state through Enter, which sets the name and time and poses at once. The current state is
 * held by name and looked up again in the shared controller when needed, so no pointer into the
 * controller is kept between frames.
 */
#include "engine/anim/Animator.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/core/World.h"

namespace engine {

AnimatorController& AnimatorController::AddState(std::string name, ClipHandle clip, float speed) {
  // Must come before the next line, which moves `name` away.
  if (states_.empty() && defaultState.empty()) defaultState = name;
  states_.push_back(AnimatorState{std::move(name), std::move(clip), speed});
  return *this;
}

AnimatorController& AnimatorController::AddBool(std::string name, bool initial) {
  // Adding a name again replaces its initial value.
  bools_[std::move(name)] = initial;
  return *this;
}

AnimatorController& AnimatorController::AddTransition(std::string from, std::string to, std::string parameter,
                                                      bool value) {
  transitions_.push_back(AnimatorTransition{std::move(from), std::move(to), std::move(parameter), value});
  return *this;
}

// With duplicate names the first state added wins. The pointer goes into `states_`, so a later
// AddState may invalidate it.
const AnimatorState* AnimatorController::FindState(std::string_view name) const {
  auto it = std::find_if(states_.begin(), states_.end(), [&](const AnimatorState& s) { return s.name == name; });
  return it == states_.end() ? nullptr : &*it;
}

void Animator::Awake() {
  if (!controller) return;
  // Parameters start at the controller's values; ones set before waking keep theirs.
  for (const auto& [name, initial] : controller->Bools()) bools_.try_emplace(name, initial);
}

void Animator::OnEnable() {
  std::vector<Animator*>& list = GetWorld().GetSystem<AnimatorSystem>().animators_;
  // A second entry in the list would advance this animator twice a frame.
  if (std::find(list.begin(), list.end(), this) == list.end()) list.push_back(this);
  if (!controller) return;
  if (const AnimatorState* start = controller->FindState(controller->defaultState)) Enter(*start, 0.0f);
}

void Animator::OnDisable() { std::erase(GetWorld().GetSystem<AnimatorSystem>().animators_, this); }

void Animator::SetBool(std::string_view name, bool value) {
  auto it = bools_.find(name);
  if (it == bools_.end()) {
    // A parameter the controller declares may be set before Awake has copied it. It gets its own
    // entry here, and try_emplace in Awake then leaves that value alone.
    if (!controller || controller->Bools().find(name) == controller->Bools().end()) {
      log::Warn("animator on '", GetObject().name, "' has no parameter '", name, "'");
      return;
    }
    it = bools_.emplace(std::string(name), false).first;
  }
  it->second = value;
}

bool Animator::GetBool(std::string_view name) const {
  // The animator's own value comes first, then the controller's initial one. An unknown name reads
  // as false, so a transition that waits for false on it counts as met.
  if (auto it = bools_.find(name); it != bools_.end()) return it->second;
  if (controller) {
    if (auto it = controller->Bools().find(name); it != controller->Bools().end()) return it->second;
  }
  return false;
}

void Animator::Play(std::string_view state, float normalizedTime) {
  const AnimatorState* target = controller ? controller->FindState(state) : nullptr;
  if (target == nullptr) {
    log::Warn("animator on '", GetObject().name, "' has no state '", state, "'");
    return;
  }
  // Turns the fraction into seconds: 0.5 of a 3 second clip enters at 1.5. A state without a clip
  // is entered at 0.
  const float length = target->clip ? target->clip->length : 0.0f;
  Enter(*target, normalizedTime * length);
}

const AnimatorState* Animator::Current() const { return controller ? controller->FindState(current_) : nullptr; }

float Animator::NormalizedTime() const {
  const AnimatorState* state = Current();
  if (state == nullptr || !state->clip || state->clip->length <= 0.0f) return 0.0f;
  return time_ / state->clip->length;
}

void Animator::Enter(const AnimatorState& state, float time) {
  current_ = state.name;
  time_ = time;
  Pose();
}

void Animator::Pose() {
  const AnimatorState* state = Current();
  if (state != nullptr && state->clip) ApplyClip(*state->clip, GetObject(), time_);
}

void Animator::Advance(float dt) {
  if (!controller) return;
  for (const AnimatorTransition& transition : controller->Transitions()) {
    // A transition from any state leaves out its own target. Otherwise a parameter that keeps its
    // value would enter that state again each frame and hold its time at 0.
    const bool fromHere = transition.from.empty() ? current_ != transition.to : current_ == transition.from;
    if (!fromHere || GetBool(transition.parameter) != transition.value) continue;
    // A target the controller does not know is passed over, and the later transitions still get
    // their turn.
    if (const AnimatorState* next = controller->FindState(transition.to)) {
      Enter(*next, 0.0f);
      // Leaves without adding `dt`, so the new state shows its first pose for this frame.
      return;
    }
  }
  const AnimatorState* state = Current();
  if (state == nullptr) return;
  // The time is not wrapped here; ApplyClip wraps or holds it when posing.
  time_ += dt * state->speed;
  Pose();
}

void AnimatorSystem::FrameStep(World&, float dt) {
  // Walks a copy, so animators joining or leaving the list during the loop do not disturb the
  // iteration.
  const std::vector<Animator*> animators = animators_;
  for (Animator* animator : animators) {
    if (!animator->IsDestroyed() && animator->IsActiveAndEnabled()) animator->Advance(dt);
  }
}

}  // namespace engine
