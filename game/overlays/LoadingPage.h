#pragma once
// On a loading page: the rectangle banner is up while the page is shown.
#include "engine/core/Component.h"

namespace Velmora {

class LoadingPage : public engine::Component {
 public:
  LoadingPage() = default;
  LoadingPage(const LoadingPage&) = default;

 protected:
  void OnEnable() override;
  void OnDisable() override;
};

}  // namespace Velmora
