// A light source: directional (sun, with a soft shadow map) or point (falls off to zero at range).
#pragma once

#include <cstdint>
#include <vector>

#include "platform/core/component.h"
#include "platform/core/mathf.h"
#include "platform/render/render_world.h"

namespace engine {

enum class LightType { Directional, Point };
enum class LightShadows { None, Hard, Soft };

class Light : public RenderListed<Light> {
 public:
  LightType type = LightType::Point;
  Color color{1, 1, 1, 1};
  float intensity = 1.0f;  // multiplies the colour; 0 switches the light's effect off
  float range = 10.0f;     // point lights: metres to where the light fades out
  LightShadows shadows = LightShadows::None;  // directional lights only cast shadows
  float shadowStrength = 1.0f;                // 0..1: how dark a full shadow is
  float shadowBias = 0.05f;                   // metres the receiver is pushed towards the light

  static void describe(Methods<Light>& m);

  // Enabled lights on active objects, in enabling order (of the running engine, or the one given).
  static std::vector<Light*> allLights();
  static std::vector<Light*> allLights(Engine& engine);
};

}  // namespace engine
