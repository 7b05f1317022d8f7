/*
 * Turns a distance into the share of surface colour left by fog, using the scene-wide settings,
 * and puts those settings back to their defaults between scenes.
 */
#include "platform/render/render_settings.h"

#include <cmath>

namespace engine {

float RenderSettings::fogFactor(float distance) {
  if (!fog) return 1.0f;
  switch (fogMode) {
    case FogMode::Linear: {
      float span = fogEndDistance - fogStartDistance;
      // An empty or reversed range would divide by zero or flip the ramp, so it becomes a hard
      // edge at the end distance.
      if (span <= 0) return distance >= fogEndDistance ? 0.0f : 1.0f;
      // With a range of 0 to 300, a distance of 75 gives 225 / 300 = 0.75.
      return mathf::clamp01((fogEndDistance - distance) / span);
    }
    case FogMode::Exponential:
      return mathf::clamp01(std::exp(-fogDensity * distance));
    case FogMode::ExponentialSquared: {
      float d = fogDensity * distance;
      // Density 0.01 at 100 metres gives d = 1 and a factor of about 0.37.
      return mathf::clamp01(std::exp(-d * d));
    }
  }
  return 1.0f;
}

void RenderSettings::resetStatics() {
  ambientLight = {0.2f, 0.2f, 0.2f, 1.0f};
  fog = false;
  fogMode = FogMode::ExponentialSquared;
  fogColor = {0.5f, 0.5f, 0.5f, 1.0f};
  fogDensity = 0.01f;
  fogStartDistance = 0.0f;
  fogEndDistance = 300.0f;
  shadowDistance = 60.0f;
  skyZenithColor = {0.23f, 0.42f, 0.72f, 1.0f};
  skyHorizonColor = {0.72f, 0.80f, 0.88f, 1.0f};
  skyGroundColor = {0.36f, 0.34f, 0.30f, 1.0f};
  skySunSize = 0.03f;
}

}  // namespace engine
