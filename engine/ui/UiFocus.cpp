#include "engine/ui/UiFocus.h"

#include <algorithm>
#include <cmath>

#include "engine/core/World.h"
#include "engine/ui/Layout.h"
#include "engine/ui/UiInput.h"

namespace engine {
namespace {

bool Contains(const std::vector<Object*>& objects, const Object* object) {
  return object != nullptr && std::find(objects.begin(), objects.end(), object) != objects.end();
}

bool IsInside(const Object& object, const Object& ancestor) {
  for (const Object* at = &object; at != nullptr; at = at->Parent()) {
    if (at == &ancestor) return true;
  }
  return false;
}

void CollectScopes(const Object& object, bool isRoot, FocusScope*& top) {
  if (!object.ActiveInHierarchy()) return;
  if (!isRoot && object.GetComponent<Canvas>() != nullptr) return;  // visited in its own turn
  for (FocusScope* scope : object.GetComponents<FocusScope>()) {
    if (scope->IsActiveAndEnabled()) top = scope;
  }
  for (std::size_t i = 0; i < object.ChildCount(); ++i) CollectScopes(object.Child(i), false, top);
}

// The gap between two intervals (0 when they overlap).
float IntervalGap(float aMin, float aMax, float bMin, float bMax) {
  return std::max({0.0f, bMin - aMax, aMin - bMax});
}

Dropdown* OpenDropdown(const Object& object) {
  Dropdown* dropdown = object.GetComponent<Dropdown>();
  return dropdown && dropdown->expanded ? dropdown : nullptr;
}

}  // namespace

EventSystem* UiFocus::Dispatcher() const { return input_->GetWorld().FindObjectOfType<EventSystem>(); }

FocusScope* UiFocus::TopScope() const {
  FocusScope* top = nullptr;
  for (const Canvas* canvas : CanvasesInDrawOrder(input_->GetWorld())) CollectScopes(canvas->GetObject(), true, top);
  return top;
}

bool UiFocus::NavigationOn() const {
  const FocusScope* top = TopScope();
  return top == nullptr || top->navigation;
}

std::vector<Object*> UiFocus::Reachable() const {
  std::vector<Object*> out;
  if (!input_->DispatcherOn()) return out;
  const glm::vec2 screen = input_->ScreenSize();
  input_->GetWorld().ForEachObject([&](Object& object) {
    if (object.IsDestroyed() || !object.ActiveInHierarchy()) return;
    if (object.GetComponent<Button>() == nullptr && object.GetComponent<Dropdown>() == nullptr) return;
    const Rect rect = ScreenRect(object, screen);
    if (rect.size.x <= 0.0f || rect.size.y <= 0.0f) return;
    const glm::vec2 center = rect.Center();
    if (center.x < 0.0f || center.y < 0.0f || center.x > screen.x || center.y > screen.y) return;
    // Reachable when a tap on its middle would land on it (the UI's y is up, the screen's down).
    if (input_->SelectableAt(glm::vec2(center.x, screen.y - center.y)) == &object) out.push_back(&object);
  });
  return out;
}

std::vector<Object*> UiFocus::Candidates() const {
  std::vector<Object*> reachable = Reachable();
  const FocusScope* top = TopScope();
  if (top == nullptr) return reachable;
  std::vector<Object*> inside;
  for (Object* object : reachable) {
    if (IsInside(*object, top->GetObject())) inside.push_back(object);
  }
  return inside.empty() ? reachable : inside;
}

Object* UiFocus::Default(const std::vector<Object*>& candidates) const {
  if (candidates.empty()) return nullptr;
  if (const FocusScope* top = TopScope()) {
    if (Contains(candidates, top->lastSelected.Get())) return top->lastSelected.Get();
    if (Contains(candidates, top->firstSelected.Get())) return top->firstSelected.Get();
  }
  return candidates.front();
}

void UiFocus::Select(EventSystem& events, Object* object, bool chosen) {
  events.selected = object;
  events.selectedEntry = -1;
  byDefault_ = !chosen;
  if (!chosen) return;
  if (FocusScope* top = TopScope(); top && object && IsInside(*object, top->GetObject())) top->lastSelected = object;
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

bool UiFocus::Move(FocusDirection direction) {
  EventSystem* events = Dispatcher();
  if (events == nullptr || !NavigationOn()) return false;
  const std::vector<Object*> candidates = Candidates();
  Object* current = events->selected.Get();
  const bool valid = Contains(candidates, current);
  if (!valid || !events->showSelected) {
    if (!valid) {
      Object* start = Default(candidates);
      if (start == nullptr) return false;
      Select(*events, start, false);
    }
    events->showSelected = true;
    return true;
  }
  if (Dropdown* open = OpenDropdown(*current)) {
    if (direction != FocusDirection::Up && direction != FocusDirection::Down) return false;
    const int last = static_cast<int>(open->options.size()) - 1;
    const int from = events->selectedEntry < 0 ? open->value : events->selectedEntry;
    events->selectedEntry = std::clamp(from + (direction == FocusDirection::Down ? 1 : -1), 0, std::max(last, 0));
    return true;
  }

  // The nearest selectable that way: those in line (overlapping sideways) first, then the
  // smallest gap between the edges along the direction with sideways offset counted double;
  // only those whose middle lies that way count.
  const glm::vec2 screen = input_->ScreenSize();
  const Rect from = ScreenRect(*current, screen);
  const bool horizontal = direction == FocusDirection::Left || direction == FocusDirection::Right;
  const float sign = (direction == FocusDirection::Right || direction == FocusDirection::Up) ? 1.0f : -1.0f;
  const int along = horizontal ? 0 : 1, across = horizontal ? 1 : 0;
  Object* best = nullptr;
  float bestScore = 0.0f;
  for (Object* candidate : candidates) {
    if (candidate == current) continue;
    const Rect to = ScreenRect(*candidate, screen);
    const float ahead = (to.Center()[along] - from.Center()[along]) * sign;
    if (ahead <= 0.5f) continue;
    const float gap = std::max(0.0f, sign > 0 ? to.min[along] - from.Max()[along] : from.min[along] - to.Max()[along]);
    const float offset = IntervalGap(from.min[across], from.Max()[across], to.min[across], to.Max()[across]);
    const float outOfLine = offset > 0.0f ? 1e6f : 0.0f;
    const float score = outOfLine + gap + 2.0f * offset + 0.01f * glm::length(to.Center() - from.Center());
    if (best == nullptr || score < bestScore) {
      best = candidate;
      bestScore = score;
    }
  }
  if (best == nullptr) return false;
  Select(*events, best, true);
  return true;
}

bool UiFocus::Submit() {
  EventSystem* events = Dispatcher();
  if (events == nullptr || !NavigationOn()) return false;
  const std::vector<Object*> candidates = Candidates();
  Object* current = events->selected.Get();
  if (!Contains(candidates, current) || !events->showSelected) return Move(FocusDirection::Up);

  if (Dropdown* dropdown = current->GetComponent<Dropdown>()) {
    if (dropdown->expanded) {
      dropdown->expanded = false;
      if (events->selectedEntry >= 0) dropdown->SetValue(events->selectedEntry);
      events->selectedEntry = -1;
    } else {
      for (Dropdown* other : input_->GetWorld().FindObjectsOfType<Dropdown>()) other->expanded = false;
      dropdown->expanded = true;
      events->selectedEntry = dropdown->value;
    }
    return true;
  }
  for (Dropdown* other : input_->GetWorld().FindObjectsOfType<Dropdown>()) other->expanded = false;
  if (Button* button = current->GetComponent<Button>()) {
    button->Click();
    return true;
  }
  return false;
}

bool UiFocus::Cancel() {
  if (!input_->DispatcherOn()) return false;
  bool closed = false;
  for (Dropdown* dropdown : input_->GetWorld().FindObjectsOfType<Dropdown>()) {
    closed = closed || dropdown->expanded;
    dropdown->expanded = false;
  }
  if (closed) {
    if (EventSystem* events = Dispatcher()) events->selectedEntry = -1;
    return true;
  }
  FocusScope* top = TopScope();
  if (top == nullptr || !top->onCancel.HasHandlers()) return false;
  top->onCancel.Raise();
  return true;
}

void UiFocus::Refresh() {
  EventSystem* events = Dispatcher();
  if (events == nullptr) return;
  if (!input_->DispatcherOn() || !NavigationOn()) {
    events->showSelected = false;
    return;
  }
  const std::vector<Object*> candidates = Candidates();
  Object* current = events->selected.Get();
  if (Contains(candidates, current)) {
    if (Object* preferred = Default(candidates); byDefault_ && preferred != current) {
      Select(*events, preferred, false);
    } else if (OpenDropdown(*current) == nullptr) {
      events->selectedEntry = -1;
    }
  } else if (!candidates.empty()) {
    Select(*events, Default(candidates), false);
  }
}

}  // namespace engine
