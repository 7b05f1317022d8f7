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
  // The sky a camera that clears to the skybox draws: a gradient from the zenith down to the
  // horizon, then to the ground colour below it, with a glow towards the shadowed sun.
  static inline Color skyZenithColor{0.23f, 0.42f, 0.72f, 1.0f};
  static inline Color skyHorizonColor{0.72f, 0.80f, 0.88f, 1.0f};
  static inline Color skyGroundColor{0.36f, 0.34f, 0.30f, 1.0f};
  static inline float skySunSize = 0.03f;  // radians of the sun's disc; 0: no disc

  // How much of the surface colour survives fog at a distance (1 = no fog).
  static float fogFactor(float distance);
  static void resetStatics();
};

}  // namespace engine
