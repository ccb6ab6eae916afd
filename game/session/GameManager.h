#pragma once
// The controller of the level being played. When the scene opens it spawns the chosen taxi at
// the level's start point, activates the chosen level's content, gives the taxi the level's
// fuel, shows the stored cash and reports the level start. Afterwards the other parts of the
// session change the course of play through Setstatus, a command dispatcher: the controller
// keeps no status of its own.
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/Widgets.h"
#include "game/ui/Style.h"

namespace engine {
class Rigidbody;
class VehicleController;
}  // namespace engine

class GameManager : public engine::Component {
 public:
  enum class GameStatus {
    PAUSED = 0,
    REVIVE = 1,
    RESUME = 2,
    FAILED = 3,
    COMPLETED = 4,
    PRECOMPLETED = 5,
    OUTOFFUEL = 6,
    TIMEUP = 7,
    RESETALL = 8,
    STOPCAR = 9,
    PAUSERESUME = 10,
  };

  GameManager() = default;
  GameManager(const GameManager&) = default;

  // The registered controller. Without one, makes an object "Game Manager" with a bare
  // controller, which registers only once it starts: this call still returns nullptr.
  static GameManager* instance();
  static inline engine::Ref<GameManager> _instance;

  engine::Ref<engine::Object> Horn;
  engine::Ref<engine::Object> minimap;
  engine::Ref<engine::Canvas> InGamecanvas;
  engine::Ref<engine::Canvas> MainCanvas;
  std::vector<int> Level_PassengerCount;
  std::vector<int> RewardLevelwise;
  engine::Ref<engine::Object> player;
  engine::Ref<engine::Text> Totalcash;
  std::vector<int> time;
  std::vector<int> Fuel;
  std::vector<engine::Ref<engine::Object>> CarPositions;
  std::vector<engine::Ref<engine::Object>> Levels;
  std::vector<engine::Ref<engine::Object>> Cars;
  bool enginecontrol = false;

  void Setstatus(GameStatus Status);
  // The level is decided: won (its reward page is up, or COMPLETED) or lost (its failed page,
  // or FAILED). From then on the countdown stands still, no rescue dialog opens (one that is
  // open goes), and the statuses that would set the ride going again (REVIVE, RESUME,
  // PAUSERESUME, RESETALL) do nothing.
  void EndLevel();
  bool LevelOver() const { return levelOver_; }
  // The countdown has run out for the `failTimes`th time in this level: the first time the
  // level stops with the out-of-time rescue dialog, after that it is failed.
  static void TimeRanOut(int failTimes);
  // The HUD of the drive: both canvases on and the minimap shown.
  void ShowDrivingHud();
  void SpawnCars();
  void SetupLevels();
  void fuelSetup();
  // Sets the tank to fuelNo (it replaces the content).
  void AddFuel(int fuelNo);
  void Engine();
  void enginecontro();
  void StartCar();
  void StartingCar();
  engine::Sequence StopingCar();
  engine::Sequence Checking_OutOfFuel();
  void ResettingAll();
  void Horns();
  void CallerBtn();
  void OnMapPointingHand();

  // The taxi's vehicle controller and body (nullptr before the taxi exists).
  engine::VehicleController* Car();
  engine::Rigidbody* Body();
  // table[index], or the fallback when the table has no such entry.
  static int Entry(const std::vector<int>& table, int index, int fallback = 0);

  // The start/stop button's colours: running, stopped. Its sign says what a tap does: a red
  // stop square while the engine runs, a white power sign while it is off.
  static constexpr glm::vec4 kEngineOnColor{1.0f, 1.0f, 1.0f, 1.0f};
  static constexpr glm::vec4 kEngineOffColor = kit::palette::kSuccess;
  static constexpr glm::vec4 kEngineStopSign = kit::palette::kDanger;

 protected:
  void Awake() override { SpawnCars(); }
  void OnEnable() override;
  void Start() override;
  void OnCloned(const engine::CloneMap& map) override;

 private:
  bool levelOver_ = false;
  double stopAskedAt_ = -1.0;  // game time of the last stop StopingCar told of

  void Freeze();
  void CountdownSwitch(bool on);
  void ShowEngineButton(bool running);
};
