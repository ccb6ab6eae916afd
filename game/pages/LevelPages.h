#pragma once
// Builds the pages of a level on the game scene's canvas, all hidden, wired to each other (the
// reward page leads to the complete page, the rescue dialogs to the failed page). The session
// holds their objects and shows them.
#include "engine/core/Object.h"

struct LevelPages {
  engine::Object* RewardPage = nullptr;
  engine::Object* CompletePage = nullptr;
  engine::Object* FailedPage = nullptr;
  engine::Object* PausePage = nullptr;
  engine::Object* OutOfFuel = nullptr;
  engine::Object* OutOfTime = nullptr;
};

LevelPages BuildLevelPages(engine::Object& canvas);
