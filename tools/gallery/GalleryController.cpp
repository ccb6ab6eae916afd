/*
 * Answers the gallery's button presses and its language dropdown, and rewrites a status line once
 * per frame. The scene builders fill the references and wire buttons through OnTap; Start then
 * hooks the dropdown and plays the pop-in, and OnDestroy takes those listeners off again. The
 * handlers look their targets up when they run and skip a step whose target is null. The toggles
 * keep no flag of their own: they read the state from the animator or audio source and invert it.
 */
#include "tools/gallery/GalleryController.h"

#include <cstdio>

#include "engine/anim/Animator.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Object.h"
#include "engine/core/World.h"
#include "engine/ui/Tween.h"
#include "engine/ui/Widgets.h"
#include "tools/gallery/GallerySounds.h"

namespace gallery {

// The controller's address is the key the listener is stored under; wired_ remembers the button so
// that OnDestroy can remove the listener by that key.
void GalleryController::OnTap(engine::Button& button, void (GalleryController::*action)()) {
  button.onClick.Add(this, [this, action] {
    Click();
    (this->*action)();
  });
  wired_.push_back(&button);
}

// The listeners capture this, so they have to come off before the controller is gone.
void GalleryController::OnDestroy() {
  for (engine::Button* button : wired_) button->onClick.Remove(this);
  if (engine::Dropdown* dropdown = language.Get()) dropdown->onValueChanged.Remove(this);
}

void GalleryController::Start() {
  if (engine::Dropdown* dropdown = language.Get()) {
    dropdown->onValueChanged.Add(this, [this](int index) {
      Click();
      LanguageChanged(index);
    });
  }
  PopIn();
}

void GalleryController::Click() {
  if (engine::AudioSource* source = ui.Get()) source->PlayOneShot(sounds::Click());
}

void GalleryController::PopIn() {
  engine::Object* target = panel.Get();
  if (target == nullptr) return;
  engine::ScaleFrom(*target, glm::vec3(0.0f), 0.05f, 2.6f, engine::Ease::OutExpo);
  // The panel's buttons follow one after another.
  int index = 0;
  for (engine::Button* button : target->GetComponentsInChildren<engine::Button>()) {
    // The delay grows by 0.06 per button: the first starts at 0.25, the third at 0.37.
    engine::ScaleFrom(button->GetObject(), glm::vec3(0.0f), 0.25f + 0.06f * static_cast<float>(index++), 2.2f,
                      engine::Ease::OutBounce);
  }
}

void GalleryController::Horn() {
  if (engine::AudioSource* source = ui.Get()) source->PlayOneShot(sounds::Horn());
}

void GalleryController::ToggleDoor() {
  engine::Animator* animator = door.Get();
  if (animator == nullptr) return;
  const bool open = !animator->GetBool("doorOpen");
  animator->SetBool("doorOpen", open);
  if (engine::AudioSource* source = ui.Get()) source->PlayOneShot(open ? sounds::DoorOpen() : sounds::DoorClose());
}

void GalleryController::ToggleCall() {
  engine::Animator* animator = person.Get();
  if (animator == nullptr) return;
  const bool calling = !animator->GetBool("CallTaxi");
  animator->SetBool("CallTaxi", calling);
  // Only starting a call rings; ending one is silent.
  if (engine::AudioSource* source = ui.Get(); source && calling) source->PlayOneShot(sounds::Ring());
}

void GalleryController::ToggleMusic() {
  engine::AudioSource* source = music.Get();
  if (source == nullptr) return;
  if (source->IsPlaying()) {
    // A paused loop is resumed through UnPause; Play is left for a source that is neither playing
    // nor paused.
    source->Pause();
  } else if (source->IsPaused()) {
    source->UnPause();
  } else {
    source->Play();
  }
}

void GalleryController::AddCash() {
  cash_ += 100;
  if (engine::Text* text = cashText.Get()) text->text = "Cash " + std::to_string(cash_);
  if (engine::AudioSource* source = ui.Get()) source->PlayOneShot(sounds::CashTick());
}

void GalleryController::CycleOpacity() {
  static constexpr float kSteps[] = {1.0f, 0.65f, 0.35f};
  // The step advances before it is read, so the first press gives 0.65, then 0.35, then 1 again.
  opacityStep_ = (opacityStep_ + 1) % 3;
  if (engine::CanvasGroup* group = panelGroup.Get()) group->alpha = kSteps[opacityStep_];
}

void GalleryController::LanguageChanged(int index) {
  engine::Dropdown* dropdown = language.Get();
  engine::Text* text = choiceText.Get();
  // An index outside the options leaves the old text standing.
  if (dropdown && text && index >= 0 && index < static_cast<int>(dropdown->options.size())) {
    text->text = "Chosen: " + dropdown->options[static_cast<std::size_t>(index)];
  }
}

void GalleryController::Update() {
  fpsTime_ += GetWorld().DeltaTime();
  ++fpsFrames_;
  // The rate is averaged over at least half a second: 30 frames in 0.5 s show as 60. Until the
  // first window closes the line reads 0.
  if (fpsTime_ >= 0.5f) {
    fps_ = static_cast<float>(fpsFrames_) / fpsTime_;
    fpsTime_ = 0.0f;
    fpsFrames_ = 0;
  }
  if (engine::Text* text = statusText.Get()) {
    char line[160];
    std::snprintf(line, sizeof line, "%.0f fps  \u00b7  music %s  \u00b7  door %s", fps_,
                  music && music->IsPlaying() ? "on" : "off", door && door->GetBool("doorOpen") ? "open" : "closed");
    text->text = line;
  }
}

}  // namespace gallery
