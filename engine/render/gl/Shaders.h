#pragma once
// GLSL 3.30 core sources of the renderer's programs.

namespace engine::shaders {

// Lighting is worked out per vertex: the faces are flat and the light is directional plus
// hemisphere ambient, so per pixel would give the same colour at many times the cost on a
// software rasterizer. What is left per pixel is cheap: the sun's share times the shadow map's
// answer (SHADOWED), the darkening of upright faces near the ground, the glow of see-through
// texels (TEXTURED), and fog from the planar view depth. Both stages are compiled with the
// program's defines.
inline constexpr const char* kMeshVertex = R"(
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec4 aColor;
layout(location = 3) in vec2 aUv;
layout(location = 4) in mat4 aModel;
layout(location = 8) in vec4 aTint;
layout(location = 9) in float aEmission;
uniform mat4 uViewProjection;
uniform vec3 uToSun;
uniform vec3 uSunColor;
uniform vec3 uAmbientSky;
uniform vec3 uAmbientGround;
uniform vec3 uCameraPosition;
uniform vec3 uCameraForward;
uniform vec2 uOcclusion;  // 1 / the height it reaches (0: none), the share lost at the ground
uniform float uEmissionStrength;
out vec3 vAmbient;  // ambient light on the surface's colour, and the light it gives off
out vec3 vSun;      // the sun's light on it, before shadow
out float vAlpha;
out vec2 vUv;
out float vDepth;
out vec2 vOcclusion;  // height in units of the occlusion's reach, how much it applies
#ifdef SHADOWED
uniform mat4 uShadowMatrix;  // world to the shadow map's texture coordinates and depth
// The map is read this far out along the normal (about a texel and a half on the ground), so a
// face turned almost along the sun's rays does not shadow itself in stripes.
uniform float uShadowOffset;
out vec3 vShadow;
#endif
#ifdef TEXTURED
out float vGlow;  // the emission share, given off where the texture is see-through
#endif
void main() {
  vec4 world = aModel * vec4(aPosition, 1.0);
  // The cofactor matrix turns normals correctly under non-uniform scale.
  mat3 m = mat3(aModel);
  mat3 cofactor = mat3(cross(m[1], m[2]), cross(m[2], m[0]), cross(m[0], m[1]));
  vec3 n = normalize(cofactor * aNormal);
  float diffuse = max(dot(n, uToSun), 0.0);
  vec3 ambient = mix(uAmbientGround, uAmbientSky, n.y * 0.5 + 0.5);
  vec4 base = aColor * aTint;
  float emission = clamp(aEmission, 0.0, 1.0);
#ifdef TEXTURED
  vAmbient = base.rgb * ambient;
  vSun = base.rgb * uSunColor * diffuse;
  vGlow = emission;
#else
  vAmbient = mix(base.rgb * ambient, base.rgb * uEmissionStrength, emission);
  vSun = base.rgb * uSunColor * (diffuse * (1.0 - emission));
#endif
  vAlpha = base.a;
  vUv = aUv;
  vDepth = dot(world.xyz - uCameraPosition, uCameraForward);
  vOcclusion = vec2(world.y * uOcclusion.x, (1.0 - abs(n.y)) * uOcclusion.y);
#ifdef SHADOWED
  vShadow = (uShadowMatrix * vec4(world.xyz + n * uShadowOffset, 1.0)).xyz;
#endif
  gl_Position = uViewProjection * world;
}
)";

inline constexpr const char* kMeshFragment = R"(
in vec3 vAmbient;
in vec3 vSun;
in float vAlpha;
in vec2 vUv;
in float vDepth;
in vec2 vOcclusion;
uniform sampler2D uTexture;
uniform vec3 uFogColor;
uniform vec2 uFog;  // fog = depth * x + y
#ifdef SHADOWED
in vec3 vShadow;
uniform sampler2DShadow uShadowMap;
#endif
#ifdef TEXTURED
in float vGlow;
uniform vec3 uGlowColor;  // what see-through texels of a glowing surface give off
#endif
out vec4 fragColor;
void main() {
  vec3 sun = vSun;
#ifdef SHADOWED
  sun *= texture(uShadowMap, vShadow);
#endif
  vec3 color = (vAmbient + sun) * (1.0 - vOcclusion.y * (1.0 - clamp(vOcclusion.x, 0.0, 1.0)));
  float alpha = vAlpha;
#ifdef TEXTURED
  vec4 texel = texture(uTexture, vUv);
  color *= texel.rgb;
  // Not every pane is lit: a pane's column and floor pick whether it is.
  float lit = step(0.4, fract(sin(dot(floor(vec2(vUv.x * 2.0, vUv.y * 8.0)), vec2(12.9898, 78.233))) * 43758.5));
  color = mix(color, uGlowColor, vGlow * lit * (1.0 - texel.a));
  alpha *= texel.a;
#endif
  float fog = clamp(vDepth * uFog.x + uFog.y, 0.0, 1.0);
  fragColor = vec4(mix(color, uFogColor, fog), alpha);
}
)";

