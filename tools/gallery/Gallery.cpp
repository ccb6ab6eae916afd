/*
 * Registers the gallery scene and loads it, registering it first if the world lacks it. The build
 * callback makes the controller before the street and the UI, since both builders are handed it.
 */
#include "tools/gallery/Gallery.h"

#include "engine/core/Scene.h"
#include "engine/core/World.h"
#include "tools/gallery/GalleryController.h"
#include "tools/gallery/GalleryParts.h"

namespace gallery {

void RegisterGallery(engine::World& world) {
  world.RegisterScene(kGalleryScene, [](engine::Scene& scene) {
    GalleryController& controller = scene.CreateObject("Gallery").AddComponent<GalleryController>();
    gallery::BuildStreet(scene, controller);
    gallery::BuildUi(scene, controller);
  });
}

void LoadGallery(engine::World& world) {
  if (!world.HasScene(kGalleryScene)) RegisterGallery(world);
  world.LoadScene(kGalleryScene);
}

}  // namespace gallery
