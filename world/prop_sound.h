// The two ways world props sound (neither checks the sound setting): a one-shot at a point
// that removes itself, and the prop's own source played at a random pitch.
#pragma once

#include "platform/core/mathf.h"

namespace engine {
class AudioClip;
class AudioSource;
}  // namespace engine

namespace prop_sound {

inline constexpr float kItemVolume = 0.75f;  // pickups at the item

// Nothing without a clip.
void playAt(engine::AudioClip* clip, const engine::Vec3& at, float volume = kItemVolume);
// Plays the source's own clip at a pitch between `low` x time scale and the time scale.
void playPitched(engine::AudioSource* source, float low);

}  // namespace prop_sound
