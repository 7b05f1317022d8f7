// Bodies of the built-in shaders (no #version line: the prelude is prepended at load).
#pragma once

namespace engine::shaders {

// The surface shader and the renderer's light arrays spell out this 8 themselves, so all of them
// must change together. A larger light count would index past the uniform arrays.
inline constexpr int kMaxLights = 8;

// Per-vertex inputs shared by every mesh shader, custom ones included.
inline constexpr const char* kMeshInputs = R"(
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec2 aUv;
layout(location = 3) in vec4 aModel0;
layout(location = 4) in vec4 aModel1;
layout(location = 5) in vec4 aModel2;
layout(location = 6) in vec4 aModel3;
uniform mat4 uViewProj;
uniform vec4 uColor;
uniform float uTime;
)";

// Skinned variants (SKINNED defined): four bones a vertex, their matrices read from a float
// texture of three texels a bone (the rows of its 3 x 4 matrix), 256 bones a row.
inline constexpr int kJointsPerRow = 256;
// The 256 in addJoint() must equal kJointsPerRow, or bones are read from the wrong texels. With
// base 250 and joint 10 the index is 260, so its three rows start at texel (12, 1). Call skin()
// before skinPoint() or skinDirection(), as they read the sums it leaves in the globals. The sums
// aren't divided by the total weight, so weights should add up to 1; a total of 0.5 would pull the
// point halfway to the world origin.
inline constexpr const char* kSkinInputs = R"(
#ifdef SKINNED
layout(location = 7) in uvec4 aJoints;
layout(location = 8) in vec4 aWeights;
layout(location = 9) in float aJointBase;  // the instance's first bone in uJoints
uniform highp sampler2D uJoints;
// The weighted sum of the four bones' matrix rows: one 3 x 4 matrix that moves this vertex.
vec4 gSkin0, gSkin1, gSkin2;
void addJoint(uint joint, float weight) {
  int index = int(aJointBase) + int(joint);
  ivec2 t = ivec2((index % 256) * 3, index / 256);
  gSkin0 += texelFetch(uJoints, t, 0) * weight;
  gSkin1 += texelFetch(uJoints, t + ivec2(1, 0), 0) * weight;
  gSkin2 += texelFetch(uJoints, t + ivec2(2, 0), 0) * weight;
}
void skin() {
  gSkin0 = vec4(0.0);
  gSkin1 = vec4(0.0);
  gSkin2 = vec4(0.0);
  addJoint(aJoints.x, aWeights.x);
  addJoint(aJoints.y, aWeights.y);
  addJoint(aJoints.z, aWeights.z);
  addJoint(aJoints.w, aWeights.w);
}
vec3 skinPoint(vec3 p) {
  vec4 h = vec4(p, 1.0);
  return vec3(dot(gSkin0, h), dot(gSkin1, h), dot(gSkin2, h));
}
vec3 skinDirection(vec3 d) {
  return vec3(dot(gSkin0.xyz, d), dot(gSkin1.xyz, d), dot(gSkin2.xyz, d));
}
#endif
)";

// A fragment body following this text writes fragColor and must not declare these names again.
// uColor and uTime also stand in kMeshInputs; a uniform used by both stages is one variable, so
// its type has to agree in both or the link fails.
inline constexpr const char* kCustomFragmentInputs = R"(
uniform vec4 uColor;
uniform sampler2D uMainTex;
uniform float uTime;
out vec4 fragColor;
)";

// Expects kMeshInputs before it, and kSkinInputs too when SKINNED is defined. The inverse
// transpose keeps normals perpendicular under uneven scale: with x scaled by 2, normal (1, 1, 0)
// becomes (0.5, 1, 0). Its length isn't restored here, as the fragment stage normalizes after
// interpolation. A skinned vertex ignores the instance matrix.
inline constexpr const char* kSurfaceVertex = R"(
uniform vec4 uUvScaleOffset;
out vec3 vWorldPos;
out vec3 vNormal;
out vec2 vUv;
void main() {
  mat4 model = mat4(aModel0, aModel1, aModel2, aModel3);
#ifdef SKINNED
  // The bones' matrices are world matrices already; bones carry no shear, so the blended 3 x 3
  // turns normals well enough.
  skin();
  vec4 world = vec4(skinPoint(aPosition), 1.0);
  vNormal = skinDirection(aNormal);
#else
  vec4 world = model * vec4(aPosition, 1.0);
  vNormal = transpose(inverse(mat3(model))) * aNormal;
#endif
  vWorldPos = world.xyz;
  vUv = aUv * uUvScaleOffset.xy + uUvScaleOffset.zw;
  gl_Position = uViewProj * world;
}
)";

