#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <set>
#include <vector>

#include "platform/core/random.h"

namespace {

using engine::Random;

constexpr int kIntMin = std::numeric_limits<int>::min();
constexpr int kIntMax = std::numeric_limits<int>::max();

struct IntGolden {
  const char* name;
  int min, max;
  std::vector<int> expected;
};

// Worked out apart from the engine, from the standard's mt19937 and the widening-multiply
// mapping; a replay recorded on one platform depends on these on every other.
TEST(Random, SeededIntegersAreTheSameEverywhere) {
  const std::vector<IntGolden> cases = {
      {"dice", 1, 7, {4, 5, 5, 5, 2, 4, 1, 6, 2, 6}},
      {"negative to positive", -100, 100, {17, 51, 39, 47, -63, 19}},
      {"whole int range", kIntMin, kIntMax, {378019463, 1104465401, 855165535, 1025411711}},
      // 2^32 is no multiple of this span: five of these draws are redrawn.
      {"span of 3 * 2^30",
       kIntMin,
       1 << 30,
       {291478139, -1541403756, -2006366386, 729223305, -1487071394, 1032837471, -1805831216,
        195120810}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Random::seed(2024);
    std::vector<int> drawn;
    for (std::size_t i = 0; i < c.expected.size(); ++i)
      drawn.push_back(Random::range(c.min, c.max));
    EXPECT_EQ(drawn, c.expected);
  }
  // The redrawn values are used up, not skipped over: the sequence goes on from the ninth draw.
  std::vector<int> dice;
  for (int i = 0; i < 3; ++i) dice.push_back(Random::range(1, 7));
  EXPECT_EQ(dice, (std::vector<int>{5, 5, 5}));
}

TEST(Random, SeededFloatsAreTheSameEverywhere) {
  Random::seed(2024);
  std::vector<float> drawn;
  for (int i = 0; i < 4; ++i) drawn.push_back(Random::range(-1.0f, 1.0f));
  EXPECT_EQ(drawn,
            (std::vector<float>{0x1.03d12p-4f, 0x1.5337ecp-1f, 0x1.e32984p-1f, -0x1.85d6p-1f}));
  Random::seed(2024);
  engine::Vec3 onSphere = Random::onUnitSphere();
  EXPECT_EQ(onSphere, engine::Vec3(-0x1.d73d02p-1f, 0x1.8d3ed8p-2f, -0x1.90c6c2p-5f));
}

struct IntRangeCase {
  const char* name;
  int min, max;
  std::set<int> allowed;  // every one of them must turn up
};

TEST(Random, IntegerRangesExcludeTheMaximum) {
  const std::vector<IntRangeCase> cases = {
      {"empty", 5, 5, {5}},
      {"reversed", 5, 2, {5}},
      {"empty at the bottom", kIntMin, kIntMin, {kIntMin}},
      {"reversed across the whole range", kIntMax, kIntMin, {kIntMax}},
      {"one value", 3, 4, {3}},
      {"negative", -3, 0, {-3, -2, -1}},
      {"at the top", kIntMax - 2, kIntMax, {kIntMax - 2, kIntMax - 1}},
      {"at the bottom", kIntMin, kIntMin + 2, {kIntMin, kIntMin + 1}},
  };
  Random::seed(7);
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    std::set<int> seen;
    for (int i = 0; i < 200; ++i) {
      int n = Random::range(c.min, c.max);
      ASSERT_TRUE(c.allowed.contains(n)) << n;
      seen.insert(n);
    }
    EXPECT_EQ(seen, c.allowed);
  }
}

// With a span of 3 * 2^30, taking the generator's bits modulo the span would put half of all
// draws into the lowest third.
TEST(Random, WideRangesHaveNoModuloBias) {
  constexpr int kDraws = 30000;
  constexpr int kLowestThirdEnd = kIntMin + (1 << 30);
  Random::seed(99);
  int lowestThird = 0;
  for (int i = 0; i < kDraws; ++i) lowestThird += Random::range(kIntMin, 1 << 30) < kLowestThirdEnd;
  EXPECT_NEAR(static_cast<double>(lowestThird) / kDraws, 1.0 / 3.0, 0.02);
}

// Seeds found by search whose draw at that index carries the lowest and the highest 24 bits.
struct EndCase {
  const char* name;
  std::uint32_t seed;
  int drawsBefore;
  float expectedValue;
};

TEST(Random, FloatRangesIncludeBothEnds) {
  const std::vector<EndCase> cases = {
      {"lowest draw", 145792, 126, 0.0f},
      {"highest draw", 28086, 45, 1.0f},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Random::seed(c.seed);
    for (int i = 0; i < c.drawsBefore; ++i) Random::value();
    EXPECT_EQ(Random::value(), c.expectedValue);
    Random::seed(c.seed);
    for (int i = 0; i < c.drawsBefore; ++i) Random::value();
    EXPECT_EQ(Random::range(-3.7f, 1e6f), c.expectedValue == 0 ? -3.7f : 1e6f);
  }
}

TEST(Random, FloatRangesStayInsideTheirEnds) {
  constexpr float kFloatMax = std::numeric_limits<float>::max();
  Random::seed(3);
  EXPECT_EQ(Random::range(2.5f, 2.5f), 2.5f);
  for (int i = 0; i < 1000; ++i) {
    float reversed = Random::range(2.0f, 1.0f);
    ASSERT_GE(reversed, 1.0f);
    ASSERT_LE(reversed, 2.0f);
    float huge = Random::range(-kFloatMax, kFloatMax);
    ASSERT_TRUE(std::isfinite(huge)) << huge;
    float tiny = Random::range(0.1f, std::nextafter(0.1f, 1.0f));
    ASSERT_TRUE(tiny == 0.1f || tiny == std::nextafter(0.1f, 1.0f)) << tiny;
  }
}

TEST(Random, SphereAndCircleSamplesKeepTheirShape) {
  Random::seed(5);
  for (int i = 0; i < 1000; ++i) {
    ASSERT_LE(glm::length(Random::insideUnitSphere()), 1.0f + 1e-6f);
    ASSERT_NEAR(glm::length(Random::onUnitSphere()), 1.0f, 1e-6f);
    ASSERT_LE(glm::length(Random::insideUnitCircle()), 1.0f + 1e-6f);
  }
}

}  // namespace
