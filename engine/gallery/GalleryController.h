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

class GalleryController : public Component {
 public:
  // Set by the scene builder.
  Ref<Animator> door;
  Ref<Animator> person;
  Ref<AudioSource> ui;      // clicks and one-shots
  Ref<AudioSource> music;   // the music loop
  Ref<AudioSource> engine;  // the passing car's engine loop
  Ref<Object> panel;        // pops in
  Ref<CanvasGroup> panelGroup;
  Ref<Text> cashText;
  Ref<Text> statusText;
  Ref<Text> choiceText;
  Ref<Dropdown> language;

  // Wires a button: a click sound, then the action.
  void OnTap(Button& button, void (GalleryController::*action)());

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
  std::vector<Button*> wired_;
  int cash_ = 1200;
  int opacityStep_ = 0;
  float fpsTime_ = 0.0f;
  int fpsFrames_ = 0;
  float fps_ = 0.0f;
};

}  // namespace engine
