// Game controllers plugged in and out while the game runs, on SDL's virtual joystick: picked
// up, their buttons and triggers reaching the input system, and dropped with what they held.
#include <gtest/gtest.h>

#include <SDL.h>

#include "engine/core/World.h"
#include "engine/input/InputSystem.h"
#include "engine/platform/sdl/SdlPads.h"

namespace engine {
namespace {

class SdlPadsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The pads' subsystem stands alone: no window, no sound.
    ASSERT_EQ(SDL_Init(SDL_INIT_EVENTS), 0) << SDL_GetError();
    pads = std::make_unique<SdlPads>(input);
  }
  void TearDown() override {
    for (int i = SDL_NumJoysticks() - 1; i >= 0; --i) {
      if (SDL_JoystickIsVirtual(i)) SDL_JoystickDetachVirtual(i);
    }
    Pump();
    pads.reset();
    SDL_Quit();
  }
  // Lets SDL turn the virtual devices' changes into events, and hands them to the pads.
  void Pump() {
    SDL_JoystickUpdate();
    SDL_Event event;
    while (SDL_PollEvent(&event) != 0) pads->Handle(event);
    world.Tick();
  }
  // Plugs a virtual pad in; its joystick handle sets its buttons and axes.
  SDL_Joystick* PlugIn() {
    const int index = SDL_JoystickAttachVirtual(SDL_JOYSTICK_TYPE_GAMECONTROLLER, SDL_CONTROLLER_AXIS_MAX,
                                                SDL_CONTROLLER_BUTTON_MAX, 0);
    EXPECT_GE(index, 0) << SDL_GetError();
    SDL_Joystick* joystick = SDL_JoystickOpen(index);
    EXPECT_NE(joystick, nullptr) << SDL_GetError();
    Pump();
    return joystick;
  }
  void Unplug(SDL_Joystick* joystick) {
    const SDL_JoystickID id = SDL_JoystickInstanceID(joystick);
    SDL_JoystickClose(joystick);
    for (int i = 0; i < SDL_NumJoysticks(); ++i) {
      if (SDL_JoystickGetDeviceInstanceID(i) == id) SDL_JoystickDetachVirtual(i);
    }
    Pump();
  }

  World world;
  InputSystem& input = InputSystem::Of(world);
  std::unique_ptr<SdlPads> pads;
};

TEST_F(SdlPadsTest, APadPluggedInDuringPlayIsPickedUpAndDroppedWhenUnplugged) {
  EXPECT_EQ(pads->Count(), 0);
  SDL_Joystick* pad = PlugIn();
  ASSERT_EQ(pads->Count(), 1);

  SDL_JoystickSetVirtualButton(pad, SDL_CONTROLLER_BUTTON_Y, 1);
  SDL_JoystickSetVirtualAxis(pad, SDL_CONTROLLER_AXIS_TRIGGERRIGHT, 32767);
  Pump();
  EXPECT_TRUE(input.Held("Horn"));
  EXPECT_FLOAT_EQ(input.Value("Gas"), 1.0f);
  EXPECT_EQ(input.LastDevice(), InputDevice::Pad);

  input.SetControl("Key:Left", 1.0f);  // a key held as the pad goes: it stays held
  Unplug(pad);
  EXPECT_EQ(pads->Count(), 0);
  EXPECT_FALSE(input.Held("Horn")) << "nothing stays held by a pad that is gone";
  EXPECT_FLOAT_EQ(input.Value("Gas"), 0.0f);
  EXPECT_FLOAT_EQ(input.Value("Steer"), -1.0f);

  // Plugged in again, it works again, no restart needed.
  pad = PlugIn();
  ASSERT_EQ(pads->Count(), 1);
  SDL_JoystickSetVirtualButton(pad, SDL_CONTROLLER_BUTTON_START, 1);
  Pump();
  EXPECT_TRUE(input.Pressed("Pause"));
  Unplug(pad);
}

TEST_F(SdlPadsTest, WithTheLastPadGoneItsGlyphsAreNoLongerShown) {
  SDL_Joystick* first = PlugIn();
  SDL_Joystick* second = PlugIn();
  ASSERT_EQ(pads->Count(), 2);
  SDL_JoystickSetVirtualButton(first, SDL_CONTROLLER_BUTTON_A, 1);
  Pump();
  ASSERT_EQ(input.LastDevice(), InputDevice::Pad);
  Unplug(first);
  EXPECT_EQ(input.LastDevice(), InputDevice::Pad) << "another pad is still there";
  Unplug(second);
  EXPECT_EQ(input.LastDevice(), InputDevice::None);
}

}  // namespace
}  // namespace engine
