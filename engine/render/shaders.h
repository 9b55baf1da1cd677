#pragma once
// The renderer's GLSL, without the #version line (see gl_program.h).

namespace engine::shaders {

/// Lit, flat-shaded instances of a unit mesh (see shape_geometry.h and ShapeInstance), lit per
/// vertex: a warm key light, a cool fill from the other side, sky and ground ambient, and a rim
/// light on the outline of shapes that ask for one (the instance's scale.w). Far shapes fade a
/// little towards the haze colour, so that depth reads.
inline constexpr const char* kShapeVertex = R"(
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in float aCapEnd;
layout(location = 3) in vec4 iRotation;
layout(location = 4) in vec4 iPlace;
layout(location = 5) in vec4 iScale;
layout(location = 6) in vec4 iColour;
layout(location = 7) in float aOpacity;
uniform mat4 uViewProjection;
uniform vec3 uEye;
uniform vec3 uKeyDirection;
uniform vec3 uKeyColour;
uniform vec3 uFillDirection;
uniform vec3 uFillColour;
uniform vec3 uSkyColour;
uniform vec3 uGroundColour;
uniform vec3 uRimColour;
uniform vec3 uHazeColour;
uniform vec2 uHaze;
out vec4 vColour;
vec3 rotate(vec4 q, vec3 v) {
  vec3 t = 2.0 * cross(q.xyz, v);
  return v + q.w * t + cross(q.xyz, t);
}
void main() {
  vec3 local = aPosition * iScale.xyz + vec3(0.0, aCapEnd * iPlace.w, 0.0);
  vec3 world = iPlace.xyz + rotate(iRotation, local);
  vec3 n = normalize(rotate(iRotation, aNormal / iScale.xyz));
  vec3 toEye = uEye - world;
  float distance = length(toEye);
  vec3 v = toEye / max(distance, 1e-4);
  vec3 light = mix(uGroundColour, uSkyColour, 0.5 + 0.5 * n.y) + uKeyColour * max(dot(n, uKeyDirection), 0.0) +
               uFillColour * max(dot(n, uFillDirection), 0.0);
  float edge = 1.0 - max(dot(n, v), 0.0);
  vec3 rim = uRimColour * (iScale.w * edge * edge * edge);
  vec3 lit = min(iColour.rgb * light + rim, vec3(1.0));
  float haze = min(distance * uHaze.x, uHaze.y);
  vColour = vec4(mix(lit, uHazeColour, haze), iColour.a * aOpacity);
  gl_Position = uViewProjection * vec4(world, 1.0);
}
)";

inline constexpr const char* kShapeFragment = R"(
in vec4 vColour;
layout(location = 0) out vec4 oColour;
void main() { oColour = vColour; }
)";

/// The 2D layer: screen-pixel triangles sampling the font atlas's distance field. A solid
/// texel reads 1 (fully inside); glyph edges sit at 0.5 with a soft dark outline below it.
inline constexpr const char* kCanvasVertex = R"(
layout(location = 0) in vec2 aPosition;
layout(location = 1) in vec2 aUv;
layout(location = 2) in vec4 aColour;
uniform vec2 uScreenSize;
out vec2 vUv;
out vec4 vColour;
void main() {
  vUv = aUv;
  vColour = aColour;
  gl_Position = vec4(aPosition / uScreenSize * 2.0 - 1.0, 0.0, 1.0);
}
)";

inline constexpr const char* kCanvasFragment = R"(
uniform sampler2D uAtlas;
in vec2 vUv;
in vec4 vColour;
layout(location = 0) out vec4 oColour;
void main() {
  float d = texture(uAtlas, vUv).r;
  float w = max(fwidth(d), 0.004) * 0.75;
  float fill = smoothstep(0.5 - w, 0.5 + w, d);
  float edge = smoothstep(0.3 - w, 0.3 + w, d);
  float alpha = mix(0.55 * vColour.a * edge, vColour.a, fill);
  if (alpha <= 0.0) discard;
  oColour = vec4(vColour.rgb * fill, alpha);
}
)";

}  // namespace engine::shaders
