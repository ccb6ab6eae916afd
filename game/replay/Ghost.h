#pragma once
// The ghost of a level's best ride: a see-through taxi that drives the recorded path beside the
// player, by the countdown's time spent (so it waits while the countdown does). It has no body
// and no collider: physics never sees it, and nothing in the game looks for it.
#include <filesystem>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/KeyValueStore.h"
#include "game/replay/LevelRecording.h"

namespace engine {
class World;
}

namespace game {

inline constexpr const char* kGhostObjectName = "Ghost";
// The setting: 1 (the default) shows the ghost once a level has a best ride, 0 never.
inline constexpr const char* kGhostSettingKey = "GhostCar";
bool GhostEnabled(const engine::KeyValueStore& store);
void SetGhostEnabled(engine::KeyValueStore& store, bool on);

class GhostCar : public engine::Component {
 public:
  GhostCar() = default;
  explicit GhostCar(std::vector<PathSample> path) : path_(std::move(path)) {}
  GhostCar(const GhostCar&) = default;

  // The pose on the path at `timeSpent`: between the samples around it, held at the ends.
  static PathSample At(const std::vector<PathSample>& path, float timeSpent);

 protected:
  void LateUpdate() override;

 private:
  std::vector<PathSample> path_;
};

// When the level has a best ride with a readable recording in `folder`, puts its ghost in the
// active scene. Returns the ghost's object, or nullptr.
engine::Object* SpawnGhost(engine::World& world, int level, const std::filesystem::path& folder);

}  // namespace game
