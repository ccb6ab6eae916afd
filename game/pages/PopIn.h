#pragma once
// The pop-in show of pages and dialogs: each element jumps to a start scale at once and, after
// its delay, grows back to its own scale. Pages start all their steps in one go; the order
// comes from the delays alone.
#include <glm/glm.hpp>
#include <initializer_list>

#include "engine/core/Object.h"
#include "engine/ui/Tween.h"

// From-scale of background panels (zero width, full height) and of buttons and stars.
inline constexpr glm::vec3 kPanelFrom{0.0f, 1.0f, 0.0f};
inline constexpr glm::vec3 kButtonFrom{0.0f, 0.0f, 0.0f};
inline constexpr float kPopSpeed = 1.5f;

struct PopInStep {
  engine::Object* target;
  glm::vec3 from;
  float delay;
  float speed = kPopSpeed;
  engine::Ease ease = engine::Ease::OutExpo;
};

// Starts every step; missing targets are skipped.
inline void PopIn(std::initializer_list<PopInStep> steps) {
  for (const PopInStep& step : steps) {
    if (step.target != nullptr) engine::ScaleFrom(*step.target, step.from, step.delay, step.speed, step.ease);
  }
}
