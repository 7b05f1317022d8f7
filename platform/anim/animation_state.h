// Playback of one clip inside an Animation: time, speed, weight, wrap mode and layer.
#pragma once

#include <memory>
#include <string>

#include "platform/anim/animation_clip.h"
#include "platform/anim/pose_blender.h"
#include "platform/core/name.h"

namespace engine {

class AnimationState {
 public:
  AnimationState(Name name, std::shared_ptr<const AnimationClip> clip);

  const std::string& name() const { return name_.text(); }
  Name id() const { return name_; }
  const AnimationClip& clip() const { return *clip_; }
  float length() const { return clip_->length(); }  // seconds

  // time / length; 0 for an empty clip. Past 1 while a looping clip keeps playing.
  float normalizedTime() const;
  void setNormalizedTime(float t);

  bool enabled = false;  // playing: advanced and sampled every frame
  float weight = 0.0f;   // 0..1, share of the pose within its layer
  float speed = 1.0f;    // playback rate; negative runs backwards
  float time = 0.0f;     // seconds; keeps counting past the end for looping and clamp-forever
  WrapMode wrapMode = WrapMode::Default;  // Default: the Animation's wrap mode
  int layer = 0;                          // higher layers take precedence over lower ones

 private:
  friend class Animation;

  void setClip(std::shared_ptr<const AnimationClip> clip, PoseBlender& blender);
  void stopPlaying();
  void fadeTo(float target, float fadeLength, bool stopWhenFaded);

  Name name_;
  std::shared_ptr<const AnimationClip> clip_;
  PoseBlender::Binding binding_;
  bool fading_ = false;
  bool stopWhenFaded_ = false;
  float fadeTarget_ = 0.0f;
  float fadeSpeed_ = 0.0f;   // weight per second
  bool reachedEnd_ = false;  // a Once clip hit its end this frame: stop after sampling
};

}  // namespace engine
