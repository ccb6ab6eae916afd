#pragma once
// The HUD's switchboard: holds every page and dialog of the level so other parts can show
// them, shows the level number and the passenger counts, runs the pause button and decides how
// the level begins (the intro flight in the first level, otherwise the phone call).
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/Widgets.h"

class GameUI : public engine::Component {
 public:
  GameUI() = default;
  GameUI(const GameUI&) = default;

  static inline engine::Ref<GameUI> instance;

  // When the input gate refuses the deferred phone-button call (a tap went through just
  // before), the call is made again this much later, so the level always goes on.
  static constexpr float kDailerRetryDelay = 0.3f;

  engine::Ref<engine::Object> PassengerInfoPage;
  engine::Ref<engine::Object> CompletePage;
  engine::Ref<engine::Object> FailedPage;
  engine::Ref<engine::Object> OutOfTime;
  engine::Ref<engine::Object> OutOfFuel;
  engine::Ref<engine::Object> startNstopBtn;
  engine::Ref<engine::Object> PausePage;
  engine::Ref<engine::Object> DailerPanel;
  engine::Ref<engine::Object> DailerButton;
  engine::Ref<engine::Object> introcamera;
  engine::Ref<engine::Object> PointingHand;
  engine::Ref<engine::Object> MapPointingHand;
  engine::Ref<engine::Object> RewardPage;
  engine::Ref<engine::Text> levelNoTxt;
  engine::Ref<engine::Text> TotalPassengerscount;
  engine::Ref<engine::Text> completedDrops;

  void pauseBtn();
  void DailerBtn();
  void GettingPassCount();

  // "01" .. "09", then "10" .. "15".
  static std::string LevelNumberText(int selectedLevel);

 protected:
  void OnEnable() override;
  void Start() override;
  void OnCloned(const engine::CloneMap& map) override;
  const engine::MethodTable& Methods() const override;
};
