#pragma once
// Routes pointers to buttons and dropdowns. The screen is in pixels with the origin at the top
// left (as windows report it); the UI's own space is flipped inside.
#include <glm/glm.hpp>
#include <map>
#include <span>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/ui/UiFocus.h"
#include "engine/ui/Widgets.h"

namespace engine {

class World;

// The dispatcher UI input goes through: the first one on an active object, enabled or not
// (switched off, it drops every tap). nullptr when there is none.
EventSystem* ActiveEventSystem(const World& world);

class UiInput {
 public:
  explicit UiInput(World& world) : world_(&world), focus_(*this) {}
  UiInput(const UiInput&) = delete;
  UiInput& operator=(const UiInput&) = delete;

  World& GetWorld() const { return *world_; }

  void SetScreenSize(glm::vec2 size) { screenSize_ = size; }
  glm::vec2 ScreenSize() const { return screenSize_; }

  // Pointer down, up and move by id (mouse 0, fingers 1..n). A click is a down and an up on the
  // same button. Returns whether the UI took the pointer.
  bool PointerDown(int pointer, glm::vec2 screenPoint);
  bool PointerUp(int pointer, glm::vec2 screenPoint);
  void PointerMove(int pointer, glm::vec2 screenPoint);
  // A down and up at one point.
  bool Tap(glm::vec2 screenPoint);

  // The button a tap at this point would reach (nullptr when none would).
  Button* ButtonAt(glm::vec2 screenPoint) const;
  // The object of the button or dropdown a tap at this point would reach, or nullptr; for
  // many points at once, one answer per point.
  Object* SelectableAt(glm::vec2 screenPoint) const;
  std::vector<Object*> SelectablesAt(std::span<const glm::vec2> screenPoints) const;
  // Whether a tap on the middle of this button or dropdown would reach it now: what keys may
  // act on, as a finger could.
  bool TapReaches(const Object& selectable) const;
  // Whether there is an enabled dispatcher: without one the UI takes no input.
  bool DispatcherOn() const;
  // Keyboard and gamepad focus, and the device the last input came from; pointer presses
  // hide its ring.
  UiFocus& Focus() { return focus_; }
  const UiFocus& Focus() const { return focus_; }
  // Where a pointer is held, for drag controls (steering wheels).
  bool PointerPosition(int pointer, glm::vec2& out) const;
  Object* PressedObject(int pointer) const;

 private:
  struct Hit {
    Object* object = nullptr;  // topmost graphic under the point
    Button* button = nullptr;  // the button that would receive it
    Dropdown* dropdown = nullptr;
    int entry = -1;  // an open dropdown's entry
  };
  // What takes taps, from the bottom up, with where it is: gathered once for many hits.
  struct Snapshot {
    struct Target {
      Object* object;
      Rect rect;
    };
    struct OpenList {
      Dropdown* dropdown;
      std::vector<Rect> entries;
    };
    std::vector<OpenList> lists;
    std::vector<Target> targets;
  };
  Snapshot TakeSnapshot() const;
  Hit HitTest(const Snapshot& snapshot, glm::vec2 screenPoint) const;
  Hit HitTest(glm::vec2 screenPoint) const;

  World* world_;
  glm::vec2 screenSize_{1920.0f, 1080.0f};
  struct Held {
    Ref<Button> button;
    Ref<Object> object;
    glm::vec2 position;
  };
  std::map<int, Held> held_;
  UiFocus focus_;
};

}  // namespace engine
