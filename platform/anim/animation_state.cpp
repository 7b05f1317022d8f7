/*
 * Holds the playback values and fade flags of one clip; the owning Animation advances them each
 * frame and acts on them.
 */
#include "platform/anim/animation_state.h"

#include <cmath>

namespace engine {

AnimationState::AnimationState(Name name, std::shared_ptr<const AnimationClip> clip)
    : name_(name), clip_(std::move(clip)) {
  // The binding is still empty here; setClip() has to follow before the state is sampled.
  wrapMode = clip_->wrapMode();
}

float AnimationState::normalizedTime() const {
  float len = length();
  return len > 0.0f ? time / len : 0.0f;
}

void AnimationState::setNormalizedTime(float t) {
  time = t * length();
}

void AnimationState::setClip(std::shared_ptr<const AnimationClip> clip, PoseBlender& blender) {
  clip_ = std::move(clip);
  binding_ = blender.bind(*clip_);
}

void AnimationState::stopPlaying() {
  // The weight is left alone, so whoever enables the state again must set it.
  enabled = false;
  time = 0.0f;
  fading_ = false;
  stopWhenFaded_ = false;
  reachedEnd_ = false;
}

void AnimationState::fadeTo(float target, float fadeLength, bool stopWhenFaded) {
  // Overwritten even for an instant fade, so fading back in cancels a pending stop.
  stopWhenFaded_ = stopWhenFaded;
  if (fadeLength <= 0.0f) {
    weight = target;
    fading_ = false;
    return;
  }
  // From 0.25 to 1 over 0.5 s the speed becomes 1.5 per second.
  fading_ = true;
  fadeTarget_ = target;
  // Reaches the target in exactly the fade time from wherever the weight stands now.
  fadeSpeed_ = std::fabs(target - weight) / fadeLength;
}

}  // namespace engine
