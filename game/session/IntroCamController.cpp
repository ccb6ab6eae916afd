/*
 * Plays the intro flight once per store: Start finishes at once if the flag is set, otherwise it
 * schedules anim, which switches the animator on. Update watches the camera's position, and Finish
 * hands over to the phone button.
 */
#include "game/session/IntroCamController.h"

#include "engine/anim/Animator.h"
#include "engine/core/Object.h"
#include "engine/core/World.h"
#include "game/core/Constants.h"
#include "game/session/GameUI.h"

const engine::MethodTable& IntroCamController::Methods() const {
  static const engine::MethodTable table =
      engine::MethodTable::Of<IntroCamController>({{"anim", &IntroCamController::anim}});
  return table;
}

void IntroCamController::Start() {
  engine::KeyValueStore& store = GetWorld().Store();
  if (store.GetInt(Velmora::Constants::IS_FIRST, 0) != 0) {
    Finish();
    return;
  }
  Invoke("anim", 1.5f);
  store.SetInt(Velmora::Constants::IS_FIRST, 1);
}

void IntroCamController::anim() {
  if (auto* animator = GetObject().GetComponent<engine::Animator>()) animator->SetEnabled(true);
}

// Tested from the first update, before the animator is on: a camera placed at x 70 or less would
// end the flight before it began.
void IntroCamController::Update() {
  if (GetObject().transform.Position().x <= kEndX) Finish();
}

void IntroCamController::Finish() {
  if (GameUI* ui = GameUI::instance.Get()) {
    engine::SetShown(ui->DailerButton, true);
  }
  GetObject().SetActive(false);
}
