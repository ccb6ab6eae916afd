// The car shapes of Shapes.h: wheels, lofted bodies, their lamps and the front-left door.
#include <algorithm>
#include <array>
#include <cmath>
#include <limits>

#include <glm/gtc/quaternion.hpp>

#include "engine/render/mesh/MeshBuilder.h"
#include "engine/render/mesh/Shapes.h"

namespace engine::shapes {
namespace {

// Turns the y axis of a cylinder onto x.
const glm::quat kWheelAxis = glm::angleAxis(glm::radians(90.0f), glm::vec3(0, 0, 1));
const glm::vec4 kDark(0.08f, 0.08f, 0.09f, 1.0f);

glm::mat4 CarAt(float x, float y, float z) { return Place(glm::vec3(x, y, z)); }
glm::vec4 CarShade(glm::vec4 color, float by) { return glm::vec4(glm::vec3(color) * by, color.a); }

// The heights and stations of a car's body, worked out once from its look.
struct CarFrame {
  float w, l;  // half width and half length
  float sill, belt, roof;
  float noseTop, tailTop;
  float cabinFront, cabinRear, roofFront, roofRear;
  float pillar;  // the middle of the pillar between the doors
  float cabinHalf, roofHalf;

  explicit CarFrame(const CarLook& look) {
    w = look.size.x * 0.5f;
    l = look.size.z * 0.5f;
    sill = look.wheelRadius * 0.55f;
    belt = sill + std::max(look.bodyHeight, 0.3f);
    roof = std::max(look.size.y, belt + 0.3f);
    noseTop = belt - std::min(0.16f, look.bodyHeight * 0.25f);
    tailTop = belt - 0.05f;
    cabinFront = std::min(look.cabinOffset + look.cabinLength * 0.5f, l - 0.35f);
    cabinRear = std::max(look.cabinOffset - look.cabinLength * 0.5f, -l + 0.2f);
    // The roof keeps at least 0.4 m between the windows' slopes.
    const float room = cabinFront - cabinRear - 0.4f;
    const float slopes = std::max(look.windshield + look.rearWindow, 1e-3f);
    const float scale = std::min(1.0f, std::max(room, 0.0f) / slopes);
    roofFront = cabinFront - look.windshield * scale;
    roofRear = cabinRear + look.rearWindow * scale;
    pillar = (roofFront + roofRear) * 0.5f + 0.1f;
    cabinHalf = std::min(look.cabinWidth * 0.5f, w * 0.88f);
    roofHalf = cabinHalf * 0.86f;
  }
};

// A cross-section of the lower body: tucked under at the sill, fullest at the waist, rounding
// over the shoulder to the bonnet or boot on top.
LoftRing BodyRing(float z, float half, float bottom, float top) {
  const float waist = bottom + (top - bottom) * 0.45f;
  return {z,
          {{half * 0.94f, bottom},
           {half, waist},
           {half * 0.98f, top - 0.07f},
           {half * 0.86f, top},
           {-half * 0.86f, top},
           {-half * 0.98f, top - 0.07f},
           {-half, waist},
           {-half * 0.94f, bottom}}};
}

// A flat face on one side of the car (side -1 left, +1 right), drawn in the side's plane: its
// outline's x runs along the car (z), y up.
void SideFace(MeshBuilder& b, float side, float x, const std::vector<glm::vec2>& outline, glm::vec4 color) {
  const glm::mat4 onSide(glm::vec4(0, 0, 1, 0), glm::vec4(0, 1, 0, 0), glm::vec4(side, 0, 0, 0),
                         glm::vec4(side * x, 0, 0, 1));
  const glm::vec4 colors[] = {color};
  b.Face(onSide, outline, colors);
}

}  // namespace

MeshRef Wheel(float radius, float width, int segments) {
  MeshBuilder b;
  const glm::vec4 tyre(0.09f, 0.09f, 0.10f, 1.0f);
  const glm::vec4 rim(0.74f, 0.76f, 0.78f, 1.0f);
  const glm::vec4 hub(0.42f, 0.43f, 0.45f, 1.0f);
  b.Cylinder(Place(glm::vec3(0.0f), kWheelAxis), radius, radius, width, segments, tyre);
  // On each face: the rim, five dark gaps between its spokes (which show the wheel turning) and
  // the hub, as flat faces just proud of the tyre's wall.
  for (float side : {-1.0f, 1.0f}) {
    const glm::mat4 face(glm::vec4(0, 0, -side, 0), glm::vec4(0, 1, 0, 0), glm::vec4(side, 0, 0, 0),
                         glm::vec4(side * (width * 0.5f + 0.004f), 0, 0, 1));
    auto ring = [&](float r, int count, float turn) {
      std::vector<glm::vec2> points;
      for (int i = 0; i < count; ++i) {
        const float a = turn + static_cast<float>(i) * 6.2831853f / static_cast<float>(count);
        points.emplace_back(std::cos(a) * r, std::sin(a) * r);
      }
      return points;
    };
    const glm::vec4 rimColor[] = {rim};
    b.Face(face, ring(radius * 0.66f, 10, 0.0f), rimColor);
    const glm::vec4 gap[] = {tyre};
    for (int i = 0; i < 5; ++i) {
      const float a = static_cast<float>(i) * 1.2566371f;
      const std::vector<glm::vec2> hole{{std::cos(a + 0.22f) * radius * 0.22f, std::sin(a + 0.22f) * radius * 0.22f},
                                        {std::cos(a + 0.15f) * radius * 0.56f, std::sin(a + 0.15f) * radius * 0.56f},
                                        {std::cos(a + 1.1f) * radius * 0.56f, std::sin(a + 1.1f) * radius * 0.56f}};
      b.Face(face * Place(glm::vec3(0, 0, 0.002f)), hole, gap);
    }
    const glm::vec4 hubColor[] = {hub};
    b.Face(face * Place(glm::vec3(0, 0, 0.004f)), ring(radius * 0.16f, 6, 0.0f), hubColor);
  }
  return b.Build("Wheel");
}

MeshRef CarFar(const CarLook& look) {
  const float w = look.size.x, l = look.size.z;
  const float sill = look.wheelRadius * 0.55f;
  const float belt = sill + std::max(look.bodyHeight, 0.3f);
  const float roof = std::max(look.size.y, belt + 0.3f);
  MeshBuilder b;
  b.Box(CarAt(0, (sill + belt) * 0.5f, 0), glm::vec3(w, belt - sill, l), look.bodyColor);
  b.Box(CarAt(0, (belt + roof) * 0.5f, look.cabinOffset),
        glm::vec3(std::min(look.cabinWidth, w) * 0.9f, roof - belt, look.cabinLength * 0.8f), look.windowColor);
  for (const glm::vec3& wheel : CarWheelPositions(look)) {
    if (wheel.x > 0.0f) continue;  // one box across both wheels of an axle
    b.Box(CarAt(0, wheel.y, wheel.z), glm::vec3(w * 0.98f, look.wheelRadius * 2.0f, look.wheelRadius * 1.8f), kDark);
  }
  return b.Build("CarFar");
}

glm::vec3 CarDoorHinge(const CarLook& look) {
  const CarFrame f(look);
  return glm::vec3(-f.w, f.sill + 0.04f, f.cabinFront - 0.05f);
}

std::vector<glm::vec3> CarWheelPositions(const CarLook& look) {
  const float x = look.track > 0.0f ? look.track * 0.5f : look.size.x * 0.5f - 0.16f;
  const float z = look.wheelBase > 0.0f ? look.wheelBase * 0.5f : look.size.z * 0.5f - 0.78f;
  const float y = look.wheelRadius;
  return {{-x, y, z}, {x, y, z}, {-x, y, -z}, {x, y, -z}};
}

glm::vec3 CarExhaust(const CarLook& look) {
  const CarFrame f(look);
  return glm::vec3(f.w * 0.55f, f.sill + 0.06f, -f.l - 0.08f);
}

MeshRef CarBody(const CarLook& look) {
  const CarFrame f(look);
  const glm::vec4 paint = look.bodyColor;
  const glm::vec4 trim = look.trimColor;
  // Tinted glass; the windscreen and rear window catch more of the sky.
  const glm::vec4 sideGlass = look.windowColor;
  const glm::vec4 skyGlass = glm::mix(look.windowColor, glm::vec4(0.55f, 0.66f, 0.78f, 1.0f), 0.3f);
  MeshBuilder b;

  // The lower body, from the tail to the nose.
  std::vector<LoftRing> body{BodyRing(-f.l, f.w * 0.9f, f.sill + 0.08f, f.tailTop - 0.06f),
                             BodyRing(-f.l + 0.16f, f.w, f.sill, f.tailTop)};
  if (f.cabinRear > -f.l + 0.2f) body.push_back(BodyRing(f.cabinRear, f.w, f.sill, f.belt));
  body.push_back(BodyRing(f.cabinFront, f.w, f.sill, f.belt));
  body.push_back(BodyRing(f.l - 0.24f, f.w, f.sill, f.noseTop));
  body.push_back(BodyRing(f.l, f.w * 0.88f, f.sill + 0.08f, f.noseTop - 0.1f));
  b.Loft(
      glm::mat4(1.0f), body, [&](int, int edge) { return edge == 7 ? trim : paint; }, paint);

  // The glasshouse: rear window, roof (with the pillar between the side windows), windscreen.
  auto glassRing = [&](float z, bool full) {
    const float top = full ? f.roof : f.belt + 0.01f;
    const float half = full ? f.roofHalf : f.cabinHalf * 0.96f;
    return LoftRing{z, {{f.cabinHalf, f.belt}, {half, top}, {-half, top}, {-f.cabinHalf, f.belt}}};
  };
  const std::vector<LoftRing> cabin{glassRing(f.cabinRear, false),     glassRing(f.roofRear, true),
                                    glassRing(f.pillar - 0.07f, true), glassRing(f.pillar + 0.07f, true),
                                    glassRing(f.roofFront, true),      glassRing(f.cabinFront, false)};
  b.Loft(
      glm::mat4(1.0f), cabin,
      [&](int ring, int edge) {
        if (edge == 1) return ring == 0 || ring == 4 ? skyGlass : paint;  // top: windows and roof
        if (edge == 3) return paint;                                      // underneath, unseen
        if (ring == 1 || ring == 3) return sideGlass;                     // the side windows
        if (ring == 2) return trim;                                       // the pillar between them
        return ring == 0 && look.rearWindow < 0.3f ? sideGlass : paint;   // the end pillars
      },
      paint);

  // Wheel arches: dark behind the wheels, over the top and down to the sill.
  for (const glm::vec3& wheel : CarWheelPositions(look)) {
    const float side = wheel.x < 0.0f ? -1.0f : 1.0f;
    const float radius = look.wheelRadius * 1.22f;
    std::vector<glm::vec2> arch{{wheel.z + radius, f.sill}};
    for (int i = 0; i <= 8; ++i) {
      const float angle = static_cast<float>(i) / 8.0f * 3.14159265f;
      arch.emplace_back(wheel.z + std::cos(angle) * radius, wheel.y + std::sin(angle) * radius);
    }
    arch.emplace_back(wheel.z - radius, f.sill);
    for (glm::vec2& p : arch) p.y = std::max(p.y, f.sill);
    SideFace(b, side, f.w + 0.004f, arch, kDark);
  }

  // Bumpers, grille, number plates, mirrors and the seams of the doors.
  const float bumperY = f.sill + 0.1f;
  for (float end : {-1.0f, 1.0f}) {
    b.Box(CarAt(0, bumperY, end * (f.l + 0.02f)), glm::vec3(f.w * 1.96f, 0.2f, 0.16f), trim);
    b.Box(CarAt(0, bumperY + 0.01f, end * (f.l + 0.105f)), glm::vec3(0.52f, 0.12f, 0.01f),
          glm::vec4(0.92f, 0.92f, 0.88f, 1.0f));
  }
  b.Box(CarAt(0, f.noseTop - 0.2f, f.l - 0.005f), glm::vec3(f.w * 0.72f, 0.14f, 0.03f), kDark);
  for (float side : {-1.0f, 1.0f}) {
    b.Box(CarAt(side * (f.cabinHalf + 0.09f), f.belt + 0.1f, f.cabinFront - 0.18f), glm::vec3(0.14f, 0.09f, 0.1f),
          paint);
    b.Box(CarAt(side * (f.w + 0.003f), (f.sill + f.belt) * 0.5f, f.pillar),
          glm::vec3(0.012f, (f.belt - f.sill) * 0.85f, 0.02f), trim);
    if (look.checker) {
      // Two rows of black and white squares along the side under the windows.
      const float square = 0.14f;
      for (int row = 0; row < 2; ++row) {
        int i = 0;
        for (float z = -f.l + 0.35f; z + square < f.l - 0.45f; z += square, ++i) {
          const bool dark = (i + row) % 2 == 0;
          b.Quad(Place(glm::vec3(side * (f.w + 0.006f), f.belt - 0.1f - square * (static_cast<float>(row) + 0.5f),
                                 z + square * 0.5f),
                       glm::angleAxis(side * glm::radians(90.0f), glm::vec3(0, 1, 0))),
                 glm::vec2(square), dark ? kDark : glm::vec4(0.95f, 0.95f, 0.92f, 1.0f));
        }
      }
    }
  }
  if (look.spoiler) {
    for (float side : {-1.0f, 1.0f})
      b.Box(CarAt(side * f.w * 0.6f, f.tailTop + 0.09f, -f.l + 0.22f), glm::vec3(0.06f, 0.18f, 0.08f), trim);
    b.Box(CarAt(0, f.tailTop + 0.2f, -f.l + 0.2f), glm::vec3(f.w * 1.84f, 0.05f, 0.3f), paint);
  }
  if (look.roofRack) {
    const float length = f.roofFront - f.roofRear;
    for (float side : {-1.0f, 1.0f}) {
      b.Box(CarAt(side * f.roofHalf * 0.82f, f.roof + 0.05f, (f.roofFront + f.roofRear) * 0.5f),
            glm::vec3(0.05f, 0.05f, length * 0.9f), trim);
    }
  }
  return b.Build("CarBody");
}

MeshRef CarLights(const CarLook& look) {
  const CarFrame f(look);
  MeshBuilder b;
  const glm::vec4 head(1.0f, 0.97f, 0.86f, 1.0f);
  const glm::vec4 tail(0.86f, 0.07f, 0.06f, 1.0f);
  const glm::vec4 amber(1.0f, 0.58f, 0.1f, 1.0f);
  for (float side : {-1.0f, 1.0f}) {
    b.Box(CarAt(side * f.w * 0.6f, f.noseTop - 0.12f, f.l - 0.06f), glm::vec3(f.w * 0.42f, 0.13f, 0.16f), head);
    b.Box(CarAt(side * f.w * 0.9f, f.noseTop - 0.12f, f.l - 0.12f), glm::vec3(0.1f, 0.08f, 0.1f), amber);
    b.Box(CarAt(side * f.w * 0.66f, f.tailTop - 0.14f, -f.l + 0.02f), glm::vec3(f.w * 0.4f, 0.14f, 0.12f), tail);
  }
  if (look.roofSign) {
    const glm::vec3 sign(0.0f, f.roof + 0.1f, (f.roofFront + f.roofRear) * 0.5f);
    b.BevelledBox(Place(sign), glm::vec3(0.64f, 0.2f, 0.28f), 0.04f, glm::vec4(1.0f, 0.97f, 0.84f, 1.0f));
    // The lettering in strokes on both faces of the sign, centred on it.
    const glm::vec4 ink(0.12f, 0.1f, 0.08f, 1.0f);
    const float cell = 0.028f;
    glm::vec2 low(std::numeric_limits<float>::max()), high(std::numeric_limits<float>::lowest());
    for (const glm::vec4& s : look.signLettering) {
      low = glm::min(low, glm::vec2(s.x, s.y));
      high = glm::max(high, glm::vec2(s.z, s.w));
    }
    const glm::vec2 middle = (low + high) * 0.5f;
    for (float face : {-1.0f, 1.0f}) {
      const glm::quat facing = glm::angleAxis(face > 0.0f ? 0.0f : glm::radians(180.0f), glm::vec3(0, 1, 0));
      for (const glm::vec4& s : look.signLettering) {
        // A face's own x runs to the left of someone reading it, hence the minus.
        const glm::vec2 centre(-((s.x + s.z) * 0.5f - middle.x) * cell, ((s.y + s.w) * 0.5f - middle.y) * cell);
        const glm::vec2 size((s.z - s.x + 1.0f) * cell, (s.w - s.y + 1.0f) * cell);
        b.Quad(Place(sign + facing * glm::vec3(centre.x, centre.y, 0.142f), facing), size, ink);
      }
    }
  }
  return b.Build("CarLights");
}

MeshRef CarDoor(const CarLook& look) {
  const CarFrame f(look);
  const float length = std::max(f.cabinFront - 0.05f - (f.pillar + 0.02f), 0.5f);
  const float height = f.belt - f.sill - 0.08f;
  MeshBuilder b;
  // Painted a shade darker than the body so the gap reads.
  b.BevelledBox(CarAt(0.0f, height * 0.5f, -length * 0.5f), glm::vec3(0.06f, height, length), 0.02f,
                CarShade(look.bodyColor, 0.9f));
  b.Box(CarAt(-0.035f, height * 0.7f, -length * 0.78f), glm::vec3(0.03f, 0.05f, 0.2f), look.trimColor);
  return b.Build("CarDoor");
}

}  // namespace engine::shapes
