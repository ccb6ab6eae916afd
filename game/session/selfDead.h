#pragma once
// Hides its object 4 s after each time it is shown.
#include "engine/core/Component.h"
#include "engine/core/Object.h"

class selfDead : public engine::Component {
 public:
  static constexpr float kLifetime = 4.0f;
  void dead() { GetObject().SetActive(false); }

 protected:
  void OnEnable() override { Invoke("dead", kLifetime); }
  const engine::MethodTable& Methods() const override {
    static const engine::MethodTable table = engine::MethodTable::Of<selfDead>({{"dead", &selfDead::dead}});
    return table;
  }
};
