/*
 * Drives a Bullet raycast vehicle from pedal and steering input. Step advances the engine state,
 * decides between forward and reverse, and hands the resulting throttle and brake to ApplyForces,
 * which sets the wheel forces and pushes the chassis directly. The wheel forces take effect only
 * when the physics world steps and runs the vehicle as an action, so Step belongs before the
 * world's step. The body's origin is the centre of mass, centerOfMassDrop below the car's origin,
 * and code that takes or returns a car pose converts between the two.
 */
#include "engine/vehicle/Vehicle.h"

#include <algorithm>
#include <cmath>

#include <BulletDynamics/Vehicle/btRaycastVehicle.h>
#include <btBulletDynamicsCommon.h>

#include "engine/physics/BulletMath.h"

namespace engine {

using bullet::ToBt;
using bullet::ToGlm;

namespace {

constexpr float kKmh = 3.6f;

// Wheels look for the road through the world's own ray cast, so they roll over every solid body
// (ground, kerbs, traffic) but never over trigger volumes or their own chassis.
class WheelRaycaster final : public btVehicleRaycaster {
 public:
  WheelRaycaster(PhysicsWorld& world, BodyId chassis) : world_(world), chassis_(chassis) {}
  void* castRay(const btVector3& from, const btVector3& to, btVehicleRaycasterResult& result) override {
    const auto hit =
        world_.RayCast(ToGlm(from), ToGlm(to),
                       collision_group::kStatic | collision_group::kDefault | collision_group::kAgent, chassis_);
    // Null tells Bullet that the wheel hangs in the air, and a non-null result that it stands on
    // something.
    if (!hit) return nullptr;
    RigidBody* body = world_.FindRigid(hit->body);
    if (body == nullptr) return nullptr;
    result.m_hitPointInWorld = ToBt(hit->point);
    result.m_hitNormalInWorld = ToBt(glm::normalize(hit->normal));
    result.m_distFraction = hit->fraction;
    return &body->NativeBody();
  }

