#include "engine/vehicle/DrivingControls.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <string>

#include "engine/core/Object.h"
#include "engine/core/World.h"
#include "engine/render/image/Raster.h"
#include "engine/render/image/SpriteRecipes.h"
#include "engine/input/InputSystem.h"
#include "engine/ui/FocusScope.h"
#include "engine/ui/Layout.h"
#include "engine/ui/Widgets.h"

namespace engine {

namespace {

constexpr int kWheelFrames = 36;  // pictures of the wheel, every 10 degrees
constexpr int kWheelPixels = 192;

std::string WheelSprite(int frame) { return "SteeringWheel/" + std::to_string(frame); }

// The wheel turned by `degrees` clockwise: rim, three spokes, a hub and a top mark.
ImageRgba WheelPicture(float degrees) {
  ImageRgba image(kWheelPixels, kWheelPixels, glm::u8vec4(0));
  const glm::vec2 c(kWheelPixels * 0.5f);
  const float r = kWheelPixels * 0.46f;
  const glm::vec4 rim(0.12f, 0.12f, 0.14f, 0.92f);
  raster::Ring(image, c, r * 0.80f, r, rim);
  const float turn = glm::radians(degrees);
  for (float spoke : {90.0f, 210.0f, 330.0f}) {
    // y grows downwards in pictures: angle 90 points down, the two others up left and right.
    const float a = glm::radians(spoke) + turn;
    raster::Line(image, c, c + glm::vec2(std::cos(a), std::sin(a)) * r * 0.82f, r * 0.16f, rim);
  }
  raster::FillCircle(image, c, r * 0.24f, glm::vec4(0.2f, 0.2f, 0.24f, 0.95f));
  const float top = -std::numbers::pi_v<float> * 0.5f + turn;
  raster::FillCircle(image, c + glm::vec2(std::cos(top), std::sin(top)) * r * 0.9f, r * 0.08f,
                     glm::vec4(0.95f, 0.75f, 0.15f, 1.0f));
  return image;
}

Object& Control(Object& parent, const char* name, const ControlPlacement& place, glm::vec4 color, float radius,
                bool labelled = true) {
  Object& object = parent.GetWorld().CreateObject(name);
  object.SetParent(&parent);
  object.AddComponent<RectTransform>().Place(place.anchor, place.position, place.size);
  Image& image = object.AddComponent<Image>();
  image.color = color;
  image.cornerRadius = radius;
  object.AddComponent<Button>();
  if (labelled && !place.label.empty()) {
    Object& text = parent.GetWorld().CreateObject(std::string(name) + " Label");
    text.SetParent(&object);
    text.AddComponent<RectTransform>().Stretch();
    Text& caption = text.AddComponent<Text>();
    caption.text = place.label;
    caption.fontSize = 40.0f;
    caption.bold = true;
    caption.color = glm::vec4(1.0f, 1.0f, 1.0f, 0.9f);
  }
  return object;
}

}  // namespace

DrivingControls& DrivingControls::Build(Object& canvas, const DrivingControlsLayout& layout) {
  World& world = canvas.GetWorld();
  Object& root = world.CreateObject("Driving Controls");
  root.SetParent(&canvas);
  root.AddComponent<RectTransform>().Stretch();
  // The controls are a screen of their own: the keys drive while it is the one on top, and
  // arrows steer rather than move a focus.
  root.AddComponent<FocusScope>().navigation = false;
  DrivingControls& controls = root.AddComponent<DrivingControls>();
  controls.brakePedal = &Control(root, kBrakeName, layout.brakePedal, {0.75f, 0.18f, 0.15f, 0.85f}, 24.0f);
  controls.gasPedal = &Control(root, kGasName, layout.gasPedal, {0.18f, 0.62f, 0.25f, 0.85f}, 24.0f);
  // Round buttons: the corner radius is half the smaller side.
  const auto round = [](const ControlPlacement& place) { return std::min(place.size.x, place.size.y) * 0.5f; };
  controls.leftButton = &Control(root, kLeftName, layout.leftArrow, {0.1f, 0.1f, 0.12f, 0.6f}, round(layout.leftArrow));
  controls.rightButton =
      &Control(root, kRightName, layout.rightArrow, {0.1f, 0.1f, 0.12f, 0.6f}, round(layout.rightArrow));
  Object& wheel = Control(root, kWheelName, layout.steeringWheel, glm::vec4(1.0f), 0.0f, false);
  wheel.GetComponent<Button>()->pressedTint = glm::vec4(1.0f);
  controls.steeringWheel = &wheel;
  return controls;
}

void DrivingControls::Start() {
  // Recipes rather than pictures: a frame is painted only once it is about to be drawn, so
  // headless runs and players who never pick the wheel do not hold 36 pictures.
  SpriteRecipes& recipes = SpriteRecipes::Of(GetWorld());
  if (!recipes.Has(WheelSprite(0))) {
    for (int frame = 0; frame < kWheelFrames; ++frame) {
      const float degrees = static_cast<float>(frame) * 360.0f / kWheelFrames;
      recipes.Add(WheelSprite(frame), [degrees] { return WheelPicture(degrees); });
    }
  }
  if (gasPedalHome == glm::vec2(0.0f) && brakePedalHome == glm::vec2(0.0f)) RememberPedalHomes();
}

void DrivingControls::RememberPedalHomes() {
  if (Object* gas = gasPedal.Get()) {
    if (auto* rect = gas->GetComponent<RectTransform>()) gasPedalHome = rect->anchoredPosition;
  }
  if (Object* brake = brakePedal.Get()) {
    if (auto* rect = brake->GetComponent<RectTransform>()) brakePedalHome = rect->anchoredPosition;
  }
}

void DrivingControls::ReinitSteeringWheel() {
  wheelPointer_ = -1;
  wheelDegrees_ = 0.0f;
}

void DrivingControls::ShowActiveInput() {
  const bool buttons = steering_ == Steering::TouchButtons;
  const bool wheel = steering_ == Steering::SteeringWheel;
  if (Object* left = leftButton.Get()) left->SetActive(buttons);
  if (Object* right = rightButton.Get()) right->SetActive(buttons);
  if (Object* object = steeringWheel.Get()) object->SetActive(wheel);
}

void DrivingControls::PressPedal(Object* pedal, glm::vec2 home) const {
  if (pedal == nullptr) return;
  auto* rect = pedal->GetComponent<RectTransform>();
  const Button* button = pedal->GetComponent<Button>();
  if (rect == nullptr) return;
  const bool down = button != nullptr && button->IsPressed();
  rect->anchoredPosition = home - glm::vec2(0.0f, down ? pedalPressDepth : 0.0f);
}

void DrivingControls::DragWheel(float dt) {
  Object* wheel = steeringWheel.Get();
  InputSystem& input = InputSystem::Of(GetWorld());
  int holding = -1;
  glm::vec2 pointer(0.0f);
  if (wheel != nullptr && wheel->ActiveInHierarchy()) {
    for (const auto& [id, position] : input.Pointers()) {
      if (input.Ui().PressedObject(id) == wheel) {
        holding = id;
        pointer = position;
        break;
      }
    }
  }
  if (holding < 0) {
    wheelPointer_ = -1;
    const float back = wheelReturnDegrees * dt;
    wheelDegrees_ = std::abs(wheelDegrees_) <= back ? 0.0f : wheelDegrees_ - std::copysign(back, wheelDegrees_);
    return;
  }
  // The angle of the pointer around the wheel's centre, clockwise on screen, 0 straight up.
  const glm::vec2 screen = input.Ui().ScreenSize();
  const glm::vec2 centre = ScreenRect(*wheel, screen).Center();
  const glm::vec2 offset(pointer.x - centre.x, (screen.y - pointer.y) - centre.y);
  if (glm::length(offset) < 4.0f) return;  // too near the centre to tell a direction
  const float angle = glm::degrees(std::atan2(offset.x, offset.y));
  if (holding != wheelPointer_) {  // a new grab: the wheel turns from where it stands
    wheelPointer_ = holding;
    lastPointerAngle_ = angle;
    return;
  }
  // Turned by the pointer's movement round the centre since the last frame, so that the
  // wheel follows past half a turn without a jump.
  float delta = angle - lastPointerAngle_;
  if (delta > 180.0f) delta -= 360.0f;
  if (delta < -180.0f) delta += 360.0f;
  lastPointerAngle_ = angle;
  wheelDegrees_ = std::clamp(wheelDegrees_ + delta, -wheelMaxDegrees, wheelMaxDegrees);
}

bool DrivingControls::KeysDrive() {
  const FocusScope* own = GetObject().GetComponentInParent<FocusScope>();
  return own == nullptr || InputSystem::Of(GetWorld()).TopScreen() == own;
}

void DrivingControls::Update() {
  const float dt = GetWorld().DeltaTime();
  ShowActiveInput();
  InputSystem& input = InputSystem::Of(GetWorld());
  const auto pressed = [](const Ref<Object>& object) {
    const Object* o = object.Get();
    const Button* button = o != nullptr && o->ActiveInHierarchy() ? o->GetComponent<Button>() : nullptr;
    return button != nullptr && button->IsPressed();
  };

  // Keys and pads drive only while these controls are the screen on top, as fingers can press
  // the pedals only while they are there to touch.
  const bool keys = KeysDrive();
  current_.gas = std::max(keys ? input.Value("Gas") : 0.0f, pressed(gasPedal) ? 1.0f : 0.0f);
  current_.brake = std::max(keys ? input.Value("Brake") : 0.0f, pressed(brakePedal) ? 1.0f : 0.0f);
  current_.handbrake = keys && input.Held("Handbrake");
  PressPedal(gasPedal.Get(), gasPedalHome);
  PressPedal(brakePedal.Get(), brakePedalHome);

  DragWheel(dt);
  float target = 0.0f;
  const float steerKeys = keys ? input.Value("Steer") : 0.0f;
  bool eased = true;
  if (std::abs(steerKeys) > 0.01f) {
    target = steerKeys;
  } else if (steering_ == Steering::TouchButtons) {
    target = (pressed(rightButton) ? 1.0f : 0.0f) - (pressed(leftButton) ? 1.0f : 0.0f);
  } else if (steering_ == Steering::SteeringWheel) {
    target = wheelDegrees_ / wheelMaxDegrees;
    eased = false;  // the wheel itself is the driver's hand
  } else {
    target = std::clamp(input.Value("Tilt") / tiltPerFullLock, -1.0f, 1.0f);
    eased = false;
  }
  if (eased) {
    const float rate =
        (std::abs(target) > std::abs(steer_) || target * steer_ < 0.0f) ? buttonSteerRate : steerReturnRate;
    const float step = rate * dt;
    steer_ += std::clamp(target - steer_, -step, step);
  } else {
    steer_ = target;
  }
  current_.steer = std::clamp(steer_, -1.0f, 1.0f);

  if (Object* wheel = steeringWheel.Get()) {
    if (auto* image = wheel->GetComponent<Image>()) {
      const int frame = static_cast<int>(std::lround(wheelDegrees_ / (360.0f / kWheelFrames)));
      image->sprite = WheelSprite(((frame % kWheelFrames) + kWheelFrames) % kWheelFrames);
    }
  }
}

}  // namespace engine
