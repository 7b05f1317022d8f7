/*
 * Starts prop sounds, treating a null clip or source as silence rather than an error.
 */
#include "world/prop_sound.h"

#include "platform/audio/audio_source.h"
#include "platform/core/random.h"
#include "platform/core/time.h"

namespace prop_sound {

void playAt(engine::AudioClip* clip, const engine::Vec3& at, float volume) {
  if (clip) engine::AudioSource::playClipAtPoint(clip, at, volume);
}

void playPitched(engine::AudioSource* source, float low) {
  if (!source) return;
  const float scale = engine::Time::timeScale();
  // With `low` 0.9 at half time scale the pitch lies between 0.45 and 0.5.
  source->pitch = engine::Random::range(low * scale, scale);
  source->play();
}

}  // namespace prop_sound
