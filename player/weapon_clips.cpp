/*
 * Looks up an object's clip states and changes their time, speed and fades, accepting null at each
 * step. The lookups chain from object to Animation to clip state, and the playback calls go
 * through state(), so the check for a missing clip lives in one place.
 */
#include "player/weapon_clips.h"

#include "platform/anim/animation.h"
#include "platform/core/game_object.h"

namespace weapon_clips {

engine::Animation* of(engine::GameObject* object) {
  return object ? object->getComponent<engine::Animation>() : nullptr;
}

engine::AnimationState* state(engine::Animation* clips, engine::Name clip) {
  return clips ? clips->state(clip) : nullptr;
}

bool crossFade(engine::Animation* clips, engine::Name clip, float speed, float fade, bool rewind) {
  engine::AnimationState* s = state(clips, clip);
  if (!s) return false;
  // Without a rewind the clip goes on from where it stands, which playing it backwards needs.
  if (rewind) s->time = 0;
  s->speed = speed;
  clips->crossFade(clip, fade);
  return true;
}

void setSpeed(engine::Animation* clips, engine::Name clip, float speed) {
  if (engine::AnimationState* s = state(clips, clip)) s->speed = speed;
}

void setNormalizedTime(engine::Animation* clips, engine::Name clip, float t) {
  if (engine::AnimationState* s = state(clips, clip)) s->setNormalizedTime(t);
}

}  // namespace weapon_clips
