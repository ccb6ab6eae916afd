#pragma once
// A world with the run-long managers and the real "GameScene" of a chosen level and car, as
// the game opens it, plus the handles the tests of the driving session look at.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "engine/core/World.h"
#include "engine/physics/Colliders.h"
#include "engine/services/common/Content.h"
#include "engine/services/localization/Localization.h"
#include "engine/vehicle/VehicleController.h"
#include "game/core/Constants.h"
#include "game/core/StaticDataHandler.h"
#include "game/scenes/GameScenes.h"
#include "game/session/CarManager.h"
#include "game/session/GameManager.h"
#include "game/session/GameUI.h"
#include "game/session/Timer.h"

class SessionWorld : public ::testing::Test {
 protected:
  SessionWorld() {
    // The managers alone: the start-up scene's own flow would move on to the menu.
    world.RegisterScene("Managers", [](engine::Scene& scene) { game::BuildManagers(scene); });
    game::RegisterGameScenes(world);
    // The game's terms, in a language other than the one the keys are written in.
    const engine::Status terms = engine::Localization::Main().Configure(
        {engine::ContentPath(engine::Localization::kDefaultTableFile), {}, std::string("de_DE")});
    EXPECT_TRUE(terms.Ok()) << terms.Error();
    world.LoadScene("Managers");
    world.Tick();
  }

  // Opens "GameScene" on `level` (0-based) and runs its first frame.
  void Open(int level, int car = 0) {
    Velmora::StaticDataHandler::Instance()->SelectedLevel = level;
    Velmora::StaticDataHandler::Instance()->SelectedCar = car;
    world.LoadScene(Velmora::Constants::GAME_SCENE);
    world.Tick();
    ASSERT_NE(Game(), nullptr);
    ASSERT_NE(Ui(), nullptr);
    ASSERT_NE(Car(), nullptr);
  }

  GameManager* Game() const { return GameManager::_instance.Get(); }
  GameUI* Ui() const { return GameUI::instance.Get(); }
  CarManager* Ride() const { return CarManager::instance.Get(); }
  Timer* Countdown() const { return Timer::instance.Get(); }
  engine::VehicleController* Car() const { return Game() != nullptr ? Game()->Car() : nullptr; }
  engine::Rigidbody* Body() const { return Game() != nullptr ? Game()->Body() : nullptr; }

  static bool Shown(const engine::Ref<engine::Object>& object) { return engine::IsShown(object); }
  bool EngineOn() const { return Car()->EngineRunning() || Car()->EngineStarting(); }

  // Runs until `done` holds or `limit` seconds of game time have passed; true when it held.
  template <class Done>
  bool RunUntil(Done done, double limit) {
    const double end = world.Time() + limit;
    while (!done()) {
      if (world.Time() > end) return false;
      world.Tick();
    }
    return true;
  }

  // Holds the taxi still, kinematic, moving at exactly `kmh` (km/h) as the controller reads it.
  void SetExactSpeed(float kmh) {
    Body()->SetKinematic(true);
    float metres = kmh / 3.6f;
    for (int i = 0; i < 16; ++i) {
      Body()->SetVelocity({metres, 0.0f, 0.0f});
      if (Car()->Speed() == kmh) break;
      metres = std::nextafter(metres, Car()->Speed() < kmh ? 1e9f : 0.0f);
    }
    ASSERT_EQ(Car()->Speed(), kmh);
  }

  engine::World world;
};
