/*
 * Turns pointer events into button clicks and dropdown changes. Each query gathers a snapshot of
 * the open lists and the tappable graphics with their rects, then hit-tests points against it. The
 * read-only queries and the pointer handlers share that test, so keyboard focus and taps agree on
 * what is reachable. A press is remembered per pointer id until its release, which compares the
 * button under it with the remembered one.
 */
#include "engine/ui/UiInput.h"

#include <algorithm>

#include "engine/core/World.h"
#include "engine/ui/Layout.h"

namespace engine {
namespace {

// Walks from the object to the root, where one enabled group with the flag off is enough to
// refuse. An inner group with the flag on can't undo that, and a disabled group has no say.
bool GroupsAllow(const Object& object, bool CanvasGroup::*flag) {
  for (const Object* at = &object; at != nullptr; at = at->Parent()) {
    const CanvasGroup* group = at->GetComponent<CanvasGroup>();
    if (group && group->IsActiveAndEnabled() && !(group->*flag)) return false;
  }
  return true;
}

bool CanReceive(const Button& button) {
  return button.interactable && button.IsActiveAndEnabled() &&
         GroupsAllow(button.GetObject(), &CanvasGroup::interactable);
}

// Graphics of one canvas in drawing order (parents before children); nested canvases are
// left to their own turn.
void CollectGraphics(const Object& object, bool isRoot, std::vector<Graphic*>& out) {
  if (!object.ActiveInHierarchy()) return;
  // The root carries a Canvas itself, so without `isRoot` the walk would stop before collecting
  // anything.
  if (!isRoot && object.GetComponent<Canvas>() != nullptr) return;
  for (Graphic* graphic : object.GetComponents<Graphic>()) {
    if (graphic->IsActiveAndEnabled() && graphic->raycastTarget) out.push_back(graphic);
  }
  for (std::size_t i = 0; i < object.ChildCount(); ++i) CollectGraphics(object.Child(i), false, out);
}

}  // namespace

EventSystem* ActiveEventSystem(const World& world) { return world.FindObjectOfType<EventSystem>(); }

bool UiInput::DispatcherOn() const {
  const EventSystem* dispatcher = ActiveEventSystem(*world_);
  return dispatcher != nullptr && dispatcher->IsActiveAndEnabled();
}

UiInput::Snapshot UiInput::TakeSnapshot() const {
  Snapshot snapshot;
  // An open dropdown's list lies over everything.
  for (Dropdown* dropdown : world_->FindObjectsOfType<Dropdown>()) {
    if (dropdown->expanded)
      snapshot.lists.push_back({dropdown, dropdown->EntryRects(ScreenRect(dropdown->GetObject(), screenSize_))});
  }
  std::vector<Graphic*> graphics;
  for (Canvas* canvas : CanvasesInDrawOrder(*world_)) CollectGraphics(canvas->GetObject(), true, graphics);
  for (Graphic* graphic : graphics) {
    Object& object = graphic->GetObject();
    // A graphic under a group that doesn't block raycasts is left out entirely, so taps fall
    // through to what lies beneath it.
    if (GroupsAllow(object, &CanvasGroup::blocksRaycasts))
      snapshot.targets.push_back({&object, ScreenRect(object, screenSize_)});
  }
  return snapshot;
}

UiInput::Hit UiInput::HitTest(const Snapshot& snapshot, glm::vec2 screenPoint) const {
  // The UI's space has y up.
  const glm::vec2 point(screenPoint.x, screenSize_.y - screenPoint.y);
  Hit hit;
  // Lists come before targets, and only here does `entry` become 0 or more; callers use that to
  // tell a list entry from the dropdown's own face.
  for (const Snapshot::OpenList& list : snapshot.lists) {
    for (std::size_t i = 0; i < list.entries.size(); ++i) {
      if (list.entries[i].Contains(point)) {
        hit.object = &list.dropdown->GetObject();
        hit.dropdown = list.dropdown;
        hit.entry = static_cast<int>(i);
        return hit;
      }
    }
  }
  // Targets are stored bottom to top, so the reverse walk meets the topmost first. It ends the
  // search even with no usable button, which is how a backdrop or a disabled button covers what is
  // behind it.
  for (auto it = snapshot.targets.rbegin(); it != snapshot.targets.rend(); ++it) {
    if (!it->rect.Contains(point)) continue;
    Object& object = *it->object;
    hit.object = &object;
    if (Button* button = object.GetComponentInParent<Button>(); button && CanReceive(*button)) hit.button = button;
    if (Dropdown* dropdown = object.GetComponentInParent<Dropdown>();
        dropdown && dropdown->interactable && dropdown->IsActiveAndEnabled() &&
        GroupsAllow(dropdown->GetObject(), &CanvasGroup::interactable)) {
      hit.dropdown = dropdown;
    }
    return hit;
  }
  return hit;
}

UiInput::Hit UiInput::HitTest(glm::vec2 screenPoint) const { return HitTest(TakeSnapshot(), screenPoint); }

Button* UiInput::ButtonAt(glm::vec2 screenPoint) const {
  if (!DispatcherOn()) return nullptr;
  return HitTest(screenPoint).button;
}

Object* UiInput::SelectableAt(glm::vec2 screenPoint) const {
  const std::vector<Object*> found = SelectablesAt(std::span<const glm::vec2>(&screenPoint, 1));
  return found.empty() ? nullptr : found.front();
}

std::vector<Object*> UiInput::SelectablesAt(std::span<const glm::vec2> screenPoints) const {
  std::vector<Object*> out(screenPoints.size(), nullptr);
  if (!DispatcherOn()) return out;
  // One snapshot serves all the points, sparing a walk of the scene for each.
  const Snapshot snapshot = TakeSnapshot();
  for (std::size_t i = 0; i < screenPoints.size(); ++i) {
    const Hit hit = HitTest(snapshot, screenPoints[i]);
    if (hit.button) {
      out[i] = &hit.button->GetObject();
    } else if (hit.dropdown) {
      out[i] = &hit.dropdown->GetObject();
    }
  }
  return out;
}

bool UiInput::TapReaches(const Object& selectable) const {
  if (!selectable.ActiveInHierarchy()) return false;
  const glm::vec2 centre = ScreenRect(selectable, screenSize_).Center();
  // HitTest expects y down from the top, so the centre is flipped back first: on a 1080 high
  // screen, 980 in UI space becomes 100.
  return SelectableAt({centre.x, screenSize_.y - centre.y}) == &selectable;
}

bool UiInput::PointerDown(int pointer, glm::vec2 screenPoint) {
  // Noted before the dispatcher check, so the device changes even when the press is dropped.
  focus_.NoteDevice(InputDevice::Pointer);
  if (!DispatcherOn()) return false;
  const Hit hit = HitTest(screenPoint);
  Held held{hit.button, hit.object, screenPoint};
  if (hit.button) ++hit.button->pressCount;
  held_[pointer] = held;
  return hit.object != nullptr;
}

void UiInput::PointerMove(int pointer, glm::vec2 screenPoint) {
  if (auto it = held_.find(pointer); it != held_.end()) it->second.position = screenPoint;
}

bool UiInput::PointerUp(int pointer, glm::vec2 screenPoint) {
  Ref<Button> pressed;
  // The hold is released before the dispatcher check; otherwise a dispatcher switched off
  // mid-press would leave the button counted as pressed.
  if (auto it = held_.find(pointer); it != held_.end()) {
    pressed = it->second.button;
    held_.erase(it);
    if (Button* button = pressed.Get()) button->pressCount = std::max(0, button->pressCount - 1);
  }
  if (!DispatcherOn()) return false;
  // Tested while the lists are still open, since closing them first would lose the entry under the
  // pointer.
  const Hit hit = HitTest(screenPoint);

  // Any open list closes on a tap; a tap on one of its entries selects it.
  bool closedList = false;
  for (Dropdown* dropdown : world_->FindObjectsOfType<Dropdown>()) {
    if (!dropdown->expanded) continue;
    dropdown->expanded = false;
    closedList = true;
    if (dropdown == hit.dropdown && hit.entry >= 0) dropdown->SetValue(hit.entry);
  }
  // The tap that closes a list is used up: it neither clicks a button underneath nor reopens the
  // same dropdown.
  if (closedList) return true;
  if (hit.dropdown && hit.entry < 0) {
    hit.dropdown->expanded = true;
    return true;
  }
  // Sliding off the button before letting go therefore cancels the click.
  if (hit.button && hit.button == pressed.Get()) {
    hit.button->Click();
    return true;
  }
  return hit.object != nullptr;
}

bool UiInput::Tap(glm::vec2 screenPoint) {
  const int pointer = -1;  // a synthetic pointer of its own
  PointerDown(pointer, screenPoint);
  return PointerUp(pointer, screenPoint);
}

bool UiInput::PointerPosition(int pointer, glm::vec2& out) const {
  auto it = held_.find(pointer);
  if (it == held_.end()) return false;
  out = it->second.position;
  return true;
}

Object* UiInput::PressedObject(int pointer) const {
  auto it = held_.find(pointer);
  return it == held_.end() ? nullptr : it->second.object.Get();
}

}  // namespace engine
