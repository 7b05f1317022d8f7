// Clip playback the weapon rig shares: a clip a model lacks makes the call do nothing, silently,
// so guns without melee swings or camera reloads need no stand-in clips.
#pragma once

#include "platform/core/name.h"

namespace engine {
class Animation;
class AnimationState;
class GameObject;
}  // namespace engine

namespace weapon_clips {

// The Animation on an object, or null.
engine::Animation* of(engine::GameObject* object);
// A clip's state, or null without a log line.
engine::AnimationState* state(engine::Animation* clips, engine::Name clip);
// Rewinds (when asked), sets the speed and cross-fades to the clip; false when it is missing.
bool crossFade(engine::Animation* clips, engine::Name clip, float speed, float fade,
               bool rewind = true);
// Sets a clip's speed; nothing when it is missing.
void setSpeed(engine::Animation* clips, engine::Name clip, float speed);
// Jumps a clip to a normalised time; nothing when it is missing.
void setNormalizedTime(engine::Animation* clips, engine::Name clip, float t);

}  // namespace weapon_clips
