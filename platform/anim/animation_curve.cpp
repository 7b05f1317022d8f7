/*
 * Finds the two keys around a time and steps, draws a line or runs a cubic between them. The
 * search needs keys_ in time order, which the constructor's sort establishes and addKey()
 * preserves by inserting in place. The factories create keys with flat tangents, and smooth() then
 * fills in the inner ones.
 */
#include "platform/anim/animation_curve.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {

std::vector<Keyframe> keysFrom(AnimationCurve::Points points) {
  std::vector<Keyframe> keys;
  keys.reserve(points.size());
  for (const auto& [time, value] : points) keys.push_back({time, value, 0.0f, 0.0f});
  return keys;
}

// Needs b later than a, as span is a divisor. Tangents are slopes per second while s runs from 0
// to 1, hence the factor span. From 0 at 0 s to 10 at 2 s with flat tangents, time 0.5 gives s =
// 0.25, h01 = 0.15625 and a value of 1.5625.
float hermite(const Keyframe& a, const Keyframe& b, float time) {
  float span = b.time - a.time;
  float s = (time - a.time) / span;
  float s2 = s * s;
  float s3 = s2 * s;
  float h00 = 2 * s3 - 3 * s2 + 1;
  float h10 = s3 - 2 * s2 + s;
  float h01 = -2 * s3 + 3 * s2;
  float h11 = s3 - s2;
  return h00 * a.value + h10 * span * a.outTangent + h01 * b.value + h11 * span * b.inTangent;
}

}  // namespace

AnimationCurve::AnimationCurve(std::vector<Keyframe> keys, CurveInterpolation mode)
    : keys_(std::move(keys)), mode_(mode) {
  // Stable, so keys sharing a time keep the order given and form a jump: from that time on the
  // last of them applies.
  std::stable_sort(keys_.begin(), keys_.end(),
                   [](const Keyframe& a, const Keyframe& b) { return a.time < b.time; });
}

AnimationCurve AnimationCurve::linear(Points points) {
  return AnimationCurve(keysFrom(points), CurveInterpolation::Linear);
}

AnimationCurve AnimationCurve::constant(Points points) {
  return AnimationCurve(keysFrom(points), CurveInterpolation::Constant);
}

AnimationCurve AnimationCurve::smooth(Points points) {
  AnimationCurve curve(keysFrom(points), CurveInterpolation::Smooth);
  auto& k = curve.keys_;
  for (std::size_t i = 1; i + 1 < k.size(); ++i) {
    // The keys are already sorted, so the neighbours are those in time. For (0, 0), (1, 3), (2, 4)
    // the middle slope is 4 / 2 = 2.
    float slope = (k[i + 1].value - k[i - 1].value) / (k[i + 1].time - k[i - 1].time);
    k[i].inTangent = k[i].outTangent = slope;
  }
  return curve;
}

AnimationCurve AnimationCurve::easeInOut(float t0, float v0, float t1, float v1) {
  return AnimationCurve({{t0, v0, 0, 0}, {t1, v1, 0, 0}}, CurveInterpolation::Smooth);
}

float AnimationCurve::evaluate(float time) const {
  if (keys_.empty()) return 0.0f;
  if (time <= keys_.front().time) return keys_.front().value;
  if (time >= keys_.back().time) return keys_.back().value;
  // Finds the first key later than time. Strictly between the first and last key there is one on
  // both sides, so next - 1 is valid and b.time exceeds a.time.
  auto next = std::upper_bound(keys_.begin(), keys_.end(), time,
                               [](float t, const Keyframe& k) { return t < k.time; });
  const Keyframe& b = *next;
  const Keyframe& a = *(next - 1);
  switch (mode_) {
    case CurveInterpolation::Constant:
      return a.value;
    case CurveInterpolation::Linear:
      return a.value + (b.value - a.value) * (time - a.time) / (b.time - a.time);
    case CurveInterpolation::Smooth:
      // An infinite tangent would make the cubic infinite or NaN, so it is handled as a step.
      if (std::isinf(a.outTangent) || std::isinf(b.inTangent)) return a.value;
      return hermite(a, b, time);
  }
  return a.value;
}

void AnimationCurve::addKey(const Keyframe& key) {
  auto at = std::lower_bound(keys_.begin(), keys_.end(), key.time,
                             [](const Keyframe& k, float t) { return k.time < t; });
  if (at != keys_.end() && at->time == key.time) {
    *at = key;
  } else {
    keys_.insert(at, key);
  }
}

float AnimationCurve::startTime() const {
  return keys_.empty() ? 0.0f : keys_.front().time;
}

float AnimationCurve::endTime() const {
  return keys_.empty() ? 0.0f : keys_.back().time;
}

}  // namespace engine
