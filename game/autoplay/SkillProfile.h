#pragma once
// The human limits of a simulated player: how quickly it reacts to a new screen or a turn, how
// steady its hand on the wheel is, how far ahead it reads the route, how it takes corners and
// traffic, how often it misses a turn, and how long it lingers on the phone and the pages. The
// autoplay plays with one profile (`--autoplay-skill NAME`); its chances come from a seeded
// generator (`--seed N`), so the same profile and seed play the same run.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Random.h"
#include "engine/core/Result.h"

struct SkillProfile {
  std::string name;
  // Taps: seconds to react to a new button (each time up to reactionSpread of it more or less),
  // and on the level's pages and the ringing phone up to this much longer on top.
  float reactionSeconds = 0.5f;
  float reactionSpread = 0.0f;
  float pageHesitationSeconds = 0.0f;
  float phoneDelaySeconds = 0.0f;
  // Reaction to a turn: a corner or the destination ahead is acted on this late (as if it were
  // that many seconds of the current speed farther away).
  float turnReactionSeconds = 0.0f;
  // The hands: steering acts on what was seen this long ago, with this much wander (share of
  // full lock) and this times the careful correction (above 1 over-corrects).
  float steerLagSeconds = 0.0f;
  float steerNoise = 0.0f;
  float steerGain = 1.0f;
  // Where it aims: this many seconds of the current speed ahead on the route (plus 5 m).
  float lookAheadSeconds = 0.55f;
  // Speeds: on a clear straight, in corners, with traffic close by; and how far ahead it
  // notices a corner. Slowing for a corner or the destination takes 1 + brakeLateness times
  // the careful driver's deceleration, starting that much later.
  float cruiseKmh = 44.0f;
  float cornerKmh = 17.0f;
  float nearTrafficKmh = 19.0f;
  float cornerSightMetres = 45.0f;
  float brakeLateness = 0.0f;
  // The chance of driving straight past a turn of the route (then the minimap's new route
  // leads back).
  float missTurnChance = 0.0f;
};

// The profiles, from the slowest learner to the expert (the autoplay's default).
const std::vector<SkillProfile>& SkillProfiles();
const SkillProfile& ExpertProfile();
// The profile of that name, or a failure that lists the names.
engine::Result<SkillProfile> FindSkillProfile(std::string_view name);

// A player's profile with its seeded chances; the routines draw from it in the order of play,
// so a run repeats draw for draw.
class PlayerSkill {
 public:
  PlayerSkill() : profile_(ExpertProfile()), random_(1) {}
  void Set(const SkillProfile& profile, std::uint64_t seed);

  const SkillProfile& Profile() const { return profile_; }
  engine::Random& Chance() { return random_; }
  // Seconds before tapping a new button, on a page, at the phone.
  double TapReaction();
  double PageReaction();
  double PhoneDelay();
  // Turns driven past, counted by the driver.
  void NoteMissedTurn() { ++missedTurns_; }
  int MissedTurns() const { return missedTurns_; }

 private:
  SkillProfile profile_;
  engine::Random random_;
  int missedTurns_ = 0;
};