// The shadow map: depth only, seen from the sun.
inline constexpr const char* kDepthVertex = R"(#version 330 core
layout(location = 0) in vec3 aPosition;
layout(location = 4) in mat4 aModel;
uniform mat4 uViewProjection;
void main() { gl_Position = uViewProjection * (aModel * vec4(aPosition, 1.0)); }
)";

inline constexpr const char* kDepthFragment = R"(#version 330 core
void main() {}
)";

// Pools of light and blobs of shadow on the ground: instanced quads lying on it. A light adds
// its colour, fading out from the middle (round) or along a cone; a blob darkens what is under
// it (blended by multiplying, so it is drawn as the share of light that is left).
inline constexpr const char* kDecalVertex = R"(#version 330 core
layout(location = 0) in vec2 aCorner;  // -1..1
layout(location = 1) in vec3 aCentre;
layout(location = 2) in vec4 aAxes;    // the quad's half sides on the ground: x,z and x,z
layout(location = 3) in vec4 aColor;
layout(location = 4) in float aShape;  // 0: round, otherwise a cone's half width at its end
uniform mat4 uViewProjection;
uniform vec3 uCameraPosition;
uniform vec3 uCameraForward;
uniform vec2 uFog;
out vec2 vLocal;
out vec4 vColor;
flat out float vShape;
void main() {
  vec3 world = aCentre + vec3(aAxes.x, 0.0, aAxes.y) * aCorner.x + vec3(aAxes.z, 0.0, aAxes.w) * aCorner.y;
  float fog = clamp(dot(world - uCameraPosition, uCameraForward) * uFog.x + uFog.y, 0.0, 1.0);
  vLocal = aCorner;
  vColor = aColor;
  vColor.rgb *= 1.0 - fog;
  vShape = aShape;
  gl_Position = uViewProjection * vec4(world, 1.0);
}
)";

