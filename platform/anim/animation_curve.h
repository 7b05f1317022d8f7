// A keyframed float curve over time: smooth (Hermite with tangents), linear or stepped.
#pragma once

#include <initializer_list>
#include <utility>
#include <vector>

namespace engine {

// One key: value at a time (seconds) with the slopes (value per second) into and out of it.
// An infinite slope holds the value until the next key.
struct Keyframe {
  float time = 0.0f;
  float value = 0.0f;
  float inTangent = 0.0f;
  float outTangent = 0.0f;
};

enum class CurveInterpolation {
  Smooth,    // cubic Hermite through the keys' tangents
  Linear,    // straight lines between keys; tangents ignored
  Constant,  // each key's value holds until the next key
};

class AnimationCurve {
 public:
  using Points = std::initializer_list<std::pair<float, float>>;  // (time, value)

  AnimationCurve() = default;
  explicit AnimationCurve(std::vector<Keyframe> keys,
                          CurveInterpolation mode = CurveInterpolation::Smooth);

  static AnimationCurve linear(Points points);
  static AnimationCurve constant(Points points);
  // Smooth through the points: inner keys take the slope of their neighbours, end keys are flat.
  static AnimationCurve smooth(Points points);
  // Eases from v0 at t0 to v1 at t1 with flat ends.
  static AnimationCurve easeInOut(float t0, float v0, float t1, float v1);

  // Value at a time; before the first key the first value, after the last key the last one.
  float evaluate(float time) const;

  // Inserts a key in time order; a key at the same time is replaced.
  void addKey(const Keyframe& key);
  const std::vector<Keyframe>& keys() const { return keys_; }
  CurveInterpolation interpolation() const { return mode_; }
  bool empty() const { return keys_.empty(); }
  float startTime() const;  // 0 when empty
  float endTime() const;    // 0 when empty

 private:
  std::vector<Keyframe> keys_;  // sorted by time
  CurveInterpolation mode_ = CurveInterpolation::Smooth;
};

}  // namespace engine
