// The scheduler: deferred calls and timed sequences, through the component API, against the
// virtual clock (1/60 s frames).
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/World.h"

namespace engine {
namespace {

// Records what the scheduler runs. Every method notes itself in calls, but only Ping and the timed
// wait in Waits add to at, so at[0] is the time of the first of those and the two lists do not
// share indexes.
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
  void Pang() { calls.push_back("Pang"); }
  // Cancels Pong and schedules Pang from inside a call.
  void Meddle() {
    // Noted before anything else, so the journal shows the order of the calls and not the order of
    // the scheduling done inside them.
    calls.push_back("Meddle");
    CancelInvoke("Pong");
    Invoke("Pang", 0.0f);
  }

  // Goes through the three kinds of wait in turn. The code up to the first co_await runs inside
  // StartSequence, so "begin" is there before any frame has run.
  Sequence Waits(double seconds) {
    calls.push_back("begin");
    co_await WaitSeconds{seconds};
    calls.push_back("after-wait");
    at.push_back(GetWorld().Time());
    co_await NextFrame{};
    calls.push_back("next-frame");
    // The condition reads the member through this at each check, so a test lets the sequence go on
    // by setting flag between two frames.
    co_await WaitUntil{[this] { return flag; }};
    calls.push_back("condition");
  }
  Sequence Inner() {
    calls.push_back("inner-begin");
    co_await WaitSeconds{0.1};
    calls.push_back("inner-end");
  }
  Sequence Outer() {
    // Outer stays suspended until Inner has run to its end, so "outer-end" cannot come before
    // "inner-end".
    co_await Inner();
    calls.push_back("outer-end");
  }
  // The tag is taken by value so that the suspended coroutine holds its own copy. A reference
  // would dangle after the first co_await, because the string made from the caller's literal is
  // gone by then.
  Sequence Tagged(std::string tag, int steps) {
    for (int i = 0; i < steps; ++i) {
      calls.push_back(tag);
      co_await NextFrame{};
    }
  }
  Sequence HidesItself() {
    co_await NextFrame{};
    // Hiding the object ends its sequences, yet the body that is running goes on to its next
    // co_await. So "hid" is recorded and "never" is not.
    GetObject().SetActive(false);
    calls.push_back("hid");
    co_await NextFrame{};
    calls.push_back("never");
  }

 protected:
  const MethodTable& Methods() const override {
    // Invoke and CancelInvoke take names as text, and this table ties each name to its method. A
    // name left out of it is unknown to Invoke. The table is built once, on the first call, and
    // holds member pointers, so all instances can share it.
    static const MethodTable table = MethodTable::Of<Timed>(
        {{"Ping", &Timed::Ping}, {"Pong", &Timed::Pong}, {"Pang", &Timed::Pang}, {"Meddle", &Timed::Meddle}});
    return table;
  }
};

// Writes to a journal the test owns, so it can be read after the component is gone.
class Doomed : public Component {
 public:
  // Must be set before any method runs, since they all use it unchecked, and the vector has to
  // outlive the pending calls.
  std::vector<std::string>* journal = nullptr;
  void Ping() { journal->push_back("Ping"); }
  Sequence Waits() {
    co_await WaitSeconds{0.1};
    journal->push_back("after-wait");
  }
  Sequence DestroysItsObject() {
    co_await NextFrame{};
    // The body still reads journal after this line, so the component has to stay valid until the
    // sequence suspends at its next co_await.
    GetWorld().Destroy(GetObject());
    journal->push_back("destroyed");
    co_await NextFrame{};
    journal->push_back("never");
  }

