#include <gtest/gtest.h>

#include "engine/core/Component.h"
#include "engine/core/World.h"
#include "engine/input/DeferredInput.h"
#include "engine/input/InputSystem.h"

namespace engine {
namespace {

// Sends input from its frame step, as the game's own player does, and notes what the frames
// saw.
class Sender : public Component {
 public:
  std::vector<float> gasSeen;

 protected:
  void Update() override {
    gasSeen.push_back(InputSystem::Of(GetWorld()).Value("Gas"));
    if (GetWorld().FrameCount() == 2) {
      DeferredInput::Of(GetWorld()).SetControl("Key:W", 1.0f);
      DeferredInput::Of(GetWorld()).Tap({40.0f, 30.0f});
    }
  }
};

// Notes each report with the frame it came in and whether a frame was running.
class Listener final : public InputTap {
 public:
  struct Seen {
    InputEvent::Kind kind;
    std::uint64_t frame;
    bool inFrame;
    int pointer;
  };
  explicit Listener(const World& world) : world_(world) {}
  void Seen(const InputSystem&, const InputEvent& event) override {
    seen.push_back({event.kind, world_.FrameCount(), world_.InFrame(), event.pointer});
  }
  std::vector<struct Seen> seen;

 private:
  const World& world_;
};

TEST(DeferredInput, WhatCodeSendsArrivesAfterTheFrameStepsAndIsReadTheNextFrame) {
  World world;
  InputSystem& input = InputSystem::Of(world);
  Listener listener(world);
  input.SetTap(&listener);
  Sender& sender = world.CreateObject("sender").AddComponent<Sender>();
  world.RunFrames(2);
  EXPECT_EQ(input.Control("Key:W"), 1.0f);  // sent in frame 2's frame step, handed over after it
  EXPECT_EQ(sender.gasSeen, (std::vector<float>{0.0f, 0.0f}));
  world.Tick();
  EXPECT_EQ(sender.gasSeen, (std::vector<float>{0.0f, 0.0f, 1.0f}));  // read from frame 3 on
  ASSERT_EQ(listener.seen.size(), 3u);
  for (const auto& seen : listener.seen) {
    EXPECT_EQ(seen.frame, 2u);
    EXPECT_TRUE(seen.inFrame);
  }
  EXPECT_EQ(listener.seen[1].kind, InputEvent::Kind::PointerDown);
  EXPECT_EQ(listener.seen[2].kind, InputEvent::Kind::PointerUp);
  EXPECT_EQ(listener.seen[2].pointer, DeferredInput::kTapPointer);
  EXPECT_TRUE(DeferredInput::Of(world).Empty());
  input.SetTap(nullptr);
}

}  // namespace
}  // namespace engine
