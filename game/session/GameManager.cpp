/*
 * Controls the driving session: it spawns the selected taxi, shows the selected level, fills the
 * tank, and turns status changes into actions on engine, body, fuel use, clock and pages.
 * Setstatus is the centre that the pages, the ride and the timer's expiry go through. Stopping is
 * delayed, because Freeze runs StopingCar, which holds the body 0.1 s later. EndLevel raises a
 * flag that bars every status that would set the ride going again. The level selection indexes the
 * per-level tables through Entry.
 */
#include "game/session/GameManager.h"

#include "engine/audio/AudioSource.h"
#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/core/World.h"
#include "engine/physics/Colliders.h"
#include "engine/vehicle/VehicleController.h"
#include "game/city/Taxi.h"
#include "game/core/Constants.h"
#include "game/core/StaticDataHandler.h"
#include "game/core/AudioManager.h"
#include "game/remote/AnalyticsEvents.h"
#include "game/session/CarManager.h"
#include "game/session/GameUI.h"
#include "game/session/Timer.h"
#include "game/ui/Icons.h"
#include "game/ui/KitComponents.h"
#include "game/ui/Style.h"

using Velmora::StaticDataHandler;

GameManager* GameManager::instance() {
  if (GameManager* live = _instance.Get()) return live;
  engine::World::Current().CreateObject("Game Manager").AddComponent<GameManager>();
  return _instance.Get();
}

int GameManager::Entry(const std::vector<int>& table, int index, int fallback) {
  // With three entries, index 3 and index -1 both give the fallback.
  if (index < 0 || static_cast<std::size_t>(index) >= table.size()) return fallback;
  return table[static_cast<std::size_t>(index)];
}

engine::VehicleController* GameManager::Car() {
  // The taxi is looked up again whenever the reference is empty, so one spawned after Start is
  // still found. Callers must expect null.
  if (!player) player = GetWorld().FindWithTag(Velmora::Constants::Player);
  return player ? player->GetComponent<engine::VehicleController>() : nullptr;
}

engine::Rigidbody* GameManager::Body() {
  engine::VehicleController* car = Car();
  return car != nullptr ? car->GetRigidbody() : nullptr;
}

void GameManager::SpawnCars() {
  const StaticDataHandler& selection = *StaticDataHandler::Instance();
  const auto car = static_cast<std::size_t>(selection.SelectedCar);
  const auto level = static_cast<std::size_t>(selection.SelectedLevel);
  // A negative selection turns into a huge index in the casts above, so the signs are tested too,
  // and nothing is indexed before its range check has passed.
  if (selection.SelectedCar < 0 || car >= Cars.size() || !Cars[car] || selection.SelectedLevel < 0 ||
      level >= CarPositions.size() || !CarPositions[level]) {
    engine::log::Warn("GameManager: no taxi template ", selection.SelectedCar, " or start point ",
                      selection.SelectedLevel, "; nothing spawned");
    return;
  }
  const engine::Transform& at = CarPositions[level]->transform;
  engine::Object& taxi = GetWorld().Instantiate(*Cars[car], at.Position(), at.Rotation());
  // The copy is activated explicitly, so the template itself can stay inactive in the scene.
  taxi.SetActive(true);
}

void GameManager::OnEnable() {
  // The vehicle's engine and exhaust sounds stay off with the sound switch.
  if (!Velmora::AudioManager::Instance()->IsSoundEnabled()) {
    for (const char* name : {game::kTaxiEngineSoundsName, game::kTaxiExhaustSoundName}) {
      if (engine::Object* holder = GetWorld().Find(name)) holder->SetActive(false);
    }
  }
}

void GameManager::Start() {
  SetupLevels();
  _instance = this;
  player = GetWorld().FindWithTag(Velmora::Constants::Player);
  if (engine::Text* cash = Totalcash.Get()) {
    cash->text = std::to_string(GetWorld().Store().GetInt(Velmora::Constants::TOTAL_CASH, 0));
  }
  // This needs the taxi to be in the scene already, since AddFuel does nothing without a car and
  // the level's fuel is not set again later.
  fuelSetup();
  AnalyticsEvents::LevelStart(StaticDataHandler::Instance()->SelectedLevel);
}

