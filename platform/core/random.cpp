#include "platform/core/random.h"

#include <cmath>
#include <random>

namespace engine {
namespace {
std::mt19937& generator() {
  static std::mt19937 gen(12345u);
  return gen;
}
}  // namespace

void Random::seed(std::uint32_t seed) { generator().seed(seed); }

int Random::range(int min, int max) {
  if (max <= min) return min;
  std::uniform_int_distribution<int> dist(min, max - 1);
  return dist(generator());
}

float Random::value() {
  // 24 bits of the generator map onto 0..1 with both ends reachable.
  return static_cast<float>(generator()() & 0xFFFFFFu) / static_cast<float>(0xFFFFFFu);
}

float Random::range(float min, float max) { return min + (max - min) * value(); }

Vec3 Random::onUnitSphere() {
  float z = range(-1.0f, 1.0f);
  float angle = range(0.0f, 2.0f * mathf::kPi);
  float r = std::sqrt(std::max(0.0f, 1.0f - z * z));
  return {r * std::cos(angle), r * std::sin(angle), z};
}

Vec3 Random::insideUnitSphere() { return onUnitSphere() * std::cbrt(value()); }

Vec2 Random::insideUnitCircle() {
  float angle = range(0.0f, 2.0f * mathf::kPi);
  float r = std::sqrt(value());
  return {r * std::cos(angle), r * std::sin(angle)};
}

}  // namespace engine
