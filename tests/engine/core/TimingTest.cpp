// Deferred calls and timed sequences against the virtual clock (1/60 s frames).
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/World.h"

namespace engine {
namespace {

// Records calls by name, and the clock for Ping and for the timed wait. SchedulerTest.cpp has a
// class of the same name; the anonymous namespaces keep the two apart when both are linked into
// one program.
class Timed : public Component {
 public:
  std::vector<std::string> calls;
  std::vector<double> at;
  bool flag = false;

  void Ping() {
    calls.push_back("Ping");
    at.push_back(GetWorld().Time());
  }
  void Pong() { calls.push_back("Pong"); }

  // Each kind of wait is followed by its own entry in calls, so a test can tell from the last
  // entry which wait the sequence is standing at.
  Sequence Waits(double seconds) {
    calls.push_back("begin");
    co_await WaitSeconds{seconds};
    calls.push_back("after-wait");
    at.push_back(GetWorld().Time());
    co_await NextFrame{};
    calls.push_back("next-frame");
    // Checked again while the sequence waits, so setting flag from outside is enough to let it
    // finish.
    co_await WaitUntil{[this] { return flag; }};
    calls.push_back("condition");
  }
  Sequence Inner() {
    calls.push_back("inner-begin");
    co_await WaitSeconds{0.1};
    calls.push_back("inner-end");
  }
  Sequence Outer() {
    // Inner's end resumes Outer, so a single StartSequence drives both.
    co_await Inner();
    calls.push_back("outer-end");
  }
  Sequence HidesItself() {
    co_await NextFrame{};
    GetObject().SetActive(false);
    // Still recorded, because the body runs on until its next co_await even though the object has
    // just been hidden.
    calls.push_back("hid");
    co_await NextFrame{};
    calls.push_back("never");
  }

