/*
 * Turns a mode number from 0 to 3 into a steering input and a named layout of the pedals and the
 * wheel. Start restores the stored number and the mode button advances it; both go through
 * ChangeController, which sets steerType and passes it to SetTransform, and that has Place move
 * the controls. The layout names double as the keys of the table of places.
 */
#include "game/session/SteeringModes.h"

#include <array>
#include <cstring>

#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/core/World.h"
#include "engine/ui/Widgets.h"
#include "engine/vehicle/DrivingControls.h"
#include "game/core/Constants.h"
#include "game/core/InputManager.h"

using Velmora::Constants;
using Steering = engine::DrivingControls::Steering;

namespace {

// Where a control sits: at the bottom-left or bottom-right corner, pivot at its centre, the
// anchored position in reference units (x from the corner, y up from the bottom edge).
struct Spot {
  // True measures from the right edge, where x is negative to move inwards: -100 puts the centre
  // 100 units left of the edge.
  bool right;
  glm::vec2 position;
};

// One mode's places; the wheel's spot is ignored unless placesWheel is set.
struct Layout {
  const char* name;
  Spot brake;
  Spot gas;
  bool placesWheel;
  Spot wheel;
};

// The pedals sit opposite the wheel: with the wheel on the left they are at the right edge, and
// the other way round.
constexpr std::array<Layout, 4> kLayouts{{
    {Constants::STEER_ARROWS, {true, {-336.0f, 126.0f}}, {true, {-100.0f, 165.0f}}, false, {}},
    {Constants::STEER_TILT, {false, {152.0f, 126.0f}}, {true, {-100.0f, 165.0f}}, false, {}},
    {Constants::STEER_LEFT, {true, {-336.0f, 126.0f}}, {true, {-100.0f, 165.0f}}, true, {false, {200.0f, 160.0f}}},
    {Constants::STEER_RIGHT, {false, {339.0f, 126.0f}}, {false, {113.0f, 165.0f}}, true, {true, {-200.0f, 160.0f}}},
}};

const Layout* FindLayout(const char* name) {
  for (const Layout& layout : kLayouts) {
    if (std::strcmp(layout.name, name) == 0) return &layout;
  }
  return nullptr;
}

void PlaceAt(engine::Object* control, const Spot& spot, bool pedal) {
  if (control == nullptr) return;
  auto* rect = control->GetComponent<engine::RectTransform>();
  if (rect == nullptr) return;
  // Both anchors share one corner, so the position below counts from that corner and the control
  // keeps its own size.
  rect->anchorMin = rect->anchorMax = glm::vec2(spot.right ? 1.0f : 0.0f, 0.0f);
  rect->pivot = glm::vec2(0.5f);
  rect->anchoredPosition = spot.position;
  // A pedal's first child is centred on it, so that the picture sits exactly where the pedal now
  // is.
  if (pedal && control->ChildCount() > 0) {
    if (auto* picture = control->Child(0).GetComponent<engine::RectTransform>())
      picture->anchoredPosition = glm::vec2(0.0f);
  }
}

}  // namespace

engine::DrivingControls* SteeringModes::Controls() {
  // Looked up on first use and then kept; the result can still be null, so each caller checks it.
  if (!controls) controls = GetObject().GetComponent<engine::DrivingControls>();
  return controls.Get();
}

void SteeringModes::Start() {
  // Matters for a stored number outside 0 to 3: ChangeController then leaves steerType alone, and
  // the left-wheel layout is applied.
  steerType = Constants::STEER_LEFT;
  steerswitch = true;
  value = GetWorld().Store().GetInt(Constants::STEERING_CHANGE, 0);
  ChangeController(value);
}

void SteeringModes::ChangeControlBTN() {
  if (!Velmora::InputManager::Instance()->canInput()) return;
  // Goes 0, 1, 2, 3 and back to 0; a stored number above 3 also returns to 0.
  value = value >= 3 ? 0 : value + 1;
  GetWorld().Store().SetInt(Constants::STEERING_CHANGE, value);
  ChangeController(value);
}

void SteeringModes::ChangeController(int index) {
  engine::DrivingControls* drive = Controls();
  switch (index) {
    case 0:
      if (drive != nullptr) drive->SetSteering(Steering::TouchButtons);
      // Cleared first so that sSs takes its left-wheel branch, whatever the switch held before.
      steerswitch = false;
      steerType = Constants::STEER_ARROWS;
      sSs();
      break;
    case 1:
      if (drive != nullptr) drive->SetSteering(Steering::Tilt);
      steerType = Constants::STEER_TILT;
      break;
    case 2:
    case 3:
      if (drive != nullptr) drive->SetSteering(Steering::SteeringWheel);
      engine::log::Info("steering");
      steerType = index == 2 ? Constants::STEER_LEFT : Constants::STEER_RIGHT;
      break;
    default: break;  // a stored mode out of range keeps the steering input and the current layout
  }
  SetTransform(steerType);
}

void SteeringModes::Place(const char* name) {
  engine::DrivingControls* drive = Controls();
  const Layout* layout = FindLayout(name);
  if (drive == nullptr || layout == nullptr) return;
  PlaceAt(drive->brakePedal.Get(), layout->brake, true);
  PlaceAt(drive->gasPedal.Get(), layout->gas, true);
  // Must follow the pedal moves, so that the places remembered are the new ones.
  drive->RememberPedalHomes();
  if (layout->placesWheel) {
    PlaceAt(drive->steeringWheel.Get(), layout->wheel, false);
    drive->ReinitSteeringWheel();
  }
}

void SteeringModes::SetTransform(const std::string& layout) {
  if (layout.empty()) return;
  engine::DrivingControls* drive = Controls();
  if (layout == Constants::STEER_ARROWS) {
    engine::log::Info("ARROWS");
  } else if (layout == Constants::STEER_TILT) {
    engine::log::Info("STEER_TILT");
  } else if (layout == Constants::STEER_LEFT || layout == Constants::STEER_RIGHT) {
    if (engine::Object* wheel = drive != nullptr ? drive->steeringWheel.Get() : nullptr) wheel->SetActive(true);
  } else {
    // An unknown name leaves every control where it is.
    return;  // not a layout
  }
  Place(layout.c_str());
}

void SteeringModes::sSs() {
  engine::DrivingControls* drive = Controls();
  if (engine::Object* wheel = drive != nullptr ? drive->steeringWheel.Get() : nullptr) wheel->SetActive(true);
  // Each call flips the switch, so repeated calls alternate between the left and right layouts.
  if (!steerswitch) {
    Place(Constants::STEER_LEFT);
    steerswitch = true;
  } else {
    Place(Constants::STEER_RIGHT);
    steerswitch = false;
  }
}
