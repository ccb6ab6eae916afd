#pragma once
// What the game asks of a taxi's vehicle controller: an empty tank starts the out-of-fuel
// check of the session controller, and the engine-start sound follows the sound switch.
namespace engine {
class VehicleController;
}

void ConnectTaxiHooks(engine::VehicleController& controller);