 private:
  PhysicsWorld& world_;
  BodyId chassis_;
};

// Bullet's vehicle pushes its chassis with impulses scaled by the chassis mass; a kinematic
// (frozen) chassis has none, so while frozen the wheels only follow the body.
class FreezableRaycastVehicle final : public btRaycastVehicle {
 public:
  using btRaycastVehicle::btRaycastVehicle;
  void updateAction(btCollisionWorld* world, btScalar step) override {
    if (getRigidBody()->isStaticOrKinematicObject()) {
      // False makes Bullet use the body's physics pose instead of the interpolated one of its
      // motion state.
      for (int i = 0; i < getNumWheels(); ++i) updateWheelTransform(i, false);
      return;
    }
    btRaycastVehicle::updateAction(world, step);
  }
};

// Both boxes are raised by the drop because the shape's zero point is the centre of mass. The
// cabin rests on the body's top: with a drop of 0.2 and half heights of 0.3 and 0.25, its centre
// is at 0.75.
Shape ChassisShape(const CarModel& model) {
  const CarLook& look = model.look;
  const float drop = model.handling.centerOfMassDrop;
  BoxPart body{look.bodyHalfExtents, {0.0f, drop, 0.0f}, {1.0f, 0.0f, 0.0f, 0.0f}};
  BoxPart cabin{look.cabinHalfExtents,
                {0.0f, drop + look.bodyHalfExtents.y + look.cabinHalfExtents.y, look.cabinOffsetZ},
                {1.0f, 0.0f, 0.0f, 0.0f}};
  return Shape::Compound({body, cabin});
}

}  // namespace

Vehicle::Vehicle(PhysicsWorld& world, const CarModel& model, const glm::vec3& position, const glm::quat& rotation)
    : world_(world), model_(model) {
  const CarHandling& handling = model_.handling;
  RigidBodyDesc desc;
  desc.shape = ChassisShape(model_);
  desc.mass = handling.mass;
  // The offset is turned with the car, so the drop is along the car's own down axis. Position()
  // adds the same offset back.
  desc.position = position - rotation * glm::vec3(0.0f, handling.centerOfMassDrop, 0.0f);
  desc.rotation = rotation;
  desc.friction = 0.5f;
  desc.angularDamping = 0.2f;
  desc.linearDamping = 0.0f;
  desc.name = model_.name;
  body_ = &world_.AddBody(desc);

  // The body has to exist first, since its id is what keeps the wheel rays from hitting their own
  // chassis.
  raycaster_ = std::make_unique<WheelRaycaster>(world_, body_->Id());
  btRaycastVehicle::btVehicleTuning tuning;
  tuning.m_suspensionStiffness = handling.suspensionStiffness;
  tuning.m_suspensionCompression = handling.suspensionDampingCompress;
  tuning.m_suspensionDamping = handling.suspensionDampingRelax;
  // Bullet wants this one in centimetres: a rest length of 0.3 m becomes 30.
  tuning.m_maxSuspensionTravelCm = handling.suspensionRestLength * 100.0f;
  tuning.m_frictionSlip = handling.wheelFriction;
  tuning.m_maxSuspensionForce = handling.mass * 25.0f;
  vehicle_ = std::make_unique<FreezableRaycastVehicle>(tuning, &body_->NativeBody(), raycaster_.get());
  // Axis indices for right, up and forward: x, y and z. ForwardSpeed() and the wheel mounts rely
  // on z being forward.
  vehicle_->setCoordinateSystem(0, 1, 2);

  const float halfTrack = model_.track * 0.5f;
  const float halfBase = model_.wheelBase * 0.5f;
  const float mountY = model_.wheelMountY + handling.centerOfMassDrop;
  const glm::vec3 mounts[kWheels] = {{-halfTrack, mountY, halfBase},
                                     {halfTrack, mountY, halfBase},
                                     {-halfTrack, mountY, -halfBase},
                                     {halfTrack, mountY, -halfBase}};
  for (int i = 0; i < kWheels; ++i) {
    btWheelInfo& wheel = vehicle_->addWheel(ToBt(mounts[i]), btVector3(0, -1, 0), btVector3(-1, 0, 0),
                                            handling.suspensionRestLength, model_.wheelRadius, tuning, i < 2);
    wheel.m_rollInfluence = handling.rollInfluence;
  }
  vehicle_->resetSuspension();
  world_.Native().addAction(vehicle_.get());
}

// The action leaves the world before the vehicle is destroyed, and the body goes last because the
// vehicle refers to it. A disabled car has already had its action removed.
Vehicle::~Vehicle() {
  if (enabled_) world_.Native().removeAction(vehicle_.get());
  vehicle_.reset();
  world_.Remove(body_->Id());
}

void Vehicle::SetEnabled(bool enabled) {
  // Without this return, enabling twice would register the action twice and run the wheels twice
  // per substep.
  if (enabled == enabled_) return;
  enabled_ = enabled;
  body_->SetEnabled(enabled);
  if (enabled) {
    world_.Native().addAction(vehicle_.get());
  } else {
    world_.Native().removeAction(vehicle_.get());
  }
}

float Vehicle::SpeedKmh() const { return glm::length(body_->Velocity()) * kKmh; }

void Vehicle::SetSpeedKmh(float kmh) {
  const glm::vec3 velocity = body_->Velocity();
  const float speed = glm::length(velocity);
  // A body at rest has no direction to scale along, so it stays at rest whatever speed is asked
  // for. Otherwise 10 m/s with 72 km/h asked gives a factor of 72 / 3.6 / 10 = 2.
  if (kmh <= 0.0f || speed < 1e-6f) {
    body_->SetVelocity(glm::vec3(0.0f));
    return;
  }
  body_->SetVelocity(velocity * (kmh / kKmh / speed));
}

float Vehicle::ForwardSpeed() const {
  // Sideways sliding adds nothing here, unlike in SpeedKmh(), and rolling backwards gives a
  // negative value.
  return glm::dot(body_->Velocity(), body_->Rotation() * glm::vec3(0.0f, 0.0f, 1.0f));
}

glm::vec3 Vehicle::Position() const {
  return body_->Position() + body_->Rotation() * glm::vec3(0.0f, model_.handling.centerOfMassDrop, 0.0f);
}

glm::quat Vehicle::Rotation() const { return body_->Rotation(); }

void Vehicle::Teleport(const glm::vec3& position, const glm::quat& rotation) {
  body_->SetPose(position - rotation * glm::vec3(0.0f, model_.handling.centerOfMassDrop, 0.0f), rotation);
  body_->SetVelocity(glm::vec3(0.0f));
  body_->SetAngularVelocity(glm::vec3(0.0f));
  vehicle_->resetSuspension();
  // Refreshes the wheel poses at once, so that drawing before the next physics step doesn't show
  // them at the old place.
  for (int i = 0; i < kWheels; ++i) vehicle_->updateWheelTransform(i, false);
}

glm::vec3 Vehicle::WheelPosition(int wheel) const {
  return ToGlm(vehicle_->getWheelInfo(wheel).m_worldTransform.getOrigin());
}

glm::quat Vehicle::WheelRotation(int wheel) const {
  return ToGlm(vehicle_->getWheelInfo(wheel).m_worldTransform.getRotation());
}

bool Vehicle::WheelOnGround(int wheel) const { return vehicle_->getWheelInfo(wheel).m_raycastInfo.m_isInContact; }

void Vehicle::Step(const DriveInput& input, float dt) {
  engine.Advance(dt);
  const float fuelInput = engine.EvaluateFuelInput();
  const float forward = ForwardSpeed();
  const float gas = std::clamp(input.gas, 0.0f, 1.0f);
  const float brake = std::clamp(input.brake, 0.0f, 1.0f);

  // Holding the brake at a standstill for kReverseWait selects reverse; the gas at a standstill
  // selects forward.
  constexpr float kPressed = 0.05f;
  constexpr float kStandstill = 0.5f;  // m/s
  // The speed is signed, so a car already rolling backwards counts as standing too. Releasing the
  // brake or touching the gas starts the wait again.
  const bool brakingAtRest = !reversing_ && brake > kPressed && gas < kPressed && forward < kStandstill;
  brakeAtRest_ = brakingAtRest ? brakeAtRest_ + dt : 0.0f;
  if (brakeAtRest_ >= kReverseWait - 1e-4f) {
    reversing_ = true;
    brakeAtRest_ = 0.0f;
  }
  // While the car still backs faster than 0.5 m/s, reverse stays selected and the gas works as the
  // brake.
  if (reversing_ && gas > kPressed && forward > -kStandstill) reversing_ = false;

  // The pedals swap roles in reverse. Backing at 3 m/s with full gas and no brake gives pedal 0
  // and brakePedal 1: the car brakes until it is slow enough to select forward.
  const float pedal = reversing_ ? brake : gas;
  const float brakePedal = reversing_ ? gas : brake;
  throttle_ = brakePedal > kPressed ? 0.0f : pedal * fuelInput;
  engine.Consume(throttle_, dt);

  DriveInput applied = input;
  applied.gas = throttle_;
  applied.brake = brakePedal;
  ApplyForces(applied, dt);
}

void Vehicle::ApplyForces(const DriveInput& input, float dt) {
  const CarHandling& handling = model_.handling;
  const float forward = ForwardSpeed();
  const float speed = std::abs(forward);
  const float substep = PhysicsWorld::kFixedStep / static_cast<float>(world_.Substeps());

  // Engine: full force from standstill, fading out towards the top speed.
  float drive = 0.0f;
  if (input.gas > 0.0f) {
    const float top = (reversing_ ? handling.reverseTopSpeedKmh : handling.topSpeedKmh) / kKmh;
    const float ratio = std::clamp(speed / top, 0.0f, 1.0f);
    // The cube keeps most of the force until late: at half the top speed 1 - 0.125 = 0.875
    // remains, at the top speed nothing.
    const float fade = 1.0f - ratio * ratio * ratio;
    drive = input.gas * handling.engineForce * fade * (reversing_ ? -0.6f : 1.0f);
  }
  const int driven = handling.allWheelDrive ? 4 : 2;
  for (int i = 0; i < kWheels; ++i) {
    const bool drives = handling.allWheelDrive || i >= 2;
    // Bullet keeps the last force set on a wheel, so zero has to be written as well when the gas
    // is released.
    vehicle_->applyEngineForce(drives ? drive / static_cast<float>(driven) : 0.0f, i);
  }

  // Brakes are an impulse per substep for each wheel; rolling resistance is a light brake.
  const float brakeImpulse = input.brake * handling.brakeForce / kWheels * substep;
  const float rollImpulse = handling.rollingResistance / kWheels * substep;
  for (int i = 0; i < kWheels; ++i) {
    // The larger of the two applies, not their sum, so rolling resistance matters only when the
    // pedal gives less.
    float impulse = std::max(brakeImpulse, rollImpulse);
    // Each rear wheel gets half the brake force, against a quarter from a full pedal: of 8000 N,
    // 4000 instead of 2000.
    if (input.handbrake && i >= 2) impulse = std::max(impulse, handling.brakeForce * 0.5f * substep);
    vehicle_->setBrake(impulse, i);
  }

  // Air drag, against the direction of travel.
  const glm::vec3 velocity = body_->Velocity();
  const float velocityLength = glm::length(velocity);
  if (velocityLength > 0.01f && !body_->IsKinematic()) {
    // Multiplying the velocity by its own length makes the drag grow with the square of the speed.
    body_->NativeBody().applyCentralForce(ToBt(-velocity * (handling.dragCoefficient * velocityLength)));
  }

  // Keeping upright: past a small lean, a torque rights the body (an anti-roll bar's work, and
  // the forgiveness a driving game wants on kerbs and in hard turns).
  if (!body_->IsKinematic()) {
    const glm::vec3 up = body_->Rotation() * glm::vec3(0.0f, 1.0f, 0.0f);
    // The cross product points along the axis that turns the body upright, and its length is the
    // sine of the lean.
    const glm::vec3 axis = glm::cross(up, glm::vec3(0.0f, 1.0f, 0.0f));
    const float lean = glm::length(axis);
    constexpr float kFreeLean = 0.1f;  // about 6 degrees
    if (lean > kFreeLean) {
      // Dividing by lean makes the axis a unit vector, so the torque starts from zero at the free
      // lean without a jerk. At 30 degrees the sine is 0.5 and the torque mass * 40 * 0.4 = mass *
      // 16.
      const float strength = handling.mass * 40.0f * (lean - kFreeLean) / lean;
      body_->NativeBody().applyTorque(ToBt(axis * strength));
    }
  }

  // Steering: less lock at speed, turned at a limited rate.
  const float topSpeed = handling.topSpeedKmh / kKmh;
  // With 35 degrees at rest and 10 at the top speed, half the top speed allows 22.5.
  const float lock = glm::radians(
      glm::mix(handling.maxSteerDegrees, handling.highSpeedSteerDegrees, std::clamp(speed / topSpeed, 0.0f, 1.0f)));
  const float target = std::clamp(input.steer, -1.0f, 1.0f) * lock;
  const float maxChange = handling.steerRate * dt;
  // steerAngle_ carries over between steps and moves by at most steerRate * dt radians, also when
  // the lock shrinks with rising speed.
  steerAngle_ += std::clamp(target - steerAngle_, -maxChange, maxChange);
  vehicle_->setSteeringValue(steerAngle_, 0);
  vehicle_->setSteeringValue(steerAngle_, 1);
}

}  // namespace engine
