#pragma once
// Watches the level being played, reading only: where the taxi is, the countdown, the tank,
// the wallet, the passengers dropped, and the result once a page shows it. The recorder and the
// replay watch the same way, at the same place in the frame (the systems' late step), so that
// their ends can be compared.
#include <vector>

#include "engine/core/Ref.h"
#include "engine/core/System.h"
#include "game/replay/LevelRecording.h"

namespace engine {
class World;
}

namespace game {

class RideWatch final : public engine::System {
 public:
  // How far apart in countdown time the path's samples are.
  static constexpr float kPathStep = 0.1f;

  // Starts watching a level whose wallet held `cashAtStart`.
  void Begin(int cashAtStart);
  void Stop() { watching_ = false; }
  bool Watching() const { return watching_; }
  // Where the run stood at the end of the latest frame.
  const RideEnd& End() const { return end_; }
  const std::vector<PathSample>& Path() const { return path_; }
  std::vector<PathSample> TakePath() { return std::move(path_); }

  // After the game's own late steps.
  int Order() const override { return 900; }
  void LateStep(engine::World& world, float dt) override;

  // The level's end as it stands now in `world`.
  static RideEnd Observe(engine::World& world, int cashAtStart, RideOutcome outcome);

 private:
  static RideEnd Observe(engine::World& world, const engine::Object* taxi, int cashAtStart, RideOutcome outcome);
  // The taxi, looked for again only when the object tree has changed.
  const engine::Object* Taxi(engine::World& world);

  bool watching_ = false;
  int cashAtStart_ = 0;
  RideOutcome outcome_ = RideOutcome::Left;
  RideEnd end_;
  std::vector<PathSample> path_;
  engine::Ref<engine::Object> taxi_;
  std::uint64_t taxiVersion_ = ~std::uint64_t{0};
};

}  // namespace game
