#pragma once
// A scene outside the game that shows what the platform layer can do: a street block with
// buildings, a taxi whose door opens, a car driving by, a person who waves, a minimap camera,
// and a UI panel with every kind of widget. Every tap makes a sound. Runs headless as well.
namespace engine {
class World;
}  // namespace engine

namespace gallery {

inline constexpr const char* kGalleryScene = "Gallery";

void RegisterGallery(engine::World& world);
// Registers the scene if needed and loads it.
void LoadGallery(engine::World& world);

}  // namespace gallery
