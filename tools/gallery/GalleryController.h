#pragma once
// What the gallery's buttons do, and the status line.
#include <string>

#include "engine/audio/AudioClip.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class Animator;
class AudioSource;
class Button;
class CanvasGroup;
class Dropdown;
class Object;
class Text;
}  // namespace engine

namespace gallery {

class GalleryController : public engine::Component {
 public:
  // Set by the scene builder.
  engine::Ref<engine::Animator> door;
  engine::Ref<engine::Animator> person;
  engine::Ref<engine::AudioSource> ui;         // clicks and one-shots
  engine::Ref<engine::AudioSource> music;      // the music loop
  engine::Ref<engine::AudioSource> carEngine;  // the passing car's engine loop
  engine::Ref<engine::Object> panel;           // pops in
  engine::Ref<engine::CanvasGroup> panelGroup;
  engine::Ref<engine::Text> cashText;
  engine::Ref<engine::Text> statusText;
  engine::Ref<engine::Text> choiceText;
  engine::Ref<engine::Dropdown> language;

  // Wires a button: a click sound, then the action.
  void OnTap(engine::Button& button, void (GalleryController::*action)());

  void PopIn();
  void Horn();
  void ToggleDoor();
  void ToggleCall();
  void ToggleMusic();
  void AddCash();
  void CycleOpacity();
  void LanguageChanged(int index);

  int Cash() const { return cash_; }

 protected:
  void Start() override;
  void Update() override;
  void OnDestroy() override;

 private:
  void Click();
  std::vector<engine::Button*> wired_;
  int cash_ = 1200;
  int opacityStep_ = 0;
  float fpsTime_ = 0.0f;
  int fpsFrames_ = 0;
  float fps_ = 0.0f;
};

}  // namespace gallery
