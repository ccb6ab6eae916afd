#pragma once
// The running game: the object tree (scenes and their objects) and the frame. The world owns
// the clock, the systems and the scheduler of deferred calls and timed sequences
// (Scheduler.h), and is given the key-value store (KeyValueStore.h).
//
// One frame (Tick) runs, in this order:
//   1. systems' BeginFrame (input; the main-thread queue: results of outside work that are
//      due, then the callbacks that are due, see below);
//   2. Start of components that have not started yet;
//   3. as many fixed steps (kFixedStep, 0.02 s) as the elapsed time calls for, each one:
//      components' FixedUpdate, then systems' FixedStep (the physics world, which delivers
//      trigger and collision events);
//   4. Start of components enabled since step 2;
//   5. components' Update, then systems' FrameStep (tweens, audio);
//   6. deferred calls that are due, earliest first (the scheduler);
//   7. timed sequences whose wait is over, in the order they were started (the scheduler);
//   8. components' LateUpdate, then systems' LateStep;
//   9. systems' Render;
//  10. destroyed objects and components are released; a scene load that is due takes place.
// Components are visited in scene order: scenes in load order with the keep-alive objects
// last, each scene's roots in order, an object before its children, components in the order
// they were added.
//
// Outside work. Work done outside the frame loop whose result the game waits for is ordered
// against game time, so that a headless run repeats bit for bit, network included:
//   - the work registers, with the main-thread queue, the game time at which its result is
//     due: an HTTP request its virtual latency (a fixed game time, by default 0.25 s, never
//     beyond its total time-out), counted from the frame that sent it; the house-ad network
//     its simulated latency or wait (it posts its
//     callbacks with that delay at once, so they are never waited for);
//   - on the virtual clock, the first frame whose time reaches that due moment waits, in step
//     1, until the work has delivered its result, which is then handed over there, before
//     anything else of the frame runs; results due in the same frame are handed over earliest
//     due first, then in the order the work was registered. A result that comes in earlier
//     waits for its due moment; work that has not delivered once its own wall-clock time-out
//     has passed is handed over as timed out. So the same answers always give the same run;
//   - in a window (wall clock) nothing waits: a result is handed over as soon as it is there.
// (MainThreadQueue, MainThreadQueueSystem and HttpClient in engine/services carry it out.)
#include <atomic>
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <typeindex>
#include <vector>

#include "engine/core/Clock.h"
#include "engine/core/Event.h"
#include "engine/core/FrameProfile.h"
#include "engine/core/KeyValueStore.h"
#include "engine/core/Object.h"
#include "engine/core/Result.h"
#include "engine/core/Scene.h"
#include "engine/core/Scheduler.h"
#include "engine/core/System.h"

namespace engine {

// A scene load under way in the background. IsDone once the new scene is live.
class SceneLoad {
 public:
  const std::string& SceneName() const { return name_; }
  bool IsDone() const { return done_; }
  float Progress() const { return done_ ? 1.0f : (built_ ? 0.9f : 0.0f); }

 private:
  friend class World;
  std::string name_;
  bool built_ = false;
  bool done_ = false;
  std::unique_ptr<Scene> staged_;
};

class World {
 public:
  static constexpr float kFixedStep = engine::kFixedStep;
  // Longest frame the game time follows; a longer stall is cut to this.
  static constexpr double kMaxFrameDelta = 0.1;

  explicit World(std::unique_ptr<Clock> clock = std::make_unique<VirtualClock>(),
                 std::unique_ptr<KeyValueStore> store = std::make_unique<MemoryStore>());
  ~World();
  World(const World&) = delete;
  World& operator=(const World&) = delete;

  // The world game code reaches through static accessors. The newest living world, unless one
  // was made current explicitly.
  static World& Current();
  static World* CurrentOrNull();
  void MakeCurrent();

  // --- time -------------------------------------------------------------------------------
  void Tick();
  void RunFor(double seconds);  // ticks until that much game time has passed
  void RunFrames(int frames);
  double Time() const { return time_; }
  float DeltaTime() const { return deltaTime_; }
  // The clock's step of the frame under way, as it came (after the cut to kMaxFrameDelta,
  // before timeScale): what a recording of the run keeps to play the frame again.
  double FrameDelta() const { return frameDelta_; }
  // True while a frame runs (inside Tick); false between frames, where a window's input
  // arrives.
  bool InFrame() const { return inFrame_; }
  double FixedTime() const { return fixedTime_; }
  // How far the game time is through the next fixed step (0 just after a step, below 1).
  double FixedStepFraction() const { return fixedAccumulator_ / kFixedStep; }
  std::uint64_t FrameCount() const { return frameCount_; }
  float timeScale = 1.0f;
  const Clock& GetClock() const { return *clock_; }
  void SetClock(std::unique_ptr<Clock> clock) { clock_ = std::move(clock); }

