/*
 * Rebinds controls one slot at a time. A click on a slot records its index in listening_ and
 * starts the input system's capture; Update then polls until a press arrives, hands it to the
 * bindings and says in the message line how it went. The bindings are loaded on first use after
 * each opening, and a change has to be applied to the input system before it works. ShowSlots
 * draws the slots from the bindings and listening_, so it runs again after either changes.
 */
#include "game/menus/ControlsPage.h"

#include <string_view>
#include <utility>

#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/core/World.h"
#include "engine/input/ControlNames.h"
#include "engine/input/InputSystem.h"
#include "engine/services/localization/Localization.h"
#include "game/core/InputManager.h"
#include "game/ui/KitComponents.h"
#include "game/ui/Style.h"

namespace {

// Named so the check of the terms table finds the terms the page asks for.
std::string PageTranslation(const char* term) {
  std::string text = engine::Localization::Main().GetTranslation(term);
  // A term without a translation shows its own key, so a gap in the table does not leave the line
  // blank.
  return text.empty() ? term : text;
}

// A translated sentence with its "{action}" and "{control}" filled in.
std::string SentenceTerm(const char* term, const game::ControlAction& action, const std::string& control = {}) {
  std::string text = PageTranslation(term);
  const std::pair<const char*, std::string> marks[] = {{"{action}", PageTranslation(action.term)},
                                                       {"{control}", control}};
  for (const auto& [mark, value] : marks) {
    // Only the first occurrence of each mark is replaced; a sentence without the mark stays as it
    // is.
    if (const std::size_t at = text.find(mark); at != std::string::npos)
      text.replace(at, std::string_view(mark).size(), value);
  }
  return text;
}

// The listening slot in the accent colour, the others as built.
void Light(const ControlsPage::Slot& slot, bool listening) {
  engine::Object* button = slot.button.Get();
  kit::ButtonLook* look = button != nullptr ? button->GetComponent<kit::ButtonLook>() : nullptr;
  if (look == nullptr) return;
  const kit::ToneColors colors = kit::ColorsOf(listening ? kit::Tone::Primary : kit::Tone::Secondary);
  look->faceColor = colors.face;
  look->lipColor = colors.lip;
  if (engine::Text* label = slot.label.Get()) label->color = colors.label;
}

bool Gate() { return Velmora::InputManager::Instance()->canInput(); }

}  // namespace

game::ControlBindings& ControlsPage::Bindings() {
  // OnEnable drops the copy, so the first call of a visit reads the store and later calls share
  // that copy.
  if (!bindings_) bindings_ = game::ControlBindings::Load(GetWorld().Store());
  return *bindings_;
}

void ControlsPage::OnEnable() {
  bindings_.reset();  // what the store holds now
  listening_.reset();
  ShowSlots();
  Say(PageTranslation("Controls_help"));
}

void ControlsPage::OnDisable() {
  // Closing the page while a slot listens has to end the capture too, or it would go on with no
  // slot to receive the press.
  engine::InputSystem::Of(GetWorld()).StopCapture();
  listening_.reset();
}

void ControlsPage::ShowSlots() {
  for (std::size_t i = 0; i < slots.size(); ++i) {
    const Slot& slot = slots[i];
    // An empty listening_ equals no index, so every slot then gets the secondary colours.
    Light(slot, listening_ == i);
    engine::Text* label = slot.label.Get();
    if (label == nullptr || slot.action == nullptr) continue;
    const std::string& control = Bindings().Get(*slot.action, slot.slot);
    label->text = control.empty() ? "\u2014" : engine::ControlLabel(control);
  }
}

void ControlsPage::Say(const std::string& text) {
  if (engine::Text* line = message.Get()) line->text = text;
}

void ControlsPage::OnClickSlot(std::size_t index) {
  // Update dereferences the action without a test of its own and relies on this check.
  if (!Gate() || index >= slots.size() || slots[index].action == nullptr) return;
  // A second slot chosen while one listens just takes over the index; ShowSlots below turns the
  // first one back.
  listening_ = index;
  engine::InputSystem::Of(GetWorld()).StartCapture();
  const Slot& slot = slots[index];
  if (slot.slot == game::ControlSlot::Pad) {
    Say(SentenceTerm("Controls_press_button", *slot.action));
  } else {
    Say(SentenceTerm("Controls_press_key", *slot.action));
  }
  ShowSlots();
}

void ControlsPage::Update() {
  if (!listening_) return;
  engine::InputSystem& input = engine::InputSystem::Of(GetWorld());
  const std::optional<std::string> pressed = input.TakeCapture();
  if (!pressed) return;
  const Slot& slot = slots[*listening_];
  // Cleared whatever the outcome: a refused press also ends the listening, and the slot must be
  // chosen again. The slot reference points into slots, so it stays valid.
  listening_.reset();
  const game::ControlBindings::Outcome outcome =
      Bindings().Rebind(GetWorld().Store(), *slot.action, slot.slot, *pressed);
  const std::string label = engine::ControlLabel(*pressed);
  switch (outcome.kind) {
    case game::ControlBindings::Outcome::Kind::Bound:
      // Only a bound press reaches the input system; the other two outcomes skip this call.
      Bindings().Apply(input);
      engine::log::Info("controls: ", slot.action->id, " ", *pressed);
      Say(SentenceTerm("Controls_set", *slot.action, label));
      break;
    case game::ControlBindings::Outcome::Kind::WrongKind:
      Say(slot.slot == game::ControlSlot::Pad ? PageTranslation("Controls_not_button")
                                              : PageTranslation("Controls_not_key"));
      break;
    // The message names the action that already holds the control, not the one being set.
    case game::ControlBindings::Outcome::Kind::Taken: Say(SentenceTerm("Controls_taken", *outcome.taken, label)); break;
  }
  ShowSlots();
}

void ControlsPage::OnClickReset() {
  if (!Gate()) return;
  engine::InputSystem& input = engine::InputSystem::Of(GetWorld());
  // Capture ends before the reset, so a press made afterwards cannot land in the slot that was
  // listening.
  input.StopCapture();
  listening_.reset();
  Bindings().Reset(GetWorld().Store());
  Bindings().Apply(input);
  engine::log::Info("controls: back to the defaults");
  Say(PageTranslation("Controls_were_reset"));
  ShowSlots();
}

void ControlsPage::OnClickBack() {
  if (!Gate()) return;
  engine::SetShown(settingsPage, true);
  GetObject().SetActive(false);
}

void ControlsPage::OnCloned(const engine::CloneMap& map) {
  // Copied references still mean the original page's objects until remapped. The action pointers
  // need no remapping, as they refer to control actions and not to scene objects.
  for (Slot& slot : slots) {
    map.Remap(slot.button);
    map.Remap(slot.label);
  }
  map.Remap(message);
  map.Remap(settingsPage);
}
