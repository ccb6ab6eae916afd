/*
 * Runs the ride from trigger contacts through delayed calls and timed sequences. A pick-up darkens
 * the screen, places the taxi and starts the passenger; DoorOpen then seats the figure, closes the
 * door and hands over to LevelManager. A drop freezes the taxi and shows the figure beside it,
 * whose DropPassenger_Controller starts DoorOPening. Drop_DoorClosing follows, and ends in either
 * the reward page or the next passenger's page. The shared state is the delivered count and the
 * flag that admits one pick-up per drop.
 */
#include "game/session/CarManager.h"

#include "engine/anim/Animator.h"
#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/core/World.h"
#include "engine/physics/Colliders.h"
#include "engine/vehicle/ChaseCamera.h"
#include "engine/vehicle/VehicleController.h"
#include "game/core/Constants.h"
#include "game/core/StaticDataHandler.h"
#include "game/core/AudioManager.h"
#include "game/session/Fading.h"
#include "game/session/GameManager.h"
#include "game/session/GameUI.h"
#include "game/session/LevelManager.h"
#include "game/session/PassengerController.h"
#include "game/session/Timer.h"

using Velmora::Constants;

namespace {

constexpr const char* kDoorOpenState = "doorOpen";
constexpr const char* kDoorIdleState = "DoorIdle";

engine::Animator* DoorAnimator(const engine::Ref<engine::Object>& door) {
  engine::Object* object = door.Get();
  return object != nullptr ? object->GetComponent<engine::Animator>() : nullptr;
}

void SetMainCanvas(bool enabled) {
  GameManager* game = GameManager::_instance.Get();
  if (engine::Canvas* canvas = game != nullptr ? game->MainCanvas.Get() : nullptr) canvas->SetEnabled(enabled);
}

// The member pointer picks which GameUI page to show; a missing UI or page leaves everything as it
// is.
void ShowPage(engine::Ref<engine::Object> GameUI::*page) {
  GameUI* ui = GameUI::instance.Get();
  if (engine::Object* object = ui != nullptr ? (ui->*page).Get() : nullptr) object->SetActive(true);
}

// Whether `delivered` passengers are all that the level being played has.
bool CompletesTheLevel(int delivered) {
  const GameManager* game = GameManager::_instance.Get();
  const int level = Velmora::StaticDataHandler::Instance()->SelectedLevel;
  // The fallback of -1 equals no delivered count, so a level without a table entry never counts as
  // complete.
  return game != nullptr && GameManager::Entry(game->Level_PassengerCount, level, -1) == delivered;
}

}  // namespace

// Invoke takes these names as text, so a method called with a delay needs its entry here, spelled
// the same way.
const engine::MethodTable& CarManager::Methods() const {
  static const engine::MethodTable table = engine::MethodTable::Of<CarManager>({
      {"ResetCarPosition", &CarManager::ResetCarPosition},
      {"CameraHandls", &CarManager::CameraHandls},
      {"FailDelay", &CarManager::FailDelay},
      {"Inside_passengerControl", &CarManager::Inside_passengerControl},
      {"DropingPassengers_Control", &CarManager::DropingPassengers_Control},
  });
  return table;
}

void CarManager::Start() {
  // Other components reach the ride through this reference, so until Start has run they find none
  // and skip their part.
  instance = this;
  Door1 = GetObject().FindDescendant(Constants::Door_1);
  temp = true;
}

void CarManager::OnTriggerEnter(engine::Object& volume) {
  // The flag stays down from a pick-up until the next drop, so touching the pick-up volume again
  // in between does not restart the scene.
  if (volume.CompareTag(Constants::PickupPoint) && temp) {
    SetMainCanvas(false);
    if (PassengerController* passenger = PassengerController::instance.Get()) {
      StartSequence(passenger->CallingTaxi_Anim());
    }
    if (Fading* fade = Fading::instance.Get()) fade->FadingIn();
    // The fade starts darkening after 0.8 s and gains 1 per second, so from a clear screen it is
    // about 0.7 dark when the taxi is moved and 0.95 when the camera changes.
    Invoke("ResetCarPosition", 1.5f);
    Invoke("CameraHandls", 1.75f);
    temp = false;
  }
  if (volume.CompareTag(Constants::DropPoint)) {
    temp = true;
    // The last passenger is there in time: the clock stops, so that it cannot run out while
    // the passenger gets out and the level's reward comes up.
    if (CompletesTheLevel(finishedPickUps + 1)) {
      if (Timer* countdown = Timer::instance.Get()) countdown->canCount = false;
    }
    if (GameManager* game = GameManager::_instance.Get()) StartSequence(game->StopingCar());
    SetMainCanvas(false);
    // The seated figure goes at once, and the one beside the taxi appears 1.5 s later. Showing it
    // is what sets the door sequence going.
    Invoke("DropingPassengers_Control", 1.5f);
    HideAll(Inside_passengers);
  }
  if (volume.CompareTag(Constants::TrafficCar)) {
    const auto* car = GetObject().GetComponent<engine::VehicleController>();
    // The speed is judged at the moment of contact, so braking during the following second does
    // not prevent the failure. Exactly 25 km/h still passes.
    if (car != nullptr && car->Speed() > kFailSpeed) Invoke("FailDelay", 1.0f);
  }
}

void CarManager::FailDelay() {
  if (GameManager* game = GameManager::_instance.Get()) game->Setstatus(GameManager::GameStatus::FAILED);
}