inline constexpr const char* kDecalFragment = R"(
in vec2 vLocal;
in vec4 vColor;
flat in float vShape;
out vec4 fragColor;
void main() {
#ifdef BLOB
  float r = dot(vLocal, vLocal);
  fragColor = vec4(vec3(1.0 - vColor.a * clamp(1.0 - r, 0.0, 1.0)), 1.0);
#else
  float fade;
  if (vShape > 0.0) {
    // A cone from the quad's near edge (y = -1) to its far edge, widening to full width there.
    float along = vLocal.y * 0.5 + 0.5;
    float across = abs(vLocal.x) / max(along, 0.05);
    fade = clamp(1.0 - across, 0.0, 1.0) * (1.0 - along) * clamp(along * 8.0, 0.0, 1.0);
  } else {
    fade = clamp(1.0 - dot(vLocal, vLocal), 0.0, 1.0);
  }
  fragColor = vec4(vColor.rgb * (fade * fade), 1.0);
#endif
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
uniform float uCloudCover;
uniform vec3 uCloudColor;
out vec3 vColor;
// Clouds as a field over a plane above the camera: a few crossed waves, thresholded by the cover.
float Clouds(vec3 dir) {
  vec2 p = dir.xz / (dir.y + 0.12) * 1.6;
  float f = sin(p.x * 1.3 + sin(p.y * 1.7)) * sin(p.y * 1.1 + sin(p.x * 0.9) * 1.4)
          + 0.5 * sin(p.x * 3.1 + p.y * 2.3) * sin(p.y * 2.9 - p.x * 1.7);
  return smoothstep(1.0 - uCloudCover * 1.6, 1.4 - uCloudCover, f * 0.5 + 0.5);
}
void main() {
  vec3 dir = normalize(aDirection);
  // Starts exactly at the horizon colour on the dome's lowest ring (sin 0.35 rad, about 20 degrees up).
  vec3 above = mix(uHorizon, uZenith, sqrt(clamp((dir.y - 0.34) / 0.66, 0.0, 1.0)));
  vec3 below = mix(uHorizon, uGround, clamp(-dir.y * 6.0, 0.0, 1.0));
  float s = max(dot(dir, uToSun), 0.0);
  // The glow fades out towards the lowest ring too, so the dome's edge does not show.
  float glow = pow(s, 12.0) * 0.22 * clamp((dir.y - 0.34) * 8.0, 0.0, 1.0);
  vec3 sky = (dir.y > 0.0 ? above : below) + uSunColor * glow;
  // Lit from the sun's side, shaded where they are thick; fading towards the dome's edge.
  float cloud = uCloudCover > 0.0 ? Clouds(dir) * clamp((dir.y - 0.34) * 4.0, 0.0, 1.0) : 0.0;
  sky = mix(sky, uCloudColor * (0.82 + 0.18 * s), cloud);
  vColor = uDisc ? uSunColor * 1.4 : sky;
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
// window): the kept UI layer, whose colours are premultiplied by alpha, or the 3D view drawn
// into a target of its own: COPY copies the layer, SCENE the view, OVER puts the layer over the
// view in the same pass, so a pixel under the UI is written once. The view is read through
// SceneColor; FILTERED, with uEdge 1 its edges are smoothed (a pixel on a step of light between
// its neighbours is blended with them), and with uSharpen above 0 a view drawn at a lower scale
// has its detail brought back (the pixel's difference from its blurred neighbourhood, added).
inline constexpr const char* kLayerFragment = R"(
in vec2 vUv;
uniform sampler2D uTexture;
uniform sampler2D uScene;
uniform vec2 uSceneTexel;  // one texel of the view, in texture coordinates
uniform float uEdge;
uniform float uSharpen;
out vec4 fragColor;
float Luma(vec3 c) { return dot(c, vec3(0.299, 0.587, 0.114)); }
vec3 SceneColor(vec2 uv) {
  vec3 m = texture(uScene, uv).rgb;
#ifndef FILTERED
  return m;
#else
  // Each corner read half a texel off: the linear filter gives the mean of four texels, so
  // four reads see the pixel's eight neighbours.
  vec3 nw = texture(uScene, uv + vec2(-0.5, 0.5) * uSceneTexel).rgb;
  vec3 ne = texture(uScene, uv + vec2(0.5, 0.5) * uSceneTexel).rgb;
  vec3 sw = texture(uScene, uv + vec2(-0.5, -0.5) * uSceneTexel).rgb;
  vec3 se = texture(uScene, uv + vec2(0.5, -0.5) * uSceneTexel).rgb;
  vec3 around = (nw + ne + sw + se) * 0.25;
  // An edge: the light round the pixel spans more than a little (and more than a share of its
  // brightest, so dark detail is not blurred away). There the pixel is blended with its
  // neighbours, which smooths its stair; elsewhere it is sharpened.
  float lNW = Luma(nw), lNE = Luma(ne), lSW = Luma(sw), lSE = Luma(se), lM = Luma(m);
  float lMin = min(lM, min(min(lNW, lNE), min(lSW, lSE)));
  float lMax = max(lM, max(max(lNW, lNE), max(lSW, lSE)));
  float edge = uEdge * smoothstep(0.04, 0.16, lMax - lMin - lMax * 0.08);
  vec3 sharp = clamp(m + (m - around) * uSharpen, 0.0, 1.0);
  return mix(sharp, mix(m, around, 0.6), edge);
#endif
}
void main() {
#ifdef OVER
  vec4 top = texture(uTexture, vUv);
  fragColor = top + (1.0 - top.a) * vec4(SceneColor(vUv), 1.0);
#elif defined(SCENE)
  fragColor = vec4(SceneColor(vUv), 1.0);
#else
  fragColor = texture(uTexture, vUv);
#endif
}
)";

}  // namespace engine::shaders
