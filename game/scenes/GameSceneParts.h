#pragma once
// Pieces of the "GameScene" builder: people and their animations, the taxi's door, the intro
// flight, the HUD and the pages. Used by GameScene.cpp only.
#include <memory>
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "engine/anim/Animator.h"
#include "engine/audio/AudioClip.h"
#include "engine/core/Ref.h"
#include "engine/core/Scene.h"
#include "engine/render/mesh/Shapes.h"
#include "engine/ui/Widgets.h"

class GameUI;

namespace game::scene {

// --- people -------------------------------------------------------------------------------
// A person: the root (moved by game code) holds "Figure" (moved by the animations), which
// holds the body and the limbs "ArmLeft", "ArmRight", "LegLeft", "LegRight".
engine::Object& BuildPerson(engine::Scene& scene, engine::Object* parent, const std::string& name,
                            const engine::shapes::CharacterLook& look);
// The look of the k-th passenger of a level (the same k in every level and in the taxi).
engine::shapes::CharacterLook PassengerLook(int k);
// Bends a person into a seat.
void SitDown(engine::Object& person);

// Idle, CallTaxi (waving), Walk and OpenDoor (reach for the door, step in); the bools
// "CallTaxi" and "OpenDoor".
std::shared_ptr<const engine::AnimatorController> PassengerAnimator();
// "GetOut": out of the taxi's door and round its front to the pavement (in the taxi's space).
std::shared_ptr<const engine::AnimatorController> GetOutAnimator(float carHalfWidth, float carHalfLength,
                                                                 float groundY, float kerbY);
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
// The HUD over the 1920x1080 reference canvas: the input dispatcher, the top bar, the driving
// canvases, the minimap, the phone button and dialer, the info page, the pointing hands, the
// pages and the fade overlay.
GameHud BuildGameHud(engine::Scene& scene);

// The level's pages (reward, complete, failed, pause, the rescue dialogs) on the pages canvas,
// with the link through which they reach the session. Fills the page references of `ui`.
void BuildPages(engine::Scene& scene, engine::Object& pagesCanvas, GameUI& ui);

// Shared look of the HUD and the pages.
namespace style {
inline constexpr glm::vec4 kPanel{0.07f, 0.09f, 0.13f, 0.84f};
inline constexpr glm::vec4 kCard{0.10f, 0.12f, 0.17f, 0.96f};
inline constexpr glm::vec4 kDim{0.0f, 0.0f, 0.0f, 0.55f};
inline constexpr glm::vec4 kText{1.0f, 1.0f, 1.0f, 1.0f};
inline constexpr glm::vec4 kMuted{0.72f, 0.76f, 0.84f, 1.0f};
inline constexpr glm::vec4 kAccent{0.98f, 0.78f, 0.12f, 1.0f};
inline constexpr glm::vec4 kGo{0.22f, 0.72f, 0.36f, 1.0f};
inline constexpr glm::vec4 kStop{0.86f, 0.26f, 0.22f, 1.0f};
inline constexpr glm::vec4 kDark{0.08f, 0.08f, 0.10f, 1.0f};
inline constexpr float kRadius = 22.0f;
inline constexpr float kCaption = 24.0f;
inline constexpr float kValue = 52.0f;
}  // namespace style

// UI building blocks in that style.
engine::Object& UiObject(engine::Scene& scene, engine::Object& parent, const std::string& name, glm::vec2 anchor,
                         glm::vec2 position, glm::vec2 size);
engine::Image& Panel(engine::Object& object, glm::vec4 color, float radius = style::kRadius);
engine::Text& Label(engine::Scene& scene, engine::Object& parent, const std::string& name, const std::string& text,
                    float size, glm::vec4 color, glm::vec2 position = glm::vec2(0.0f),
                    glm::vec2 box = glm::vec2(0.0f), bool bold = false);
// A rounded button with a caption; the handler is added by the caller.
engine::Button& TextButton(engine::Scene& scene, engine::Object& parent, const std::string& name,
                           const std::string& caption, glm::vec2 anchor, glm::vec2 position, glm::vec2 size,
                           glm::vec4 color, glm::vec4 textColor = style::kText, float fontSize = 36.0f);
// A full-screen page: a dim backdrop that catches stray taps, and a centred card.
engine::Object& PageWithCard(engine::Scene& scene, engine::Object& canvas, const std::string& name, glm::vec2 cardSize,
                             engine::Object** card);

}  // namespace game::scene
