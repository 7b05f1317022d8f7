/*
 * Checks how curves turn keys into values and how a clip derives its length from its curves.
 * Curves are sampled between, on and outside their keys for each way of interpolating, then edited
 * key by key. Clips are checked again after a curve is replaced, since their length must follow.
 */
#include <gtest/gtest.h>

#include <limits>

#include "platform/anim/animation_clip.h"
#include "platform/anim/animation_curve.h"

using engine::AnimationClip;
using engine::AnimationCurve;
using engine::CurveInterpolation;
using engine::CurveProperty;
using engine::Keyframe;

namespace {

// An infinite tangent turns a smooth segment into a step: the curve holds the earlier key's value
// until the next key.
constexpr float kInf = std::numeric_limits<float>::infinity();

struct CurveCase {
  const char* what;
  AnimationCurve curve;
  float time;
  float expected;
};

}  // namespace

// Ease in-out follows 3t² - 2t³, so t = 0.25 gives 0.1875 - 0.03125 = 0.15625. In the smooth case
// the inner slope is (4 - 0) / 2 = 2, which pulls the halfway value from 0.5 down to 0.25. Outside
// its keys a curve holds the nearest end value, and an empty curve gives 0.
TEST(AnimationCurve, EvaluatesEachInterpolation) {
  const CurveCase cases[] = {
      {"linear inside", AnimationCurve::linear({{0, 0}, {1, 10}}), 0.25f, 2.5f},
      {"linear before the first key", AnimationCurve::linear({{0, 0}, {1, 10}}), -1, 0},
      {"linear after the last key", AnimationCurve::linear({{0, 0}, {1, 10}}), 3, 10},
      {"constant holds until the next key", AnimationCurve::constant({{0, 1}, {1, 5}, {2, 9}}),
       1.99f, 5},
      {"constant on a key", AnimationCurve::constant({{0, 1}, {1, 5}, {2, 9}}), 1, 5},
      {"ease in-out a quarter in", AnimationCurve::easeInOut(0, 0, 1, 1), 0.25f, 0.15625f},
      {"ease in-out halfway", AnimationCurve::easeInOut(0, 0, 1, 1), 0.5f, 0.5f},
      // Inner key takes its neighbours' slope (2), end keys are flat.
      {"smooth auto tangents", AnimationCurve::smooth({{0, 0}, {1, 1}, {2, 4}}), 0.5f, 0.25f},
      {"smooth with given tangents", AnimationCurve({{0, 0, 0, 1}, {1, 1, 1, 0}}), 0.25f, 0.25f},
      {"infinite tangent steps", AnimationCurve({{0, 0, 0, kInf}, {1, 1, 0, 0}}), 0.9f, 0},
      {"single key everywhere", AnimationCurve::linear({{0.5f, 3}}), 7, 3},
      {"empty curve", AnimationCurve(), 1, 0},
      {"keys given out of order", AnimationCurve::linear({{1, 10}, {0, 0}}), 0.5f, 5},
  };
  for (const CurveCase& c : cases) {
    EXPECT_NEAR(c.curve.evaluate(c.time), c.expected, 1e-5f) << c.what;
  }
}

// The later key is added first, and time 1 is given twice. Halfway between 0 and the new value 20
// is 10; had the old key stayed in force, the result would be 5.
TEST(AnimationCurve, AddKeyKeepsTimeOrderAndReplacesSameTime) {
  AnimationCurve curve({}, CurveInterpolation::Linear);
  curve.addKey({1, 10});
  curve.addKey({0, 0});
  curve.addKey({1, 20});
  ASSERT_EQ(curve.keys().size(), 2u);
  EXPECT_FLOAT_EQ(curve.evaluate(0.5f), 10);
  EXPECT_FLOAT_EQ(curve.startTime(), 0);
  EXPECT_FLOAT_EQ(curve.endTime(), 1);
}

TEST(AnimationClip, LengthIsTheLatestKeyAndFollowsReplacedCurves) {
  AnimationClip clip("walk");
  EXPECT_FLOAT_EQ(clip.length(), 0);
  clip.setCurve("", CurveProperty::PositionX, AnimationCurve::linear({{0, 0}, {2, 1}}));
  clip.setCurve("leg", CurveProperty::EulerX, AnimationCurve::linear({{0, 0}, {1, 1}}));
  EXPECT_FLOAT_EQ(clip.length(), 2);
  // Same path and property, so this replaces the two-second curve and the count stays at 2. The
  // length falls to 1, the end of the "leg" curve, which a maximum that only grows would miss.
  clip.setCurve("", CurveProperty::PositionX, AnimationCurve::linear({{0, 0}, {0.5f, 1}}));
  EXPECT_EQ(clip.curves().size(), 2u);
  EXPECT_FLOAT_EQ(clip.length(), 1);
}
