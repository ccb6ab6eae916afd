/*
 * Assembles props, buildings and people from MeshBuilder primitives, with colours baked into the
 * vertices. Some models come in pieces that share one space or hang from joint positions, so a
 * caller can move or draw them apart. Two pairs have to stay in step: Building counts its texture
 * repeats in units of the single window bay that FacadeTexture paints, and TrafficLight and
 * SignalLampPositions need the same reach for the lamps to lie on their discs.
 */
#include "engine/render/mesh/Shapes.h"

#include <algorithm>
#include <cmath>

#include <glm/gtc/quaternion.hpp>

#include "engine/render/mesh/MeshBuilder.h"

namespace engine::shapes {
namespace {

const glm::vec4 kWhite(1.0f);
const glm::quat kIdentity(1.0f, 0.0f, 0.0f, 0.0f);

glm::mat4 At(float x, float y, float z) { return Place(glm::vec3(x, y, z)); }

}  // namespace

MeshRef Box(glm::vec3 size) { return MeshBuilder().Box(glm::mat4(1.0f), size, kWhite).Build("Box"); }

MeshRef BevelledBox(glm::vec3 size, float bevel) {
  return MeshBuilder().BevelledBox(glm::mat4(1.0f), size, bevel, kWhite).Build("BevelledBox");
}

MeshRef Cylinder(float radius, float height, int segments) {
  return MeshBuilder().Cylinder(glm::mat4(1.0f), radius, radius, height, segments, kWhite).Build("Cylinder");
}

MeshRef Plane(glm::vec2 size, glm::vec2 uvRepeat) {
  return MeshBuilder().Plane(glm::mat4(1.0f), size, kWhite, uvRepeat).Build("Plane");
}

CharacterParts Character(const CharacterLook& look) {
  using Hair = CharacterLook::Hair;
  using Legs = CharacterLook::Legs;
  // The measures below are for a height of 1.8; a height of 0.9 halves them.
  const float s = look.height / 1.8f;
  const float w = std::clamp(look.build, 0.8f, 1.3f);
  // A jacket colour with zero alpha means no jacket, and the sleeves then take the shirt's colour.
  const bool jacket = look.jacketColor.a > 0.0f;
  const glm::vec4 sleeve = jacket ? look.jacketColor : look.shirtColor;
  CharacterParts parts;
  MeshBuilder body;
  if (jacket) {
    // An open jacket: the shirt shows in a strip down the front.
    body.BevelledBox(At(0, 1.2f * s, 0), glm::vec3(0.48f * w, 0.62f, 0.27f) * s, 0.06f * s, look.jacketColor);
    // Before scaling, the jacket's front is at z = 0.135 and the strip's at 0.141, so the strip
    // stands just clear of it.
    body.Box(At(0, 1.24f * s, 0.136f * s), glm::vec3(0.12f * w, 0.52f, 0.01f) * s, look.shirtColor);
  } else {
    body.BevelledBox(At(0, 1.2f * s, 0), glm::vec3(0.46f * w, 0.62f, 0.26f) * s, 0.06f * s, look.shirtColor);
  }
  body.BevelledBox(At(0, 0.87f * s, 0), glm::vec3(0.42f * w, 0.1f, 0.24f) * s, 0.03f * s, look.trouserColor);
  if (look.legs == Legs::Skirt) {
    body.Cylinder(At(0, 0.68f * s, 0), 0.26f * w * s, 0.2f * w * s, 0.34f * s, 8, look.trouserColor);
  }
  body.Box(At(0, 1.55f * s, 0), glm::vec3(0.12f, 0.08f, 0.12f) * s, look.skinColor);
  body.BevelledBox(At(0, 1.67f * s, 0), glm::vec3(0.24f, 0.26f, 0.25f) * s, 0.05f * s, look.skinColor);
  switch (look.hair) {
    case Hair::Short:
      body.BevelledBox(At(0, 1.79f * s, -0.01f * s), glm::vec3(0.26f, 0.07f, 0.27f) * s, 0.03f * s, look.hairColor);
      break;
    case Hair::Long:
      body.BevelledBox(At(0, 1.79f * s, -0.01f * s), glm::vec3(0.27f, 0.08f, 0.28f) * s, 0.03f * s, look.hairColor);
      body.BevelledBox(At(0, 1.6f * s, -0.1f * s), glm::vec3(0.27f, 0.36f, 0.08f) * s, 0.03f * s, look.hairColor);
      break;
    case Hair::Cap:
      body.BevelledBox(At(0, 1.8f * s, -0.01f * s), glm::vec3(0.27f, 0.09f, 0.28f) * s, 0.03f * s, look.hairColor);
      body.Box(At(0, 1.77f * s, 0.17f * s), glm::vec3(0.22f, 0.02f, 0.12f) * s, look.hairColor);  // the peak
      break;
    case Hair::Bald: break;
  }
  // Eyes, so the facing reads.
  for (float side : {-1.0f, 1.0f}) {
    body.Box(At(side * 0.05f * s, 1.69f * s, 0.126f * s), glm::vec3(0.035f, 0.035f, 0.01f) * s,
             glm::vec4(0.1f, 0.1f, 0.12f, 1.0f));
  }
  if (look.bag) {
    const glm::vec4 leather(0.32f, 0.2f, 0.12f, 1.0f);
    body.Box(At(0.27f * w * s, 0.95f * s, 0.0f), glm::vec3(0.08f, 0.26f, 0.3f) * s, leather);
    // Deeper than the trunk, 0.28 against 0.26 or 0.27, so one box shows on both chest and back.
    body.Box(Place(glm::vec3(0.0f, 1.25f * s, 0.0f), glm::angleAxis(glm::radians(-38.0f), glm::vec3(0, 0, 1))),
             glm::vec3(0.04f, 0.78f * w, 0.28f) * s, leather);  // the strap across the chest
  }
  parts.body = body.Build("CharacterBody");

  MeshBuilder arm;
  // The limb hangs down from the mesh's origin, which is the shoulder joint, so turning it about
  // the origin swings the arm. The sleeve ends at -0.51, where the hand begins.
  arm.BevelledBox(At(0, -0.26f * s, 0), glm::vec3(0.12f, 0.5f, 0.14f) * s, 0.03f * s, sleeve);
  arm.Box(At(0, -0.56f * s, 0), glm::vec3(0.1f, 0.1f, 0.1f) * s, look.skinColor);
  parts.arm = arm.Build("CharacterArm");

  MeshBuilder leg;
  const glm::vec4 shoe(0.12f, 0.1f, 0.08f, 1.0f);
  if (look.legs == Legs::Trousers) {
    leg.BevelledBox(At(0, -0.4f * s, 0), glm::vec3(0.17f, 0.8f, 0.2f) * s, 0.03f * s, look.trouserColor);
  } else {
    // Bare from the hem down: the skirt is on the body; shorts end above the knee.
    const float hem = look.legs == Legs::Shorts ? 0.32f : 0.0f;
    if (hem > 0.0f)
      leg.BevelledBox(At(0, -hem * 0.5f * s, 0), glm::vec3(0.18f, hem, 0.21f) * s, 0.03f * s, look.trouserColor);
    // Fills what the cloth leaves of the 0.8 leg: with shorts it is 0.48 long, from -0.32 to -0.8,
    // and with a skirt it has the full length.
    leg.Box(At(0, -(hem + (0.8f - hem) * 0.5f) * s, 0), glm::vec3(0.12f, 0.8f - hem, 0.14f) * s, look.skinColor);
  }
  // The sole is at -0.86, so hanging the leg from the hip at 0.86 puts it on y = 0. The forward
  // shift points the toes to +z.
  leg.BevelledBox(At(0, -0.82f * s, 0.04f * s), glm::vec3(0.18f, 0.08f, 0.28f) * s, 0.02f * s, shoe);
  parts.leg = leg.Build("CharacterLeg");

  // Joints in the body's space, for the origins of the arm and leg meshes. With w = 1 the arm's
  // inner side, 0.3 - 0.06, meets the jacket's at 0.24.
  parts.shoulderLeft = glm::vec3(-0.3f * w, 1.48f, 0.0f) * s;
  parts.shoulderRight = glm::vec3(0.3f * w, 1.48f, 0.0f) * s;
  parts.hipLeft = glm::vec3(-0.11f * w, 0.86f, 0.0f) * s;
  parts.hipRight = glm::vec3(0.11f * w, 0.86f, 0.0f) * s;
  return parts;
}

MeshRef Building(const BuildingLook& look) {
  const glm::vec3 size = look.size;
  const glm::vec4 plain(0.0f);  // the white texel
  MeshBuilder b;
  // Whole repeats keep windows from being cut off: a height of 10 with floors of 3 gives 3. The
  // lower limits prevent a division by zero and a wall without floors.
  const float floors = std::max(1.0f, std::round(size.y / std::max(look.floorHeight, 0.5f)));
  for (int face = 0; face < 4; ++face) {
    const glm::quat facing = glm::angleAxis(glm::radians(90.0f * static_cast<float>(face)), glm::vec3(0, 1, 0));
    const bool alongX = face % 2 == 0;
    const float span = alongX ? size.x : size.z;
    const float depth = (alongX ? size.z : size.x) * 0.5f;
    const float bays = std::max(1.0f, std::round(span / std::max(look.bayWidth, 0.5f)));
    // Faces 0 to 3 look to +z, +x, -z and -x. For size (12, 10, 8), face 1 is 8 wide and stands at
    // x = 6.
    b.Quad(Place(facing * glm::vec3(0.0f, size.y * 0.5f, depth), facing), glm::vec2(span, size.y), look.wallColor,
           glm::vec4(0.0f, 0.0f, bays, floors));
  }
  b.Box(At(0, 0.5f, 0), glm::vec3(size.x + 0.1f, 1.0f, size.z + 0.1f), look.wallColor * glm::vec4(0.7f, 0.7f, 0.7f, 1),
        plain);
  // The slab sits on top of the walls and overhangs them by 0.2, so the mesh is 0.4 taller than
  // `size`.
  b.Box(At(0, size.y + 0.2f, 0), glm::vec3(size.x + 0.4f, 0.4f, size.z + 0.4f), look.roofColor, plain);
  return b.Build("Building");
}

ImageRgba FacadeTexture(glm::u8vec4 windowColor) {
  constexpr int kSize = 64;
  // White lets the wall colour through, and the corner that Building's `plain` rectangle points at
  // has to stay white.
  ImageRgba image(kSize, kSize, glm::u8vec4(255));
  for (int y = 18; y < 48; ++y) {
    for (int x = 14; x < 50; ++x) {
      // A lighter sill line under the glass and a faint reflection at the top.
      const bool sill = y >= 45;
      const bool glint = y < 22 && x < 30;
      image.Set(x, y, sill ? glm::u8vec4(200, 200, 200, 255) : glint ? glm::u8vec4(120, 150, 180, 255) : windowColor);
    }
  }
  return image;
}

LampParts StreetLampParts() {
  const glm::vec4 pole(0.22f, 0.24f, 0.26f, 1.0f);
  MeshBuilder post;
  post.Cylinder(At(0, 0.25f, 0), 0.16f, 0.13f, 0.5f, 6, pole);
  post.Cylinder(At(0, 3.0f, 0), 0.08f, 0.055f, 5.0f, 6, pole);
  // The arm rises a little as it reaches out, to the head over the road.
  post.Box(Place(glm::vec3(0, 5.35f, 0.55f), glm::angleAxis(glm::radians(-12.0f), glm::vec3(1, 0, 0))),
           glm::vec3(0.08f, 0.08f, 1.15f), pole);
  // The arm's far end, at about y = 5.47 and z = 1.11, lies inside this head, which spans z from
  // 0.94 to 1.56.
  post.Box(At(0, 5.45f, 1.25f), glm::vec3(0.34f, 0.12f, 0.62f), pole);
  MeshBuilder glass;
  glass.Box(At(0, 5.37f, 1.25f), glm::vec3(0.26f, 0.05f, 0.5f), glm::vec4(1.0f, 0.95f, 0.78f, 1.0f));
  return {post.Build("LampPost"), glass.Build("LampGlass")};
}

MeshRef StreetLamp() {
  const LampParts parts = StreetLampParts();
  return MeshBuilder().Append(*parts.post, glm::mat4(1.0f)).Append(*parts.glass, glm::mat4(1.0f)).Build("StreetLamp");
}

MeshRef Tree() {
  MeshBuilder b;
  b.Cylinder(At(0, 1.0f, 0), 0.16f, 0.12f, 2.0f, 7, glm::vec4(0.42f, 0.30f, 0.18f, 1.0f));
  // A top radius of zero makes a pointed cone. It starts at 1.4, below the trunk's top at 2, and
  // the next starts at 2.8, below this one's tip at 3.8.
  b.Cylinder(At(0, 2.6f, 0), 1.3f, 0.0f, 2.4f, 8, glm::vec4(0.22f, 0.50f, 0.22f, 1.0f));
  b.Cylinder(At(0, 3.7f, 0), 0.95f, 0.0f, 1.8f, 8, glm::vec4(0.26f, 0.56f, 0.25f, 1.0f));
  return b.Build("Tree");
}

MeshRef BroadTree() {
  MeshBuilder b;
  const glm::vec4 bark(0.36f, 0.27f, 0.19f, 1.0f);
  b.Cylinder(At(0, 1.5f, 0), 0.14f, 0.1f, 3.0f, 6, bark);
  // Two clumps of leaves, the upper one lighter where the sun catches it; darker underneath.
  const glm::quat turn = glm::angleAxis(glm::radians(35.0f), glm::vec3(0, 1, 0));
  b.BevelledBox(Place(glm::vec3(0.1f, 3.6f, 0.0f), turn), glm::vec3(2.9f, 2.0f, 2.7f), 0.8f,
                glm::vec4(0.20f, 0.42f, 0.19f, 1.0f));
  b.BevelledBox(Place(glm::vec3(-0.25f, 4.6f, 0.2f), glm::angleAxis(glm::radians(-20.0f), glm::vec3(0, 1, 0))),
                glm::vec3(2.0f, 1.6f, 2.1f), 0.62f, glm::vec4(0.28f, 0.54f, 0.24f, 1.0f));
  // The tree's square of soil in the paving.
  b.Plane(At(0, 0.01f, 0), glm::vec2(1.2f), glm::vec4(0.24f, 0.19f, 0.14f, 1.0f));
  return b.Build("BroadTree");
}

MeshRef Bench() {
  MeshBuilder b;
  const glm::vec4 wood(0.55f, 0.38f, 0.22f, 1.0f);
  const glm::vec4 iron(0.16f, 0.17f, 0.18f, 1.0f);
  b.Box(At(0, 0.45f, 0.0f), glm::vec3(1.8f, 0.06f, 0.44f), wood);
  // The negative turn about x leans the top of the back towards -z, so the seat faces +z.
  b.Box(Place(glm::vec3(0, 0.75f, -0.24f), glm::angleAxis(glm::radians(-12.0f), glm::vec3(1, 0, 0))),
        glm::vec3(1.8f, 0.32f, 0.05f), wood);
  for (float side : {-0.75f, 0.75f}) b.Box(At(side, 0.4f, -0.05f), glm::vec3(0.06f, 0.8f, 0.5f), iron);
  return b.Build("Bench");
}

MeshRef Bin() {
  MeshBuilder b;
  b.Cylinder(At(0, 0.45f, 0), 0.24f, 0.27f, 0.9f, 7, glm::vec4(0.18f, 0.34f, 0.24f, 1.0f));
  b.Cylinder(At(0, 0.93f, 0), 0.29f, 0.22f, 0.08f, 7, glm::vec4(0.14f, 0.15f, 0.16f, 1.0f));
  return b.Build("Bin");
}

namespace {

// The model and SignalLampPositions share these values, so changing one here moves housings, discs
// and lamps together.
constexpr float kPoleHeadY = 2.5f;
constexpr float kArmHeadY = 4.9f;
constexpr float kLampSpacing = 0.3f;

// A disc facing +z, as a flat octagon.
void Disc(MeshBuilder& b, glm::vec3 centre, float radius, glm::vec4 color) {
  std::vector<glm::vec2> outline;
  for (int i = 0; i < 8; ++i) {
    const float angle = static_cast<float>(i) * 0.785398163f;
    outline.emplace_back(std::cos(angle) * radius, std::sin(angle) * radius);
  }
  const glm::vec4 colors[] = {color};
  b.Face(Place(centre), outline, colors);
}

void SignalHead(MeshBuilder& b, glm::vec3 centre) {
  const glm::vec4 housing(0.12f, 0.13f, 0.14f, 1.0f);
  b.Box(Place(centre), glm::vec3(0.34f, 0.98f, 0.26f), housing);
  for (int i = -1; i <= 1; ++i) {
    // The housing's front is 0.13 from its centre, the discs 0.131 and the lamps from
    // SignalLampPositions 0.135, so no two layers coincide.
    Disc(b, centre + glm::vec3(0, kLampSpacing * static_cast<float>(i), 0.131f), 0.11f,
         glm::vec4(0.2f, 0.2f, 0.19f, 1.0f));
  }
}

}  // namespace

MeshRef TrafficLight(float reach) {
  MeshBuilder b;
  const glm::vec4 pole(0.24f, 0.25f, 0.26f, 1.0f);
  b.Cylinder(At(0, 2.8f, 0), 0.09f, 0.07f, 5.6f, 6, pole);
  b.Box(At(reach * 0.5f, 5.45f, 0), glm::vec3(reach, 0.1f, 0.1f), pole);
  SignalHead(b, glm::vec3(0.0f, kPoleHeadY, 0.12f));
  SignalHead(b, glm::vec3(reach, kArmHeadY, 0.0f));
  // The arm's underside is at 5.4 and the head's top at 5.39; the hanger runs from 5.25 to 5.45
  // and bridges the gap.
  b.Box(At(reach, 5.45f - 0.1f, 0), glm::vec3(0.05f, 0.2f, 0.05f), pole);  // the head's hanger
  return b.Build("TrafficLight");
}

std::vector<glm::vec3> SignalLampPositions(float reach) {
  std::vector<glm::vec3> lamps;
  // These centres must match those given to SignalHead. The top lamp comes first: with a reach of
  // 4, lamp one is at (0, 2.8, 0.255) and lamp four at (4, 5.2, 0.135).
  for (const glm::vec3 head : {glm::vec3(0.0f, kPoleHeadY, 0.12f), glm::vec3(reach, kArmHeadY, 0.0f)}) {
    for (int i = 1; i >= -1; --i) lamps.push_back(head + glm::vec3(0.0f, kLampSpacing * static_cast<float>(i), 0.135f));
  }
  return lamps;
}

MeshRef SignalLamp() {
  MeshBuilder b;
  // White leaves the colour to the material, and the radius under the disc's 0.11 leaves a dark
  // rim around the lamp.
  Disc(b, glm::vec3(0.0f), 0.1f, glm::vec4(1.0f));
  return b.Build("SignalLamp");
}

}  // namespace engine::shapes
