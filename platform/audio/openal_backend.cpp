/*
 * Plays voices through OpenAL: open() builds the device, context and a fixed set of sources, and
 * each later voice call acts on the source whose index is the voice number. Those calls first make
 * this backend's context current, since that setting is shared by the process. Sample data is
 * uploaded when a clip is first started and then reused until the backend is destroyed. A failure
 * in open() gives null, while a failed upload leaves just that voice silent.
 */
#include "platform/audio/openal_backend.h"

#include <AL/al.h>
#include <AL/alc.h>

#include <algorithm>
#include <cstdlib>

#include "platform/core/log.h"

namespace engine {
namespace {

// OpenAL's axes are right-handed; ours look down +Z, so z changes sign.
void toAl(const Vec3& v, float out[3]) {
  // A forward of (0, 0, 1) becomes (0, 0, -1), the way an OpenAL listener faces by default.
  out[0] = v.x;
  out[1] = v.y;
  out[2] = -v.z;
}

void applyParams(ALuint source, const VoiceParams& p) {
  alSourcef(source, AL_GAIN, std::max(0.0f, p.gain));
  alSourcef(source, AL_PITCH, std::max(0.0f, p.pitch));
  alSourcei(source, AL_LOOPING, p.loop ? AL_TRUE : AL_FALSE);
  alSourcei(source, AL_SOURCE_RELATIVE, p.relative ? AL_TRUE : AL_FALSE);
  // A relative source stays at the origin, which then means at the listener itself, so distance
  // does not weaken it.
  float position[3] = {0, 0, 0};
  if (!p.relative) toAl(p.position, position);
  alSourcefv(source, AL_POSITION, position);
  float reference = std::max(0.01f, p.minDistance);
  alSourcef(source, AL_REFERENCE_DISTANCE, reference);
  // The maximum is kept at or above the reference distance: a minimum of 5 and a maximum of 2 give
  // 5 for both.
  alSourcef(source, AL_MAX_DISTANCE, std::max(reference, p.maxDistance));
}

}  // namespace

std::unique_ptr<OpenAlBackend> OpenAlBackend::open(const std::string& device, int voices) {
  // OpenAL Soft would add its own error lines to ours; a caller's own level is kept.
  setenv("ALSOFT_LOGLEVEL", "0", 0);
  ALCdevice* dev = alcOpenDevice(device.empty() ? nullptr : device.c_str());
  if (!dev) return nullptr;
  ALCcontext* context = alcCreateContext(dev, nullptr);
  if (!context) {
    alcCloseDevice(dev);
    return nullptr;
  }
  // From here on the destructor frees the context and device on a failed return.
  std::unique_ptr<OpenAlBackend> backend(new OpenAlBackend(dev, context));
  backend->makeCurrent();
  alDistanceModel(AL_INVERSE_DISTANCE_CLAMPED);
  backend->sources_.resize(static_cast<std::size_t>(voices));
  alGenSources(voices, backend->sources_.data());
  if (alGetError() != AL_NO_ERROR) {
    // No sources were created, so the destructor must not find names to delete.
    backend->sources_.clear();
    return nullptr;
  }
  return backend;
}

OpenAlBackend::OpenAlBackend(ALCdevice* device, ALCcontext* context)
    : device_(device), context_(context) {
  const ALCchar* text = alcGetString(device, ALC_DEVICE_SPECIFIER);
  deviceName_ = text ? text : "";
}

OpenAlBackend::~OpenAlBackend() {
  makeCurrent();
  // Sources go before buffers, because OpenAL refuses to delete a buffer still attached to a
  // source.
  if (!sources_.empty()) {
    for (ALuint s : sources_) alSourceStop(s);
    alDeleteSources(static_cast<ALsizei>(sources_.size()), sources_.data());
  }
  for (auto& [clip, buffer] : buffers_) alDeleteBuffers(1, &buffer);
  alcMakeContextCurrent(nullptr);
  alcDestroyContext(context_);
  alcCloseDevice(device_);
}

void OpenAlBackend::makeCurrent() const {
  // Two engines (tests) may each hold a device; OpenAL has one current context.
  if (alcGetCurrentContext() != context_) alcMakeContextCurrent(context_);
}

unsigned OpenAlBackend::bufferFor(const AudioClip& clip) {
  if (auto it = buffers_.find(&clip); it != buffers_.end()) return it->second;
  ALuint buffer = 0;
  alGenBuffers(1, &buffer);
  ALenum format = clip.channels() == 2 ? AL_FORMAT_STEREO16 : AL_FORMAT_MONO16;
  alBufferData(buffer, format, clip.data().data(),
               static_cast<ALsizei>(clip.data().size() * sizeof(std::int16_t)), clip.frequency());
  if (alGetError() != AL_NO_ERROR) {
    if (!bufferErrorLogged_) logError(str("Audio: clip '", clip.name(), "' could not be loaded"));
    // One log line per backend, not per clip; a failed clip is not stored, so its next start tries
    // the upload again.
    bufferErrorLogged_ = true;
    alDeleteBuffers(1, &buffer);
    return 0;
  }
  buffers_[&clip] = buffer;
  return buffer;
}

void OpenAlBackend::start(int voice, const AudioClip& clip, const VoiceParams& params,
                          double offset) {
  makeCurrent();
  ALuint source = sources_[static_cast<std::size_t>(voice)];
  // A source's buffer cannot be changed while it plays.
  alSourceStop(source);
  ALuint buffer = bufferFor(clip);
  if (!buffer) return;
  alSourcei(source, AL_BUFFER, static_cast<ALint>(buffer));
  applyParams(source, params);
  alSourcef(source, AL_SEC_OFFSET, static_cast<float>(offset));
  alSourcePlay(source);
}

void OpenAlBackend::update(int voice, const VoiceParams& params) {
  makeCurrent();
  applyParams(sources_[static_cast<std::size_t>(voice)], params);
}

void OpenAlBackend::seek(int voice, double offset) {
  makeCurrent();
  alSourcef(sources_[static_cast<std::size_t>(voice)], AL_SEC_OFFSET, static_cast<float>(offset));
}

void OpenAlBackend::setPaused(int voice, bool paused) {
  makeCurrent();
  ALuint source = sources_[static_cast<std::size_t>(voice)];
  // The state is checked because playing a source that has already finished would start it again
  // from the beginning.
  ALint state = AL_STOPPED;
  alGetSourcei(source, AL_SOURCE_STATE, &state);
  if (paused && state == AL_PLAYING) alSourcePause(source);
  if (!paused && state == AL_PAUSED) alSourcePlay(source);
}

void OpenAlBackend::stop(int voice) {
  makeCurrent();
  ALuint source = sources_[static_cast<std::size_t>(voice)];
  alSourceStop(source);
  alSourcei(source, AL_BUFFER, 0);
}

void OpenAlBackend::setListener(const Vec3& position, const Vec3& forward, const Vec3& up,
                                float volume) {
  makeCurrent();
  float p[3];
  toAl(position, p);
  // Six floats, facing direction first and then up, as OpenAL expects.
  float orientation[6];
  toAl(forward, orientation);
  toAl(up, orientation + 3);
  alListenerfv(AL_POSITION, p);
  alListenerfv(AL_ORIENTATION, orientation);
  alListenerf(AL_GAIN, std::max(0.0f, volume));
}

}  // namespace engine
