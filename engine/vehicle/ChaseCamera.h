#pragma once
// Follows a car with the camera on the same object. View 0: third person, behind and above,
// following smoothly and pulled in front of any building between it and the car. View 1: the
// hood view, fixed at a point of the car (when the hood view is enabled). ChangeView advances
// the view and wraps to 0 after view 1.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

namespace engine {

class ChaseCamera : public Component {
 public:
  static constexpr int kThirdPerson = 0;
  static constexpr int kHoodView = 1;

  Ref<Object> target;
  bool hoodViewEnabled = true;
  glm::vec3 hoodPosition{0.35f, 0.33f, 0.62f};  // in the car's space
  float hoodFieldOfView = 70.0f;
  float chaseFieldOfView = 60.0f;
  glm::vec3 chaseOffset{0.0f, 2.6f, -6.5f};  // behind and above, turned with the car's heading
  glm::vec3 lookOffset{0.0f, 1.0f, 0.0f};    // the point looked at, above the car's origin
  float followRate = 5.0f;                   // how fast the camera catches up, per second
  float headingRate = 3.0f;
  float wallClearance = 0.4f;  // m kept in front of a wall

  int View() const { return view_; }
  void ChangeView();
  // Puts the camera at once where it should be (after a teleport of the car).
  void Snap();

 protected:
  void Start() override;
  void LateUpdate() override;

 private:
  void Place(float dt, bool snap);
  int view_ = kThirdPerson;
  float heading_ = 0.0f;
  glm::vec3 position_{0.0f};
  bool placed_ = false;
};

}  // namespace engine
