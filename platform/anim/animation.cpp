/*
 * Turns a set of named playback states into one weighted pose per frame. The play, fade and stop
 * calls only change states; the object itself is written in evaluate(), through blender_. update()
 * runs advance(), then evaluate(), and only then stops what has finished, so a clip that ends
 * still shows its last pose. Each state's binding comes from blender_, which is why clips are
 * attached through the state's setClip().
 */
#include "platform/anim/animation.h"

#include <algorithm>

#include "platform/core/game_object.h"
#include "platform/core/log.h"
#include "platform/core/mathf.h"
#include "platform/core/time.h"

namespace engine {

void Animation::addClip(std::shared_ptr<const AnimationClip> clip, Name name) {
  if (!clip) {
    logWarning(str("Animation of ", gameObject().name(), ": no clip to add"));
    return;
  }
  if (name.empty()) name = Name(clip->name());
  // Replacing a clip keeps the state object, so its time, weight, layer and any pointer a caller
  // holds survive. The wrap mode is read first because the move leaves clip null.
  if (AnimationState* existing = state(name)) {
    existing->wrapMode = clip->wrapMode();
    existing->setClip(std::move(clip), blender_);
    return;
  }
  auto s = std::make_unique<AnimationState>(name, clip);
  s->setClip(std::move(clip), blender_);
  states_.push_back(std::move(s));
}

void Animation::addClip(AnimationClip clip, Name name) {
  addClip(std::make_shared<const AnimationClip>(std::move(clip)), name);
}

void Animation::removeClip(Name name) {
  // Destroys the state, so pointers obtained from state() or operator[] dangle afterwards. An
  // unknown name removes nothing.
  std::erase_if(states_, [&](const auto& s) { return s->id() == name; });
}

const AnimationClip* Animation::getClip(Name name) const {
  AnimationState* s = state(name);
  return s ? &s->clip() : nullptr;
}

void Animation::setClip(std::shared_ptr<const AnimationClip> clip) {
  if (!clip) {
    defaultClip_ = Name();
    return;
  }
  // The name is copied before the move. addClip() then files the clip under that same name, which
  // is how play() finds it.
  defaultClip_ = Name(clip->name());
  addClip(std::move(clip));
}

const AnimationClip* Animation::clip() const {
  return getClip(defaultClip_);
}

void Animation::setWrapMode(WrapMode mode) {
  wrapMode_ = mode;
  for (auto& s : states_) s->wrapMode = mode;
}

bool Animation::play(PlayMode mode) {
  if (defaultClip_.empty()) {
    logWarning(str("Animation of ", gameObject().name(), ": no default clip to play"));
    return false;
  }
  return play(defaultClip_, mode);
}

bool Animation::play(Name name, PlayMode mode) {
  AnimationState* s = require(name, "play");
  if (!s) return false;
  // stopOthers() passes over this state, so its time is kept. The fade flags are cleared below
  // because a fade-out still in flight would otherwise lower the weight again and end in a stop.
  stopOthers(*s, mode);
  s->enabled = true;
  s->weight = 1.0f;
  s->fading_ = false;
  s->stopWhenFaded_ = false;
  return true;
}

void Animation::crossFade(Name name, float fadeLength, PlayMode mode) {
  AnimationState* s = require(name, "cross-fade");
  if (!s) return;
  // stopPlaying() leaves the old weight behind, so a stopped state has to start from 0. One
  // already playing fades from where it stands: from 0.4 over 0.3 s it gains 2 per second.
  if (!s->enabled) {
    s->enabled = true;
    s->weight = 0.0f;
  }
  s->fadeTo(1.0f, fadeLength, false);
  for (auto& other : states_) {
    if (other.get() == s || !other->enabled) continue;
    if (mode == PlayMode::StopSameLayer && other->layer != s->layer) continue;
    // A zero-length fadeTo() would leave the state enabled until the next update(), so it is
    // stopped directly.
    if (fadeLength <= 0.0f) {
      other->stopPlaying();
    } else {
      other->fadeTo(0.0f, fadeLength, true);
    }
  }
}

void Animation::blend(Name name, float targetWeight, float fadeLength) {
  AnimationState* s = require(name, "blend");
  if (!s) return;
  if (!s->enabled) {
    s->enabled = true;
    s->weight = 0.0f;
  }
  // The state is not stopped at the end of the fade: blended to 0 it stays enabled, its time runs
  // on and isPlaying() remains true.
  s->fadeTo(targetWeight, fadeLength, false);
}

void Animation::stop() {
  for (auto& s : states_) s->stopPlaying();
}

void Animation::stop(Name name) {
  if (AnimationState* s = require(name, "stop")) s->stopPlaying();
}

void Animation::rewind() {
  for (auto& s : states_) s->time = 0.0f;
}

void Animation::rewind(Name name) {
  if (AnimationState* s = require(name, "rewind")) s->time = 0.0f;
}

void Animation::sample() {
  // Only enabled states with a weight above 0 contribute; setting the time of a stopped state
  // shows nothing here.
  evaluate();
}

bool Animation::isPlaying() const {
  return std::any_of(states_.begin(), states_.end(), [](const auto& s) { return s->enabled; });
}

bool Animation::isPlaying(Name name) const {
  AnimationState* s = state(name);
  return s && s->enabled;
}

AnimationState* Animation::operator[](Name name) {
  return require(name, "look up");
}

AnimationState* Animation::state(Name name) const {
  for (const auto& s : states_) {
    if (s->id() == name) return s.get();
  }
  return nullptr;
}

void Animation::start() {
  if (playAutomatically && !defaultClip_.empty()) play(defaultClip_);
}

void Animation::update() {
  if (!isPlaying()) return;
  advance(Time::deltaTime());
  evaluate();
  for (auto& s : states_) {
    // A weight of 0 alone is not enough, since a clip fading in or blended to 0 must go on
    // playing.
    bool fadedOut = s->stopWhenFaded_ && !s->fading_ && s->weight <= 0.0f;
    if (s->reachedEnd_ || fadedOut) s->stopPlaying();
  }
}

AnimationState* Animation::require(Name name, const char* operation) {
  AnimationState* s = state(name);
  if (!s) {
    logWarning(str("Animation of ", gameObject().name(), ": no clip \"", name.text(), "\" to ",
                   operation));
  }
  return s;
}

WrapMode Animation::effectiveWrap(const AnimationState& s) const {
  if (s.wrapMode != WrapMode::Default) return s.wrapMode;
  return wrapMode_ == WrapMode::Default ? WrapMode::Once : wrapMode_;
}

void Animation::advance(float deltaTime) {
  for (auto& s : states_) {
    if (!s->enabled) continue;
    s->time += deltaTime * s->speed;
    // The sign of speed picks which end counts. A 2 s clip going from 1.95 to 2.05 is flagged,
    // sampled at 2 and then stopped. A backward clip needs a time above 0 beforehand, or it ends
    // on its first frame.
    if (effectiveWrap(*s) == WrapMode::Once) {
      // Sampled once more at the end, then stopped.
      s->reachedEnd_ =
          (s->speed > 0.0f && s->time >= s->length()) || (s->speed < 0.0f && s->time <= 0.0f);
    }
    if (s->fading_) {
      s->weight = mathf::moveTowards(s->weight, s->fadeTarget_, s->fadeSpeed_ * deltaTime);
      if (s->weight == s->fadeTarget_) s->fading_ = false;
    }
  }
}

void Animation::evaluate() {
  samples_.clear();
  for (auto& s : states_) {
    // Samples point at the states' bindings, so the list is refilled on each call and is valid
    // only while no state is removed.
    if (!s->enabled || s->weight <= 0.0f) continue;
    float length = s->length();
    float t = 0.0f;
    // An empty clip is read at 0, which keeps a zero length out of the wrapping below. For a 2 s
    // clip at 2.5 s, Loop reads 0.5, PingPong 1.5 and the clamped modes 2.
    if (length > 0.0f) {
      switch (effectiveWrap(*s)) {
        case WrapMode::Loop:
          t = mathf::repeat(s->time, length);
          break;
        case WrapMode::PingPong:
          t = mathf::pingPong(s->time, length);
          break;
        default:
          t = mathf::clamp(s->time, 0.0f, length);
          break;
      }
    }
    samples_.push_back({&s->binding_, t, s->layer, s->weight});
  }
  if (!samples_.empty()) blender_.apply(gameObject(), samples_);
}

void Animation::stopOthers(const AnimationState& keep, PlayMode mode) {
  for (auto& s : states_) {
    if (s.get() == &keep) continue;
    if (mode == PlayMode::StopAll || s->layer == keep.layer) s->stopPlaying();
  }
}

}  // namespace engine