void GameManager::SetupLevels() {
  const int selected = StaticDataHandler::Instance()->SelectedLevel;
  // A selection outside the list matches no index and leaves every level root hidden.
  for (std::size_t i = 0; i < Levels.size(); ++i) engine::SetShown(Levels[i], static_cast<int>(i) == selected);
  engine::log::Info("GameManager: ", Levels.size(), " level roots");
  engine::log::Info("GameManager: level ", selected, " selected");
}

void GameManager::fuelSetup() { AddFuel(Entry(Fuel, StaticDataHandler::Instance()->SelectedLevel)); }

void GameManager::AddFuel(int fuelNo) {
  // The amount is handed over as the tank's new content, not added to what is left: giving 20 with
  // 5 remaining asks for 20, not 25.
  if (engine::VehicleController* car = Car()) car->SetFuelTank(static_cast<float>(fuelNo));
}

// Returns at once; the taxi is held only after the sequence's 0.1 s wait.
void GameManager::Freeze() { StartSequence(StopingCar()); }

void GameManager::CountdownSwitch(bool on) {
  if (Timer* countdown = Timer::instance.Get()) countdown->canCount = on;
}

void GameManager::TimeRanOut(int failTimes) {
  GameManager* game = _instance.Get();
  // With a count of 0 or 1 the player is offered more time; from 2 on the level fails without an
  // offer.
  if (failTimes >= 2) {
    if (game != nullptr) game->Setstatus(GameStatus::FAILED);
    return;
  }
  if (game != nullptr) game->Setstatus(GameStatus::TIMEUP);
  if (GameUI* ui = GameUI::instance.Get()) engine::SetShown(ui->OutOfTime, true);
}

void GameManager::ShowDrivingHud() {
  // The ride switches this canvas off at pick-up and drop volumes, and here it comes back.
  if (engine::Canvas* canvas = MainCanvas.Get()) canvas->SetEnabled(true);
  if (engine::Canvas* canvas = InGamecanvas.Get()) canvas->SetEnabled(true);
  engine::SetShown(minimap, true);
}

void GameManager::EndLevel() {
  // Set before anything else, so that a rescue still waiting in Checking_OutOfFuel finds the level
  // decided. The rescue panels already open are closed below.
  levelOver_ = true;
  if (Timer* countdown = Timer::instance.Get()) countdown->Finish();
  if (GameUI* ui = GameUI::instance.Get()) {
    engine::SetShown(ui->OutOfTime, false);
    engine::SetShown(ui->OutOfFuel, false);
  }
}

