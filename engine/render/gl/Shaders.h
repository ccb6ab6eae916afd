#pragma once
// GLSL 3.30 core sources of the renderer's programs.

namespace engine::shaders {

// Lighting is done per vertex: the faces are flat and the light is directional plus
// hemisphere ambient, so per pixel would give the same colour at many times the cost on a
// software rasterizer. Fog follows the planar view depth, interpolated and clamped per pixel.
inline constexpr const char* kMeshVertex = R"(#version 330 core
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec4 aColor;
layout(location = 3) in vec2 aUv;
layout(location = 4) in mat4 aModel;
layout(location = 8) in vec4 aTint;
uniform mat4 uViewProjection;
uniform vec3 uToSun;
uniform vec3 uSunColor;
uniform vec3 uAmbientSky;
uniform vec3 uAmbientGround;
uniform vec3 uCameraPosition;
uniform vec3 uCameraForward;
out vec4 vColor;
out vec2 vUv;
out float vDepth;
void main() {
  vec4 world = aModel * vec4(aPosition, 1.0);
  // The cofactor matrix turns normals correctly under non-uniform scale.
  mat3 m = mat3(aModel);
  mat3 cofactor = mat3(cross(m[1], m[2]), cross(m[2], m[0]), cross(m[0], m[1]));
  vec3 n = normalize(cofactor * aNormal);
  float diffuse = max(dot(n, uToSun), 0.0);
  vec3 ambient = mix(uAmbientGround, uAmbientSky, n.y * 0.5 + 0.5);
  vec4 base = aColor * aTint;
  vColor = vec4(base.rgb * (ambient + uSunColor * diffuse), base.a);
  vUv = aUv;
  vDepth = dot(world.xyz - uCameraPosition, uCameraForward);
  gl_Position = uViewProjection * world;
}
)";

// Compiled twice, with and without TEXTURED: a software rasterizer runs both sides of a
// branch for every pixel, so a texture lookup behind a uniform flag would cost every pixel.
inline constexpr const char* kMeshFragment = R"(
in vec4 vColor;
in vec2 vUv;
in float vDepth;
uniform sampler2D uTexture;
uniform vec3 uFogColor;
uniform vec2 uFog;  // fog = depth * x + y
out vec4 fragColor;
void main() {
  vec4 color = vColor;
#ifdef TEXTURED
  color *= texture(uTexture, vUv);
#endif
  float fog = clamp(vDepth * uFog.x + uFog.y, 0.0, 1.0);
  fragColor = vec4(mix(color.rgb, uFogColor, fog), color.a);
}
)";

// The sky is a dome of directions drawn on the far plane after the opaque geometry; its
// colours are found per vertex, so a pixel of sky costs no more than a flat colour. The sun's
// disc is a small fan of directions drawn over it in the sun's colour.
inline constexpr const char* kSkyVertex = R"(#version 330 core
layout(location = 0) in vec3 aDirection;
uniform mat4 uViewProjection;
uniform vec3 uZenith;
uniform vec3 uHorizon;
uniform vec3 uGround;
uniform vec3 uToSun;
uniform vec3 uSunColor;
uniform bool uDisc;
out vec3 vColor;
void main() {
  vec3 dir = normalize(aDirection);
  // Starts exactly at the horizon colour on the dome's lowest ring (sin 0.35 rad, about 20 degrees up).
  vec3 above = mix(uHorizon, uZenith, sqrt(clamp((dir.y - 0.34) / 0.66, 0.0, 1.0)));
  vec3 below = mix(uHorizon, uGround, clamp(-dir.y * 6.0, 0.0, 1.0));
  float s = max(dot(dir, uToSun), 0.0);
  // The glow fades out towards the lowest ring too, so the dome's edge does not show.
  float glow = pow(s, 12.0) * 0.22 * clamp((dir.y - 0.34) * 8.0, 0.0, 1.0);
  vColor = uDisc ? uSunColor * 1.4 : (dir.y > 0.0 ? above : below) + uSunColor * glow;
  gl_Position = (uViewProjection * vec4(dir, 0.0)).xyww;
}
)";

inline constexpr const char* kSkyFragment = R"(#version 330 core
in vec3 vColor;
out vec4 fragColor;
void main() { fragColor = vec4(vColor, 1.0); }
)";

inline constexpr const char* kUiVertex = R"(#version 330 core
layout(location = 0) in vec2 aPosition;
layout(location = 1) in vec2 aUv;
layout(location = 2) in vec4 aColor;
layout(location = 3) in vec2 aLocal;
layout(location = 4) in vec4 aShape;
uniform vec2 uScreen;
out vec2 vUv;
flat out vec4 vColor;
out vec2 vLocal;
flat out vec4 vShape;
void main() {
  vUv = aUv;
  vColor = aColor;
  vLocal = aLocal;
  vShape = aShape;
  gl_Position = vec4(aPosition / uScreen * 2.0 - 1.0, 0.0, 1.0);
}
)";

// Compiled once per kind of quad (SHAPE, TEXTURE, GLYPH), for the reason given above.
inline constexpr const char* kUiFragment = R"(
in vec2 vUv;
flat in vec4 vColor;
in vec2 vLocal;
flat in vec4 vShape;
uniform sampler2D uTexture;
uniform float uEdge;
uniform float uDistanceScale;
out vec4 fragColor;
void main() {
  vec4 color = vColor;
#ifdef GLYPH
  // A distance field to coverage at the size on screen (vShape.x: field pixels to screen).
  float d = texture(uTexture, vUv).r;
  color.a *= clamp((d - uEdge) / uDistanceScale * vShape.x + 0.5, 0.0, 1.0);
#else
#ifdef TEXTURE
  color *= texture(uTexture, vUv);
#endif
  // Rounded rectangle: signed distance to the outline, one pixel of smoothing.
  vec2 q = abs(vLocal) - (vShape.xy - vec2(vShape.z));
  float sd = length(max(q, 0.0)) + min(max(q.x, q.y), 0.0) - vShape.z;
  color.a *= clamp(0.5 - sd, 0.0, 1.0);
#endif
  fragColor = color;
}
)";

// Window-sized pictures drawn over the window as quads of the 2D layer whose texture
// coordinates are their window position (the pictures are stored bottom row first, like the
// window): the kept UI layer, whose colours are premultiplied by alpha, or the 3D view drawn at
// a lower scale: a plain texture copy. OVER puts the layer over the scaled view in the same
// pass, so a pixel under the UI is written once.
inline constexpr const char* kLayerFragment = R"(
in vec2 vUv;
uniform sampler2D uTexture;
uniform sampler2D uScene;
out vec4 fragColor;
void main() {
#ifdef OVER
  vec4 top = texture(uTexture, vUv);
  fragColor = top + (1.0 - top.a) * vec4(texture(uScene, vUv).rgb, 1.0);
#else
  fragColor = texture(uTexture, vUv);
#endif
}
)";

}  // namespace engine::shaders