 protected:
  const MethodTable& Methods() const override {
    static const MethodTable table = MethodTable::Of<Doomed>({{"Ping", &Doomed::Ping}});
    return table;
  }
};

class SchedulerTest : public ::testing::Test {
 protected:
  World world;
  // Members are initialised in the order they are declared, and each of these needs the one before
  // it, so the order must stay world, object, timed.
  Object& object = world.CreateObject("timed");
  Timed& timed = object.AddComponent<Timed>();
};

TEST_F(SchedulerTest, InvokeRunsOnceAtItsTimeAndRepeatsAtItsInterval) {
  timed.Invoke("Ping", 0.5f);
  EXPECT_TRUE(timed.IsInvoking("Ping"));
  // 29/60 is about 0.483 s, just short of 0.5. The next tick makes 30/60, which is the first frame
  // at which the call is due.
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

TEST_F(SchedulerTest, DeferredCallsSurviveHidingAndEndWithTheComponent) {
  timed.Invoke("Ping", 0.1f);
  object.SetActive(false);
  world.RunFor(0.2);
  EXPECT_EQ(timed.calls.size(), 1u) << "a hidden object's calls still run";

  timed.Invoke("Ping", 0.1f);
  // From here on the timed reference dangles. The check below therefore asks the object, which is
  // still there, whether it has such a component.
  world.Destroy(timed);
  world.RunFor(0.2);
  // The component is gone; the call must not have touched it (ASan would catch a use after
  // free) and no other call ran.
  EXPECT_EQ(object.GetComponent<Timed>(), nullptr);
}

TEST_F(SchedulerTest, CancelByNameLeavesOtherNamesAndUnknownNamesAreLoggedAndIgnored) {
  log::SetCapture(true);
  timed.Invoke("Ping", 0.1f);
  timed.Invoke("Pong", 0.1f);
  // The unknown name is reported by Invoke itself, with no frame run, so capturing has to be on
  // before this call.
  timed.Invoke("NoSuchMethod", 0.1f);
  EXPECT_NE(log::TakeCaptured().find("NoSuchMethod"), std::string::npos);
  log::SetCapture(false);
  EXPECT_FALSE(timed.IsInvoking("NoSuchMethod"));
  timed.CancelInvoke("Ping");
  world.RunFor(0.2);
  EXPECT_EQ(timed.calls, std::vector<std::string>{"Pong"});
}

TEST_F(SchedulerTest, SequenceRunsToItsFirstWaitAtOnceThenFollowsItsWaits) {
  timed.StartSequence(timed.Waits(0.25), "waits");
  EXPECT_EQ(timed.calls, std::vector<std::string>{"begin"});
  // 14/60 is about 0.233 s. The fifteenth frame reaches 0.25 and resumes the sequence.
  world.RunFrames(14);  // 14/60 s
  EXPECT_EQ(timed.calls.size(), 1u);
  world.Tick();
  ASSERT_EQ(timed.calls.size(), 2u);
  EXPECT_NEAR(timed.at[0], 0.25, 1e-6);
  world.Tick();
  EXPECT_EQ(timed.calls.back(), "next-frame");
  // Five frames with flag still false show that the condition holds the sequence back, however
  // many frames pass.
  world.RunFrames(5);
  EXPECT_EQ(timed.calls.back(), "next-frame");
  timed.flag = true;
  world.Tick();
  EXPECT_EQ(timed.calls.back(), "condition");
  EXPECT_FALSE(timed.IsSequenceRunning("waits"));
}

TEST_F(SchedulerTest, WaitOfZeroSecondsResumesOnTheNextFrame) {
  timed.StartSequence(timed.Waits(0.0));
  EXPECT_EQ(timed.calls.size(), 1u);
  world.Tick();
  EXPECT_EQ(timed.calls.back(), "after-wait");
}

TEST_F(SchedulerTest, SequenceCanAwaitAnotherToItsEnd) {
  timed.StartSequence(timed.Outer());
  EXPECT_EQ(timed.calls, std::vector<std::string>{"inner-begin"});
  // Inner's 0.1 s takes six frames and 0.12 s is a little over seven, so both sequences have time
  // to finish.
  world.RunFor(0.12);
  EXPECT_EQ(timed.calls, (std::vector<std::string>{"inner-begin", "inner-end", "outer-end"}));
}

TEST_F(SchedulerTest, SequencesEndWhenTheObjectIsHiddenEvenFromInside) {
  timed.StartSequence(timed.Waits(1.0), "long");
  // Started second, so "begin" of the long wait is already recorded. The hiding happens in the
  // first of the three frames, and the other two would let "never" appear if the sequence went on.
  timed.StartSequence(timed.HidesItself());
  world.RunFrames(3);
  EXPECT_EQ(timed.calls, (std::vector<std::string>{"begin", "hid"}));
  EXPECT_FALSE(timed.IsSequenceRunning("long"));
  // Showing the object again must not revive what hiding ended. Two seconds are well past the 1.0
  // s wait of "long".
  object.SetActive(true);
  world.RunFor(2.0);
  EXPECT_EQ(std::count(timed.calls.begin(), timed.calls.end(), "after-wait"), 0);
}

TEST_F(SchedulerTest, SequencesStopByNameAndCannotStartOnHiddenObjects) {
  timed.StartSequence(timed.Waits(0.1), "a");
  timed.StartSequence(timed.Waits(0.1), "b");
  timed.StopSequence("a");
  EXPECT_FALSE(timed.IsSequenceRunning("a"));
  EXPECT_TRUE(timed.IsSequenceRunning("b"));
  world.RunFor(0.2);
  EXPECT_EQ(std::count(timed.calls.begin(), timed.calls.end(), "after-wait"), 1);

  object.SetActive(false);
  log::SetQuiet(true);
  EXPECT_FALSE(timed.StartSequence(timed.Waits(0.1)));
  log::SetQuiet(false);
}

TEST_F(SchedulerTest, DueCallsRunEarliestFirstAndInScheduleOrderWhenDueTogether) {
  // Scheduled first but due last: 1/60 s is about 0.017 and 2/60 about 0.033, so 0.02 and 0.03
  // both fall due in the second frame. Ping and Pang share a due time and keep the order in which
  // they were scheduled.
  timed.Invoke("Pong", 0.03f);
  timed.Invoke("Ping", 0.02f);
  timed.Invoke("Pang", 0.02f);
  world.Tick();  // 1/60 s: none is due yet
  EXPECT_TRUE(timed.calls.empty());
  world.Tick();  // 2/60 s: all three are due in this frame
  EXPECT_EQ(timed.calls, (std::vector<std::string>{"Ping", "Pang", "Pong"}));
}

TEST_F(SchedulerTest, ACallCanCancelALaterOneOfTheSameFrameAndWhatItSchedulesWaitsAFrame) {
  timed.Invoke("Meddle", 0.01f);
  timed.Invoke("Pong", 0.01f);  // due with Meddle, after it
  // Meddle runs first and cancels Pong, which is due in this same frame. Pang, scheduled with no
  // delay from inside the call, is left for the next frame.
  world.Tick();
  EXPECT_EQ(timed.calls, std::vector<std::string>{"Meddle"});
  EXPECT_TRUE(timed.IsInvoking("Pang"));
  world.Tick();
  EXPECT_EQ(timed.calls, (std::vector<std::string>{"Meddle", "Pang"}));
  EXPECT_FALSE(timed.IsInvoking());
}

TEST_F(SchedulerTest, RepeatingCallsStayQueriedUntilCancelledAll) {
  timed.InvokeRepeating("Ping", 0.0f, 0.1f);
  timed.InvokeRepeating("Pong", 0.05f, 0.1f);
  world.RunFor(0.5);
  EXPECT_TRUE(timed.IsInvoking("Ping"));
  EXPECT_TRUE(timed.IsInvoking());
  const auto ran = timed.calls.size();
  // Ping runs six times and Pong five, which makes 11.
  EXPECT_EQ(ran, 11u);  // Ping at 0, 0.1 ... 0.5 and Pong at 0.05 ... 0.45
  timed.CancelInvoke();
  EXPECT_FALSE(timed.IsInvoking("Ping"));
  EXPECT_FALSE(timed.IsInvoking());
  world.RunFor(0.5);
  EXPECT_EQ(timed.calls.size(), ran);
}

TEST_F(SchedulerTest, SequencesResumeInTheOrderTheyWereStarted) {
  // "b" is started before "a" so that sorting by tag would give a different result. Each start
  // records a tag at once: b a, then b a from the tick, c from its start, then b a c from the next
  // frame. The frames after that add nothing.
  timed.StartSequence(timed.Tagged("b", 3));
  timed.StartSequence(timed.Tagged("a", 3));
  world.Tick();
  timed.StartSequence(timed.Tagged("c", 2));
  world.RunFrames(3);
  EXPECT_EQ(timed.calls, (std::vector<std::string>{"b", "a", "b", "a", "c", "b", "a", "c"}));
}

TEST_F(SchedulerTest, StopByHandleEndsThatSequenceOnly) {
  // Both sequences carry the same name, so only the handle can tell them apart. After the first is
  // stopped, the name still counts as running because of the second.
  const SequenceHandle first = timed.StartSequence(timed.Waits(0.1), "same");
  const SequenceHandle second = timed.StartSequence(timed.Waits(0.1), "same");
  ASSERT_TRUE(first);
  EXPECT_NE(first, second);
  timed.StopSequence(first);
  timed.StopSequence(SequenceHandle{});  // an empty handle stops nothing
  EXPECT_TRUE(timed.IsSequenceRunning("same"));
  world.RunFor(0.2);
  EXPECT_EQ(std::count(timed.calls.begin(), timed.calls.end(), "after-wait"), 1);
}

TEST_F(SchedulerTest, DestroyingTheObjectEndsItsCallsAndSequencesEvenFromInside) {
  std::vector<std::string> journal;
  Object& waiting = world.CreateObject("waiting");
  Doomed& first = waiting.AddComponent<Doomed>();
  first.journal = &journal;
  first.StartSequence(first.Waits());
  // Both the call due at 0.05 s and the wait of 0.1 s are pending when the object is destroyed,
  // and neither may write to the journal afterwards.
  first.Invoke("Ping", 0.05f);
  world.Destroy(waiting);

  Doomed& second = world.CreateObject("self").AddComponent<Doomed>();
  second.journal = &journal;
  second.StartSequence(second.DestroysItsObject());
  world.RunFor(0.3);
  EXPECT_EQ(journal, std::vector<std::string>{"destroyed"});
  EXPECT_EQ(world.Find("self"), nullptr);
}

TEST_F(SchedulerTest, VirtualClockIsRepeatable) {
  auto run = [] {
    World w;
    Object& o = w.CreateObject("t");
    Timed& t = o.AddComponent<Timed>();
    // Neither the delay nor the interval is a whole number of frames (0.07 s is 4.2 of them), so
    // the recorded times depend on how due times are rounded to frames. The two runs are compared
    // exactly, without a tolerance.
    t.InvokeRepeating("Ping", 0.013f, 0.07f);
    w.RunFor(3.0);
    return t.at;
  };
  EXPECT_EQ(run(), run());
}

}  // namespace
}  // namespace engine

