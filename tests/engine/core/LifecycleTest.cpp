/*
 * Checks when components get their hooks. Recorder components write each hook to a shared journal,
 * and Take() hands over the lines so far and empties it, so a comparison covers only what happened
 * since the one before. Hooks for showing, hiding and destroying come at once, while Start and the
 * update hooks wait for a tick. Copies of templates, references to destroyed objects, look-ups and
 * the end of the world are checked as well.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/World.h"

namespace engine {
namespace {

// Records every hook it receives as "name:Hook".
class Recorder : public Component {
 public:
  explicit Recorder(std::vector<std::string>* journal) : journal_(journal) {}
  // A copy keeps the same journal pointer, so the hooks of a cloned object land in the list of the
  // original.
  Recorder(const Recorder&) = default;
  // Not owned; the vector must live as long as hooks can still come.
  std::vector<std::string>* journal_;
  bool destroyOwnObjectOnAwake = false;

 protected:
  void Note(const char* hook) { journal_->push_back(GetObject().name + ":" + hook); }
  void Awake() override {
    Note("Awake");
    // The hook is noted first, so the journal shows the Awake even of an object that destroys
    // itself here.
    if (destroyOwnObjectOnAwake) GetWorld().Destroy(GetObject());
  }
  void OnEnable() override { Note("OnEnable"); }
  void Start() override { Note("Start"); }
  void Update() override { Note("Update"); }
  void FixedUpdate() override { Note("FixedUpdate"); }
  void LateUpdate() override { Note("LateUpdate"); }
  void OnDisable() override { Note("OnDisable"); }
  void OnDestroy() override { Note("OnDestroy"); }
};

class LifecycleTest : public ::testing::Test {
 protected:
  std::vector<std::string> journal;  // outlives the world, whose end still calls hooks
  World world;
  std::vector<std::string> Take() { return std::exchange(journal, {}); }
};

TEST_F(LifecycleTest, SceneObjectsWakeInSceneOrderAndStartBeforeTheirFirstFrame) {
  world.RegisterScene("S", [this](Scene& scene) {
    Object& a = scene.CreateObject("a");
    a.AddComponent<Recorder>(&journal);
    Object& b = scene.CreateObject("b");
    b.AddComponent<Recorder>(&journal);
    Object& child = scene.CreateObject("c");
    // Created last, c still comes before b in each list below, because a child follows its parent
    // in scene order.
    child.SetParent(&a);
    child.AddComponent<Recorder>(&journal);
  });
  world.LoadScene("S");
  EXPECT_EQ(Take(),
            (std::vector<std::string>{"a:Awake", "a:OnEnable", "c:Awake", "c:OnEnable", "b:Awake", "b:OnEnable"}));
  world.Tick();  // 1/60 s: no fixed step is due yet
  EXPECT_EQ(Take(), (std::vector<std::string>{"a:Start", "c:Start", "b:Start", "a:Update", "c:Update", "b:Update",
                                              "a:LateUpdate", "c:LateUpdate", "b:LateUpdate"}));
  world.Tick();  // 2/60 s passes the first 0.02 s fixed step
  EXPECT_EQ(Take(), (std::vector<std::string>{"a:FixedUpdate", "c:FixedUpdate", "b:FixedUpdate", "a:Update", "c:Update",
                                              "b:Update", "a:LateUpdate", "c:LateUpdate", "b:LateUpdate"}));
}

TEST_F(LifecycleTest, HiddenObjectWakesOnlyWhenFirstShownAndEnablesEachTime) {
  Object& object = world.CreateObject("o");
  object.SetActive(false);
  object.AddComponent<Recorder>(&journal);
  // A tick while hidden brings no hook at all, not even Awake.
  world.Tick();
  EXPECT_TRUE(Take().empty());

  object.SetActive(true);
  // The hooks run inside SetActive; no tick is needed.
  EXPECT_EQ(Take(), (std::vector<std::string>{"o:Awake", "o:OnEnable"}));
  object.SetActive(false);
  object.SetActive(true);
  EXPECT_EQ(Take(), (std::vector<std::string>{"o:OnDisable", "o:OnEnable"}));
  world.Tick();
  // Start is left for the next tick, and comes once although the object was enabled twice before
  // it.
  EXPECT_EQ(Take().front(), "o:Start");
  object.SetActive(false);
  object.SetActive(true);
  world.Tick();
  const auto again = Take();
  EXPECT_EQ(std::count(again.begin(), again.end(), "o:Start"), 0) << "Start runs once only";
}

TEST_F(LifecycleTest, ChildOfHiddenParentStaysAsleepUntilParentShows) {
  Object& parent = world.CreateObject("p");
  parent.SetActive(false);
  Object& child = world.CreateObject("c");
  child.SetParent(&parent);
  child.AddComponent<Recorder>(&journal);
  EXPECT_FALSE(child.ActiveInHierarchy());
  // The child's own flag stays on; only the parent makes it inactive in the hierarchy.
  EXPECT_TRUE(child.ActiveSelf());
  parent.SetActive(true);
  EXPECT_EQ(Take(), (std::vector<std::string>{"c:Awake", "c:OnEnable"}));
}

TEST_F(LifecycleTest, CopyOfTemplateGetsItsOwnComponentsAndLifeCycle) {
  Object& original = world.CreateObject("taxi");
  // Hidden before the Recorder is added, as a component added to an active object wakes at once
  // and would leave lines in the journal.
  original.SetActive(false);  // a template: never shown itself
  original.tag = "Player";
  original.AddComponent<Recorder>(&journal);
  Object& door = world.CreateObject("door");
  door.SetParent(&original);
  door.AddComponent<Recorder>(&journal);

  // glm::quat takes w first, so (1, 0, 0, 0) is no rotation.
  Object& copy = world.Instantiate(original, {1, 2, 3}, glm::quat(1, 0, 0, 0));
  EXPECT_TRUE(Take().empty()) << "a copy of a hidden template stays hidden";
  copy.SetActive(true);
  // Showing the copy's root wakes the copied door too, after its parent. The template's own
  // components stay asleep, or each name would appear twice.
  EXPECT_EQ(Take(), (std::vector<std::string>{"taxi:Awake", "taxi:OnEnable", "door:Awake", "door:OnEnable"}));
  EXPECT_EQ(copy.tag, "Player");
  EXPECT_EQ(copy.transform.Position(), glm::vec3(1, 2, 3));
  ASSERT_NE(copy.FindChild("door"), nullptr);
  // The copy has a component of its own rather than sharing the template's.
  EXPECT_NE(copy.GetComponent<Recorder>(), original.GetComponent<Recorder>());
  EXPECT_EQ(world.FindWithTag("Player"), &copy) << "the hidden template is not found";
}

TEST_F(LifecycleTest, DestroyEndsHooksAtOnceAndReferencesReadEmpty) {
  Object& object = world.CreateObject("o");
  Recorder& recorder = object.AddComponent<Recorder>(&journal);
  Ref<Recorder> ref = &recorder;
  Ref<Object> objectRef = &object;
  // Drops the Awake and OnEnable lines from adding the component.
  Take();
  // Both hooks run before Destroy returns. The plain references object and recorder must not be
  // used after this; the Ref ones can still be asked and read empty.
  world.Destroy(object);
  EXPECT_EQ(Take(), (std::vector<std::string>{"o:OnDisable", "o:OnDestroy"}));
  EXPECT_FALSE(ref);
  EXPECT_FALSE(objectRef);
  EXPECT_EQ(world.Find("o"), nullptr);
}

// An object made while the world ends (a manager looked up anew from a hook on the way out)
// ends with it: a reference to it reads empty afterwards instead of pointing at freed memory.
class MakesOneOnDisable : public Component {
 public:
  explicit MakesOneOnDisable(Ref<Component>* made) : made_(made) {}
  MakesOneOnDisable(const MakesOneOnDisable&) = default;

 protected:
  void OnDisable() override {
    // Runs while the world is being torn down, so the new object appears after the walk over the
    // existing ones has begun.
    Object& late = GetWorld().CreateObject("Late");
    *made_ = &late.AddComponent<Recorder>(&journal_);
  }

 private:
  Ref<Component>* made_;
  std::vector<std::string> journal_;
};

TEST(WorldEndTest, AnObjectMadeWhileTheWorldEndsEndsWithIt) {
  // Declared outside the block, so it can still be read once the world is gone.
  Ref<Component> made;
  {
    World world;
    world.CreateObject("Scene object");
    // Kept alive: it ends after the scenes' objects, when their roots have been walked.
    Object& maker = world.CreateObject("Manager");
    maker.AddComponent<MakesOneOnDisable>(&made);
    world.KeepAlive(maker);
    world.Tick();
  }
  EXPECT_FALSE(made) << "the late object outlived its world";
}

TEST_F(LifecycleTest, ObjectDestroyedDuringItsOwnAwakeIsNeverStepped) {
  world.RegisterScene("S", [this](Scene& scene) {
    scene.CreateObject("first").AddComponent<Recorder>(&journal);
    // The flag is set in time because Awake waits until the scene's builder has finished.
    scene.CreateObject("dup").AddComponent<Recorder>(&journal).destroyOwnObjectOnAwake = true;
    scene.CreateObject("last").AddComponent<Recorder>(&journal);
  });
  world.LoadScene("S");
  world.Tick();
  const auto seen = Take();
  EXPECT_EQ(std::count(seen.begin(), seen.end(), "dup:Update"), 0);
  // An object that vanishes in the middle of the waking must not cost the ones after it their
  // steps.
  EXPECT_EQ(std::count(seen.begin(), seen.end(), "last:Update"), 1);
  EXPECT_EQ(world.Find("dup"), nullptr);
}

TEST_F(LifecycleTest, LookUpsSeeActiveObjectsOnlyInSceneOrder) {
  // Made first, so a look-up that counted hidden objects would return this one.
  Object& hidden = world.CreateObject("car");
  hidden.SetActive(false);
  world.CreateObject("car").tag = "TrafficCar";
  Object& second = world.CreateObject("car");
  second.tag = "TrafficCar";
  EXPECT_NE(world.Find("car"), &hidden);
  EXPECT_EQ(world.FindAllWithTag("TrafficCar").size(), 2u);
  // By name and by tag the answer is the same object: the first active car in scene order.
  EXPECT_EQ(world.FindWithTag("TrafficCar"), world.Find("car"));
}

}  // namespace
}  // namespace engine
