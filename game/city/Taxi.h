#pragma once
// The player's taxi as a scene object: a vehicle controller with the car model's body (which
// leans in turns and dips under braking, carrying its lamps and the front-left door "Door1"),
// wheels that follow the raycast wheels, exhaust puffs and brake dust, the sound holders
// "All Audio Sources" (the engine's hum, start and crash sounds) and "Exhaust Flame
// AudioSource", and the boarding point "GetInPos" beside the door. Contacts with the route
// markers (tag "MapTriggerForPickDest") make no crash sound.
//
// Also the game's own driving layout: where the on-screen pedals, arrows and steering wheel sit.
#include <string>

#include <glm/glm.hpp>

#include "engine/core/Scene.h"
#include "engine/vehicle/CarModel.h"
#include "engine/vehicle/DrivingControls.h"

namespace game {

inline constexpr const char* kTaxiEngineSoundsName = "All Audio Sources";
inline constexpr const char* kTaxiExhaustSoundName = "Exhaust Flame AudioSource";
inline constexpr const char* kTaxiBoardingPointName = "GetInPos";
// Objects with this tag (the destination markers of routes) are driven through in silence.
inline constexpr const char* kRouteMarkerTag = "MapTriggerForPickDest";

// Made inactive when `inactive` (a template for copies), else live at once.
engine::Object& BuildTaxiObject(engine::Scene& scene, const engine::CarModel& model, const std::string& name,
                                bool inactive = false);

// The on-screen controls: pedals at the bottom right, the arrows or the wheel at the bottom left.
engine::DrivingControlsLayout TaxiDrivingControlsLayout();

}  // namespace game
