#include "platform/core/random.h"

#include <cmath>
#include <random>

namespace engine {
namespace {

constexpr std::uint32_t kValueSteps = 0xFFFFFFu;  // 24 bits: every step is exact in a float

std::mt19937& generator() {
  static std::mt19937 gen(12345u);
  return gen;
}

std::uint32_t draw() {
  return static_cast<std::uint32_t>(generator()());
}

// Uniform in [0, span) for span > 0: the high half of a widening multiply, redrawing the few
// values that would make some results one draw more likely (Lemire's method).
std::uint32_t below(std::uint32_t span) {
  std::uint64_t product = std::uint64_t{draw()} * span;
  auto low = static_cast<std::uint32_t>(product);
  if (low < span) {
    const std::uint32_t rejectBelow = (0u - span) % span;  // 2^32 mod span
    while (low < rejectBelow) {
      product = std::uint64_t{draw()} * span;
      low = static_cast<std::uint32_t>(product);
    }
  }
  return static_cast<std::uint32_t>(product >> 32);
}

// Explicit fused operations: a compiler may fuse a*b+c on one machine and not on another, which
// would change the last bit of a replayed number.
float lengthSquared(Vec2 v) {
  return std::fma(v.x, v.x, v.y * v.y);
}
float lengthSquared(Vec3 v) {
  return std::fma(v.x, v.x, std::fma(v.y, v.y, v.z * v.z));
}

Vec2 inSquare() {
  return {Random::range(-1.0f, 1.0f), Random::range(-1.0f, 1.0f)};
}
Vec3 inCube() {
  return {Random::range(-1.0f, 1.0f), Random::range(-1.0f, 1.0f), Random::range(-1.0f, 1.0f)};
}

}  // namespace

void Random::seed(std::uint32_t seed) {
  generator().seed(seed);
}

int Random::range(int min, int max) {
  if (max <= min) return min;
  const auto span = static_cast<std::uint32_t>(std::int64_t{max} - min);
  return static_cast<int>(std::int64_t{min} + below(span));
}

float Random::value() {
  return static_cast<float>(draw() & kValueSteps) / static_cast<float>(kValueSteps);
}

float Random::range(float min, float max) {
  // min*(1-t) + max*t with one rounding each: t = 0 and t = 1 give the ends exactly, and no
  // intermediate overflows, even for a range as wide as the float range.
  const float t = value();
  return std::fma(t, max, std::fma(-t, min, min));
}

// Rejection sampling instead of sines and cube roots: those differ between maths libraries,
// square roots and divisions do not.
Vec3 Random::insideUnitSphere() {
  Vec3 v = inCube();
  while (lengthSquared(v) > 1.0f) v = inCube();
  return v;
}

Vec3 Random::onUnitSphere() {
  constexpr float kTooShort = 1e-12f;  // no direction to speak of
  Vec3 v = inCube();
  float squared = lengthSquared(v);
  while (squared > 1.0f || squared < kTooShort) {
    v = inCube();
    squared = lengthSquared(v);
  }
  return v / std::sqrt(squared);
}

Vec2 Random::insideUnitCircle() {
  Vec2 v = inSquare();
  while (lengthSquared(v) > 1.0f) v = inSquare();
  return v;
}

}  // namespace engine
