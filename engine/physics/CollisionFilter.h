#pragma once
// Which bodies meet which: a body's group bits must be in the other's mask and the other way
// round.
#include <cstdint>

namespace engine {

namespace collision_group {
inline constexpr std::uint16_t kDefault = 1;  // dynamic bodies (the player's vehicle, props)
inline constexpr std::uint16_t kStatic = 2;   // ground, kerbs, buildings
inline constexpr std::uint16_t kAgent = 4;    // kinematic path followers (traffic)
inline constexpr std::uint16_t kTrigger = 8;  // trigger volumes
inline constexpr std::uint16_t kAll = 0xffff;
}  // namespace collision_group

struct CollisionFilter {
  std::uint16_t group = collision_group::kDefault;
  std::uint16_t mask = collision_group::kAll;

  static constexpr CollisionFilter Dynamic() { return {collision_group::kDefault, collision_group::kAll}; }
  static constexpr CollisionFilter Static() { return {collision_group::kStatic, collision_group::kDefault}; }
  static constexpr CollisionFilter Agent() {
    return {collision_group::kAgent, static_cast<std::uint16_t>(collision_group::kDefault | collision_group::kTrigger)};
  }
  static constexpr CollisionFilter Trigger() {
    return {collision_group::kTrigger, static_cast<std::uint16_t>(collision_group::kDefault | collision_group::kAgent)};
  }
  bool Meets(const CollisionFilter& other) const { return (group & other.mask) != 0 && (other.group & mask) != 0; }
};

}  // namespace engine
