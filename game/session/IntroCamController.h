#pragma once
// The one-time camera flight over the city at the first level's first opening: 1.5 s after it
// starts, the camera's animator flies it in; once it has come to x 70 or less the phone button
// is shown and the camera hidden. Counted as seen ("IS_FIRST") as soon as it begins.
#include "engine/core/Component.h"

class IntroCamController : public engine::Component {
 public:
  static constexpr float kEndX = 70.0f;
  void anim();

 protected:
  void Start() override;
  void Update() override;
  const engine::MethodTable& Methods() const override;

 private:
  void Finish();
};
