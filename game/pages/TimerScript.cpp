/*
 * Runs the time-up rescue: a granted video revives the ride, and closing leads to the failed page.
 */
#include "game/pages/TimerScript.h"

#include "engine/core/Object.h"
#include "game/pages/LevelSession.h"
#include "game/pages/PageActions.h"
#include "game/pages/PopIn.h"

void TimerScript::OnEnable() {
  Listen();
  // Called on enabling rather than from Start, so the pop-in replays at each showing.
  ScallingButtons();
}

void TimerScript::OnClickAdTime() {
  if (!pages::Gate()) return;
  RequestVideo();
}

void TimerScript::Continue() {
  if (LevelSession* session = LevelSession::Current()) session->Setstatus(LevelStatus::REVIVE);
  GetObject().SetActive(false);
}

void TimerScript::Close() {
  if (!pages::Gate()) return;
  ShowFailedPage();
}

void TimerScript::ScallingButtons() {
  PopIn({
      {BG.Get(), kPanelFrom, 0.0f},
      {watchvideo.Get(), kButtonFrom, 0.25f},
  });
}
