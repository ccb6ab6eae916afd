/*
 * Holds the skill profiles and turns the chosen one into waiting times. The waits are drawn from
 * the player's one seeded generator, which other chances share, so adding, dropping or reordering
 * a draw changes what follows for the same seed.
 */
#include "game/autoplay/SkillProfile.h"

namespace {

// Fields left out of an initializer keep the defaults of SkillProfile; the expert sets only its
// name and so is those defaults.
std::vector<SkillProfile> MakeProfiles() {
  SkillProfile novice{.name = "novice",
                      .reactionSeconds = 0.8f,
                      .reactionSpread = 0.3f,
                      .pageHesitationSeconds = 2.5f,
                      .phoneDelaySeconds = 3.0f,
                      .turnReactionSeconds = 0.8f,
                      .steerLagSeconds = 0.25f,
                      .steerNoise = 0.22f,
                      .steerGain = 1.5f,
                      .lookAheadSeconds = 0.3f,
                      .cruiseKmh = 34.0f,
                      .cornerKmh = 20.0f,
                      .nearTrafficKmh = 23.0f,
                      .cornerSightMetres = 22.0f,
                      .brakeLateness = 0.8f,
                      .missTurnChance = 0.15f};
  SkillProfile casual{.name = "casual",
                      .reactionSeconds = 0.65f,
                      .reactionSpread = 0.25f,
                      .pageHesitationSeconds = 1.2f,
                      .phoneDelaySeconds = 1.5f,
                      .turnReactionSeconds = 0.6f,
                      .steerLagSeconds = 0.15f,
                      .steerNoise = 0.14f,
                      .steerGain = 1.3f,
                      .lookAheadSeconds = 0.4f,
                      .cruiseKmh = 38.0f,
                      .cornerKmh = 19.0f,
                      .nearTrafficKmh = 21.0f,
                      .cornerSightMetres = 30.0f,
                      .brakeLateness = 0.5f,
                      .missTurnChance = 0.07f};
  SkillProfile skilled{.name = "skilled",
                       .reactionSeconds = 0.55f,
                       .reactionSpread = 0.2f,
                       .pageHesitationSeconds = 0.5f,
                       .phoneDelaySeconds = 0.6f,
                       .turnReactionSeconds = 0.35f,
                       .steerLagSeconds = 0.06f,
                       .steerNoise = 0.06f,
                       .steerGain = 1.1f,
                       .lookAheadSeconds = 0.5f,
                       .cruiseKmh = 42.0f,
                       .cornerKmh = 18.0f,
                       .nearTrafficKmh = 20.0f,
                       .cornerSightMetres = 38.0f,
                       .brakeLateness = 0.2f,
                       .missTurnChance = 0.02f};
  SkillProfile expert{.name = "expert"};
  // The expert must stay last, because ExpertProfile() takes the back of the list.
  return {novice, casual, skilled, expert};
}

}  // namespace

const std::vector<SkillProfile>& SkillProfiles() {
  // Built on the first call and kept until the program ends, so references to its profiles stay
  // valid.
  static const std::vector<SkillProfile> profiles = MakeProfiles();
  return profiles;
}

const SkillProfile& ExpertProfile() { return SkillProfiles().back(); }

engine::Result<SkillProfile> FindSkillProfile(std::string_view name) {
  std::string names;
  for (const SkillProfile& profile : SkillProfiles()) {
    if (profile.name == name) return profile;
    // Collects the names passed over; when nothing matches, the message holds the full list.
    names += (names.empty() ? "" : ", ") + profile.name;
  }
  return engine::Fail("no skill profile \"" + std::string(name) + "\" (the profiles are " + names + ")");
}

// The count of missed turns is kept, so a reseed between levels does not reset it. `profile` may
// be this player's own profile, as in ReseedForLevel; assigning it to itself changes nothing.
void PlayerSkill::Set(const SkillProfile& profile, std::uint64_t seed) {
  profile_ = profile;
  random_ = engine::Random(seed);
}

// Scales the base time by a factor around 1: the novice, 0.8 s with a spread of 0.3, reacts in
// 0.56 to 1.04 s.
double PlayerSkill::TapReaction() {
  return profile_.reactionSeconds * random_.Range(1.0f - profile_.reactionSpread, 1.0f + profile_.reactionSpread);
}

// Hesitation only ever adds: the casual player's 0.49 to 0.81 s becomes at most about 2.01 s.
double PlayerSkill::PageReaction() { return TapReaction() + random_.Range(0.0f, profile_.pageHesitationSeconds); }

// Anything from no delay to the full one, so the novice waits 0 to 3 s.
double PlayerSkill::PhoneDelay() { return random_.Range(0.0f, profile_.phoneDelaySeconds); }
