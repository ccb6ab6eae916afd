#pragma once
// Pieces both menu scenes are made of: the UI canvas with the kit, the input dispatcher and
// the texts following the language, and stand-ins for the shared overlays (loading overlay,
// cash display, exit dialog, rate-us panel) for a run without its global overlays.
#include <string>

#include "engine/core/Object.h"
#include "engine/core/Scene.h"
#include "game/menus/MenuOverlays.h"
#include "game/ui/Kit.h"

namespace game::menus {

// The dispatcher (with the kit's focus rim) and a 1920x1080 reference canvas named `name`.
engine::Object& MenuCanvas(engine::Scene& scene, const std::string& name, int order = 0);
// A full-screen cover with dots and the term "Loading"; hidden.
engine::Object& LoadingCover(engine::Object& parent, const std::string& name);
// Stand-ins for the shared overlays, on a canvas drawn over the scene's pages, with their
// holder; nothing (nullptr) when the run has its global overlays.
MenuOverlays* BuildOverlays(engine::Scene& scene);
// The cash display the scene's pages pop in: the stand-in's, else the global one.
inline engine::Object* CashDisplay(const MenuOverlays* standIns) {
  return standIns != nullptr ? standIns->totalCash.Get() : MenuOverlays::CashDisplay();
}
// Texts made from terms follow a change of language while this is shown.
class FollowLanguage : public engine::Component {
 public:
  FollowLanguage() = default;
  FollowLanguage(const FollowLanguage&) = default;

 protected:
  void OnEnable() override;
  void OnDisable() override;
};

}  // namespace game::menus
