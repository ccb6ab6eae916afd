/*
 * Moves walkers along closed walkways and gives each a repeatable appearance. A walker's state is
 * a distance s along its walkway and a sideways offset from its line; Pose derives position and
 * heading from these, so it must run after either changes. The constructor spreads the crowd and
 * lists the walkers of each walkway. Step reads the pose left by the step before, picks a wanted
 * speed and side from nearby cars and walkers ahead, eases towards them, and poses again.
 */
#include "game/city/People.h"

#include <algorithm>
#include <cmath>
#include <iterator>

namespace game {

namespace {

constexpr float kNoticeDistance = 9.0f;  // m: cars further off are not looked at
constexpr float kStopShort = 1.4f;       // m kept between a walker and a car ahead
constexpr float kLookAhead = 3.0f;       // m ahead a walker watches for a car on its way
constexpr float kStepAsideSpeed = 1.2f;  // m/s sideways
constexpr float kFollowGap = 1.3f;       // m behind a slower walker ahead
constexpr float kAcceleration = 2.0f;    // m/s^2

// A quarter turn: (1, 0) gives (0, 1). On a walkway that runs counter-clockwise this points
// inside, so a positive side is away from the kerb and a negative one towards it.
glm::vec2 Inward(glm::vec2 direction) { return {-direction.y, direction.x}; }

}  // namespace

engine::shapes::CharacterLook PersonLook(int k) {
  using Look = engine::shapes::CharacterLook;
  static const glm::vec4 kShirts[] = {
      {0.80f, 0.22f, 0.25f, 1.0f}, {0.20f, 0.50f, 0.85f, 1.0f}, {0.25f, 0.65f, 0.35f, 1.0f},
      {0.85f, 0.55f, 0.15f, 1.0f}, {0.55f, 0.30f, 0.70f, 1.0f}, {0.90f, 0.90f, 0.88f, 1.0f},
      {0.15f, 0.55f, 0.60f, 1.0f}, {0.40f, 0.40f, 0.44f, 1.0f}, {0.95f, 0.80f, 0.30f, 1.0f}};
  static const glm::vec4 kSkins[] = {{0.92f, 0.74f, 0.60f, 1.0f},
                                     {0.62f, 0.43f, 0.30f, 1.0f},
                                     {0.80f, 0.60f, 0.45f, 1.0f},
                                     {0.45f, 0.30f, 0.22f, 1.0f},
                                     {0.96f, 0.80f, 0.68f, 1.0f}};
  static const glm::vec4 kHair[] = {{0.25f, 0.16f, 0.10f, 1.0f},
                                    {0.08f, 0.07f, 0.06f, 1.0f},
                                    {0.75f, 0.60f, 0.30f, 1.0f},
                                    {0.55f, 0.55f, 0.55f, 1.0f},
                                    {0.50f, 0.20f, 0.10f, 1.0f}};
  static const glm::vec4 kLegs[] = {{0.18f, 0.20f, 0.28f, 1.0f},
                                    {0.35f, 0.30f, 0.25f, 1.0f},
                                    {0.12f, 0.12f, 0.13f, 1.0f},
                                    {0.55f, 0.50f, 0.42f, 1.0f},
                                    {0.30f, 0.35f, 0.55f, 1.0f}};
  static const glm::vec4 kJackets[] = {
      {0.0f, 0.0f, 0.0f, 0.0f}, {0.22f, 0.24f, 0.30f, 1.0f}, {0.0f, 0.0f, 0.0f, 0.0f}, {0.45f, 0.32f, 0.20f, 1.0f},
      {0.0f, 0.0f, 0.0f, 0.0f}, {0.14f, 0.30f, 0.22f, 1.0f}, {0.0f, 0.0f, 0.0f, 0.0f}};
  Look look;
  // A negative k counts as 0, and a large one wraps round each table by that table's own size. The
  // same k gives the same look, but adding a table entry changes which looks get which colours.
  const auto i = static_cast<std::size_t>(k < 0 ? 0 : k);
  look.shirtColor = kShirts[i % std::size(kShirts)];
  look.skinColor = kSkins[(i * 3 + 1) % std::size(kSkins)];
  look.hairColor = kHair[(i * 5 + 2) % std::size(kHair)];
  look.trouserColor = kLegs[(i * 7 + 3) % std::size(kLegs)];
  look.jacketColor = kJackets[(i * 2 + 1) % std::size(kJackets)];
  // Five heights from 1.62 to 1.82: for i = 7, 77 % 5 = 2 gives 1.72.
  look.height = 1.62f + 0.05f * static_cast<float>(i * 11 % 5);
  look.build = 0.88f + 0.08f * static_cast<float>(i * 13 % 4);
  static const Look::Hair kStyles[] = {Look::Hair::Short, Look::Hair::Long, Look::Hair::Cap,
                                       Look::Hair::Short, Look::Hair::Long, Look::Hair::Bald};
  look.hair = kStyles[i % std::size(kStyles)];
  look.legs = i % 4 == 1 ? Look::Legs::Skirt : i % 6 == 4 ? Look::Legs::Shorts : Look::Legs::Trousers;
  // Must follow the hairColor set above, which it replaces. Four entries on from the shirt's own
  // in a table of nine is a different entry, so cap and shirt differ.
  if (look.hair == Look::Hair::Cap) look.hairColor = kShirts[(i + 4) % std::size(kShirts)];
  look.bag = i % 3 == 2;
  return look;
}

PedestrianSim::PedestrianSim(const CityLayout& layout, int count, std::uint64_t seed, int looks) : layout_(layout) {
  const std::vector<CityWalkway>& walkways = layout.Walkways();
  onWalkway_.resize(walkways.size());
  // The crowd stays empty here whatever the count, and Step then has nobody to move.
  if (walkways.empty()) return;
  double total = 0.0;
  for (const CityWalkway& walkway : walkways) total += walkway.length;
  engine::Random random(seed * 6364136223846793005ull + 1442695040888963407ull);
  for (int n = 0; n < count; ++n) {
    // Walkways by their length, so that the crowd is even along the streets.
    double pick = random.Unit() * total;
    // With lengths 100, 50 and 50, a pick of 120 exceeds the first, leaves 20 and lands on the
    // second. The bound on w keeps a pick that rounding leaves too large on the last walkway.
    std::size_t w = 0;
    while (w + 1 < walkways.size() && pick > walkways[w].length) pick -= walkways[w++].length;
    Pedestrian person;
    person.walkway = static_cast<int>(w);
    person.s = random.Range(0.0f, walkways[w].length);
    person.direction = random.Unit() < 0.5f ? 1 : -1;
    person.pace = random.Range(1.05f, 1.55f);
    person.speed = person.pace;
    // Keeping to the right: going round counter-clockwise the kerb is on the right.
    person.keepRight = person.direction > 0 ? -0.3f : 0.3f;
    person.side = person.keepRight;
    person.look = random.Below(std::max(looks, 1));
    Pose(person);
    // The index is taken before the push below, so it is the one this walker is about to get. Step
    // keeps walkers on their walkway, so these lists need no updating there.
    onWalkway_[w].push_back(static_cast<int>(people_.size()));
    people_.push_back(person);
  }
}

void PedestrianSim::Pose(Pedestrian& person) const {
  const CityWalkway::Spot spot = layout_.Walkways()[static_cast<std::size_t>(person.walkway)].At(person.s);
  person.line = spot.point;
  // This is the walkway's direction, not the walker's: Step multiplies it by direction, while
  // Inward needs it unturned so that side keeps its meaning for walkers going either way.
  person.along = spot.direction;
  person.position = spot.point + Inward(spot.direction) * person.side;
  const glm::vec2 facing = spot.direction * static_cast<float>(person.direction);
  // Zero faces +y of the plane, the same convention as Footprint::At.
  person.heading = std::atan2(facing.x, facing.y);
}

void PedestrianSim::Step(float dt, std::span<const Footprint> obstacles) {
  const std::vector<CityWalkway>& walkways = layout_.Walkways();
  for (std::size_t i = 0; i < people_.size(); ++i) {
    // Walkers are updated in place, so those later in the list already see the new positions and
    // speeds of those before them.
    Pedestrian& person = people_[i];
    const CityWalkway& walkway = walkways[static_cast<std::size_t>(person.walkway)];
    const glm::vec2 along = person.along * static_cast<float>(person.direction);
    const glm::vec2 inward = Inward(person.along);

    float wanted = person.pace;
    float side = person.keepRight;
    bool avoiding = false;
    for (const Footprint& car : obstacles) {
      if (glm::distance(car.center, person.position) > kNoticeDistance + car.Radius()) continue;
      // A car near the walker, or on the walker's way a little ahead, sends the walker to the
      // side of the walkway it is not on, and past it slowly if there is room there, or makes
      // the walker wait.
      auto footprintAt = [&](float sideways, float forwards) {
        // The position already includes the present side, so that is subtracted to make sideways
        // an offset from the walkway's line. The walker counts as a square 0.7 m across.
        return Footprint{person.position + inward * (sideways - person.side) + along * forwards, along,
                         glm::vec2(0.35f)};
      };
      // The look ahead tests the lane the walker prefers, not the one it is in. A walker that has
      // stepped aside therefore still sees the car and does not swing back into it early.
      const bool near = Overlap(car.Inflated(1.8f), footprintAt(person.side, 0.0f)) ||
                        Overlap(car.Inflated(0.6f), footprintAt(person.keepRight, kLookAhead));
      if (!near) continue;
      avoiding = true;
      // The car's side is measured from the walkway's line, so the choice does not flip as the
      // walker moves over. With several cars near, the last one decides the side.
      side = glm::dot(car.center - person.line, inward) < 0.0f ? kInnerRoom : -kOuterRoom;
      const bool close = Overlap(car.Inflated(0.5f), footprintAt(person.side, 0.0f));
      const bool blocked = Overlap(car.Inflated(0.4f), footprintAt(person.side, kStopShort));
      // A stop called for by one car survives the others, since the minimum of 0 and 0.7 is still
      // 0.
      wanted = close || blocked ? 0.0f : std::min(wanted, 0.7f);
    }
    // Fall in behind a slower walker ahead going the same way.
    for (int other : onWalkway_[static_cast<std::size_t>(person.walkway)]) {
      const Pedestrian& them = people_[static_cast<std::size_t>(other)];
      if (static_cast<std::size_t>(other) == i || them.direction != person.direction) continue;
      // Distance ahead in the walker's own direction, wrapped past the walkway's end. On a 100 m
      // loop, from 99.5 to 0.3 is -99.2, so 0.8 m, which limits the speed to 0.8 / 1.3 of the
      // other's.
      float gap = (them.s - person.s) * static_cast<float>(person.direction);
      if (gap < 0.0f) gap += walkway.length;
      if (gap < kFollowGap) wanted = std::min(wanted, them.speed * (gap / kFollowGap));
    }
    person.avoiding = avoiding;
    const float change = kAcceleration * dt;
    // Braking may be twice as hard as speeding up: at 1.4 m/s with dt 0.02, the next speed lies
    // between 1.32 and 1.44.
    person.speed = std::clamp(wanted, person.speed - change * 2.0f, person.speed + change);
    person.speed = std::max(0.0f, person.speed);
    // The sidestep does not depend on the forward speed, so a walker halted by a car can still
    // move out of its way.
    const float shift = std::clamp(side - person.side, -kStepAsideSpeed * dt, kStepAsideSpeed * dt);
    person.side = std::clamp(person.side + shift, -kOuterRoom, kInnerRoom);
    const float move = person.speed * dt;
    // Adding the length first keeps the value positive for walkers going backwards, as fmod keeps
    // the sign: 0.01 less 0.03 on a 100 m loop becomes 99.98.
    person.s = std::fmod(person.s + move * static_cast<float>(person.direction) + walkway.length, walkway.length);
    person.walked += move;
    Pose(person);
  }
}

}  // namespace game
