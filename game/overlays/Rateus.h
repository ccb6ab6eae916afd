#pragma once
// The rate-us panel's behaviour: a row of stars the player can fill (which already counts as
// rated), a rate button that opens this game's store page, and a close button that appears
// one second after the panel opens.
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace Velmora {

class Rateus : public engine::Component {
 public:
  Rateus() = default;
  Rateus(const Rateus&) = default;

  // In display order; each carries an image whose picture is switched.
  std::vector<engine::Ref<engine::Object>> stars;
  // The two star pictures (sprite names).
  std::string emptyStar;
  std::string fullStar;
  engine::Ref<engine::Object> closeBtn;

  // A star button, with its 1-based position: stores "Rated" and fills the stars up to it.
  void AnimStars(int startNum);
  void OnClickRate();
  void OnClickRateClose();
  void EnableClose();

 protected:
  void OnEnable() override;
  void OnDisable() override;
  void OnCloned(const engine::CloneMap& map) override;
  const engine::MethodTable& Methods() const override;

 private:
  void Close();
};

}  // namespace Velmora