// The shadow factor touches light 0 alone, so the casting light must come first in the arrays.
// Points outside the map's sides or past its far end count as lit. Point lights fade to zero at
// their range: at distance 5 of range 10, q is 0.25 and the factor 0.75 / 7.25, about 0.10. Linear
// fog from 10 to 50 keeps 0.75 of the surface colour at distance 20. Unlit surfaces return before
// lighting and fog. The v flip makes v = 0 read the last uploaded row.
inline constexpr const char* kSurfaceFragment = R"(
uniform vec4 uColor;
uniform vec3 uEmission;
uniform sampler2D uMainTex;
uniform int uUnlit;
uniform vec3 uAmbient;
uniform int uLightCount;
uniform vec4 uLightPos[8];    // w 0: xyz points towards a directional light; w 1: a point light
uniform vec4 uLightColor[8];  // rgb colour times intensity, a range
uniform int uShadowMode;      // 0 none, 1 hard, 2 soft; applies to light 0
uniform float uShadowStrength;
uniform float uShadowBias;
uniform mat4 uShadowMatrix;
uniform sampler2DShadow uShadowMap;
uniform vec2 uShadowTexel;
uniform int uFogMode;         // 0 off, 1 linear, 2 exponential, 3 exponential squared
uniform vec3 uFogColor;
uniform vec3 uFogParams;      // density, start, end
uniform vec3 uCameraPos;
uniform float uAlphaCutoff;   // MASKED: fragments below it are not drawn
in vec3 vWorldPos;
in vec3 vNormal;
in vec2 vUv;
out vec4 fragColor;

float shadowLit(vec3 n, vec3 l) {
  vec3 offset = (n + l) * uShadowBias;
  vec4 s = uShadowMatrix * vec4(vWorldPos + offset, 1.0);
  vec3 p = s.xyz / s.w;
  if (p.x <= 0.0 || p.x >= 1.0 || p.y <= 0.0 || p.y >= 1.0 || p.z >= 1.0) return 1.0;
  float lit = 0.0;
  if (uShadowMode == 1) {
    lit = texture(uShadowMap, p);
  } else {
    // Four filtered taps, each itself a 2 x 2 comparison: a 3 x 3 texel soft edge.
    vec2 o = uShadowTexel * 0.75;
    lit = texture(uShadowMap, vec3(p.xy + vec2(-o.x, -o.y), p.z)) +
          texture(uShadowMap, vec3(p.xy + vec2(o.x, -o.y), p.z)) +
          texture(uShadowMap, vec3(p.xy + vec2(-o.x, o.y), p.z)) +
          texture(uShadowMap, vec3(p.xy + vec2(o.x, o.y), p.z));
    lit *= 0.25;
  }
  return mix(1.0, lit, uShadowStrength);
}

float fogFactor(float d) {
  if (uFogMode == 1) return clamp((uFogParams.z - d) / max(uFogParams.z - uFogParams.y, 1e-4), 0.0, 1.0);
  if (uFogMode == 2) return clamp(exp(-uFogParams.x * d), 0.0, 1.0);
  float e = uFogParams.x * d;
  return clamp(exp(-e * e), 0.0, 1.0);
}

void main() {
  vec4 albedo = uColor * texture(uMainTex, vec2(vUv.x, 1.0 - vUv.y));
#ifdef MASKED
  if (albedo.a < uAlphaCutoff) discard;
  albedo.a = 1.0;
#endif
  if (uUnlit == 1) {
    fragColor = vec4(albedo.rgb + uEmission, albedo.a);
    return;
  }
  vec3 n = normalize(vNormal);
  if (!gl_FrontFacing) n = -n;
  vec3 light = uAmbient;
  for (int i = 0; i < uLightCount; ++i) {
    vec4 lp = uLightPos[i];
    vec3 l = lp.xyz;
    float atten = 1.0;
    if (lp.w > 0.5) {
      vec3 d = lp.xyz - vWorldPos;
      float dist2 = dot(d, d);
      float q = dist2 / max(uLightColor[i].a * uLightColor[i].a, 1e-6);
      atten = clamp(1.0 - q, 0.0, 1.0) / (1.0 + 25.0 * q);
      l = d * inversesqrt(max(dist2, 1e-8));
    }
    float ndl = max(dot(n, l), 0.0);
    if (i == 0 && uShadowMode > 0 && ndl > 0.0) ndl *= shadowLit(n, l);
    light += uLightColor[i].rgb * ndl * atten;
  }
  vec3 c = albedo.rgb * light + uEmission;
  if (uFogMode > 0) c = mix(uFogColor, c, fogFactor(length(vWorldPos - uCameraPos)));
  fragColor = vec4(c, albedo.a);
}
)";

