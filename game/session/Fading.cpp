/*
 * Drives the overlay's alpha in a timed sequence, while LateUpdate switches the images to match
 * it. A full run from a clear screen takes about 4.8 s: 0.8 waiting, 1 darkening, 2 dark and 1
 * clearing.
 */
#include "game/session/Fading.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/core/World.h"
#include "engine/ui/Widgets.h"

void Fading::FadingIn() {
  engine::log::Info("Fading: the screen darkens");
  StartSequence(Fade());
}

engine::Sequence Fading::Fade() {
  engine::CanvasGroup* group = GetObject().GetComponent<engine::CanvasGroup>();
  if (group == nullptr) co_return;
  co_await engine::WaitSeconds{0.8};
  while (group->alpha < 1.0f) {
    // Alpha gains 1 per second, and the clamp makes it end at exactly 1 however long the last
    // frame was.
    group->alpha = std::min(1.0f, group->alpha + GetWorld().DeltaTime());
    co_await engine::NextFrame{};
  }
  group->interactable = false;
  co_await engine::WaitSeconds{2.0};
  while (group->alpha > 0.0f) {
    group->alpha = std::max(0.0f, group->alpha - GetWorld().DeltaTime());
    co_await engine::NextFrame{};
  }
  group->interactable = false;
}

void Fading::LateUpdate() {
  const engine::CanvasGroup* group = GetObject().GetComponent<engine::CanvasGroup>();
  const bool visible = group != nullptr && group->alpha > 0.0f;
  // The unset optional equals neither true nor false, so the first frame always applies the state.
  if (imagesShown_ == visible) return;
  imagesShown_ = visible;
  for (engine::Image* image : GetObject().GetComponentsInChildren<engine::Image>(true)) image->SetEnabled(visible);
}
