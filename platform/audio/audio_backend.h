// Where voices sound: a fixed set of numbered output channels the audio module drives.
#pragma once

#include "platform/audio/audio_clip.h"
#include "platform/core/mathf.h"

namespace engine {

// Everything a voice needs each frame; positions in world units of the engine's axes.
struct VoiceParams {
  float gain = 1;   // 0..1 and above; the listener volume is applied separately
  float pitch = 1;  // playback-rate factor, >= 0
  bool loop = false;
  bool relative = true;     // true: 2D, heard at the listener
  Vec3 position{0.0f};      // world position when not relative
  float minDistance = 1;    // full volume inside, metres
  float maxDistance = 500;  // attenuation stops here, metres
  friend bool operator==(const VoiceParams&, const VoiceParams&) = default;
};

class AudioBackend {
 public:
  virtual ~AudioBackend() = default;
  virtual const char* name() const = 0;
  virtual bool audible() const = 0;
  // Starts clip on voice (0..voice count - 1) at offset seconds into it.
  virtual void start(int voice, const AudioClip& clip, const VoiceParams& params,
                     double offset) = 0;
  virtual void update(int voice, const VoiceParams& params) = 0;
  virtual void seek(int voice, double offset) = 0;
  virtual void setPaused(int voice, bool paused) = 0;
  virtual void stop(int voice) = 0;
  virtual void setListener(const Vec3& position, const Vec3& forward, const Vec3& up,
                           float volume) = 0;
};

// Plays nothing: headless runs and machines without a sound device.
class SilentBackend final : public AudioBackend {
 public:
  const char* name() const override { return "silent"; }
  bool audible() const override { return false; }
  void start(int, const AudioClip&, const VoiceParams&, double) override {}
  void update(int, const VoiceParams&) override {}
  void seek(int, double) override {}
  void setPaused(int, bool) override {}
  void stop(int) override {}
  void setListener(const Vec3&, const Vec3&, const Vec3&, float) override {}
};

}  // namespace engine
