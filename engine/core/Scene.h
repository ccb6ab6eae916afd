#pragma once
// A scene: an ordered list of root objects. Objects of a scene that is not live (being built
// in the background) are inactive in the hierarchy whatever their own flags say.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Object.h"

namespace engine {

class World;

class Scene {
 public:
  Scene(World& world, std::string name) : world_(&world), name_(std::move(name)) {}
  ~Scene();
  Scene(const Scene&) = delete;
  Scene& operator=(const Scene&) = delete;

  const std::string& Name() const { return name_; }
  bool Live() const { return live_; }

  // A new root object of this scene (active by its own flag).
  Object& CreateObject(std::string name);
  std::size_t RootCount() const { return roots_.size(); }
  Object& Root(std::size_t index) const { return *roots_[index]; }

 private:
  friend class World;
  friend class Object;
  World* world_;
  std::string name_;
  bool live_ = false;
  std::vector<std::unique_ptr<Object>> roots_;
};

// Builds a scene's objects. Called once per load.
using SceneBuilder = std::function<void(Scene&)>;

}  // namespace engine