namespace engine {
namespace {

// Setting the clock to a saved moment: refused while work waits on the clock, and afterwards
// the frames step exactly as in the world the moment was saved in.
TEST(RestoreTime, AWorldTakesUpTheClockOfAnother) {
  World first;
  // The second world never sets timeScale itself, so the comparison of frames below covers the
  // restored scale too.
  first.timeScale = 0.5f;
  first.RunFrames(7);
  const World::TimeState saved = first.SavedTime();

  World second;
  Timed& timed = second.CreateObject("timed").AddComponent<Timed>();
  timed.Invoke("Ping", 1.0f);
  // The pending Ping was timed on the old clock, so the restore is refused until it is cancelled.
  EXPECT_FALSE(second.RestoreTime(saved));
  timed.CancelInvoke("Ping");
  ASSERT_TRUE(second.RestoreTime(saved));
  EXPECT_EQ(second.Time(), first.Time());
  EXPECT_EQ(second.FrameCount(), first.FrameCount());
  for (int i = 0; i < 20; ++i) {
    first.Tick();
    second.Tick();
    EXPECT_EQ(second.Time(), first.Time());
    EXPECT_EQ(second.FixedTime(), first.FixedTime());
    EXPECT_EQ(second.FixedStepFraction(), first.FixedStepFraction());
  }
}

}  // namespace
}  // namespace engine
