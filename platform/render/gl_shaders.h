// Bodies of the built-in shaders (no #version line: the prelude is prepended at load).
#pragma once

namespace engine::shaders {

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

inline constexpr const char* kCustomFragmentInputs = R"(
uniform vec4 uColor;
uniform sampler2D uMainTex;
uniform float uTime;
out vec4 fragColor;
)";

inline constexpr const char* kSurfaceVertex = R"(
uniform vec4 uUvScaleOffset;
out vec3 vWorldPos;
out vec3 vNormal;
out vec2 vUv;
void main() {
  mat4 model = mat4(aModel0, aModel1, aModel2, aModel3);
  vec4 world = model * vec4(aPosition, 1.0);
  vWorldPos = world.xyz;
  vNormal = transpose(inverse(mat3(model))) * aNormal;
  vUv = aUv * uUvScaleOffset.xy + uUvScaleOffset.zw;
  gl_Position = uViewProj * world;
}
)";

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

inline constexpr const char* kDepthVertex = R"(
void main() {
  mat4 model = mat4(aModel0, aModel1, aModel2, aModel3);
  gl_Position = uViewProj * (model * vec4(aPosition, 1.0));
}
)";

inline constexpr const char* kDepthFragment = R"(
void main() {}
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