void GameManager::Setstatus(GameStatus Status) {
  // Only statuses that would get the taxi or the clock going again are refused; stopping ones
  // still pass after the end.
  if (levelOver_ && (Status == GameStatus::REVIVE || Status == GameStatus::RESUME ||
                     Status == GameStatus::PAUSERESUME || Status == GameStatus::RESETALL)) {
    engine::log::Info("GameManager: the level is over; status ", static_cast<int>(Status), " ignored");
    return;
  }
  // Looked up once for the whole call. The helpers below accept a missing taxi, so the clock and
  // the pages are still handled without one.
  engine::VehicleController* car = Car();
  auto kill = [car] {
    if (car != nullptr) car->KillEngine();
  };
  auto startEngine = [car] {
    if (car != nullptr) car->StartEngine();
  };
  auto consumption = [car](bool on) {
    if (car != nullptr) car->SetFuelConsumption(on);
  };
  auto release = [this] {
    if (engine::Rigidbody* body = Body()) body->SetKinematic(false);
  };
  switch (Status) {
    case GameStatus::PAUSED:
      // The engine dies in this call, while the body is held 0.1 s later.
      Freeze();
      kill();
      consumption(false);
      CountdownSwitch(false);
      break;
    case GameStatus::REVIVE:
      if (Timer* countdown = Timer::instance.Get()) {
        countdown->AddTime(120.0f);
        countdown->canCount = true;
        countdown->doOnce = false;
      }
      startEngine();
      // Running out of time left the body kinematic, so starting the engine alone would not let
      // the taxi move.
      release();
      break;
    case GameStatus::RESUME:
      engine::log::Info("RESUME");
      AddFuel(20);
      startEngine();
      release();
      break;
    case GameStatus::FAILED:
      // The end comes first, so the time and fuel offers are gone before the failed page opens.
      EndLevel();
      if (GameUI* ui = GameUI::instance.Get()) engine::SetShown(ui->FailedPage, true);
      kill();
      consumption(false);
      CountdownSwitch(false);
      Freeze();
      break;
    case GameStatus::COMPLETED:
      // No page is opened here; the ride shows the reward page itself once the door has closed.
      EndLevel();
      kill();
      consumption(false);
      CountdownSwitch(false);
      Freeze();
      CountdownSwitch(false);
      break;
    case GameStatus::PRECOMPLETED: kill(); break;
    case GameStatus::OUTOFFUEL:
      kill();
      CountdownSwitch(false);
      Freeze();
      break;
    case GameStatus::TIMEUP:
      kill();
      Freeze();
      break;
    case GameStatus::RESETALL:
      startEngine();
      Freeze();
      ResettingAll();
      break;
    case GameStatus::STOPCAR:
      startEngine();
      Freeze();
      break;
    case GameStatus::PAUSERESUME:
      // Gives back what PAUSED took away: the engine and a free body, then fuel use and the clock.
      StartCar();
      consumption(true);
      CountdownSwitch(true);
      break;
    default: break;  // not a status: nothing happens
  }
}

engine::Sequence GameManager::StopingCar() {
  // Freezes come in bursts (a status and a drop at once) and often find the taxi standing: the
  // lines tell only of a change, one for the stop asked for and one when the taxi stands.
  constexpr double kWait = 0.1;
  const engine::Rigidbody* standing = Body();
  const double now = GetWorld().Time();
  // This limits only the log line, not the stop: of two requests at 10.00 s and 10.05 s, the
  // second comes before 10.10 s and stays silent.
  if ((standing == nullptr || !standing->IsKinematic()) && now >= stopAskedAt_ + kWait) {
    engine::log::Info("StopingCar: the taxi stops in 0.1 s");
    stopAskedAt_ = now;
  }
  co_await engine::WaitSeconds{kWait};
  // Taxi and body are fetched again, because either may have gone during the wait.
  engine::VehicleController* car = Car();
  engine::Rigidbody* body = Body();
  // Has to be read before the body is made kinematic, or it would always be false.
  const bool moved = body != nullptr && !body->IsKinematic();
  if (body != nullptr) body->SetKinematic(true);
  if (car != nullptr) {
    car->KillEngine();
    car->SetSpeed(0.0f);
  }
  if (body != nullptr) body->SetVelocity(glm::vec3(0.0f));
  if (moved) engine::log::Info("StopingCar: the taxi stands");
}

void GameManager::StartCar() {
  engine::VehicleController* car = Car();
  engine::Rigidbody* body = Body();
  if (car == nullptr || body == nullptr) return;
  car->StartEngine();
  // Motion is cleared both while the body is held and after it is let go, so the taxi sets off
  // from rest with no speed left from before the stop.
  body->SetKinematic(true);
  body->SetVelocity(glm::vec3(0.0f));
  car->SetSpeed(0.0f);
  body->SetKinematic(false);
  car->SetSpeed(0.0f);
  body->SetVelocity(glm::vec3(0.0f));
}

