#pragma once
// Pieces of the "GameScene" builder: people and their animations, the taxi's door, the intro
// flight, the HUD and the pages. Used by GameScene.cpp only.
#include <memory>
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "engine/anim/Animator.h"
#include "engine/audio/AudioClip.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Scene.h"
#include "engine/render/mesh/Shapes.h"
#include "engine/ui/Widgets.h"
#include "game/ui/KitComponents.h"

class GameUI;

namespace game::scene {

// --- people -------------------------------------------------------------------------------
// A person: the root (moved by game code) holds "Figure" (moved by the animations), which
// holds the body and the limbs "ArmLeft", "ArmRight", "LegLeft", "LegRight".
engine::Object& BuildPerson(engine::Scene& scene, engine::Object* parent, const std::string& name,
                            const engine::shapes::CharacterLook& look);
// Bends a person into a seat.
void SitDown(engine::Object& person);

// Idle, CallTaxi (waving), Walk and OpenDoor (reach for the door, step in); the bools
// "CallTaxi" and "OpenDoor".
std::shared_ptr<const engine::AnimatorController> PassengerAnimator();
// "GetOut": out of the taxi's door and round its front to the pavement (in the taxi's space).
std::shared_ptr<const engine::AnimatorController> GetOutAnimator(float carHalfWidth, float carHalfLength, float groundY,
                                                                 float kerbY);
// "DoorIdle" (closing, the default) and "doorOpen".
std::shared_ptr<const engine::AnimatorController> DoorAnimator();
// One state "Flight" moving the object through the given poses in `seconds`.
std::shared_ptr<const engine::AnimatorController> FlightAnimator(const std::vector<glm::vec3>& positions,
                                                                 const std::vector<glm::vec3>& lookAt, float seconds);
// A passenger's "Taxi!" whistle.
engine::ClipRef PassengerCallSound();

// --- HUD ----------------------------------------------------------------------------------
// What the HUD builder hands back for the session controller.
struct GameHud {
  engine::Ref<GameUI> ui;
  engine::Ref<engine::Canvas> mainCanvas;
  engine::Ref<engine::Canvas> inGameCanvas;
  engine::Ref<engine::Object> minimap;
  engine::Ref<engine::Text> totalCash;
  engine::Ref<engine::Object> minimapView;  // carries the MinimapView
};
// The HUD over the 1920x1080 reference canvas, built with the game's widget kit: the input
// dispatcher, the top bar, the driving canvases, the minimap, the phone button and dialer, the
// info page, the pointing hands, the pages and the fade overlay.
GameHud BuildGameHud(engine::Scene& scene);

// The level's pages (reward, complete, failed, pause, the rescue dialogs) on the pages canvas,
// with the link through which they reach the session. Fills the page references of `ui`.
void BuildPages(engine::Scene& scene, engine::Object& pagesCanvas, GameUI& ui);

}  // namespace game::scene
