/*
 * Runs the empty-tank rescue: showing it holds the tank at a small amount, then a granted video
 * resumes the ride or giving up fails the level.
 */
#include "game/pages/OutOffuel.h"

#include "engine/core/Object.h"
#include "game/pages/LevelSession.h"
#include "game/pages/PageActions.h"
#include "game/pages/PopIn.h"

void OutOffuel::OnEnable() {
  if (LevelSession* session = LevelSession::Current()) session->AddFuel(kHoldFuel);
  Listen();
}

void OutOffuel::OnClickFillFuel() {
  if (!pages::Gate()) return;
  RequestVideo();
}

void OutOffuel::FillFuel() {
  if (LevelSession* session = LevelSession::Current()) session->Setstatus(LevelStatus::RESUME);
  GetObject().SetActive(false);
}

void OutOffuel::back() {
  if (LevelSession* session = LevelSession::Current()) {
    // AddFuel replaces the content, so the current tank is read first: one still at the held 10
    // becomes 60. The cast drops any fraction.
    session->AddFuel(static_cast<int>(session->FuelTank()) + kGiveUpFuel);
    session->Setstatus(LevelStatus::FAILED);
  }
  ShowFailedPage();
}

void OutOffuel::ScallingButtons() {
  PopIn({
      {BG.Get(), kPanelFrom, 0.0f},
      {watchvideo.Get(), kButtonFrom, 0.25f},
      {Back.Get(), kButtonFrom, 0.5f},
  });
}

void OutOffuel::OnCloned(const engine::CloneMap& map) {
  RescueDialog::OnCloned(map);
  map.Remap(Back);
}
