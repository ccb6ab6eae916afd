#pragma once
// Ready-made meshes for streets, cars and people, all built from MeshBuilder primitives. Sizes
// are in metres; +z is forward, +y up, the ground at y = 0 unless said otherwise.
#include <vector>

#include <glm/glm.hpp>

#include "engine/render/image/Image.h"
#include "engine/render/mesh/MeshData.h"

namespace engine::shapes {

MeshRef Box(glm::vec3 size = glm::vec3(1.0f));
MeshRef BevelledBox(glm::vec3 size, float bevel);
MeshRef Cylinder(float radius, float height, int segments = 16);
MeshRef Plane(glm::vec2 size, glm::vec2 uvRepeat = glm::vec2(1.0f));
// A wheel turning about the x axis: a tyre, and on both faces a rim with spokes (which show it
// turning) and a hub.
MeshRef Wheel(float radius, float width, int segments = 12);

// A car, bevelled and lofted: a lower body whose bonnet falls towards the nose, a glasshouse
// with raked windscreen and rear window, pillars, wheel arches, bumpers, grille and mirrors.
// The sizes that shape it are the car's own, so that cars differ in their proportions.
struct CarLook {
  glm::vec3 size{1.8f, 1.5f, 4.4f};  // width, height (ground to roof), length
  float wheelRadius = 0.34f;
  float wheelBase = 0.0f;     // front to rear axle; 0: from the length
  float track = 0.0f;         // left to right wheel; 0: from the width
  float bodyHeight = 0.7f;    // the lower body, from its sill to the belt line under the windows
  float cabinLength = 2.4f;   // the glasshouse at the belt line
  float cabinWidth = 1.6f;    // at the belt line; the roof is a little narrower
  float cabinOffset = -0.2f;  // the glasshouse's middle along z
  float windshield = 0.8f;    // how far the windscreen runs along z, from its foot to the roof
  float rearWindow = 0.6f;    // likewise the rear window
  glm::vec4 bodyColor{0.98f, 0.78f, 0.12f, 1.0f};
  glm::vec4 windowColor{0.16f, 0.22f, 0.30f, 1.0f};  // tinted glass
  glm::vec4 trimColor{0.15f, 0.15f, 0.16f, 1.0f};
  bool roofSign = true;  // a lit sign on the roof
  // The sign's lettering, drawn on both its faces: strokes (x0, y0, x1, y1) in the cells of a
  // grid, inclusive, x to a reader's right and y up; the whole is centred on the sign.
  std::vector<glm::vec4> signLettering;
  bool checker = false;   // a chequered band along the sides
  bool spoiler = false;   // a wing over the tail
  bool roofRack = false;  // rails on the roof
};
// The body without wheels, lights and the front-left door, which are parts of their own.
MeshRef CarBody(const CarLook& look);
// The lamps (head, tail and indicator lamps, and the roof sign with its lettering): the parts
// that light up, for an emissive material.
MeshRef CarLights(const CarLook& look);
// The front-left door, hinged at its front edge: the mesh's origin is the hinge and the door
// extends towards -z.
MeshRef CarDoor(const CarLook& look);
// Where the door's hinge and the wheels' centres sit in the car's space (front left, front
// right, rear left, rear right).
glm::vec3 CarDoorHinge(const CarLook& look);
std::vector<glm::vec3> CarWheelPositions(const CarLook& look);
// A car as seen from afar, in a few boxes: body, glass, wheels; to draw in place of the parts
// beyond the distance where they can be told apart.
MeshRef CarFar(const CarLook& look);
// Where the exhaust pipe ends, at the tail.
glm::vec3 CarExhaust(const CarLook& look);

struct CharacterLook {
  enum class Hair { Short, Long, Bald, Cap };
  enum class Legs { Trousers, Skirt, Shorts };
  float height = 1.8f;
  float build = 1.0f;  // the width of shoulders and hips against an average build
  glm::vec4 skinColor{0.92f, 0.74f, 0.60f, 1.0f};
  glm::vec4 shirtColor{0.20f, 0.45f, 0.80f, 1.0f};
  glm::vec4 trouserColor{0.20f, 0.20f, 0.26f, 1.0f};  // the trousers, skirt or shorts
  glm::vec4 hairColor{0.25f, 0.16f, 0.10f, 1.0f};     // the cap's colour with a cap
  glm::vec4 jacketColor{0.0f};                        // alpha 0: no jacket over the shirt
  Hair hair = Hair::Short;
  Legs legs = Legs::Trousers;
  bool bag = false;  // a shoulder bag at the hip
};
// A low-poly person in parts that can move: the body (torso and head) stands on the origin;
// arms and legs hang from their joint (the mesh origin) downwards.
struct CharacterParts {
  MeshRef body;
  MeshRef arm;
  MeshRef leg;
  glm::vec3 shoulderLeft, shoulderRight, hipLeft, hipRight;
};
CharacterParts Character(const CharacterLook& look);

struct BuildingLook {
  glm::vec3 size{12.0f, 18.0f, 12.0f};
  glm::vec4 wallColor{0.78f, 0.72f, 0.64f, 1.0f};
  glm::vec4 roofColor{0.40f, 0.38f, 0.36f, 1.0f};
  float floorHeight = 3.0f;
  float bayWidth = 3.0f;  // one window a bay
};
// Four walls, a darker base and a roof slab; stands on the origin. The walls tile the façade
// texture once a bay and a floor, so windows cost no geometry: draw it with FacadeTexture().
// Everything but the walls maps the texture's top-left texel, which is plain white.
MeshRef Building(const BuildingLook& look);
// One bay of one floor: a window in a white wall (the wall takes the mesh's colour).
ImageRgba FacadeTexture(glm::u8vec4 windowColor = glm::u8vec4(76, 107, 140, 255));
// Street furniture, standing on the origin. The lamp's arm and head reach towards +z; its
// `glass` is the part that lights up (for an emissive material), `post` the rest.
struct LampParts {
  MeshRef post;
  MeshRef glass;
};
LampParts StreetLampParts();
MeshRef StreetLamp();  // post and glass in one mesh
MeshRef Tree();        // a conifer
MeshRef BroadTree();   // a broad-leaved street tree, its crown from 2.4 m up
MeshRef Bench();       // seat facing +z
MeshRef Bin();
// A traffic light facing +z: a pole at the origin with a head at eye height and an arm that
// reaches `reach` metres towards +x with a second head over the road. The lamps are dark;
// SignalLampPositions gives the centres of the lit discs (red, amber, green of the pole's head,
// then of the arm's), a little in front of them, and SignalLamp() the disc to draw lit there.
MeshRef TrafficLight(float reach);
std::vector<glm::vec3> SignalLampPositions(float reach);
MeshRef SignalLamp();

}  // namespace engine::shapes