  // Where the game time stands between two frames: enough to take a run up again at that
  // moment in another world, so that its frames step and schedule exactly as they did.
  struct TimeState {
    double time = 0.0;
    double fixedTime = 0.0;
    double fixedAccumulator = 0.0;
    std::uint64_t frameCount = 0;
    float timeScale = 1.0f;
  };
  TimeState SavedTime() const;
  // Sets the clock to a saved moment, between frames. Fails while deferred calls or timed
  // sequences wait (their due times would no longer fit the clock).
  Status RestoreTime(const TimeState& state);

  // CPU time per stage of the frames (FrameProfile.h).
  FrameProfile& Profile() { return profile_; }
  const FrameProfile& Profile() const { return profile_; }

  // Asks the loop to end after the current frame; safe to call from a signal handler.
  void Quit() { quitRequested_.store(true); }
  bool QuitRequested() const { return quitRequested_.load(); }

  // --- objects ----------------------------------------------------------------------------
  // A new root object in the active scene (the keep-alive objects when no scene is loaded).
  Object& CreateObject(std::string name);
  // A copy of an object tree with all its components, as a root of the active scene.
  Object& Instantiate(const Object& original);
  Object& Instantiate(const Object& original, const glm::vec3& position, const glm::quat& rotation);
  // Destroyed at once for every look-up and reference; memory is released at the end of the
  // frame.
  void Destroy(Object& object);
  void Destroy(Component& component);
  // Keeps a root object (and its children) through scene changes.
  void KeepAlive(Object& object);
  bool IsKeptAlive(const Object& object) const;

  // Active objects only; the first in scene order wins. The searches by type for active
  // objects are answered from a list per type kept until the object tree next changes
  // (objects or components made, destroyed, moved, activated or enabled), so asking every
  // frame walks the scene only when something changed.
  Object* Find(std::string_view name) const;
  Object* FindWithTag(std::string_view tag) const;
  std::vector<Object*> FindAllWithTag(std::string_view tag) const;
  template <class T>
  T* FindObjectOfType(bool includeInactive = false) const;
  template <class T>
  std::vector<T*> FindObjectsOfType(bool includeInactive = false) const;
  // Every object, active or not, in scene order.
  template <class F>
  void ForEachObject(F&& visit) const;

  // Changes each time the object tree changes (objects or components made, destroyed, moved,
  // activated or enabled): a caller keeping search results can tell when to search again.
  std::uint64_t StructureVersion() const { return structureVersion_; }

  // --- scenes -----------------------------------------------------------------------------
  void RegisterScene(const std::string& name, SceneBuilder builder);
  bool HasScene(std::string_view name) const;
  // Replaces all loaded scenes (keep-alive objects survive). Inside a frame it takes place at
  // the frame's end; outside, at once. An unknown name loads nothing and is logged.
  void LoadScene(const std::string& name);
  // The same over frames: the scene is built at the end of the next frame and replaces the
  // loaded scenes one frame later. nullptr for an unknown name.
  std::shared_ptr<SceneLoad> LoadSceneAsync(const std::string& name);
  // Name of the active (last loaded) scene; empty when none.
  std::string ActiveSceneName() const;
  // Raised each time a load has replaced the loaded scenes: the new scene's objects are awake
  // and enabled, none of them has started yet. Run-long objects use it to bring their state
  // to the new scene's objects.
  Event<Scene&> sceneLoaded;

  // --- systems ----------------------------------------------------------------------------
  template <class T>
  T* FindSystem() const;
  // The system of that type, made with its default constructor on first use.
  template <class T>
  T& GetSystem();
  template <class T>
  T& AddSystem(std::unique_ptr<T> system);

  // --- store ------------------------------------------------------------------------------
  KeyValueStore& Store() { return *store_; }
  const KeyValueStore& Store() const { return *store_; }
  void SetStore(std::unique_ptr<KeyValueStore> store) { store_ = std::move(store); }

 private:
  friend class Object;
  friend class Component;
  friend class Scene;

  void StructureChanged() {
    stepListDirty_ = true;
    ++structureVersion_;
  }
  template <class T>
  const std::vector<T*>& ActiveOfType() const;
  // What the render systems have timed of the frame under way.
  double RenderStagesSoFar() const;
  // Called each time a component's OnEnable has been delivered.
  void Enabled(Component& component) {
    if (!component.started_) pendingStarts_.push_back({&component, component.LifeToken()});
  }
  const std::vector<Component*>& StepList();
  void RunStarts();
  void RunFixedStep();
  void ReleaseDestroyed();
  void ApplySceneChanges();
  void ReplaceScenes(std::unique_ptr<Scene> scene);
  std::unique_ptr<Scene> BuildScene(const std::string& name);
  void DestroyNow(Object& object);
  void DestroyComponentNow(Component& component);
  void EndComponent(Component& component);
  Scene& ActiveScene();
  template <class F>
  void ForEachComponent(F&& visit, bool includeInactive) const;
  void SortSystems();

  std::unique_ptr<Clock> clock_;
  std::unique_ptr<KeyValueStore> store_;
  double time_ = 0.0;
  double fixedTime_ = 0.0;
  double fixedAccumulator_ = 0.0;
  float deltaTime_ = 0.0f;
  std::uint64_t frameCount_ = 0;
  double frameDelta_ = 0.0;
  bool inFrame_ = false;
  int busy_ = 0;  // > 0 while the engine walks its objects; releases wait until it is 0
  std::atomic<bool> quitRequested_{false};

