/*
 * Keeps a component's flags and hands the rest on: deferred calls and timed sequences go to the
 * world's scheduler with the component as their owner, while SetEnabled delivers the hooks itself.
 * The scheduler is reached through the owning object, so those calls need one to be set, whereas
 * SetEnabled and IsActiveAndEnabled also cope without.
 */
#include "engine/core/Component.h"

#include <cxxabi.h>

#include <cstdlib>

#include "engine/core/Object.h"
#include "engine/core/World.h"

namespace engine {

Object* CloneMap::Find(const Object* original) const {
  auto it = objects_.find(original);
  return it == objects_.end() ? nullptr : it->second;
}

Component* CloneMap::Find(const Component* original) const {
  auto it = components_.find(original);
  return it == components_.end() ? nullptr : it->second;
}

Component::~Component() = default;

Transform& Component::GetTransform() const { return object_->transform; }
World& Component::GetWorld() const { return object_->GetWorld(); }

bool Component::IsActiveAndEnabled() const {
  return enabled_ && !IsDestroyed() && object_ != nullptr && object_->ActiveInHierarchy();
}

// enabled_ is what was asked for, enabledState_ what the hooks have been told. Without an object,
// or in a hidden one, only the first changes here and no hook runs.
void Component::SetEnabled(bool enabled) {
  if (enabled_ == enabled) return;
  enabled_ = enabled;
  if (object_ == nullptr || IsDestroyed()) return;
  object_->GetWorld().StructureChanged();
  if (!object_->ActiveInHierarchy()) return;
  if (enabled && !enabledState_) {
    // Set before the hook: if OnEnable calls SetEnabled(false), the nested call must find it true
    // to deliver OnDisable.
    enabledState_ = true;
    object_->GetWorld().Enabled(*this);
    OnEnable();
  } else if (!enabled && enabledState_) {
    enabledState_ = false;
    OnDisable();
  }
}

const MethodTable& Component::Methods() const {
  static const MethodTable empty;
  return empty;
}

void Component::Invoke(std::string_view method, float delay) {
  GetWorld().scheduler_.Schedule(*this, method, delay, -1.0);
}

void Component::InvokeRepeating(std::string_view method, float delay, float interval) {
  // A negative interval marks a single call, as Invoke passes, so one given here becomes 0 and
  // still repeats.
  GetWorld().scheduler_.Schedule(*this, method, delay, interval < 0.0f ? 0.0 : interval);
}

void Component::CancelInvoke(std::string_view method) { GetWorld().scheduler_.Cancel(*this, method); }
void Component::CancelInvoke() { GetWorld().scheduler_.CancelAll(*this); }
bool Component::IsInvoking(std::string_view method) const { return GetWorld().scheduler_.IsScheduled(*this, method); }
bool Component::IsInvoking() const { return GetWorld().scheduler_.HasScheduled(*this); }

SequenceHandle Component::StartSequence(Sequence sequence, std::string name) {
  return GetWorld().scheduler_.Start(*this, std::move(sequence), std::move(name));
}
void Component::StopSequence(std::string_view name) { GetWorld().scheduler_.Stop(*this, name); }
void Component::StopSequence(SequenceHandle handle) { GetWorld().scheduler_.Stop(*this, handle); }
void Component::StopAllSequences() { GetWorld().scheduler_.StopAll(*this); }
bool Component::IsSequenceRunning(std::string_view name) const { return GetWorld().scheduler_.IsRunning(*this, name); }

std::string Component::TypeName() const { return ShortTypeName(typeid(*this)); }

std::string ShortTypeName(const std::type_info& type) {
  int status = 0;
  // The returned buffer comes from malloc and is ours to free; on failure it is null, which free
  // accepts.
  char* demangled = abi::__cxa_demangle(type.name(), nullptr, nullptr, &status);
  std::string full = (status == 0 && demangled != nullptr) ? demangled : type.name();
  std::free(demangled);
  // Drop template arguments and namespaces: "demo::ui::ScoreBoard<int>" -> "ScoreBoard".
  if (const auto angle = full.find('<'); angle != std::string::npos) full.erase(angle);
  // The arguments had to go first: in "a::Board<b::Item>" the last "::" lies inside them and would
  // leave "Item>".
  if (const auto colon = full.rfind("::"); colon != std::string::npos) full.erase(0, colon + 2);
  return full;
}

}  // namespace engine
