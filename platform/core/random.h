// Seedable process-wide random numbers with the engine's range rules.
#pragma once

#include <cstdint>

#include "platform/core/mathf.h"

namespace engine {

class Random {
 public:
  static void seed(std::uint32_t seed);
  // Integers: min inclusive, max exclusive; an empty range returns min.
  static int range(int min, int max);
  // Floats: both ends inclusive.
  static float range(float min, float max);
  static float value();  // 0..1 inclusive
  static Vec3 insideUnitSphere();
  static Vec3 onUnitSphere();
  static Vec2 insideUnitCircle();
};

}  // namespace engine
