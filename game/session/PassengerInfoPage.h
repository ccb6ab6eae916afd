#pragma once
// The page between rides: after a boarding it says to drop the passenger, after a drop that
// the ride went well. The countdown stands still while it is shown; closing it sends the taxi
// on (after a boarding) or brings the phone button back for the next call (after a drop).
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/Widgets.h"

class PassengerInfoPage : public engine::Component {
 public:
  PassengerInfoPage() = default;
  PassengerInfoPage(const PassengerInfoPage&) = default;

  static constexpr const char* kAfterDropTerm = "Good ride";
  static constexpr const char* kAfterDropKeysTerm = "Good_ride_keys";  // with "{key}" for the phone's key
  static constexpr const char* kAfterPickUpTerm = "Drop the passenger";

  engine::Ref<engine::Text> Instructions;
  engine::Ref<engine::Text> titlePick;
  engine::Ref<engine::Text> titleDrop;

  void CloseBtn();

 protected:
  void OnEnable() override;
  void Start() override;
  void OnCloned(const engine::CloneMap& map) override;
};
