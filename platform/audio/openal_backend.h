// Voices on an OpenAL Soft device: one OpenAL source per voice, one buffer per clip.
#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/audio/audio_backend.h"

typedef struct ALCdevice_struct ALCdevice;
typedef struct ALCcontext_struct ALCcontext;

namespace engine {

class OpenAlBackend final : public AudioBackend {
 public:
  // Opens the named device (empty: the default one); null when it cannot be opened.
  static std::unique_ptr<OpenAlBackend> open(const std::string& device, int voices);
  ~OpenAlBackend() override;

  const char* name() const override { return "openal"; }
  bool audible() const override { return true; }
  const std::string& deviceName() const { return deviceName_; }
  void start(int voice, const AudioClip& clip, const VoiceParams& params, double offset) override;
  void update(int voice, const VoiceParams& params) override;
  void seek(int voice, double offset) override;
  void setPaused(int voice, bool paused) override;
  void stop(int voice) override;
  void setListener(const Vec3& position, const Vec3& forward, const Vec3& up,
                   float volume) override;

 private:
  OpenAlBackend(ALCdevice* device, ALCcontext* context);
  void makeCurrent() const;
  unsigned bufferFor(const AudioClip& clip);

  ALCdevice* device_;
  ALCcontext* context_;
  std::string deviceName_;
  std::vector<unsigned> sources_;
  std::map<const AudioClip*, unsigned> buffers_;  // clips live for the process
  bool bufferErrorLogged_ = false;
};

}  // namespace engine
