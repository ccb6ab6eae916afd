#pragma once
// The menu scene's plain exit page: no ads and no input gate. "Yes" quits; "no" brings the
// menu page back and hides this page.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace Velmora {

class exitPage : public engine::Component {
 public:
  exitPage() = default;
  exitPage(const exitPage&) = default;

  // The menu page "no" returns to, set with the scene.
  engine::Ref<engine::Object> Menu;

  void yes();
  void no();

 protected:
  void OnCloned(const engine::CloneMap& map) override { map.Remap(Menu); }
};

}  // namespace Velmora