  std::vector<std::unique_ptr<Scene>> scenes_;
  std::unique_ptr<Scene> keepAlive_;
  std::map<std::string, SceneBuilder, std::less<>> builders_;
  std::string pendingLoad_;
  std::vector<std::shared_ptr<SceneLoad>> asyncLoads_;
  std::vector<std::unique_ptr<Scene>> unloading_;

  struct TypeListBase {
    virtual ~TypeListBase() = default;
    std::uint64_t version = ~std::uint64_t{0};
  };
  template <class T>
  struct TypeList : TypeListBase {
    std::vector<T*> items;
  };
  mutable std::vector<std::pair<std::type_index, std::unique_ptr<TypeListBase>>> typeLists_;
  std::uint64_t structureVersion_ = 0;

  std::vector<Component*> stepList_;
  std::vector<std::pair<Component*, std::shared_ptr<LifeFlag>>> pendingStarts_;
  bool stepListDirty_ = true;
  std::vector<Object*> destroyedObjects_;
  std::vector<Component*> destroyedComponents_;

  // Deferred calls and timed sequences (reached through Component).
  Scheduler scheduler_;
  FrameProfile profile_;

  std::vector<std::pair<std::type_index, std::unique_ptr<System>>> systems_;
  std::vector<System*> systemOrder_;
};

// --- templates -----------------------------------------------------------------------------

template <class F>
void World::ForEachObject(F&& visit) const {
  auto walk = [&](auto&& self, const Object& object) -> void {
    visit(const_cast<Object&>(object));
    for (std::size_t i = 0; i < object.ChildCount(); ++i) self(self, object.Child(i));
  };
  for (const auto& scene : scenes_) {
    for (std::size_t i = 0; i < scene->RootCount(); ++i) walk(walk, scene->Root(i));
  }
  for (std::size_t i = 0; i < keepAlive_->RootCount(); ++i) walk(walk, keepAlive_->Root(i));
}

template <class F>
void World::ForEachComponent(F&& visit, bool includeInactive) const {
  ForEachObject([&](Object& object) {
    if (object.IsDestroyed() || (!includeInactive && !object.ActiveInHierarchy())) return;
    for (std::size_t i = 0; i < object.ComponentCount(); ++i) {
      Component& component = object.ComponentAt(i);
      if (!component.IsDestroyed()) visit(component);
    }
  });
}

template <class T>
const std::vector<T*>& World::ActiveOfType() const {
  TypeList<T>* list = nullptr;
  for (auto& [type, entry] : typeLists_) {
    if (type == std::type_index(typeid(T))) list = static_cast<TypeList<T>*>(entry.get());
  }
  if (list == nullptr) {
    typeLists_.emplace_back(std::type_index(typeid(T)), std::make_unique<TypeList<T>>());
    list = static_cast<TypeList<T>*>(typeLists_.back().second.get());
  }
  if (list->version != structureVersion_) {
    list->items.clear();
    ForEachComponent(
        [&](Component& component) {
          if (T* typed = dynamic_cast<T*>(&component)) list->items.push_back(typed);
        },
        false);
    list->version = structureVersion_;
  }
  return list->items;
}

template <class T>
T* World::FindObjectOfType(bool includeInactive) const {
  if (!includeInactive) {
    const std::vector<T*>& active = ActiveOfType<T>();
    return active.empty() ? nullptr : active.front();
  }
  T* found = nullptr;
  ForEachComponent(
      [&](Component& component) {
        if (found == nullptr) found = dynamic_cast<T*>(&component);
      },
      includeInactive);
  return found;
}

template <class T>
std::vector<T*> World::FindObjectsOfType(bool includeInactive) const {
  if (!includeInactive) return ActiveOfType<T>();
  std::vector<T*> found;
  ForEachComponent(
      [&](Component& component) {
        if (T* typed = dynamic_cast<T*>(&component)) found.push_back(typed);
      },
      includeInactive);
  return found;
}

template <class T>
T* World::FindSystem() const {
  const std::type_index wanted(typeid(T));
  // The same type_info object first (the usual case, a pointer compare); comparing type
  // names, which a miss costs, only when that finds nothing.
  for (const auto& [type, system] : systems_) {
    if (type.name() == wanted.name()) return static_cast<T*>(system.get());
  }
  for (const auto& [type, system] : systems_) {
    if (type == wanted) return static_cast<T*>(system.get());
  }
  return nullptr;
}

template <class T>
T& World::GetSystem() {
  if (T* existing = FindSystem<T>()) return *existing;
  return AddSystem(std::make_unique<T>());
}

template <class T>
T& World::AddSystem(std::unique_ptr<T> system) {
  T& ref = *system;
  systems_.emplace_back(std::type_index(typeid(T)), std::move(system));
  SortSystems();
  static_cast<System&>(ref).Attached(*this);
  return ref;
}

}  // namespace engine
