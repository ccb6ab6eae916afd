#include "game/replay/Ghost.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/core/World.h"
#include "engine/render/mesh/Shapes.h"
#include "engine/render/scene/MeshRenderer.h"
#include "engine/vehicle/VehicleVisuals.h"
#include "game/core/LevelRecords.h"
#include "game/session/SessionContent.h"
#include "game/session/Timer.h"

namespace game {
namespace {

// Pale blue and half see-through, over a body painted white so that the tint is the colour.
constexpr glm::vec4 kGhostColor{0.62f, 0.86f, 1.0f, 0.5f};

float LerpAngle(float from, float to, float t) {
  float turn = std::remainder(to - from, 6.2831853f);
  return from + turn * t;
}

}  // namespace

bool GhostEnabled(const engine::KeyValueStore& store) { return store.GetInt(kGhostSettingKey, 1) != 0; }
void SetGhostEnabled(engine::KeyValueStore& store, bool on) { store.SetInt(kGhostSettingKey, on ? 1 : 0); }

PathSample GhostCar::At(const std::vector<PathSample>& path, float timeSpent) {
  if (path.empty()) return {};
  if (timeSpent <= path.front().timeSpent) return path.front();
  if (timeSpent >= path.back().timeSpent) return path.back();
  const auto next = std::upper_bound(path.begin(), path.end(), timeSpent,
                                     [](float t, const PathSample& sample) { return t < sample.timeSpent; });
  const PathSample& b = *next;
  const PathSample& a = *(next - 1);
  const float span = b.timeSpent - a.timeSpent;
  const float t = span > 0.0f ? (timeSpent - a.timeSpent) / span : 1.0f;
  return PathSample{timeSpent, a.position + (b.position - a.position) * t, LerpAngle(a.yaw, b.yaw, t)};
}

void GhostCar::LateUpdate() {
  const Timer* countdown = Timer::instance.Get();
  const float spent =
      countdown != nullptr ? countdown->maxTimer + countdown->extraTimeAdded - countdown->runningTimer : 0.0f;
  const PathSample pose = At(path_, spent);
  GetObject().transform.SetPositionAndRotation(pose.position, glm::angleAxis(pose.yaw, glm::vec3(0.0f, 1.0f, 0.0f)));
}

engine::Object* SpawnGhost(engine::World& world, int level, const std::filesystem::path& folder) {
  const std::optional<LevelRecord> best = LevelRecords(world.Store()).Best(level);
  if (!best || best->replay.empty() || folder.empty()) return nullptr;
  engine::Result<LevelRecording> recording = LoadRecording(folder / best->replay);
  if (!recording) {
    engine::log::Warn("ghost: ", recording.Error());
    return nullptr;
  }
  const engine::Result<const SessionContent*> content = SessionContent::Get();
  if (!content || recording->path.empty() || recording->car < 0 ||
      static_cast<std::size_t>(recording->car) >= (*content)->cars.size()) {
    return nullptr;
  }
  const engine::CarModel& model = (*content)->cars[static_cast<std::size_t>(recording->car)];
  engine::shapes::CarLook look = engine::ShapeLookOf(model);
  look.bodyColor = glm::vec4(1.0f);
  look.roofSign = false;
  const float ground = engine::GroundBelowOrigin(model);
  engine::Object& ghost = world.CreateObject(kGhostObjectName);
  auto part = [&](const char* name, glm::vec3 at, engine::MeshRef mesh) {
    engine::Object& child = world.CreateObject(name);
    child.SetParent(&ghost);
    child.transform.localPosition = at;
    child.AddComponent<engine::MeshRenderer>(std::move(mesh), engine::Material{kGhostColor});
  };
  part("GhostBody", {0.0f, ground, 0.0f}, engine::shapes::CarBody(look));
  part("GhostDoor", engine::shapes::CarDoorHinge(look) + glm::vec3(0.0f, ground, 0.0f), engine::shapes::CarDoor(look));
  const engine::MeshRef wheel = engine::shapes::Wheel(model.wheelRadius, model.wheelWidth);
  for (const glm::vec3& at : engine::shapes::CarWheelPositions(look))
    part("GhostWheel", at + glm::vec3(0.0f, ground, 0.0f), wheel);
  ghost.AddComponent<GhostCar>(std::move(recording->path));
  engine::log::Info("ghost: the best ride of level ", level + 1, " (", LevelRecords::FormatTime(best->Seconds()), ")");
  return &ghost;
}

}  // namespace game
