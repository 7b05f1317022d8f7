// Lighting and fog of the loaded scene; reset to the defaults before each scene is built.
#pragma once

#include "platform/core/mathf.h"

namespace engine {

enum class FogMode { Linear, Exponential, ExponentialSquared };

class RenderSettings {
 public:
  static inline Color ambientLight{0.2f, 0.2f, 0.2f, 1.0f};  // added to every lit surface
  static inline bool fog = false;
  static inline FogMode fogMode = FogMode::ExponentialSquared;
  static inline Color fogColor{0.5f, 0.5f, 0.5f, 1.0f};
  static inline float fogDensity = 0.01f;       // per metre (exponential modes)
  static inline float fogStartDistance = 0.0f;  // metres (linear mode)
  static inline float fogEndDistance = 300.0f;  // metres (linear mode)
  static inline float shadowDistance = 60.0f;   // metres from the camera that get shadows

  // How much of the surface colour survives fog at a distance (1 = no fog).
  static float fogFactor(float distance);
  static void resetStatics();
};

}  // namespace engine
