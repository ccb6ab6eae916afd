#pragma once
// The controls page of the settings: every action with its two keys and its pad button. A
// slot chosen (tapped, or Return on it) listens: the next key or pad button pressed goes into
// it, unless it does not fit the slot or another action has it, which the page says instead.
// Reset puts every slot back to its default; back returns to the settings. The choices are
// kept in the store and bound at once.
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/Widgets.h"
#include "game/core/GameControls.h"

class ControlsPage : public engine::Component {
 public:
  ControlsPage() = default;
  ControlsPage(const ControlsPage& other)
      : Component(other), slots(other.slots), message(other.message), settingsPage(other.settingsPage) {}

  struct Slot {
    const game::ControlAction* action = nullptr;
    game::ControlSlot slot = game::ControlSlot::Key1;
    engine::Ref<engine::Object> button;
    engine::Ref<engine::Text> label;
  };
  std::vector<Slot> slots;
  engine::Ref<engine::Text> message;
  // The page the back button returns to.
  engine::Ref<engine::Object> settingsPage;

  void OnClickSlot(std::size_t index);
  void OnClickReset();
  void OnClickBack();
  // The slot listening for a press, if any.
  std::optional<std::size_t> Listening() const { return listening_; }

 protected:
  void OnEnable() override;
  void OnDisable() override;
  void Update() override;
  void OnCloned(const engine::CloneMap& map) override;

 private:
  void ShowSlots();
  void Say(const std::string& text);
  game::ControlBindings& Bindings();

  std::optional<game::ControlBindings> bindings_;
  std::optional<std::size_t> listening_;
};