void CarManager::ResetCarPosition() {
  engine::World& world = GetWorld();
  if (engine::Object* base = world.FindWithTag(Constants::Base)) {
    if (auto* collider = base->GetComponent<engine::BoxCollider>()) collider->SetEnabled(true);
  }
  if (engine::Object* spot = world.FindWithTag(Constants::PickupPoint)) {
    GetObject().transform.SetPositionAndRotation(spot->transform.Position(), spot->transform.Rotation());
  }
  auto* car = GetObject().GetComponent<engine::VehicleController>();
  // Moving the transform leaves the old motion in place, so the controller's speed and the body's
  // velocities are cleared separately.
  if (car != nullptr) car->SetSpeed(0.0f);
  if (engine::Rigidbody* body = car != nullptr ? car->GetRigidbody() : nullptr) {
    body->SetVelocity(glm::vec3(0.0f));
    body->SetAngularVelocity(glm::vec3(0.0f));  // a placed car does not keep spinning
  }
}

void CarManager::CameraHandls() {
  engine::ChaseCamera* camera = GetWorld().FindObjectOfType<engine::ChaseCamera>();
  // Only the hood view is left; any other view stays as it was.
  if (camera == nullptr || camera->View() != engine::ChaseCamera::kHoodView) return;
  camera->ChangeView();
  engine::log::Info("CameraHandls: view ", camera->View());
}

void CarManager::ShowCurrent(const std::vector<engine::Ref<engine::Object>>& figures) {
  const PassengerController* passenger = PassengerController::instance.Get();
  // Without a passenger the index is -1, which matches no figure, so all of them are hidden.
  const int current = passenger != nullptr ? passenger->PassengerNum : -1;
  for (std::size_t i = 0; i < figures.size(); ++i) {
    engine::SetShown(figures[i], static_cast<int>(i) == current);
  }
}

void CarManager::HideAll(const std::vector<engine::Ref<engine::Object>>& figures) {
  for (const auto& ref : figures) {
    engine::SetShown(ref, false);
  }
}

void CarManager::Inside_passengerControl() { ShowCurrent(Inside_passengers); }

void CarManager::DropingPassengers_Control() { ShowCurrent(Droping_passengers); }

engine::Sequence CarManager::DoorOpen() {
  co_await engine::WaitSeconds{0.001};
  if (engine::Animator* door = DoorAnimator(Door1)) {
    door->SetEnabled(true);
    door->Play(kDoorOpenState, 0.0f);
  }
  Velmora::AudioManager::Instance()->PlayDoorOpen();
  StartSequence(PickUP_DoorClosing());
  // The passenger appears inside 3 s after the door opens, 1.5 s before it starts to close.
  Invoke("Inside_passengerControl", 3.0f);
}

engine::Sequence CarManager::PickUP_DoorClosing() {
  co_await engine::WaitSeconds{4.5};
  if (engine::Animator* door = DoorAnimator(Door1)) door->Play(kDoorIdleState);
  Velmora::AudioManager::Instance()->PlayDoorClose();
  co_await engine::WaitSeconds{0.25};
  // The animator is looked up again after each wait, since the door may have gone in the meantime.
  if (engine::Animator* door = DoorAnimator(Door1)) door->SetEnabled(false);
  if (LevelManager* level = LevelManager::instance.Get()) level->PickupTriggersControl();
}

engine::Sequence CarManager::DoorOPening() {
  co_await engine::WaitSeconds{1.1};
  engine::Animator* door = DoorAnimator(Door1);
  if (door != nullptr) door->SetEnabled(true);
  Velmora::AudioManager::Instance()->PlayDoorOpen();
  if (door != nullptr && !door->IsInState(kDoorOpenState)) door->Play(kDoorOpenState);
  // The closing sequence first waits 3 s, so the count below has already gone up when it tests for
  // the end of the level.
  StartSequence(Drop_DoorClosing());
  ++finishedPickUps;
  if (GameUI* ui = GameUI::instance.Get()) {
    if (engine::Text* drops = ui->completedDrops.Get()) drops->text = std::to_string(finishedPickUps);
  }
  engine::log::Info("finishedPickUps ", finishedPickUps);
}

engine::Sequence CarManager::Drop_DoorClosing() {
  co_await engine::WaitSeconds{3.0};
  if (engine::Animator* door = DoorAnimator(Door1)) door->Play(kDoorIdleState);
  Velmora::AudioManager::Instance()->PlayDoorClose();
  co_await engine::WaitSeconds{0.45};
  if (engine::Animator* door = DoorAnimator(Door1)) door->SetEnabled(false);
  // The current drop is already counted here, so unlike in OnTriggerEnter nothing is added. From
  // entering the volume to this decision takes about 6 s: 1.5 + 1.1 + 3.0 + 0.45.
  if (CompletesTheLevel(finishedPickUps)) {
    ShowPage(&GameUI::RewardPage);
    co_return;
  }
  Dropcomplete = true;
  ShowPage(&GameUI::PassengerInfoPage);
  HideAll(Droping_passengers);
  HideAll(Inside_passengers);
  if (LevelManager* manager = LevelManager::instance.Get()) manager->dropTriggersControl();
}

void CarManager::OffallPassengers() {
  for (const auto& ref : Droping_passengers) {
    if (engine::Object* figure = ref.Get()) {
      // The figures return to one fixed spot before they are hidden, so the next showing starts
      // there and not where they last stood.
      figure->transform.SetPosition({0.08f, -0.5f, -0.55f});
      figure->SetActive(false);
    }
  }
  HideAll(Inside_passengers);
}

void CarManager::OnCloned(const engine::CloneMap& map) {
  // The taxi is instantiated from a template, so its references have to be turned to the copy's
  // own objects.
  for (auto& ref : Inside_passengers) map.Remap(ref);
  for (auto& ref : Droping_passengers) map.Remap(ref);
  map.Remap(Door1);
}
