/*
 * Collects the curves of a clip through put(), which keeps one curve per path, property and field,
 * and keeps length_ in step with the latest end time.
 */
#include "platform/anim/animation_clip.h"

#include <algorithm>

namespace engine {

void AnimationClip::setCurve(std::string_view path, CurveProperty property, AnimationCurve curve) {
  put({std::string(path), property, Name(), std::move(curve)});
}

void AnimationClip::setFieldCurve(std::string_view path, Name field, AnimationCurve curve) {
  put({std::string(path), CurveProperty::Field, field, std::move(curve)});
}

void AnimationClip::clearCurves() {
  curves_.clear();
  length_ = 0.0f;
}

void AnimationClip::put(ClipCurve curve) {
  length_ = std::max(length_, curve.curve.endTime());
  for (ClipCurve& existing : curves_) {
    if (existing.path == curve.path && existing.property == curve.property &&
        existing.field == curve.field) {
      existing = std::move(curve);
      // The replaced curve may have been the longest, so the length is taken afresh from all
      // curves: swapping a lone 3 s curve for a 1 s one gives 1, not 3.
      length_ = 0.0f;
      for (const ClipCurve& c : curves_) length_ = std::max(length_, c.curve.endTime());
      return;
    }
  }
  curves_.push_back(std::move(curve));
}

}  // namespace engine
