// The people of the driving session and the animations of people, the taxi's door and the
// intro camera.
#include <cmath>
#include <mutex>
#include <utility>
#include <vector>

#include <glm/gtc/quaternion.hpp>

#include "engine/anim/FigureClips.h"
#include "engine/core/Object.h"
#include "engine/core/Transform.h"
#include "engine/render/scene/MeshRenderer.h"
#include "game/scenes/GameSceneParts.h"

namespace game::scene {
namespace {

using engine::Pitch;
using engine::Yaw;

std::shared_ptr<engine::AnimationClip> NewClip(const char* name, float length, bool loop) {
  return engine::AnimationClip::Make(name, length, loop);
}

// The local position is set after SetParent, so `at` is an offset in the parent's space whatever
// the parenting itself does to the transform.
engine::Object& Child(engine::Scene& scene, engine::Object& parent, const char* name, glm::vec3 at) {
  engine::Object& child = scene.CreateObject(name);
  child.SetParent(&parent);
  child.transform.localPosition = at;
  return child;
}

// Legs swinging in step (one stride a `period`), arms against them.
void AddStride(engine::AnimationClip& clip, float from, float to, float period, float swing) {
  // Keys fall every half period, and the small margin keeps the one at `to` when the summed steps
  // drift slightly past it. With from 0, to 0.8 and period 0.8 the keys are at 0, 0.4 and 0.8.
  for (float t = from; t <= to + 1e-4f; t += period * 0.5f) {
    // Counts the half periods by rounding, because the summed `t` may sit just below a whole step
    // and a plain cast would then repeat a sign. Even counts put the left leg at +swing, odd ones
    // at -swing.
    const int half = static_cast<int>(std::lround((t - from) / (period * 0.5f)));
    const float sign = half % 2 == 0 ? 1.0f : -1.0f;
    clip.Curve("Figure/LegLeft").rotation.push_back({t, Pitch(sign * swing)});
    clip.Curve("Figure/LegRight").rotation.push_back({t, Pitch(-sign * swing)});
    clip.Curve("Figure/ArmLeft").rotation.push_back({t, Pitch(-sign * swing * 0.6f)});
    clip.Curve("Figure/ArmRight").rotation.push_back({t, Pitch(sign * swing * 0.6f)});
  }
}

// Exact comparison, floats included: looks that differ by the slightest amount count as two. Any
// field that affects the meshes has to be compared here, or PartsOf would hand one look the parts
// built for another.
bool SameLook(const engine::shapes::CharacterLook& a, const engine::shapes::CharacterLook& b) {
  return a.height == b.height && a.skinColor == b.skinColor && a.shirtColor == b.shirtColor &&
         a.trouserColor == b.trouserColor && a.hairColor == b.hairColor;
}

// The meshes of a look, built once: the same few looks stand at every pick-up point and sit in
// every taxi template, and the parts are immutable, so all their figures share one copy.
engine::shapes::CharacterParts PartsOf(const engine::shapes::CharacterLook& look) {
  static std::mutex mutex;
  static std::vector<std::pair<engine::shapes::CharacterLook, engine::shapes::CharacterParts>> built;
  // Held through both search and build, so two threads asking for the same new look cannot build
  // it twice. The result is returned by value, as a later emplace_back may move the vector's
  // elements and leave a reference dangling.
  const std::lock_guard<std::mutex> lock(mutex);
  for (const auto& [known, parts] : built) {
    if (SameLook(known, look)) return parts;
  }
  built.emplace_back(look, engine::shapes::Character(look));
  return built.back().second;
}

}  // namespace

// The object names are part of the contract: the clips address "Figure/ArmLeft" and the like, and
// SitDown looks the same names up. Each limb object sits at its shoulder or hip, so rotating it
// swings the limb about that joint. A null parent leaves the person unparented.
engine::Object& BuildPerson(engine::Scene& scene, engine::Object* parent, const std::string& name,
                            const engine::shapes::CharacterLook& look) {
  const engine::shapes::CharacterParts parts = PartsOf(look);
  engine::Object& person = scene.CreateObject(name);
  if (parent != nullptr) person.SetParent(parent);
  engine::Object& figure = Child(scene, person, "Figure", glm::vec3(0.0f));
  Child(scene, figure, "Body", glm::vec3(0.0f)).AddComponent<engine::MeshRenderer>(parts.body, engine::Material{});
  Child(scene, figure, "ArmLeft", parts.shoulderLeft).AddComponent<engine::MeshRenderer>(parts.arm, engine::Material{});
  Child(scene, figure, "ArmRight", parts.shoulderRight)
      .AddComponent<engine::MeshRenderer>(parts.arm, engine::Material{});
  Child(scene, figure, "LegLeft", parts.hipLeft).AddComponent<engine::MeshRenderer>(parts.leg, engine::Material{});
  Child(scene, figure, "LegRight", parts.hipRight).AddComponent<engine::MeshRenderer>(parts.leg, engine::Material{});
  return person;
}

// Poses the figure and not the root, so game code can still place the person freely. The values
// are set outright, so a second call changes nothing, and a missing figure or limb is skipped. The
// sink of 0.45 and the legs' -80 degrees equal the last keys of the "OpenDoor" clip.
void SitDown(engine::Object& person) {
  engine::Object* figure = person.FindChild("Figure");
  if (figure == nullptr) return;
  // Hips on the seat: the body sinks by the thigh's length, the legs point forward.
  figure->transform.localPosition = {0.0f, -0.45f, 0.0f};
  for (const char* leg : {"LegLeft", "LegRight"}) {
    if (engine::Object* limb = figure->FindChild(leg)) limb->transform.localRotation = Pitch(-80.0f);
  }
  for (const char* arm : {"ArmLeft", "ArmRight"}) {
    if (engine::Object* limb = figure->FindChild(arm)) limb->transform.localRotation = Pitch(-35.0f);
  }
}

std::shared_ptr<const engine::AnimatorController> PassengerAnimator() {
  // Built on the first call and then shared by every passenger; it is handed out as const because
  // a change would reach them all.
  static const std::shared_ptr<const engine::AnimatorController> shared = [] {
    auto idle = engine::clips::StandIdle("Idle", "Figure");
    auto call = engine::clips::WaveOverHead("CallTaxi", "Figure");

    auto walk = NewClip("Walk", 0.8f, true);
    // One full period fills the clip, so the key at 0.8 repeats the pose at 0 and the loop closes
    // without a jump.
    AddStride(*walk, 0.0f, 0.8f, 0.8f, 28.0f);

    // Reach for the handle (the door opens at the reach), pull, then step in and sit down.
    auto open = NewClip("OpenDoor", 4.0f, false);
    open->Curve("Figure/ArmRight").rotation = {
        {0.0f, Pitch(0.0f)}, {0.9f, Pitch(-80.0f)}, {1.4f, Pitch(-60.0f)}, {2.0f, Pitch(-20.0f)}};
    open->Curve("Figure/ArmLeft").rotation = {{0.0f, Pitch(0.0f)}, {2.0f, Pitch(-15.0f)}};
    // The figure stands still until 1.4, while the arm reaches and pulls, then moves 1.9 ahead and
    // sinks 0.45 by 3.4. Only "Figure" travels; the root stays where game code put it, so the
    // person must already face the seat from about that distance.
    open->Curve("Figure").position = {{0.0f, glm::vec3(0.0f)},
                                      {1.4f, glm::vec3(0.0f)},
                                      {2.6f, glm::vec3(0.0f, -0.05f, 1.2f)},
                                      {3.4f, glm::vec3(0.0f, -0.45f, 1.9f)}};
    open->Curve("Figure/LegLeft").rotation = {
        {1.4f, Pitch(0.0f)}, {1.8f, Pitch(25.0f)}, {2.2f, Pitch(-20.0f)}, {2.6f, Pitch(0.0f)}, {3.4f, Pitch(-80.0f)}};
    open->Curve("Figure/LegRight").rotation = {
        {1.4f, Pitch(0.0f)}, {1.8f, Pitch(-25.0f)}, {2.2f, Pitch(20.0f)}, {2.6f, Pitch(0.0f)}, {3.4f, Pitch(-80.0f)}};

    auto controller = std::make_shared<engine::AnimatorController>();
    controller->AddState("Idle", idle).AddState("CallTaxi", call).AddState("Walk", walk).AddState("OpenDoor", open);
    controller->AddBool("CallTaxi").AddBool("OpenDoor");
    controller->AddTransition("Idle", "CallTaxi", "CallTaxi", true);
    controller->AddTransition("", "OpenDoor", "OpenDoor", true);
    return std::shared_ptr<const engine::AnimatorController>(controller);
  }();
  return shared;
}

// Built afresh on each call, since the path depends on the car's size. With half width 0.9 and
// half length 2.1, `side` is -1.6 and `front` 3.3: the person leaves the seat at 1.0, walks
// forward along x -1.6 to z 3.3, crosses to x 1.5 by 3.6 and ends at x 3.3 on the kerb's height.
std::shared_ptr<const engine::AnimatorController> GetOutAnimator(float carHalfWidth, float carHalfLength, float groundY,
                                                                 float kerbY) {
  auto out = NewClip("GetOut", 4.0f, false);
  const float side = -(carHalfWidth + 0.7f);  // beside the left door
  const float front = carHalfLength + 1.2f;   // clear of the bonnet
  out->Curve("").position = {{0.0f, {-0.3f, groundY, 0.2f}},
                             {1.0f, {-0.3f, groundY, 0.2f}},
                             {1.6f, {side, groundY, 0.4f}},
                             {2.8f, {side, groundY, front}},
                             {3.6f, {carHalfWidth + 0.6f, groundY, front}},
                             {4.0f, {carHalfWidth + 2.4f, kerbY, front}}};
  // Paired equal keys hold each heading along a straight stretch, which confines the turns to the
  // 0.2 seconds after each corner.
  out->Curve("").rotation = {{0.0f, Yaw(-90.0f)}, {1.6f, Yaw(-90.0f)}, {1.8f, Yaw(0.0f)},
                             {2.8f, Yaw(0.0f)},   {3.0f, Yaw(90.0f)},  {4.0f, Yaw(90.0f)}};
  // The stride starts with the first movement at 1.0. Its last key is at 3.8, because the next
  // would be at 4.2, past the clip's end.
  AddStride(*out, 1.0f, 4.0f, 0.8f, 28.0f);
  auto controller = std::make_shared<engine::AnimatorController>();
  controller->AddState("GetOut", out);
  return controller;
}

// Both clips use the same 65 degrees, so shutting starts from the angle where opening ends; change
// them together. No transition links the two states.
std::shared_ptr<const engine::AnimatorController> DoorAnimator() {
  static const std::shared_ptr<const engine::AnimatorController> shared = [] {
    // Swung out by 65 degrees about the hinge at the door's front edge.
    auto idle = engine::clips::DoorSwingShut("DoorIdle", 65.0f, 0.25f);
    auto open = engine::clips::DoorSwingOpen("doorOpen", 65.0f);
    auto controller = std::make_shared<engine::AnimatorController>();
    controller->AddState("DoorIdle", idle).AddState("doorOpen", open);
    return std::shared_ptr<const engine::AnimatorController>(controller);
  }();
  return shared;
}

// Poses are spaced evenly in time, not by distance, so widely spaced ones are flown faster: three
// poses over 6 seconds get keys at 0, 3 and 6. Surplus entries of the longer list are ignored, and
// empty lists give a clip without keys. Each look-at point must differ from its position and not
// lie straight above or below it, or the direction has no usable rotation.
std::shared_ptr<const engine::AnimatorController> FlightAnimator(const std::vector<glm::vec3>& positions,
                                                                 const std::vector<glm::vec3>& lookAt, float seconds) {
  auto flight = NewClip("Flight", seconds, false);
  const std::size_t keys = std::min(positions.size(), lookAt.size());
  for (std::size_t i = 0; i < keys; ++i) {
    // A single pose is keyed at 0, which avoids dividing by zero.
    const float t = keys > 1 ? seconds * static_cast<float>(i) / static_cast<float>(keys - 1) : 0.0f;
    flight->Curve("").position.push_back({t, positions[i]});
    const glm::vec3 look = glm::normalize(lookAt[i] - positions[i]);
    flight->Curve("").rotation.push_back({t, glm::quatLookAtLH(look, glm::vec3(0.0f, 1.0f, 0.0f))});
  }
  auto controller = std::make_shared<engine::AnimatorController>();
  controller->AddState("Flight", flight);
  return controller;
}

engine::ClipRef PassengerCallSound() {
  static const engine::ClipRef clip = [] {
    // Two rising whistles, "tax-i!".
    constexpr int kRate = 44100;
    constexpr float kTau = 6.28318530718f;
    const float length = 0.9f;
    std::vector<float> samples(static_cast<std::size_t>(length * kRate), 0.0f);
    float phase = 0.0f;
    for (std::size_t i = 0; i < samples.size(); ++i) {
      const float t = static_cast<float>(i) / kRate;
      const bool second = t >= 0.38f;
      const float local = second ? t - 0.38f : t;
      const float span = second ? 0.5f : 0.3f;
      // Leaves the sample at zero in the gap from 0.3 to 0.38 and after the second whistle ends at
      // 0.88.
      if (local > span) continue;
      const float frequency = second ? 1500.0f + 1300.0f * local / span : 1700.0f + 500.0f * local / span;
      // The phase is summed sample by sample because the pitch glides, 1700 to 2200 Hz and then
      // 1500 to 2800 Hz; wrapping it keeps the float small and precise.
      phase = std::fmod(phase + kTau * frequency / kRate, kTau);
      // Fades in over 20 ms and out over 50 ms so the whistles don't click. At 0.28 into the
      // first, the factor is 0.02 / 0.05 = 0.4, giving a peak of 0.18.
      const float envelope = std::min(1.0f, local / 0.02f) * std::min(1.0f, (span - local) / 0.05f);
      samples[i] = 0.45f * envelope * std::sin(phase);
    }
    auto made = std::make_shared<engine::AudioClip>();
    made->name = "PassengerCall";
    made->sampleRate = kRate;
    made->length = length;
    made->samples = std::make_shared<const std::vector<float>>(std::move(samples));
    return engine::ClipRef(made);
  }();
  return clip;
}

}  // namespace game::scene