// Follows the same position path as kSurfaceVertex, skinning included, so that depth matches the
// shape drawn on screen; a change to one belongs in the other. MASKED must be set alike for both
// stages, because the masked fragment reads the vUv written here.
inline constexpr const char* kDepthVertex = R"(
#ifdef MASKED
uniform vec4 uUvScaleOffset;
out vec2 vUv;
#endif
void main() {
  mat4 model = mat4(aModel0, aModel1, aModel2, aModel3);
#ifdef SKINNED
  skin();
  gl_Position = uViewProj * vec4(skinPoint(aPosition), 1.0);
#else
  gl_Position = uViewProj * (model * vec4(aPosition, 1.0));
#endif
#ifdef MASKED
  vUv = aUv * uUvScaleOffset.xy + uUvScaleOffset.zw;
#endif
}
)";

// Only masked casters look at their picture; the rest keep the early depth test.
inline constexpr const char* kDepthFragment = R"(
#ifdef MASKED
uniform vec4 uColor;
uniform sampler2D uMainTex;
uniform float uAlphaCutoff;
in vec2 vUv;
void main() {
  if ((uColor * texture(uMainTex, vec2(vUv.x, 1.0 - vUv.y))).a < uAlphaCutoff) discard;
}
#else
void main() {}
#endif
)";

// The sky behind everything: one triangle over the viewport, each pixel coloured by the height
// of its view direction, with a glow and a disc towards the sun.
inline constexpr const char* kSkyVertex = R"(
out vec2 vNdc;
void main() {
  vec2 p = vec2(float((gl_VertexID << 1) & 2), float(gl_VertexID & 2)) * 2.0 - 1.0;
  vNdc = p;
  gl_Position = vec4(p, 0.0, 1.0);
}
)";

// Each pixel is unprojected at the near and far planes and the difference gives its view
// direction, which suits orthographic cameras too. Below the horizon the ground colour comes in
// fast: d.y of -0.05 blends 0.4 of it, and from -0.125 down it is full. uSunDir must have unit
// length, because the dot product is compared with uSunCos as a cosine. The disc's edge fades over
// 0.0015 of cosine, just outside its radius.
inline constexpr const char* kSkyFragment = R"(
uniform mat4 uInvViewProj;
uniform vec3 uZenith;
uniform vec3 uHorizon;
uniform vec3 uGround;
uniform vec3 uSunDir;    // towards the sun
uniform vec3 uSunColor;  // zero: no sun
uniform float uSunCos;   // cosine of the disc's radius
in vec2 vNdc;
out vec4 fragColor;
void main() {
  vec4 n = uInvViewProj * vec4(vNdc, -1.0, 1.0);
  vec4 f = uInvViewProj * vec4(vNdc, 1.0, 1.0);
  vec3 d = normalize(f.xyz / f.w - n.xyz / n.w);
  vec3 c = d.y >= 0.0 ? mix(uHorizon, uZenith, pow(d.y, 0.7))
                      : mix(uHorizon, uGround, min(-d.y * 8.0, 1.0));
  float s = max(dot(d, uSunDir), 0.0);
  c += uSunColor * (0.35 * pow(s, 48.0) + smoothstep(uSunCos - 0.0015, uSunCos, s));
  fragColor = vec4(c, 1.0);
}
)";

// Billboards and screen quads: position, uv and colour per vertex.
inline constexpr const char* kSpriteVertex = R"(
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec2 aUv;
layout(location = 2) in vec4 aColor;
uniform mat4 uViewProj;
out vec2 vUv;
out vec4 vColor;
void main() {
  vUv = aUv;
  vColor = aColor;
  gl_Position = uViewProj * vec4(aPosition, 1.0);
}
)";

// Samples uv as given, without the v flip of the surface shader, so v = 0 is the first uploaded
// row. A white texture leaves the vertex colour unchanged, which allows plain filled shapes
// through the same program. Nothing is discarded here; how alpha acts depends on the blend state
// set before the draw.
inline constexpr const char* kSpriteFragment = R"(
uniform sampler2D uMainTex;
in vec2 vUv;
in vec4 vColor;
out vec4 fragColor;
void main() {
  fragColor = vColor * texture(uMainTex, vUv);
}
)";

}  // namespace engine::shaders
