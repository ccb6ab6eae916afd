/*
 * Registers the gallery scene with a world and loads it; LoadGallery registers it first when the
 * world does not have it yet.
 */
#include "engine/gallery/Gallery.h"

#include "engine/core/Scene.h"
#include "engine/core/World.h"
#include "engine/gallery/GalleryController.h"
#include "engine/gallery/GalleryParts.h"

namespace engine {

void RegisterGallery(World& world) {
  world.RegisterScene(kGalleryScene, [](Scene& scene) {
    // The controller comes first because both builders take a reference to it.
    GalleryController& controller = scene.CreateObject("Gallery").AddComponent<GalleryController>();
    gallery::BuildStreet(scene, controller);
    gallery::BuildUi(scene, controller);
  });
}

void LoadGallery(World& world) {
  if (!world.HasScene(kGalleryScene)) RegisterGallery(world);
  world.LoadScene(kGalleryScene);
}

}  // namespace engine
