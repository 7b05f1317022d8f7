// A sound emitter on a game object: one clip of its own plus any number of one-shots.
#pragma once

#include "platform/audio/audio_clip.h"
#include "platform/core/component.h"
#include "platform/core/mathf.h"

namespace engine {

class AudioModule;

// Plays through the engine's AudioModule; without one, plays do nothing (one log line).
// Playing on awake happens at each activation; disabling or deactivating stops every sound.
class AudioSource : public Component {
 public:
  ~AudioSource() override;

  AudioClip* clip = nullptr;
  float volume = 1;                  // 0..1
  float pitch = 1;                   // playback-rate factor; 0 holds the sound still
  bool loop = false;                 // the own clip only; one-shots never loop
  bool playOnAwake = true;           // start the own clip whenever the object becomes active
  bool mute = false;                 // keeps playing, silently
  float spatialBlend = 0;            // 0 = 2D (at the listener) .. 1 = 3D (at the object)
  float minDistance = 1;             // metres: full volume inside
  float maxDistance = 500;           // metres: no further fall-off beyond
  bool ignoreListenerPause = false;  // keeps playing while AudioListener pause is on

  // Starts the own clip from the beginning, or resumes it when paused.
  void play();
  void stop();   // the own clip and every one-shot
  void pause();  // the own clip and every one-shot
  void unPause();
  // The own clip or a one-shot is sounding (paused ones are not).
  bool isPlaying() const;
  // Plays clip once at volume x volumeScale, alongside anything else this source plays.
  void playOneShot(AudioClip* clip, float volumeScale = 1.0f);
  // Seconds into the own clip.
  float time() const;
  void setTime(float seconds);

  // A temporary 3D source at position that removes its object when the clip ends.
  static AudioSource* playClipAtPoint(AudioClip* clip, const Vec3& position, float volume = 1.0f);

  void onEnable() override;
  void onDisable() override;

  bool removesItselfWhenDone() const { return temporary_; }

 private:
  friend class AudioModule;
  AudioModule* audio(const char* what) const;

  bool temporary_ = false;
  AudioModule* module_ = nullptr;  // set while the module tracks sounds of this source
};

}  // namespace engine
