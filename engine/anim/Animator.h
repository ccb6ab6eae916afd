#pragma once
// Animators: named states that each play a transform clip, bool parameters, and transitions
// that switch state when a parameter takes a value. The controller (states, parameters,
// transitions) is shared data; each Animator keeps its own state, time and parameter values.
//
// Each frame, after the components' frame steps, every enabled animator first takes the first
// transition that applies (from its state, or from any other state), entering the new state at
// its start; otherwise its time moves on. Then it poses its object at the state's time. Play()
// enters a state at once. Enabling an animator starts it over in the default state; parameter
// values are kept. A disabled animator leaves the pose where it was.
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/anim/AnimationClip.h"
#include "engine/core/Component.h"
#include "engine/core/System.h"

namespace engine {

struct AnimatorState {
  std::string name;
  ClipHandle clip;  // may be empty: a state that holds the pose
  float speed = 1.0f;
};

struct AnimatorTransition {
  std::string from;  // empty: from any state other than `to`
  std::string to;
  std::string parameter;
  bool value = true;
};

class AnimatorController {
 public:
  // The first state added is the default one unless `defaultState` is set.
  AnimatorController& AddState(std::string name, ClipHandle clip, float speed = 1.0f);
  AnimatorController& AddBool(std::string name, bool initial = false);
  AnimatorController& AddTransition(std::string from, std::string to, std::string parameter, bool value = true);

  const AnimatorState* FindState(std::string_view name) const;
  const std::vector<AnimatorState>& States() const { return states_; }
  const std::map<std::string, bool, std::less<>>& Bools() const { return bools_; }
  const std::vector<AnimatorTransition>& Transitions() const { return transitions_; }
  std::string defaultState;

 private:
  std::vector<AnimatorState> states_;
  std::map<std::string, bool, std::less<>> bools_;
  std::vector<AnimatorTransition> transitions_;
};

class Animator : public Component {
 public:
  Animator() = default;
  explicit Animator(std::shared_ptr<const AnimatorController> shared) : controller(std::move(shared)) {}
  Animator(const Animator& other) : Component(other), controller(other.controller), bools_(other.bools_) {}

  std::shared_ptr<const AnimatorController> controller;

  // An unknown parameter or state is logged and ignored.
  void SetBool(std::string_view name, bool value);
  bool GetBool(std::string_view name) const;
  // Enters the state at a point of its clip (0: the start, 1: the end).
  void Play(std::string_view state, float normalizedTime = 0.0f);

  const std::string& CurrentState() const { return current_; }
  bool IsInState(std::string_view state) const { return current_ == state; }
  float StateTime() const { return time_; }
  // Time through the state's clip, 0..1 (past 1 once a clip that does not loop has ended).
  float NormalizedTime() const;

 protected:
  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;

 private:
  friend class AnimatorSystem;
  void Advance(float dt);
  void Enter(const AnimatorState& state, float time);
  void Pose();
  const AnimatorState* Current() const;

  std::map<std::string, bool, std::less<>> bools_;
  std::string current_;
  float time_ = 0.0f;
};

class AnimatorSystem : public System {
 public:
  void FrameStep(World& world, float dt) override;

 private:
  friend class Animator;
  std::vector<Animator*> animators_;
};

}  // namespace engine