 protected:
  const MethodTable& Methods() const override {
    // Only the plain methods are listed, as they are called by name. Sequences are handed to
    // StartSequence as objects and need no entry.
    static const MethodTable table = MethodTable::Of<Timed>({{"Ping", &Timed::Ping}, {"Pong", &Timed::Pong}});
    return table;
  }
};

class TimingTest : public ::testing::Test {
 protected:
  World world;
  // Built from world, and timed from object in turn, so the declarations must keep this order.
  Object& object = world.CreateObject("timed");
  Timed& timed = object.AddComponent<Timed>();
};

TEST_F(TimingTest, InvokeRunsOnceAtItsTimeAndRepeatsAtItsInterval) {
  timed.Invoke("Ping", 0.5f);
  EXPECT_TRUE(timed.IsInvoking("Ping"));
  // The call is due at 30/60 s, so 29 frames must leave calls empty and one more tick must run it.
  world.RunFrames(29);  // 29/60 s
  EXPECT_TRUE(timed.calls.empty());
  world.Tick();
  ASSERT_EQ(timed.calls.size(), 1u);
  EXPECT_NEAR(timed.at[0], 0.5, 1e-6);
  EXPECT_FALSE(timed.IsInvoking("Ping"));

  timed.calls.clear();
  timed.InvokeRepeating("Pong", 0.0f, 0.25f);
  world.RunFor(1.0);  // calls at +0, +0.25, +0.5, +0.75 and +1.0
  EXPECT_EQ(timed.calls.size(), 5u);
  timed.CancelInvoke("Pong");
  world.RunFor(1.0);
  EXPECT_EQ(timed.calls.size(), 5u);
}

TEST_F(TimingTest, DeferredCallsSurviveHidingAndEndWithTheComponent) {
  timed.Invoke("Ping", 0.1f);
  // Hiding ends sequences but not deferred calls, so Ping still runs once in the 0.2 s that
  // follow.
  object.SetActive(false);
  world.RunFor(0.2);
  EXPECT_EQ(timed.calls.size(), 1u) << "a hidden object's calls still run";

  timed.Invoke("Ping", 0.1f);
  // Takes the component away with a call pending. The timed reference must not be used after this
  // line.
  world.Destroy(timed);
  world.RunFor(0.2);
  // The component is gone; the call must not have touched it (ASan would catch a use after
  // free) and no other call ran.
  EXPECT_EQ(object.GetComponent<Timed>(), nullptr);
}

TEST_F(TimingTest, CancelByNameLeavesOtherNamesAndUnknownNamesAreLoggedAndIgnored) {
  log::SetCapture(true);
  timed.Invoke("Ping", 0.1f);
  timed.Invoke("Pong", 0.1f);
  timed.Invoke("NoSuchMethod", 0.1f);
  EXPECT_NE(log::TakeCaptured().find("NoSuchMethod"), std::string::npos);
  log::SetCapture(false);
  EXPECT_FALSE(timed.IsInvoking("NoSuchMethod"));
  // Both calls are due at the same time, so the single "Pong" below shows that cancelling goes by
  // name and not by due time.
  timed.CancelInvoke("Ping");
  world.RunFor(0.2);
  EXPECT_EQ(timed.calls, std::vector<std::string>{"Pong"});
}

TEST_F(TimingTest, SequenceRunsToItsFirstWaitAtOnceThenFollowsItsWaits) {
  timed.StartSequence(timed.Waits(0.25), "waits");
  EXPECT_EQ(timed.calls, std::vector<std::string>{"begin"});
  // 0.25 s is 15 frames, so the wait has one frame left to go after these 14.
  world.RunFrames(14);  // 14/60 s
  EXPECT_EQ(timed.calls.size(), 1u);
  world.Tick();
  ASSERT_EQ(timed.calls.size(), 2u);
  EXPECT_NEAR(timed.at[0], 0.25, 1e-6);
  world.Tick();
  EXPECT_EQ(timed.calls.back(), "next-frame");
  world.RunFrames(5);
  EXPECT_EQ(timed.calls.back(), "next-frame");
  timed.flag = true;
  world.Tick();
  EXPECT_EQ(timed.calls.back(), "condition");
  EXPECT_FALSE(timed.IsSequenceRunning("waits"));
}

TEST_F(TimingTest, WaitOfZeroSecondsResumesOnTheNextFrame) {
  timed.StartSequence(timed.Waits(0.0));
  EXPECT_EQ(timed.calls.size(), 1u);
  // Even a wait of zero gives up the current frame: StartSequence returns with only "begin"
  // recorded, and one tick brings the rest.
  world.Tick();
  EXPECT_EQ(timed.calls.back(), "after-wait");
}

TEST_F(TimingTest, SequenceCanAwaitAnotherToItsEnd) {
  timed.StartSequence(timed.Outer());
  EXPECT_EQ(timed.calls, std::vector<std::string>{"inner-begin"});
  world.RunFor(0.12);
  EXPECT_EQ(timed.calls, (std::vector<std::string>{"inner-begin", "inner-end", "outer-end"}));
}

TEST_F(TimingTest, SequencesEndWhenTheObjectIsHiddenEvenFromInside) {
  timed.StartSequence(timed.Waits(1.0), "long");
  timed.StartSequence(timed.HidesItself());
  // The first frame hides the object and ends both sequences. The next two give either of them the
  // chance to go on wrongly.
  world.RunFrames(3);
  EXPECT_EQ(timed.calls, (std::vector<std::string>{"begin", "hid"}));
  EXPECT_FALSE(timed.IsSequenceRunning("long"));
  object.SetActive(true);
  world.RunFor(2.0);
  EXPECT_EQ(std::count(timed.calls.begin(), timed.calls.end(), "after-wait"), 0);
}

TEST_F(TimingTest, SequencesStopByNameAndCannotStartOnHiddenObjects) {
  timed.StartSequence(timed.Waits(0.1), "a");
  timed.StartSequence(timed.Waits(0.1), "b");
  timed.StopSequence("a");
  EXPECT_FALSE(timed.IsSequenceRunning("a"));
  EXPECT_TRUE(timed.IsSequenceRunning("b"));
  // Long enough for both waits of 0.1 s, so the count of one comes from "b" alone.
  world.RunFor(0.2);
  EXPECT_EQ(std::count(timed.calls.begin(), timed.calls.end(), "after-wait"), 1);

  object.SetActive(false);
  log::SetQuiet(true);
  // A refused start gives back a handle that tests as false.
  EXPECT_FALSE(timed.StartSequence(timed.Waits(0.1)));
  log::SetQuiet(false);
}

TEST_F(TimingTest, VirtualClockIsRepeatable) {
  auto run = [] {
    World w;
    Object& o = w.CreateObject("t");
    Timed& t = o.AddComponent<Timed>();
    t.InvokeRepeating("Ping", 0.013f, 0.07f);
    w.RunFor(3.0);
    // Returns a copy of the recorded times, which is needed because the world that owns the
    // component ends with the lambda.
    return t.at;
  };
  EXPECT_EQ(run(), run());
}

}  // namespace
}  // namespace engine
