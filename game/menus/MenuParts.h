#pragma once
// Pieces both menu scenes are made of: the UI canvas with the kit, the input dispatcher, the
// texts following the language, and a loading cover.
#include <string>

#include "engine/core/Object.h"
#include "engine/core/Scene.h"
#include "game/ui/Kit.h"

namespace game::menus {

// The dispatcher (with the kit's focus rim) and a 1920x1080 reference canvas named `name`.
engine::Object& MenuCanvas(engine::Scene& scene, const std::string& name, int order = 0);
// A full-screen cover with dots and the term "Loading"; hidden.
engine::Object& LoadingCover(engine::Object& parent, const std::string& name);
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
