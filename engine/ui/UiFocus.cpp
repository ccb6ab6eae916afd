/*
 * Moves a focus among buttons and dropdowns for keyboard and gamepad play. Move, Submit and
 * Refresh first take a Survey through Look, which finds the dispatcher, the topmost scope and the
 * elements that can be reached, and then act on that snapshot. The focus itself lives in the
 * EventSystem (selected, selectedEntry, showSelected), while byDefault_ records whether the player
 * chose it. Cancel needs no survey and works even where navigation is off.
 */
#include "engine/ui/UiFocus.h"

#include <algorithm>
#include <cmath>

#include "engine/core/World.h"
#include "engine/ui/Layout.h"
#include "engine/ui/UiInput.h"

namespace engine {
namespace {

// Null is never contained, so an empty reference can be passed without a check.
bool Contains(const std::vector<Object*>& objects, const Object* object) {
  return object != nullptr && std::find(objects.begin(), objects.end(), object) != objects.end();
}

bool IsInside(const Object& object, const Object& ancestor) {
  for (const Object* at = &object; at != nullptr; at = at->Parent()) {
    if (at == &ancestor) return true;
  }
  return false;
}

// Walks depth first and lets each active scope replace the one before, so the last in tree order
// wins. isRoot lets the canvas that starts the walk past the test that stops at nested canvases.
void CollectScopes(const Object& object, bool isRoot, FocusScope*& top) {
  if (!object.ActiveInHierarchy()) return;
  if (!isRoot && object.GetComponent<Canvas>() != nullptr) return;  // visited in its own turn
  for (FocusScope* scope : object.GetComponents<FocusScope>()) {
    if (scope->IsActiveAndEnabled()) top = scope;
  }
  for (std::size_t i = 0; i < object.ChildCount(); ++i) CollectScopes(object.Child(i), false, top);
}

// The gap between two intervals (0 when they overlap).
float IntervalGap(float aMin, float aMax, float bMin, float bMax) { return std::max({0.0f, bMin - aMax, aMin - bMax}); }

Dropdown* OpenDropdown(const Object& object) {
  Dropdown* dropdown = object.GetComponent<Dropdown>();
  return dropdown && dropdown->expanded ? dropdown : nullptr;
}

}  // namespace

EventSystem* UiFocus::Dispatcher() const { return ActiveEventSystem(input_->GetWorld()); }

FocusScope* UiFocus::TopScope() const {
  FocusScope* top = nullptr;
  // Canvases come bottom to top and share one result, so a scope in a higher canvas replaces those
  // below.
  for (const Canvas* canvas : CanvasesInDrawOrder(input_->GetWorld())) CollectScopes(canvas->GetObject(), true, top);
  return top;
}

UiFocus::Survey UiFocus::Look(EventSystem* events) const {
  Survey survey;
  survey.events = events;
  survey.inputOn = survey.events != nullptr && survey.events->IsActiveAndEnabled();
  // The early returns leave the candidates empty and skip the hit tests of Reachable, so callers
  // check inputOn and navigation before using the rest.
  if (!survey.inputOn) return survey;
  survey.top = TopScope();
  survey.navigation = survey.top == nullptr || survey.top->navigation;
  if (!survey.navigation) return survey;
  // The reachable ones, kept to the topmost screen's own when it has any.
  survey.candidates = Reachable();
  if (survey.top != nullptr) {
    std::vector<Object*> inside;
    for (Object* object : survey.candidates) {
      if (IsInside(*object, survey.top->GetObject())) inside.push_back(object);
    }
    // When the top scope holds nothing reachable, the candidates of the whole screen stay, so a
    // scope without buttons does not trap the focus.
    if (!inside.empty()) survey.candidates.swap(inside);
  }
  return survey;
}

std::vector<Object*> UiFocus::Reachable() const {
  std::vector<Object*> out;
  const glm::vec2 screen = input_->ScreenSize();
  std::vector<Object*> selectables;
  std::vector<glm::vec2> middles;
  input_->GetWorld().ForEachObject([&](Object& object) {
    if (object.IsDestroyed() || !object.ActiveInHierarchy()) return;
    if (object.GetComponent<Button>() == nullptr && object.GetComponent<Dropdown>() == nullptr) return;
    const Rect rect = ScreenRect(object, screen);
    if (rect.size.x <= 0.0f || rect.size.y <= 0.0f) return;
    const glm::vec2 center = rect.Center();
    if (center.x < 0.0f || center.y < 0.0f || center.x > screen.x || center.y > screen.y) return;
    selectables.push_back(&object);
    // On a screen 1080 high, a middle 200 above the bottom is passed on as 880.
    middles.emplace_back(center.x, screen.y - center.y);  // the screen's y runs down
  });
  // Reachable when a tap on its middle would land on it (nothing is without a dispatcher).
  const std::vector<Object*> hits = input_->SelectablesAt(middles);
  // hits runs parallel to middles. A button under another one gets a different hit and is left
  // out; the order of the walk is kept, and Default falls back on its first entry.
  for (std::size_t i = 0; i < selectables.size(); ++i) {
    if (hits[i] == selectables[i]) out.push_back(selectables[i]);
  }
  return out;
}

Object* UiFocus::Default(const Survey& survey) const {
  if (survey.candidates.empty()) return nullptr;
  if (const FocusScope* top = survey.top) {
    // Both references count only while they can be reached, so a button hidden since then gives
    // way to the next choice.
    if (Contains(survey.candidates, top->lastSelected.Get())) return top->lastSelected.Get();
    if (Contains(survey.candidates, top->firstSelected.Get())) return top->firstSelected.Get();
  }
  return survey.candidates.front();
}

// Needs a survey with a dispatcher. With chosen false the scope's lastSelected stays as it was and
// Refresh may still move the focus; a chosen element is remembered only if it lies inside the top
// scope.
void UiFocus::Select(const Survey& survey, Object* object, bool chosen) {
  survey.events->selected = object;
  survey.events->selectedEntry = -1;
  byDefault_ = !chosen;
  if (chosen && survey.top && object && IsInside(*object, survey.top->GetObject())) survey.top->lastSelected = object;
}

Object* UiFocus::Selected() const {
  const EventSystem* events = Dispatcher();
  return events ? events->selected.Get() : nullptr;
}

bool UiFocus::Shown() const {
  const EventSystem* events = Dispatcher();
  return events && events->showSelected && events->selected.Get() != nullptr;
}

void UiFocus::Hide() {
  if (EventSystem* events = Dispatcher()) events->showSelected = false;
}

void UiFocus::NoteDevice(InputDevice device) {
  device_ = device;
  // Only the ring goes; the selection stays, so the next key press can bring it back in place.
  if (device == InputDevice::Pointer) Hide();
}

void UiFocus::NoteKeys() {
  if (!KeysInUse()) device_ = InputDevice::Keyboard;
}

bool UiFocus::Move(FocusDirection direction) {
  NoteKeys();
  const Survey survey = Look(Dispatcher());
  if (!survey.inputOn || !survey.navigation) return false;
  EventSystem& events = *survey.events;
  Object* current = events.selected.Get();
  const bool valid = Contains(survey.candidates, current);
  // The first press only shows the ring, on the current element if it can still be reached and
  // otherwise on the default; the focus moves from the second press on.
  if (!valid || !events.showSelected) {
    if (!valid) {
      Object* start = Default(survey);
      if (start == nullptr) return false;
      Select(survey, start, false);
    }
    events.showSelected = true;
    return true;
  }
  if (Dropdown* open = OpenDropdown(*current)) {
    // An open dropdown takes up and down for its entries, and sideways presses do not leave it.
    if (direction != FocusDirection::Up && direction != FocusDirection::Down) return false;
    const int last = static_cast<int>(open->options.size()) - 1;
    const int from = events.selectedEntry < 0 ? open->value : events.selectedEntry;
    // The highlight stops at both ends: with 3 options, Down from entry 2 stays at 2. The max
    // keeps the upper bound from falling below 0 when there are no options.
    events.selectedEntry = std::clamp(from + (direction == FocusDirection::Down ? 1 : -1), 0, std::max(last, 0));
    return true;
  }

  // The nearest selectable that way: those in line (overlapping sideways) first, then the
  // smallest gap between the edges along the direction with sideways offset counted double;
  // only those whose middle lies that way count.
  const glm::vec2 screen = input_->ScreenSize();
  const Rect from = ScreenRect(*current, screen);
  const bool horizontal = direction == FocusDirection::Left || direction == FocusDirection::Right;
  // Screen rects have y running up, so Up is the positive direction.
  const float sign = (direction == FocusDirection::Right || direction == FocusDirection::Up) ? 1.0f : -1.0f;
  const int along = horizontal ? 0 : 1, across = horizontal ? 1 : 0;
  Object* best = nullptr;
  float bestScore = 0.0f;
  for (Object* candidate : survey.candidates) {
    if (candidate == current) continue;
    const Rect to = ScreenRect(*candidate, screen);
    const float ahead = (to.Center()[along] - from.Center()[along]) * sign;
    // Elements whose middles are level along the direction, within half a pixel, are not ahead.
    if (ahead <= 0.5f) continue;
    const float gap = std::max(0.0f, sign > 0 ? to.min[along] - from.Max()[along] : from.min[along] - to.Max()[along]);
    const float offset = IntervalGap(from.min[across], from.Max()[across], to.min[across], to.Max()[across]);
    const float outOfLine = offset > 0.0f ? 1e6f : 0.0f;
    // The added million ranks anything out of line behind all that is in line at ordinary screen
    // distances. Going right, an aligned button 200 away with middles 300 apart scores 203 and
    // beats one that is 20 away but 10 to the side. The small distance term decides between near
    // equals.
    const float score = outOfLine + gap + 2.0f * offset + 0.01f * glm::length(to.Center() - from.Center());
    if (best == nullptr || score < bestScore) {
      best = candidate;
      bestScore = score;
    }
  }
  if (best == nullptr) return false;
  Select(survey, best, true);
  return true;
}

bool UiFocus::Submit() {
  NoteKeys();
  const Survey survey = Look(Dispatcher());
  if (!survey.inputOn || !survey.navigation) return false;
  EventSystem& events = *survey.events;
  Object* current = events.selected.Get();
  // The first press acts: on the screen's default when nothing is focused yet.
  if (!Contains(survey.candidates, current)) {
    current = Default(survey);
    if (current == nullptr) return false;
    Select(survey, current, false);
  }
  events.showSelected = true;

  const std::vector<Dropdown*> dropdowns = input_->GetWorld().FindObjectsOfType<Dropdown>();
  if (Dropdown* dropdown = current->GetComponent<Dropdown>()) {
    if (dropdown->expanded) {
      dropdown->expanded = false;
      // With no entry highlighted the dropdown just closes and keeps its value.
      if (events.selectedEntry >= 0) dropdown->SetValue(events.selectedEntry);
      events.selectedEntry = -1;
    } else {
      // Closing every dropdown before opening this one leaves at most one open.
      for (Dropdown* other : dropdowns) other->expanded = false;
      dropdown->expanded = true;
      // Up and Down then start from the value in force.
      events.selectedEntry = dropdown->value;
    }
    return true;
  }
  for (Dropdown* other : dropdowns) other->expanded = false;
  if (Button* button = current->GetComponent<Button>()) {
    // Nothing from the survey is used after the click, so handlers may change the screen.
    button->Click();
    return true;
  }
  return false;
}

bool UiFocus::Cancel() {
  EventSystem* events = Dispatcher();
  if (events == nullptr || !events->IsActiveAndEnabled()) return false;
  bool closed = false;
  for (Dropdown* dropdown : input_->GetWorld().FindObjectsOfType<Dropdown>()) {
    // Read before the next line clears it, so closed tells whether any dropdown was open.
    closed = closed || dropdown->expanded;
    dropdown->expanded = false;
  }
  // One press undoes one step: it closes an open dropdown, and only the next reaches the screen's
  // own handler.
  if (closed) {
    events->selectedEntry = -1;
    return true;
  }
  FocusScope* top = TopScope();
  // A top scope without handlers ends the search; scopes beneath it are not asked.
  if (top == nullptr || !top->onCancel.HasHandlers()) return false;
  top->onCancel.Raise();
  return true;
}

void UiFocus::Refresh() {
  EventSystem* events = Dispatcher();
  if (events == nullptr) return;
  // Pointer players pay nothing here; their ring stays hidden.
  if (!KeysInUse()) {
    events->showSelected = false;
    return;
  }
  // Each screen that comes up while the keys are in use gets its default ringed, so that the
  // first press acts. While the input gate holds the dispatcher off (just after a press) the
  // ring waits; it comes back on the screen then on top.
  const Survey survey = Look(events);
  if (!survey.inputOn || !survey.navigation) {
    events->showSelected = false;
    return;
  }
  Object* current = events->selected.Get();
  if (Contains(survey.candidates, current)) {
    // A focus set by default follows the default when that changes, such as when a new screen
    // comes up; one the player chose stays while it can be reached.
    if (Object* preferred = Default(survey); byDefault_ && preferred != current) {
      Select(survey, preferred, false);
    } else if (OpenDropdown(*current) == nullptr) {
      // The highlighted entry has meaning only while the dropdown is open, so it is cleared once
      // that has closed.
      events->selectedEntry = -1;
    }
  } else if (!survey.candidates.empty()) {
    Select(survey, Default(survey), false);
  }
  // With no candidates the old selection is kept but its ring is hidden.
  events->showSelected = Contains(survey.candidates, events->selected.Get());
}

}  // namespace engine
