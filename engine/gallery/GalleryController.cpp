/*
 * Runs the gallery's panel: a button wired through OnTap plays a click and then calls one member
 * function, and Update rewrites the status line each frame. Door, call and music state is read
 * back from the animators and the audio source rather than copied here. References are checked
 * before use, so an action skips whatever is not set. Listeners are added with this as their key,
 * which OnDestroy uses to remove them.
 */
#include "engine/gallery/GalleryController.h"

#include <cstdio>

#include "engine/anim/Animator.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Object.h"
#include "engine/core/World.h"
#include "engine/platform/audio/SoundBank.h"
#include "engine/ui/Tween.h"
#include "engine/ui/Widgets.h"

namespace engine {

void GalleryController::OnTap(Button& button, void (GalleryController::*action)()) {
  button.onClick.Add(this, [this, action] {
    Click();
    (this->*action)();
  });
  wired_.push_back(&button);
}

void GalleryController::OnDestroy() {
  for (Button* button : wired_) button->onClick.Remove(this);
  if (Dropdown* dropdown = language.Get()) dropdown->onValueChanged.Remove(this);
}

void GalleryController::Start() {
  if (Dropdown* dropdown = language.Get()) {
    dropdown->onValueChanged.Add(this, [this](int index) {
      Click();
      LanguageChanged(index);
    });
  }
  PopIn();
}

void GalleryController::Click() {
  if (AudioSource* source = ui.Get()) source->PlayOneShot(StockSound("ButtonClick"));
}

void GalleryController::PopIn() {
  Object* target = panel.Get();
  if (target == nullptr) return;
  ScaleFrom(*target, glm::vec3(0.0f), 0.05f, 2.6f, Ease::OutExpo);
  // The panel's buttons follow one after another.
  int index = 0;
  // The third argument grows by 0.06 per button: 0.25, 0.31, 0.37 and so on.
  for (Button* button : target->GetComponentsInChildren<Button>()) {
    ScaleFrom(button->GetObject(), glm::vec3(0.0f), 0.25f + 0.06f * static_cast<float>(index++), 2.2f, Ease::OutBounce);
  }
}

void GalleryController::Horn() {
  if (AudioSource* source = ui.Get()) source->PlayOneShot(StockSound("Horn"));
}

void GalleryController::ToggleDoor() {
  Animator* animator = door.Get();
  if (animator == nullptr) return;
  const bool open = !animator->GetBool("doorOpen");
  animator->SetBool("doorOpen", open);
  if (AudioSource* source = ui.Get()) source->PlayOneShot(StockSound(open ? "DoorOpen" : "DoorClose"));
}

void GalleryController::ToggleCall() {
  Animator* animator = person.Get();
  if (animator == nullptr) return;
  const bool calling = !animator->GetBool("CallTaxi");
  animator->SetBool("CallTaxi", calling);
  // The phone rings when a call starts, not when it ends.
  if (AudioSource* source = ui.Get(); source && calling) source->PlayOneShot(StockSound("PhoneRing"));
}

void GalleryController::ToggleMusic() {
  AudioSource* source = music.Get();
  if (source == nullptr) return;
  if (source->IsPlaying()) {
    source->Pause();
  } else if (source->IsPaused()) {
    // A paused source goes on through UnPause; Play is left for one that is neither playing nor
    // paused.
    source->UnPause();
  } else {
    source->Play();
  }
}

void GalleryController::AddCash() {
  cash_ += 100;
  if (Text* text = cashText.Get()) text->text = "Cash " + std::to_string(cash_);
  if (AudioSource* source = ui.Get()) source->PlayOneShot(StockSound("CashTick"));
}

void GalleryController::CycleOpacity() {
  static constexpr float kSteps[] = {1.0f, 0.65f, 0.35f};
  // From step 0, successive taps give alpha 0.65, 0.35 and then 1.0 again.
  opacityStep_ = (opacityStep_ + 1) % 3;
  if (CanvasGroup* group = panelGroup.Get()) group->alpha = kSteps[opacityStep_];
}

void GalleryController::LanguageChanged(int index) {
  Dropdown* dropdown = language.Get();
  Text* text = choiceText.Get();
  // An index outside the options, such as -1, leaves the text as it was.
  if (dropdown && text && index >= 0 && index < static_cast<int>(dropdown->options.size())) {
    text->text = "Chosen: " + dropdown->options[static_cast<std::size_t>(index)];
  }
}

void GalleryController::Update() {
  fpsTime_ += GetWorld().DeltaTime();
  ++fpsFrames_;
  if (fpsTime_ >= 0.5f) {
    // The rate is an average over at least half a second: 30 frames in 0.5 s give 60. Until the
    // first such window ends, the line shows 0.
    fps_ = static_cast<float>(fpsFrames_) / fpsTime_;
    fpsTime_ = 0.0f;
    fpsFrames_ = 0;
  }
  if (Text* text = statusText.Get()) {
    char line[160];
    std::snprintf(line, sizeof line, "%.0f fps  \u00b7  music %s  \u00b7  door %s", fps_,
                  music && music->IsPlaying() ? "on" : "off", door && door->GetBool("doorOpen") ? "open" : "closed");
    text->text = line;
  }
}

}  // namespace engine
