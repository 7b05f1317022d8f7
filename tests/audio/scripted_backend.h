// An audio backend that remembers what each voice was told, for checking voice handling.
#pragma once

#include <string>
#include <vector>

#include "platform/audio/audio_backend.h"

namespace test {

// What one voice was last told. Stopping clears only the clip name, so params, paused and starts
// can still be read afterwards.
struct VoiceState {
  std::string clip;  // empty: stopped
  engine::VoiceParams params;
  bool paused = false;
  int starts = 0;
};

// The module owns the backend; tests keep a pointer to its state.
struct BackendLog {
  std::vector<VoiceState> voices;
  engine::Vec3 listenerPosition{0.0f};
  engine::Vec3 listenerForward{0.0f};
  // No listener has been set while this is negative.
  float listenerVolume = -1;
};

// Keeps no time and never ends a sound by itself, so a voice falls free only when the module calls
// stop. The log is held by reference and must outlive the backend.
class ScriptedBackend final : public engine::AudioBackend {
 public:
  ScriptedBackend(BackendLog& log, int voices) : log_(log) {
    log_.voices.assign(static_cast<std::size_t>(voices), {});
  }
  const char* name() const override { return "scripted"; }
  bool audible() const override { return true; }
  void start(int voice, const engine::AudioClip& clip, const engine::VoiceParams& params,
             double) override {
    VoiceState& v = at(voice);
    v.clip = clip.name();
    v.params = params;
    // A new sound starts unpaused, whatever the voice's last one was. One that should start held
    // needs setPaused after start.
    v.paused = false;
    ++v.starts;
  }
  void update(int voice, const engine::VoiceParams& params) override { at(voice).params = params; }
  void seek(int, double) override {}
  void setPaused(int voice, bool paused) override { at(voice).paused = paused; }
  void stop(int voice) override { at(voice).clip.clear(); }
  void setListener(const engine::Vec3& position, const engine::Vec3& forward, const engine::Vec3&,
                   float volume) override {
    log_.listenerPosition = position;
    log_.listenerForward = forward;
    log_.listenerVolume = volume;
  }

 private:
  // A voice number out of range throws here, including a negative one, which becomes a huge index.
  VoiceState& at(int voice) { return log_.voices.at(static_cast<std::size_t>(voice)); }
  BackendLog& log_;
};

}  // namespace test
