/*
 * Sets up what the game needs around its scenes: the tree of manager objects, two service systems
 * and the table of scene builders. Registration only hands the world a builder for each scene
 * name; the objects are made when a builder runs. The startup builder is the one here that makes
 * the managers, so the menu, car selection and driving scenes depend on it having run before them
 * if they use those managers.
 */
#include "game/scenes/GameScenes.h"

#include "engine/audio/AudioSource.h"
#include "engine/services/Services.h"
#include "engine/services/ads/AdViewSystem.h"
#include "engine/services/common/MainThreadQueueSystem.h"
#include "engine/input/InputSystem.h"
#include "engine/services/localization/Localization.h"
#include "engine/ui/Widgets.h"
#include "game/ads/AdManager.h"
#include "game/core/AudioManager.h"
#include "game/core/CashManager.h"
#include "game/core/Constants.h"
#include "game/core/DontDestroyOnLoad.h"
#include "game/core/GameControls.h"
#include "game/core/InputManager.h"
#include "game/core/StaticDataHandler.h"
#include "game/core/BackgroundMusic.h"
#include "game/menus/MenuScenes.h"
#include "game/overlays/GlobalOverlays.h"
#include "game/remote/FirebaseManager.h"
#include "game/scenes/GameScene.h"
#include "game/session/SessionContent.h"
#include "game/sounds/StockSounds.h"
#include "game/startup/StartupScene.h"
#include "game/ui/Caption.h"
#include "game/ui/KitSprites.h"

namespace game {
namespace {

using namespace Velmora;

// Gives each source a child object of its own, so one can be set up, as "LoopSound" is with its
// loop flag, without touching the others.
engine::AudioSource& AddSource(engine::Scene& scene, engine::Object& parent, const char* name) {
  engine::Object& object = scene.CreateObject(name);
  object.SetParent(&parent);
  return object.AddComponent<engine::AudioSource>();
}

}  // namespace

// Makes a new tree on every call, with no check for an existing one. Ads, audio and music hang
// below "Managers", the object that carries DontDestroyOnLoad.
void BuildManagers(engine::Scene& scene) {
  engine::Object& managers = scene.CreateObject("Managers");
  managers.AddComponent<DontDestroyOnLoad>();
  // Taken from the session content, so the level count follows the content and is not repeated
  // here.
  managers.AddComponent<StaticDataHandler>().totalLevels = SessionContent::LevelCount();
  managers.AddComponent<CashManager>();
  managers.AddComponent<InputManager>();
  managers.AddComponent<FirebaseManager>();

  // The ad facade attaches the ad network adapter to its own object.
  engine::Object& ads = scene.CreateObject("AdManager");
  ads.SetParent(&managers);
  ads.AddComponent<Ads::AdManager>();

  engine::Object& audio = scene.CreateObject("AudioManager");
  audio.SetParent(&managers);
  AudioManager& sounds = audio.AddComponent<AudioManager>();
  sounds.btnPressSound = StockSound("ButtonClick");
  sounds.doorOpenSound = StockSound("DoorOpen");
  sounds.doorCloseSound = StockSound("DoorClose");
  sounds.ringtoneSound = StockSound("PhoneRing");
  // These three sources get no clip here; their sounds sit in the manager's own fields. "LowSound"
  // differs in carrying its clip from the start.
  sounds.ButtonClick = &AddSource(scene, audio, "ButtonClick");
  sounds.CarDoorOpen = &AddSource(scene, audio, "CarDoorOpen");
  sounds.CarDoorClose = &AddSource(scene, audio, "CarDoorClose");
  engine::AudioSource& low = AddSource(scene, audio, "LowSound");
  low.clip = StockSound("CashTick");
  sounds.lowSoundSource = &low;
  engine::AudioSource& loop = AddSource(scene, audio, "LoopSound");
  loop.loop = true;
  sounds.loopAudioSource = &loop;

  engine::Object& music = scene.CreateObject("BackgroundMusic");
  music.SetParent(&managers);
  music.AddComponent<engine::AudioSource>();
  music.AddComponent<BackgroundMusic>().BGMusicMain = StockSound("MusicLoop");
}

void AddServiceSystems(engine::World& world) {
  world.AddSystem(std::make_unique<engine::MainThreadQueueSystem>());
  world.AddSystem(std::make_unique<engine::AdViewSystem>(engine::Services::Ads()));
}

void RegisterGameScenes(engine::World& world) {
  kit::RegisterKit(world);
  // The player's keys and pad buttons, as the controls page last left them.
  ApplyStoredControls(engine::InputSystem::Of(world), world.Store());
  // Looks up the main localization at each call instead of capturing it, so a translation uses
  // whatever is current at that moment.
  kit::SetTranslator([](const std::string& term) { return engine::Localization::Main().GetTranslation(term); });
  // Managers come first, so they already exist while the overlays and the startup screen are
  // built.
  world.RegisterScene(kStartupScene, [](engine::Scene& scene) {
    BuildManagers(scene);
    BuildGlobalOverlays(scene);
    BuildStartupScreen(scene);
  });
  world.RegisterScene(Constants::HOME, BuildMenuScene);
  world.RegisterScene(Constants::CAR_SELECTION, BuildCarSelectionScene);
  world.RegisterScene(Constants::GAME_SCENE, BuildGameScene);
}

}  // namespace game
