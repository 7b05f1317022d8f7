// Shader programs by source, and the global shader properties every program of ours can read.
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <string_view>

#include "platform/core/mathf.h"

namespace engine {

class Shader;
using ShaderPtr = std::shared_ptr<Shader>;

// A custom surface shader: GLSL bodies in the common subset of GLSL 330 core and GLSL ES 300,
// written without a #version line (the renderer prepends it). The vertex body gets the inputs
// aPosition, aNormal, aUv and the per-instance aModel0..aModel3, and the uniforms uViewProj,
// uColor, uMainTex, uTime; it writes gl_Position and may pass varyings on. The fragment body writes
// `out vec4 fragColor`. Any uniform named like a global property receives its value.
class Shader {
 public:
  Shader(std::string name, std::string vertexBody, std::string fragmentBody)
      : name_(std::move(name)),
        vertex_(std::move(vertexBody)),
        fragment_(std::move(fragmentBody)) {}

  const std::string& name() const { return name_; }
  const std::string& vertexSource() const { return vertex_; }
  const std::string& fragmentSource() const { return fragment_; }

  // Global properties, by uniform name ("_Tint", "_WindStrength"...). Floats, colours and vectors
  // share one table: a uniform float reads .x, a vec3 reads .xyz, a vec4 all four.
  static void setGlobalFloat(std::string_view name, float value);
  static void setGlobalColor(std::string_view name, const Color& value);
  static void setGlobalVector(std::string_view name, const Vec4& value);
  static float getGlobalFloat(std::string_view name);  // 0 when unset
  static Color getGlobalColor(std::string_view name);  // transparent black when unset
  static Vec4 getGlobalVector(std::string_view name);
  static const std::map<std::string, Vec4, std::less<>>& globals();
  // Bumped by every global change, so the renderer re-sends only when something changed.
  static std::uint64_t globalsVersion();
  static void resetStatics();

 private:
  std::string name_, vertex_, fragment_;
};

}  // namespace engine
