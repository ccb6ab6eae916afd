#pragma once
// One level button of level selection: its caption ("Level 07"), its lock picture, the
// highlight of the level to play next, and the level's best time with the fuel left then. A tap on an open level
// records it as the selected level and hands over to LevelSelection.
#include <string>

#include "engine/core/Component.h"
#include "engine/core/KeyValueStore.h"
#include "engine/core/Ref.h"
#include "engine/ui/Widgets.h"

class Level : public engine::Component {
 public:
  Level() = default;
  Level(const Level&) = default;

  int thisLevel = 0;
  bool isLocked = true;
  bool canAnimate = false;
  engine::Ref<engine::Text> levelNo;
  engine::Ref<engine::Object> lockImage;
  // The highlight shown while the level is the next to play (the button's animation).
  engine::Ref<engine::Object> highlight;
  engine::Ref<engine::Text> record;

  // `no` is the 1-based level number.
  void SetLevel(int no, bool isLocked, bool canAnimate);
  void EnableAnim();
  void OnClick();

  // The translated word, a blank and the number with two digits: "Level 07", "Level 12".
  static std::string Caption(int no);
  // "BEST 3:07.82", a line break and "FUEL 19.4"; empty for a level without a completed ride.
  static std::string RecordCaption(const engine::KeyValueStore& store, int level);

 protected:
  void OnCloned(const engine::CloneMap& map) override;
  const engine::MethodTable& Methods() const override;
};

// Pulses the highlight of the level to play next while its object is shown.
class LevelPulse : public engine::Component {
 public:
  LevelPulse() = default;
  LevelPulse(const LevelPulse&) = default;
  float period = 1.2f;

 protected:
  void Update() override;
};
