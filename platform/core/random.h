// Seedable process-wide random numbers with the engine's range rules.
#pragma once

#include <cstdint>

#include "platform/core/mathf.h"

namespace engine {

// The generator is the standard's mt19937 (its output is fixed by the standard) and every range
// is mapped from its bits by the engine itself, never by a standard distribution (their results
// differ between libraries), so a seeded run gives the same numbers on every platform.
class Random {
 public:
  static void seed(std::uint32_t seed);
  // Integers: min inclusive, max exclusive, every value equally likely (no modulo bias), any
  // span up to the whole int range; an empty range returns min.
  static int range(int min, int max);
  // Floats: both ends inclusive; 2^24 evenly spaced steps from min to max.
  static float range(float min, float max);
  static float value();  // 0..1 inclusive
  static Vec3 insideUnitSphere();
  static Vec3 onUnitSphere();
  static Vec2 insideUnitCircle();
};

}  // namespace engine
