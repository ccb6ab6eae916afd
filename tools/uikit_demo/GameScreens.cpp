/*
 * Puts one of the game's own screens on display, picked by name from a table of small functions.
 * LoadGameScreen looks the name up, registers the game's scenes and a preview scene, and loads the
 * latter. The preview scene's builder makes the overlays, the canvas, a session with fixed values
 * and the level pages, then hands the chosen function to a ScreenShower, which runs it after a
 * short wait. The street picture is registered by LoadDemo, so that call has to come first.
 */
#include "tools/uikit_demo/GameScreens.h"

#include <functional>
#include <map>

#include "engine/core/Scene.h"
#include "engine/core/World.h"
#include "engine/input/InputSystem.h"
#include "engine/services/common/Content.h"
#include "engine/services/localization/Localization.h"
#include "engine/ui/Widgets.h"
#include "game/core/Constants.h"
#include "game/core/StaticDataHandler.h"
#include "game/overlays/GlobalOverlays.h"
#include "game/pages/LevelPages.h"
#include "game/pages/LevelSession.h"
#include "game/pages/RewardPage.h"
#include "game/scenes/GameScenes.h"
#include "game/ui/Kit.h"
#include "tools/uikit_demo/DemoScenes.h"

namespace demo {
namespace {

using Velmora::GlobalUIController;

// Fills the level pages with the values of a played level.
class PreviewSession : public LevelSession {
 public:
  void Setstatus(LevelStatus) override {}
  // Replaces the amount instead of summing: after AddFuel(30) and AddFuel(20), FuelTank() returns
  // 20.
  void AddFuel(int fuel) override { tank_ = static_cast<float>(fuel); }
  float FuelTank() const override { return tank_; }
  std::string GetTimeSpent() const override { return "02:37"; }
  // The same time as the text above: 2 * 60 + 37 = 157 seconds. Change both together.
  double TimeSpentSeconds() const override { return 157.0; }
  void EndLevel() override {}
  int LevelReward(int) const override { return 1500; }

 private:
  float tank_ = 0.0f;
};

constexpr const char* kPreviewScene = "ScreenPreview";

// What each screen shows: a level page by its object name, or an overlay of the global ones.
using Step = std::function<void(engine::World&, const LevelPages&)>;

void ShowPage(engine::Object* page) { page->SetActive(true); }
// Takes a pointer to member, so the table can name an overlay before any controller exists. The
// instance is looked up only when the step runs.
void ShowOverlay(engine::Ref<engine::Object> GlobalUIController::*overlay) {
  engine::SetShown(GlobalUIController::Instance()->*overlay, true);
}

// Built on the first call and kept for the whole run, so iterators and references into it stay
// valid. The keys are also the names that GameScreenNames lists, so a new entry here needs no
// second list.
const std::map<std::string, Step>& Screens() {
  static const std::map<std::string, Step> screens = {
      {"reward", [](engine::World&, const LevelPages& p) { ShowPage(p.RewardPage); }},
      {"reward-doubled",
       [](engine::World&, const LevelPages& p) {
         ShowPage(p.RewardPage);
         p.RewardPage->GetComponent<RewardPage>()->doubleCashObj->SetActive(true);
       }},
      {"complete",
       [](engine::World& world, const LevelPages& p) {
         // The same amount as PreviewSession::LevelReward. It is set before the page is activated,
         // so the value is already there when the page comes up.
         Velmora::StaticDataHandler::Instance()->cashCollected = 1500;
         world.Store().SetInt(Velmora::Constants::RATED, 1);  // the page alone, without the rate-us offer
         ShowPage(p.CompletePage);
       }},
      {"failed", [](engine::World&, const LevelPages& p) { ShowPage(p.FailedPage); }},
      {"pause", [](engine::World&, const LevelPages& p) { ShowPage(p.PausePage); }},
      {"out-of-fuel", [](engine::World&, const LevelPages& p) { ShowPage(p.OutOfFuel); }},
      {"out-of-time", [](engine::World&, const LevelPages& p) { ShowPage(p.OutOfTime); }},
      {"start", [](engine::World&, const LevelPages&) { ShowOverlay(&GlobalUIController::startScreen); }},
      {"loading", [](engine::World&, const LevelPages&) { ShowOverlay(&GlobalUIController::loadingScreen); }},
      {"no-internet", [](engine::World&, const LevelPages&) { ShowOverlay(&GlobalUIController::internetCheckScreen); }},
      {"rate-us", [](engine::World&, const LevelPages&) { GlobalUIController::Instance()->ShowRate(true); }},
      {"exit", [](engine::World&, const LevelPages&) { ShowOverlay(&GlobalUIController::exitScreen); }},
      {"ad-loading", [](engine::World&, const LevelPages&) { ShowOverlay(&GlobalUIController::AdLoadingScreen); }},
      {"cash", [](engine::World&, const LevelPages&) { ShowOverlay(&GlobalUIController::totalCash); }},
  };
  return screens;
}

// Shows the screen a moment after the scene has started (the managers and overlays are up by
// then). No ads are drawn here: the window has no ad view.
class ScreenShower : public engine::Component {
 public:
  static constexpr double kDelay = 0.5;
  ScreenShower(Step step, LevelPages pages) : step_(std::move(step)), pages_(pages) {}

 protected:
  void Start() override { StartSequence(ShowLater()); }

 private:
  engine::Sequence ShowLater() {
    // The sequence is suspended here and resumes later, which is why the step and the pages are
    // kept as members and not as references to the scene builder's locals.
    co_await engine::WaitSeconds{kDelay};
    step_(GetWorld(), pages_);
  }

  Step step_;
  LevelPages pages_;
};

}  // namespace

// Names come out in the map's sorted order, "ad-loading" first, not in the order of the table.
std::vector<std::string> GameScreenNames() {
  std::vector<std::string> names;
  for (const auto& [name, step] : Screens()) names.push_back(name);
  return names;
}

bool LoadGameScreen(engine::World& world, const std::string& name) {
  const auto found = Screens().find(name);
  // An unknown name leaves before anything is configured or registered, so the world is untouched.
  if (found == Screens().end()) return false;
  (void)engine::Localization::Main().Configure(
      {engine::ContentPath(engine::Localization::kDefaultTableFile), {}, "en"});
  game::RegisterGameScenes(world);
  // The focus rim and the key hints show from the start, as after a key press.
  engine::InputSystem::Of(world).Ui().Focus().NoteDevice(engine::InputDevice::Keyboard);
  const Step step = found->second;
  // The step is captured by value, so the builder does not depend on this function's locals when
  // it runs.
  world.RegisterScene(kPreviewScene, [step](engine::Scene& scene) {
    scene.CreateObject("EventSystem").AddComponent<engine::EventSystem>();
    Velmora::BuildGlobalOverlays(scene);
    engine::Object& canvas = scene.CreateObject("Canvas");
    kit::ScreenCanvas(canvas);
    Background(canvas);
    scene.CreateObject("Session").AddComponent<PreviewSession>();
    const LevelPages pages = BuildLevelPages(canvas);
    scene.CreateObject("Shower").AddComponent<ScreenShower>(step, pages);
  });
  world.LoadScene(kPreviewScene);
  return true;
}

}  // namespace demo
