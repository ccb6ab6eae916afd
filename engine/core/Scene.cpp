/*
 * Creates a scene's root objects; a new one becomes active at once only if the scene is live.
 */
#include "engine/core/Scene.h"

#include "engine/core/World.h"

namespace engine {

Scene::~Scene() = default;

Object& Scene::CreateObject(std::string name) {
  roots_.push_back(std::unique_ptr<Object>(new Object(*world_, this, std::move(name))));
  Object& object = *roots_.back();
  world_->StructureChanged();
  object.RefreshActive();
  return object;
}

}  // namespace engine
