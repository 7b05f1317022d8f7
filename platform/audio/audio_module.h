// The engine's audio: tracks every sound against unscaled time, drives a backend's voices,
// and logs each play so headless runs and tests can tell what was heard and when.
#pragma once

#include <cstdint>
#include <deque>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/audio/audio_backend.h"
#include "platform/audio/play_record.h"
#include "platform/core/engine.h"

namespace engine {

class AudioSource;
class AudioListener;

enum class AudioBackendKind { Silent, OpenAl };

struct AudioConfig {
  AudioBackendKind backend = AudioBackendKind::Silent;
  std::string device;                // OpenAL device name; empty: the system default
  int voices = 32;                   // sounds audible at once, 1..256; others run silently
  std::size_t recordLimit = 100000;  // plays kept in the log; the oldest are dropped
};

class AudioModule final : public EngineModule {
 public:
  // An OpenAL device that cannot be opened leaves the module silent (one log line).
  explicit AudioModule(AudioConfig config = {});
  // Drives the given backend instead (tests give a scripted one).
  AudioModule(std::unique_ptr<AudioBackend> backend, AudioConfig config = {});
  ~AudioModule() override;

  const char* backendName() const { return backend_->name(); }
  bool audible() const { return backend_->audible(); }
  int voiceCount() const { return static_cast<int>(voices_.size()); }
  int busyVoices() const;
  int soundCount() const { return static_cast<int>(sounds_.size()); }  // playing or paused

  // The log of plays, oldest first.
  const std::deque<PlayRecord>& plays() const { return plays_; }
  int countPlays(std::string_view clip) const;
  void clearPlays() { plays_.clear(); }

  void setPaused(bool paused) { paused_ = paused; }
  bool paused() const { return paused_; }
  void setVolume(float volume);
  float volume() const { return volume_; }
  AudioListener* listener() const { return listeners_.empty() ? nullptr : listeners_.back(); }

  void beginFrame(Engine& engine) override;
  void afterUpdate(Engine& engine) override;

  // Called by sources and listeners.
  void play(AudioSource& source, PlayKind kind);
  void playOneShot(AudioSource& source, AudioClip& clip, float volumeScale);
  void stop(AudioSource& source);
  void setSourcePaused(AudioSource& source, bool paused);
  bool isPlaying(const AudioSource& source) const;
  double time(const AudioSource& source) const;
  void setTime(AudioSource& source, double seconds);
  void forget(AudioSource& source);
  void addListener(AudioListener& listener);
  void removeListener(AudioListener& listener);

 private:
  struct Sound {
    AudioSource* owner;
    const AudioClip* clip;
    bool oneShot;
    float volumeScale;
    double elapsed = 0;  // seconds into the clip
    bool paused = false;
    bool ended = false;
    int voice = -1;  // -1: running silently, no voice free
    std::uint64_t order = 0;
  };
  struct Voice {
    bool busy = false;
    bool paused = false;
    VoiceParams sent;
  };

  Sound* mainSound(const AudioSource& source);
  const Sound* mainSound(const AudioSource& source) const;
  void start(AudioSource& source, const AudioClip& clip, PlayKind kind, float volumeScale);
  void record(const AudioSource& source, const AudioClip& clip, PlayKind kind, float volume);
  int takeVoice();
  void releaseVoice(Sound& sound);
  void endSounds(AudioSource& source, bool oneShotsToo);
  void removeEnded(std::vector<AudioSource*>* owners);
  void ownerFinished(AudioSource& source);
  VoiceParams paramsFor(const Sound& sound) const;
  bool heldStill(const Sound& sound) const;
  void syncVoice(Sound& sound);
  void syncListener();
  Vec3 listenerPosition() const;

  AudioConfig config_;
  std::unique_ptr<AudioBackend> backend_;
  std::vector<Voice> voices_;
  std::vector<Sound> sounds_;
  std::vector<AudioListener*> listeners_;
  std::deque<PlayRecord> plays_;
  std::uint64_t nextOrder_ = 0;
  bool paused_ = false;
  float volume_ = 1;
  bool listenersWarned_ = false;
};

}  // namespace engine
