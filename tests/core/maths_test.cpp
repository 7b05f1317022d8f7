/*
 * Checks the angle, vector and quaternion helpers, the seeded random ranges and the text form of
 * floats against fixed values.
 */
#include <gtest/gtest.h>

#include "platform/core/mathf.h"
#include "platform/core/random.h"
#include "platform/core/text_format.h"

using namespace engine;

TEST(Maths, RoundHalfToEven) {
  struct Case {
    float in, out;
  };
  // A tie goes to the even neighbour, so 2.5 gives 2 while 3.5 gives 4; 1.4 is no tie and goes to
  // the nearest.
  for (Case c : {Case{2.5f, 2}, Case{3.5f, 4}, Case{-2.5f, -2}, Case{0.5f, 0}, Case{1.4f, 1},
                 Case{57.5f, 58}}) {
    EXPECT_EQ(mathf::roundHalfEven(c.in), c.out) << c.in;
  }
}

TEST(Maths, AnglesAndTowards) {
  EXPECT_FLOAT_EQ(mathf::deltaAngle(350, 10), 20);
  // The sign gives the direction of the shorter way round: 10 to 350 is 20 degrees backwards, not
  // 340 forwards.
  EXPECT_FLOAT_EQ(mathf::deltaAngle(10, 350), -20);
  EXPECT_FLOAT_EQ(mathf::moveTowards(0, 10, 3), 3);
  EXPECT_FLOAT_EQ(mathf::moveTowards(0, 2, 3), 2);
  EXPECT_FLOAT_EQ(mathf::moveTowardsAngle(350, 10, 5), 355);
  // -400 is wrapped by a full turn to -40 before the limits apply; clamping it unwrapped would
  // give -60.
  EXPECT_FLOAT_EQ(mathf::clampAngle(-400, -60, 60), -40);
  EXPECT_FLOAT_EQ(mathf::clampAngle(100, -60, 60), 60);
}

TEST(Maths, SmoothDampReachesWithoutOvershoot) {
  float v = 0, x = 0;
  for (int i = 0; i < 200; ++i) {
    // v carries the speed from one call to the next, so the same variable must be passed each
    // time.
    x = mathf::smoothDamp(x, 10, v, 0.3f, 0.02f);
    ASSERT_LE(x, 10.0f);
  }
  EXPECT_NEAR(x, 10.0f, 1e-3f);
}

TEST(Maths, VectorsAndQuaternions) {
  EXPECT_EQ(normalized(Vec3(0)), Vec3(0));
  Vec3 e = eulerAngles(euler(30, 200, -10));
  EXPECT_NEAR(e.x, 30, 1e-3);
  EXPECT_NEAR(e.y, 200, 1e-3);
  // The -10 that went in reads back as its equal, 350.
  EXPECT_NEAR(e.z, 350, 1e-3);
  Vec3 f = lookRotation({1, 0, 0}) * vec3::forward;
  EXPECT_NEAR(f.x, 1, 1e-5);
  EXPECT_NEAR(angleBetween(vec3::forward, vec3::right), 90, 1e-4);
}

TEST(Maths, RandomRanges) {
  Random::seed(7);
  for (int i = 0; i < 1000; ++i) {
    int n = Random::range(1, 7);
    ASSERT_GE(n, 1);
    ASSERT_LE(n, 6);
    float f = Random::range(-1.0f, 1.0f);
    ASSERT_GE(f, -1.0f);
    ASSERT_LE(f, 1.0f);
  }
  EXPECT_EQ(Random::range(5, 5), 5);
  EXPECT_EQ(Random::range(5, 2), 5);
}

TEST(Maths, FloatText) {
  EXPECT_EQ(formatFloat(57.5), "57.5");
  EXPECT_EQ(formatFloat(100.0), "100");
  EXPECT_EQ(formatFloat(1.0 / 3.0), "0.3333333");
  EXPECT_EQ(formatFloat(-0.0), "0");
  EXPECT_EQ(str("100 / ", 57.5f, " ", 9), "100 / 57.5 9");
}