void GameManager::ShowEngineButton(bool running) {
  GameUI* ui = GameUI::instance.Get();
  engine::Object* button = ui != nullptr ? ui->startNstopBtn.Get() : nullptr;
  if (button == nullptr) return;
  const glm::vec4 color = running ? kEngineOnColor : kEngineOffColor;
  // A kit button draws its face from its look every frame.
  if (auto* look = button->GetComponent<kit::ButtonLook>()) {
    look->faceColor = color;
    // The lip is the face colour at 62 percent and fully opaque: a channel of 0.5 becomes 0.31.
    look->lipColor = glm::vec4(glm::vec3(color) * 0.62f, 1.0f);
    for (engine::Image* image : button->GetComponentsInChildren<engine::Image>(true)) {
      // Searching backwards from position 0 tests only the start of the name, so just the icon
      // images change and the button's other images keep their sprites.
      if (image->sprite.rfind("icon/", 0) != 0) continue;
      // The icon tells what a press will do, so a running engine shows the stop sign.
      image->sprite = kit::IconSprite(running ? kit::Icon::Stop : kit::Icon::Power);
      image->color = running ? kEngineStopSign : kit::palette::kText;
    }
    // A kit button takes its colour from the look, so tinting its image as below is meant for
    // plain buttons only.
    return;
  }
  if (auto* image = button->GetComponent<engine::Image>()) image->color = color;
}

void GameManager::StartingCar() {
  if (engine::VehicleController* car = Car()) car->StartEngine();
  ShowEngineButton(true);
}

void GameManager::Engine() {
  engine::VehicleController* car = Car();
  if (enginecontrol) {
    if (car != nullptr) car->StartEngine();
    ShowEngineButton(true);
  } else {
    if (car != nullptr) car->KillEngine();
    ShowEngineButton(false);
  }
}

void GameManager::enginecontro() {
  // The flag is flipped first because Engine acts on its new value. In the first level a press
  // also moves the pointing hand from this button on to the map.
  enginecontrol = !enginecontrol;
  Engine();
  if (StaticDataHandler::Instance()->SelectedLevel == 0) OnMapPointingHand();
}

engine::Sequence GameManager::Checking_OutOfFuel() {
  engine::log::Info("Checking_OutOfFuel: the tank is empty");
  co_await engine::WaitSeconds{1.5};
  if (levelOver_) co_return;  // decided meanwhile: no rescue any more
  if (GameUI* ui = GameUI::instance.Get()) engine::SetShown(ui->OutOfFuel, true);
  Freeze();
}

void GameManager::ResettingAll() {
  // Clears the figures both inside and beside the taxi before the clock is set back.
  if (CarManager* ride = CarManager::instance.Get()) ride->OffallPassengers();
  if (engine::VehicleController* car = Car()) car->KillEngine();
  Freeze();
  if (Timer* countdown = Timer::instance.Get()) {
    // The clock returns to the level's full allowance: with a table of 90 and 120, level index 1
    // starts again at 120.
    countdown->runningTimer = static_cast<float>(Entry(time, StaticDataHandler::Instance()->SelectedLevel));
    countdown->canCount = true;
  }
}

void GameManager::Horns() {
  // The switch is read at every press, whereas the taxi's engine sounds are turned off once, in
  // OnEnable.
  if (!Velmora::AudioManager::Instance()->IsSoundEnabled()) return;
  engine::Object* horn = Horn.Get();
  if (engine::AudioSource* source = horn != nullptr ? horn->GetComponent<engine::AudioSource>() : nullptr)
    source->Play();
}

void GameManager::CallerBtn() {
  GameUI* ui = GameUI::instance.Get();
  if (ui == nullptr) return;
  engine::SetShown(ui->DailerButton, false);
  // Showing the panel is what starts its 2.5 s call, and the end of that call brings the driving
  // HUD back.
  engine::SetShown(ui->DailerPanel, true);
}

void GameManager::OnMapPointingHand() {
  GameUI* ui = GameUI::instance.Get();
  if (ui == nullptr) return;
  engine::SetShown(ui->MapPointingHand, true);
  engine::SetShown(ui->PointingHand, false);
}

void GameManager::OnCloned(const engine::CloneMap& map) {
  // A reference left out here would not be turned to the copy's objects, so a new one needs its
  // own line.
  map.Remap(Horn);
  map.Remap(minimap);
  map.Remap(InGamecanvas);
  map.Remap(MainCanvas);
  map.Remap(player);
  map.Remap(Totalcash);
  for (auto& ref : CarPositions) map.Remap(ref);
  for (auto& ref : Levels) map.Remap(ref);
  for (auto& ref : Cars) map.Remap(ref);
}
