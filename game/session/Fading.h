#pragma once
// The fade overlay: darkens the screen 0.8 s after it is started, holds it dark for 2 s and
// clears it again, while the taxi is placed at a pick-up point. Its image is drawn only while
// the overlay is not fully clear.
#include <optional>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

class Fading : public engine::Component {
 public:
  static inline engine::Ref<Fading> instance;

  void FadingIn();

 protected:
  void Start() override { instance = this; }
  void LateUpdate() override;

 private:
  engine::Sequence Fade();

  std::optional<bool> imagesShown_;  // as last set; the images are switched only on a change
};
