/*
 * Runs a game world: advances its clock, steps components and systems through the frame, and owns
 * the objects in its scenes. Tick drives a frame in a fixed order: starts, fixed steps, updates,
 * deferred calls and sequences, late steps, rendering, then releases and scene changes. Ending and
 * freeing are separate: destroying an object runs its end callbacks at once but only queues its
 * memory, which ReleaseDestroyed frees. While the busy_ counter is above zero, Destroy itself
 * frees nothing and LoadScene only notes a name, so pointers held by a walk stay valid.
 */
#include "engine/core/World.h"

#include <algorithm>
#include <chrono>

#include "engine/core/Log.h"

namespace engine {
namespace {

World* currentWorld = nullptr;

}  // namespace

World::World(std::unique_ptr<Clock> clock, std::unique_ptr<KeyValueStore> store)
    : clock_(std::move(clock)), store_(std::move(store)) {
  keepAlive_ = std::make_unique<Scene>(*this, "KeepAlive");
  keepAlive_->live_ = true;
  // An empty untitled scene, so objects made before the first load belong to a scene that the
  // first load replaces.
  scenes_.push_back(std::make_unique<Scene>(*this, ""));
  scenes_.back()->live_ = true;
  currentWorld = this;
}

World::~World() {
  // Raised and not lowered again: callbacks that destroy objects now only queue them, so no root
  // is erased from the list being walked.
  ++busy_;
  scheduler_.DestroySequences();
  // A component may make an object while it ends (a manager looked up anew on the way out):
  // that adds a root while the roots are walked, so walk by index and again until every root
  // is destroyed, or a reference to the late object would outlive the world as if alive.
  auto destroyRoots = [this](Scene& scene) {
    bool any = false;
    for (std::size_t i = 0; i < scene.roots_.size(); ++i) {
      if (scene.roots_[i]->IsDestroyed()) continue;
      DestroyNow(*scene.roots_[i]);
      any = true;
    }
    return any;
  };
  for (bool again = true; again;) {
    again = false;
    for (std::size_t i = 0; i < scenes_.size(); ++i) again = destroyRoots(*scenes_[i]) || again;
    again = destroyRoots(*keepAlive_) || again;
  }
  scenes_.clear();
  keepAlive_.reset();
  for (auto& load : asyncLoads_) load->staged_.reset();
  systems_.clear();
  if (currentWorld == this) currentWorld = nullptr;
}

World& World::Current() {
  if (currentWorld == nullptr) {
    log::Error("no world is running");
    std::abort();
  }
  return *currentWorld;
}

World* World::CurrentOrNull() { return currentWorld; }
void World::MakeCurrent() { currentWorld = this; }

// --- frame ---------------------------------------------------------------------------------

void World::Tick() {
  using ProfileClock = FrameProfile::ClockType;
  auto since = [](ProfileClock::time_point from) {
    return std::chrono::duration<double>(ProfileClock::now() - from).count();
  };
  const ProfileClock::time_point frameStart = ProfileClock::now();
  double physics = 0.0;
  ++frameCount_;
  inFrame_ = true;
  // A long stall counts as at most kMaxFrameDelta, which limits the fixed steps one frame must
  // catch up on. frameDelta_ keeps this value before timeScale is applied.
  const double raw = std::min(clock_->NextFrameDelta(), kMaxFrameDelta);
  frameDelta_ = raw;
  const double delta = raw * static_cast<double>(timeScale);
  deltaTime_ = static_cast<float>(delta);
  time_ += delta;
  scheduler_.SetNow(time_, frameCount_);

  ++busy_;
  for (System* system : systemOrder_) system->BeginFrame(*this);
  RunStarts();

  fixedAccumulator_ += delta;
  if (fixedAccumulator_ + kTimeEpsilon >= kFixedStep) {
    const ProfileClock::time_point physicsStart = ProfileClock::now();
    // Whole steps are used up and the rest carries over: with a kFixedStep of 0.02 and 0.05
    // accumulated, two steps run and 0.01 stays for the next frame. kTimeEpsilon lets a sum that
    // rounding left just short of a step still count as one.
    while (fixedAccumulator_ + kTimeEpsilon >= kFixedStep) {
      fixedAccumulator_ -= kFixedStep;
      fixedTime_ += kFixedStep;
      RunFixedStep();
    }
    physics = since(physicsStart);
  }

  // Second pass, for components enabled by the fixed steps or by a Start of the first pass, so
  // that they are started before this frame's updates.
  RunStarts();
  for (Component* component : StepList()) {
    // The list is not rebuilt during the walk, so both flags are checked again: an earlier Update
    // may have disabled or destroyed this component. Its memory is still there because busy_ is
    // raised.
    if (component->started_ && component->enabledState_) component->Update();
  }
  for (System* system : systemOrder_) system->FrameStep(*this, deltaTime_);

  scheduler_.RunDueCalls();
  scheduler_.ResumeSequences();

  for (Component* component : StepList()) {
    if (component->started_ && component->enabledState_) component->LateUpdate();
  }
  for (System* system : systemOrder_) system->LateStep(*this, deltaTime_);
  const ProfileClock::time_point renderStart = ProfileClock::now();
  const double beforeRender = std::chrono::duration<double>(renderStart - frameStart).count();
  for (System* system : systemOrder_) system->Render(*this);

  ReleaseDestroyed();
  ApplySceneChanges();
  --busy_;
  ReleaseDestroyed();
  // Logic is the frame's time outside physics and the render systems' own stages.
  profile_.Add(FrameStage::Physics, physics);
  // For example, 4 ms up to rendering with 1 ms of physics in it, then 6 ms of which the render
  // stages recorded 5, give 4 - 1 + 6 - 5 = 4 ms of logic.
  profile_.Add(FrameStage::Logic, beforeRender - physics + since(renderStart) - RenderStagesSoFar());
  profile_.EndFrame();
  inFrame_ = false;
}

World::TimeState World::SavedTime() const {
  return TimeState{time_, fixedTime_, fixedAccumulator_, frameCount_, timeScale};
}

Status World::RestoreTime(const TimeState& state) {
  if (inFrame_) return Fail("the clock can only be set between frames");
  // Waits and due times are stored as absolute game times, so moving the clock under them would
  // make them fire early or late.
  if (!scheduler_.Idle()) return Fail("the clock cannot be set while deferred calls or timed sequences wait");
  time_ = state.time;
  fixedTime_ = state.fixedTime;
  fixedAccumulator_ = state.fixedAccumulator;
  frameCount_ = state.frameCount;
  timeScale = state.timeScale;
  scheduler_.SetNow(time_, frameCount_);
  return Ok();
}

double World::RenderStagesSoFar() const {
  double seconds = 0.0;
  for (FrameStage stage : {FrameStage::Culling, FrameStage::Draw, FrameStage::Ui, FrameStage::Present}) {
    seconds += profile_.Current()[stage];
  }
  return seconds;
}

void World::RunFor(double seconds) {
  const double end = time_ + seconds;
  while (time_ + kTimeEpsilon < end && !quitRequested_) Tick();
}

void World::RunFrames(int frames) {
  for (int i = 0; i < frames; ++i) Tick();
}

const std::vector<Component*>& World::StepList() {
  if (stepListDirty_) {
    stepListDirty_ = false;
    stepList_.clear();
    ForEachComponent(
        [this](Component& component) {
          if (component.enabled_) stepList_.push_back(&component);
        },
        false);
  }
  return stepList_;
}

void World::RunStarts() {
  // In the order the components were enabled (scene order for a scene that loads). Components
  // enabled by a Start wait for the next pass.
  std::vector<std::pair<Component*, std::shared_ptr<LifeFlag>>> pending;
  // Taking the queue away first lets a Start enable more components without growing the vector
  // being walked. The shared life flag is read before the component, which may have been released
  // while it waited.
  pending.swap(pendingStarts_);
  for (auto& [component, life] : pending) {
    if (!life->alive || component->started_ || !component->enabledState_) continue;
    component->started_ = true;
    component->Start();
  }
}

void World::RunFixedStep() {
  // Code that reads deltaTime_ during a fixed step sees the step's length; the frame's own value
  // is put back for Update.
  const float savedDelta = deltaTime_;
  deltaTime_ = kFixedStep;
  for (Component* component : StepList()) {
    if (component->started_ && component->enabledState_) component->FixedUpdate();
  }
  for (System* system : systemOrder_) system->FixedStep(*this, kFixedStep);
  deltaTime_ = savedDelta;
}

// --- objects ---------------------------------------------------------------------------------

Scene& World::ActiveScene() { return scenes_.empty() ? *keepAlive_ : *scenes_.back(); }

Object& World::CreateObject(std::string name) { return ActiveScene().CreateObject(std::move(name)); }

Object& World::Instantiate(const Object& original) {
  return Instantiate(original, original.transform.localPosition, original.transform.localRotation);
}

Object& World::Instantiate(const Object& original, const glm::vec3& position, const glm::quat& rotation) {
  ++busy_;
  CloneMap map;
  std::vector<Component*> copies;
  // Build the whole tree while its root is inactive, then activate it in one go.
  auto copyTree = [&](auto&& self, const Object& from, Object& to) -> void {
    map.Add(&from, &to);
    to.tag = from.tag;
    to.transform.localPosition = from.transform.localPosition;
    to.transform.localRotation = from.transform.localRotation;
    to.transform.localScale = from.transform.localScale;
    for (const auto& component : from.components_) {
      if (component->IsDestroyed()) continue;
      if (component->cloner_ == nullptr) {
        log::Warn("component ", component->TypeName(), " of '", from.name, "' cannot be copied; left out");
        continue;
      }
      std::unique_ptr<Component> copy = component->cloner_(*component);
      Component* raw = copy.get();
      map.Add(component.get(), raw);
      copies.push_back(raw);
      to.AttachComponent(std::move(copy), component->cloner_);
    }
    for (const auto& child : from.children_) {
      if (child->IsDestroyed()) continue;
      auto childCopy = std::unique_ptr<Object>(new Object(*this, to.scene_, child->name));
      Object& childRef = *childCopy;
      childRef.parent_ = &to;
      childRef.activeSelf_ = child->activeSelf_;
      to.children_.push_back(std::move(childCopy));
      self(self, *child, childRef);
    }
  };
  Scene& scene = ActiveScene();
  scene.roots_.push_back(std::unique_ptr<Object>(new Object(*this, &scene, original.name)));
  Object& root = *scene.roots_.back();
  root.activeSelf_ = false;
  copyTree(copyTree, original, root);
  // Replaces the pose copyTree took from the original; the copied scale stays. The new root has no
  // parent, so these local values are its world values too.
  root.transform.localPosition = position;
  root.transform.localRotation = rotation;
  // Only now does the map hold every copied object and component, so a copy can look up any part
  // of the original tree, including parts copied after it.
  for (Component* copy : copies) copy->OnCloned(map);
  root.activeSelf_ = original.activeSelf_;
  StructureChanged();
  root.RefreshActive();
  --busy_;
  if (busy_ == 0) ReleaseDestroyed();
  return root;
}

// Ends a component without freeing it. Its calls and sequences stop first, so none can run into a
// half-ended component. OnDisable comes before OnDestroy, which a component that never awoke does
// not get, and the life flag falls last, so the component still counts as alive inside both
// callbacks.
void World::EndComponent(Component& component) {
  if (component.IsDestroyed()) return;
  scheduler_.StopAll(component);
  scheduler_.CancelAll(component);
  if (component.enabledState_) {
    component.enabledState_ = false;
    component.OnDisable();
  }
  if (component.awoken_) component.OnDestroy();
  component.life_->alive = false;
}

// Ends the whole tree below the object, parents before children, and frees nothing; that is left
// to the caller. The object is marked dead before its components end. Walking by index keeps the
// loops valid if a callback adds a component or child.
void World::DestroyNow(Object& object) {
  if (object.IsDestroyed()) return;
  if (object.activeInHierarchy_) object.Deactivate();
  object.life_->alive = false;
  for (std::size_t i = 0; i < object.components_.size(); ++i) EndComponent(*object.components_[i]);
  for (std::size_t i = 0; i < object.children_.size(); ++i) DestroyNow(*object.children_[i]);
  StructureChanged();
}

void World::Destroy(Object& object) {
  if (object.IsDestroyed()) return;
  ++busy_;
  DestroyNow(object);
  destroyedObjects_.push_back(&object);
  --busy_;
  if (busy_ == 0) ReleaseDestroyed();
}

void World::Destroy(Component& component) {
  if (component.IsDestroyed()) return;
  ++busy_;
  EndComponent(component);
  destroyedComponents_.push_back(&component);
  StructureChanged();
  --busy_;
  if (busy_ == 0) ReleaseDestroyed();
}

void World::ReleaseDestroyed() {
  if (destroyedObjects_.empty() && destroyedComponents_.empty()) return;
  StructureChanged();
  std::vector<Component*> components;
  // Components go before objects, because their owner is read and must still be in memory. The
  // queue is swapped out so that a destructor that destroys something else adds to a fresh list.
  components.swap(destroyedComponents_);
  for (Component* component : components) {
    Object& owner = *component->object_;
    if (owner.IsDestroyed()) continue;  // released with its object
    std::erase_if(owner.components_, [component](const auto& p) { return p.get() == component; });
  }
  std::vector<Object*> objects;
  objects.swap(destroyedObjects_);
  for (Object* object : objects) {
    bool ancestorGoes = false;
    // The parent chain can still be read here: destroying an ancestor marks its whole tree dead
    // and Destroy ignores dead objects, so a child can only stand in the queue before its
    // ancestor, not after it.
    for (Object* at = object->parent_; at != nullptr; at = at->parent_) ancestorGoes |= at->IsDestroyed();
    if (ancestorGoes) continue;  // released with its ancestor
    auto& container = object->parent_ ? object->parent_->children_ : object->scene_->roots_;
    std::erase_if(container, [object](const auto& p) { return p.get() == object; });
  }
}

void World::KeepAlive(Object& object) {
  if (object.parent_ != nullptr) {
    log::Warn("only root objects can be kept alive across scene changes; '", object.name, "' is not one");
    return;
  }
  if (object.scene_ == keepAlive_.get() || object.IsDestroyed()) return;
  auto& from = object.scene_->roots_;
  auto it = std::find_if(from.begin(), from.end(), [&](const auto& p) { return p.get() == &object; });
  if (it == from.end()) return;
  std::unique_ptr<Object> owned = std::move(*it);
  from.erase(it);
  owned->SetScene(keepAlive_.get());
  keepAlive_->roots_.push_back(std::move(owned));
  StructureChanged();
}

bool World::IsKeptAlive(const Object& object) const { return object.scene_ == keepAlive_.get(); }

Object* World::Find(std::string_view name) const {
  Object* found = nullptr;
  ForEachObject([&](Object& object) {
    if (found == nullptr && object.ActiveInHierarchy() && !object.IsDestroyed() && object.name == name) found = &object;
  });
  return found;
}

Object* World::FindWithTag(std::string_view tag) const {
  Object* found = nullptr;
  ForEachObject([&](Object& object) {
    if (found == nullptr && object.ActiveInHierarchy() && !object.IsDestroyed() && object.tag == tag) found = &object;
  });
  return found;
}

std::vector<Object*> World::FindAllWithTag(std::string_view tag) const {
  std::vector<Object*> found;
  ForEachObject([&](Object& object) {
    if (object.ActiveInHierarchy() && !object.IsDestroyed() && object.tag == tag) found.push_back(&object);
  });
  return found;
}

// --- scenes ----------------------------------------------------------------------------------

void World::RegisterScene(const std::string& name, SceneBuilder builder) { builders_[name] = std::move(builder); }

bool World::HasScene(std::string_view name) const { return builders_.find(name) != builders_.end(); }

std::string World::ActiveSceneName() const { return scenes_.empty() ? std::string() : scenes_.back()->Name(); }

// Callers have checked that the name is registered; the lookup here does not. ReplaceScenes is
// what makes the result live, and busy_ keeps a LoadScene inside the builder from running at once.
std::unique_ptr<Scene> World::BuildScene(const std::string& name) {
  auto scene = std::make_unique<Scene>(*this, name);
  ++busy_;
  builders_.find(name)->second(*scene);
  --busy_;
  return scene;
}

void World::LoadScene(const std::string& name) {
  if (!HasScene(name)) {
    log::Warn("scene '", name, "' does not exist; nothing loaded");
    return;
  }
  if (busy_ > 0) {
    pendingLoad_ = name;
    return;
  }
  ++busy_;
  ReplaceScenes(BuildScene(name));
  --busy_;
  ReleaseDestroyed();
}

std::shared_ptr<SceneLoad> World::LoadSceneAsync(const std::string& name) {
  if (!HasScene(name)) {
    log::Warn("scene '", name, "' does not exist; nothing loaded");
    return nullptr;
  }
  auto load = std::make_shared<SceneLoad>();
  load->name_ = name;
  asyncLoads_.push_back(load);
  return load;
}

void World::ApplySceneChanges() {
  // A load takes two frames: built on the first, swapped in on the next. The list is copied
  // because a builder or a sceneLoaded handler may add another load while it is walked.
  std::vector<std::shared_ptr<SceneLoad>> loads = asyncLoads_;
  for (const auto& load : loads) {
    if (!load->built_) {
      load->staged_ = BuildScene(load->name_);
      load->built_ = true;
    } else if (!load->done_) {
      ReplaceScenes(std::move(load->staged_));
      load->done_ = true;
    }
  }
  std::erase_if(asyncLoads_, [](const auto& load) { return load->done_; });
  if (!pendingLoad_.empty()) {
    // Cleared before the load, so a LoadScene made during it is kept for the next frame.
    const std::string name = std::exchange(pendingLoad_, {});
    ReplaceScenes(BuildScene(name));
  }
}

void World::ReplaceScenes(std::unique_ptr<Scene> scene) {
  std::vector<std::unique_ptr<Scene>> old;
  // With scenes_ emptied first, an ending component that calls the world's CreateObject or
  // Instantiate adds its object to the keep-alive scene, not to a list being walked here.
  old.swap(scenes_);
  for (auto& previous : old) {
    for (auto& root : previous->roots_) DestroyNow(*root);
  }
  // Releases of objects in the old scenes are moot now; keep only the survivors' entries.
  std::erase_if(destroyedObjects_, [&](Object* object) {
    return std::any_of(old.begin(), old.end(), [&](const auto& s) { return object->scene_ == s.get(); });
  });
  std::erase_if(destroyedComponents_, [&](Component* component) {
    Scene* owner = component->object_->scene_;
    return std::any_of(old.begin(), old.end(), [&](const auto& s) { return owner == s.get(); });
  });
  // Done while the old components are still in memory, as the scheduler's entries hold plain
  // pointers to them.
  scheduler_.DropEnded();
  old.clear();
  StructureChanged();
  if (const Status flushed = store_->Flush(); !flushed) log::Warn("the store could not be synced: ", flushed.Error());

  Scene& live = *scene;
  scenes_.push_back(std::move(scene));
  live.live_ = true;
  // Activation can add, destroy or move roots, so a copy is walked. The pointers stay valid
  // because both callers hold busy_ above zero.
  std::vector<Object*> roots;
  for (const auto& root : live.roots_) roots.push_back(root.get());
  for (Object* root : roots) {
    if (!root->IsDestroyed()) root->RefreshActive();
  }
  log::Info("scene '", live.Name(), "' loaded");
  sceneLoaded.Raise(live);
}

// --- systems ---------------------------------------------------------------------------------

void World::SortSystems() {
  systemOrder_.clear();
  for (const auto& entry : systems_) systemOrder_.push_back(entry.second.get());
  // Stable, so systems of equal Order keep the order they have in systems_.
  std::stable_sort(systemOrder_.begin(), systemOrder_.end(),
                   [](const System* a, const System* b) { return a->Order() < b->Order(); });
}

}  // namespace engine
