#pragma once
// The demo's screens, built with the game's widget kit.
#include <string>

namespace engine {
class Object;
class World;
}  // namespace engine

namespace demo {

enum class View {
  Page,  // a HUD strip and the driving controls over a street, the level complete page on top
  Hud,   // the HUD strip and the driving controls alone
  Kit,   // every icon and every widget, a disabled and a held button among them
};

// Registers the demo scene for `view` (and the street picture) and loads it.
void LoadDemo(engine::World& world, View view);
// The street picture over the whole canvas, which the demo's screens stand on.
void Background(engine::Object& canvas);

}  // namespace demo
