/*
 * Keeps the clock of each sound itself and treats the backend's voices as an optional output, so
 * timing, looping and ending do not depend on a device. beginFrame() advances the clocks, drops
 * finished sounds and lets go of their sources; afterUpdate() then pushes the listener and changed
 * parameters to the voices. Plays enter through start(), which logs them and takes a voice if it
 * can. A source's module_ is set there and cleared by ownerFinished(), forget() or the destructor.
 * Pointers into the sound list last only until a sound is added or removed.
 */
#include "platform/audio/audio_module.h"

#include <algorithm>
#include <cmath>

#include "platform/audio/audio_listener.h"
#include "platform/audio/audio_source.h"
#include "platform/audio/openal_backend.h"
#include "platform/core/log.h"

namespace engine {
namespace {

constexpr int kMaxVoices = 256;
// Sums of frame deltas drift by a few ulps; a clip counts as done within this.
constexpr double kEndSlack = 1e-6;

}  // namespace

AudioModule::AudioModule(AudioConfig config) : config_(std::move(config)) {
  // The same clamped count sizes the backend's sources and voices_, so a voice index is good for
  // both; 0 becomes 1 and 1000 becomes 256.
  int voices = std::clamp(config_.voices, 1, kMaxVoices);
  if (config_.backend == AudioBackendKind::OpenAl) {
    if (auto al = OpenAlBackend::open(config_.device, voices)) {
      log(str("Audio: playing through ", al->deviceName()));
      backend_ = std::move(al);
    } else {
      log("Audio: no sound device, running silent");
    }
  }
  if (!backend_) backend_ = std::make_unique<SilentBackend>();
  voices_.resize(static_cast<std::size_t>(voices));
}

AudioModule::AudioModule(std::unique_ptr<AudioBackend> backend, AudioConfig config)
    : config_(std::move(config)), backend_(std::move(backend)) {
  if (!backend_) backend_ = std::make_unique<SilentBackend>();
  voices_.resize(static_cast<std::size_t>(std::clamp(config_.voices, 1, kMaxVoices)));
}

AudioModule::~AudioModule() {
  // Sources and listeners may outlive the module; clearing their back pointers keeps their
  // destructors from calling into it.
  for (Sound& s : sounds_) {
    releaseVoice(s);
    s.owner->module_ = nullptr;
  }
  for (AudioListener* l : listeners_) l->module_ = nullptr;
}

int AudioModule::busyVoices() const {
  return static_cast<int>(
      std::count_if(voices_.begin(), voices_.end(), [](const Voice& v) { return v.busy; }));
}

int AudioModule::countPlays(std::string_view clip) const {
  return static_cast<int>(std::count_if(plays_.begin(), plays_.end(),
                                        [&](const PlayRecord& r) { return r.clip == clip; }));
}

void AudioModule::setVolume(float volume) {
  volume_ = std::clamp(volume, 0.0f, 1.0f);
}

// ---- The frame ----

void AudioModule::beginFrame(Engine& engine) {
  // Unscaled: a time scale of 0 (the game's pause) does not hold sounds still.
  double dt = engine.time().unscaledDeltaTime;
  bool anyEnded = false;
  for (Sound& s : sounds_) {
    if (heldStill(s)) continue;
    // A negative pitch counts as 0, so the clock stands still instead of running backwards. At
    // pitch 2 a frame of 0.016 s advances it by 0.032 s.
    s.elapsed += dt * std::max(0.0f, s.owner->pitch);
    double length = s.clip->length();
    if (s.elapsed + kEndSlack < length) continue;
    if (!s.oneShot && s.owner->loop) {
      // Keeps the overshoot so the loop stays in step: 2.3 s into a 2 s clip becomes 0.3 s.
      s.elapsed = std::fmod(s.elapsed, length);
    } else {
      s.ended = true;
      anyEnded = true;
    }
  }
  if (!anyEnded) return;
  std::vector<AudioSource*> owners;
  removeEnded(&owners);
  // Runs after the list is settled, because finishing a temporary source destroys its object, and
  // that can lead back into this module.
  for (AudioSource* owner : owners) ownerFinished(*owner);
}

void AudioModule::afterUpdate(Engine&) {
  syncListener();
  for (Sound& s : sounds_) syncVoice(s);
}

// ---- Sources ----

AudioModule::Sound* AudioModule::mainSound(const AudioSource& source) {
  // play() ends the previous own sound before starting another, so there is at most one match.
  for (Sound& s : sounds_) {
    if (s.owner == &source && !s.oneShot) return &s;
  }
  return nullptr;
}

const AudioModule::Sound* AudioModule::mainSound(const AudioSource& source) const {
  return const_cast<AudioModule*>(this)->mainSound(source);
}

// Resumes this source's paused one-shots first, even when it has no clip. A paused own sound
// resumes only if the source still has the same clip; otherwise the own sound is replaced and
// starts from zero, while one-shots carry on.
void AudioModule::play(AudioSource& source, PlayKind kind) {
  for (Sound& s : sounds_) {
    if (s.owner == &source && s.oneShot && s.paused) {
      s.paused = false;
      syncVoice(s);
    }
  }
  Sound* main = mainSound(source);
  if (main && main->paused && main->clip == source.clip) {
    main->paused = false;
    syncVoice(*main);
    return;
  }
  if (!source.clip) return;
  endSounds(source, false);
  start(source, *source.clip, kind, 1.0f);
}

void AudioModule::playOneShot(AudioSource& source, AudioClip& clip, float volumeScale) {
  start(source, clip, PlayKind::OneShot, volumeScale);
}

void AudioModule::stop(AudioSource& source) {
  endSounds(source, true);
  ownerFinished(source);
}

void AudioModule::setSourcePaused(AudioSource& source, bool paused) {
  for (Sound& s : sounds_) {
    if (s.owner != &source) continue;
    s.paused = paused;
    syncVoice(s);
  }
}

bool AudioModule::isPlaying(const AudioSource& source) const {
  // The listener's pause does not count: sounds held by it are still under way.
  return std::any_of(sounds_.begin(), sounds_.end(),
                     [&](const Sound& s) { return s.owner == &source && !s.paused; });
}

double AudioModule::time(const AudioSource& source) const {
  const Sound* main = mainSound(source);
  return main ? main->elapsed : 0.0;
}

void AudioModule::setTime(AudioSource& source, double seconds) {
  Sound* main = mainSound(source);
  if (!main) return;
  // A position at the full length is allowed; the next beginFrame() that finds the sound not held
  // then ends or wraps it.
  main->elapsed = std::clamp(seconds, 0.0, static_cast<double>(main->clip->length()));
  if (main->voice >= 0) backend_->seek(main->voice, main->elapsed);
}

// Called while the source is being destroyed, so it skips ownerFinished(), which would reach for
// the game object.
void AudioModule::forget(AudioSource& source) {
  endSounds(source, true);
  source.module_ = nullptr;
}

void AudioModule::start(AudioSource& source, const AudioClip& clip, PlayKind kind,
                        float volumeScale) {
  Sound sound{&source, &clip, kind == PlayKind::OneShot, volumeScale};
  sound.order = nextOrder_++;
  sound.voice = takeVoice();
  source.module_ = this;
  // The play is logged whether or not a voice was found, and the logged volume leaves out mute and
  // master volume.
  record(source, clip, kind, source.volume * volumeScale);
  if (sound.voice >= 0) {
    Voice& v = voices_[static_cast<std::size_t>(sound.voice)];
    v = {true, false, paramsFor(sound)};
    backend_->start(sound.voice, clip, v.sent, 0.0);
  }
  sounds_.push_back(sound);
  syncVoice(sounds_.back());  // starts held when the listener is paused
}

void AudioModule::record(const AudioSource& source, const AudioClip& clip, PlayKind kind,
                         float volume) {
  const TimeState& t = source.gameObject().engine().time();
  PlayRecord r;
  r.clip = clip.name();
  r.kind = kind;
  r.volume = volume;
  r.pitch = source.pitch;
  r.loop = kind != PlayKind::OneShot && source.loop;
  r.spatialBlend = source.spatialBlend;
  r.position = source.transform().position();
  r.source = source.name();
  r.time = t.time;
  r.frame = t.frameCount;
  plays_.push_back(std::move(r));
  while (plays_.size() > std::max<std::size_t>(config_.recordLimit, 1)) plays_.pop_front();
}

// ---- Voices ----

int AudioModule::takeVoice() {
  for (std::size_t i = 0; i < voices_.size(); ++i) {
    if (!voices_[i].busy) return static_cast<int>(i);
  }
  // All taken: the oldest sound that will end by itself goes on silently; loops keep theirs.
  Sound* oldest = nullptr;
  for (Sound& s : sounds_) {
    bool loops = !s.oneShot && s.owner->loop;
    if (s.voice >= 0 && !loops && (!oldest || s.order < oldest->order)) oldest = &s;
  }
  // Only loops hold voices: the new sound runs silently for its whole life.
  if (!oldest) return -1;
  int voice = oldest->voice;
  // The silenced sound keeps its clock and still ends on time, but is not given a voice again.
  releaseVoice(*oldest);
  return voice;
}

void AudioModule::releaseVoice(Sound& sound) {
  if (sound.voice < 0) return;
  backend_->stop(sound.voice);
  voices_[static_cast<std::size_t>(sound.voice)].busy = false;
  sound.voice = -1;
}

void AudioModule::endSounds(AudioSource& source, bool oneShotsToo) {
  for (Sound& s : sounds_) {
    if (s.owner == &source && (oneShotsToo || !s.oneShot)) s.ended = true;
  }
  removeEnded(nullptr);
}

void AudioModule::removeEnded(std::vector<AudioSource*>* owners) {
  for (Sound& s : sounds_) {
    if (!s.ended) continue;
    // Must come before the erase, or the voice would stay marked busy with no sound left to free
    // it.
    releaseVoice(s);
    if (owners && std::find(owners->begin(), owners->end(), s.owner) == owners->end()) {
      owners->push_back(s.owner);
    }
  }
  std::erase_if(sounds_, [](const Sound& s) { return s.ended; });
}

// Lets go of a source once none of its sounds remain, paused ones included. A temporary source
// then takes its whole game object with it; the isDestroying() check avoids asking for that when
// it is already under way.
void AudioModule::ownerFinished(AudioSource& source) {
  bool busy = std::any_of(sounds_.begin(), sounds_.end(),
                          [&](const Sound& s) { return s.owner == &source; });
  if (busy) return;
  source.module_ = nullptr;
  GameObject& go = source.gameObject();
  if (source.temporary_ && !go.isDestroying()) go.engine().destroy(&go);
}

// ignoreListenerPause lifts only the listener's pause; a sound paused through its own source stays
// held.
bool AudioModule::heldStill(const Sound& sound) const {
  return sound.paused || (paused_ && !sound.owner->ignoreListenerPause);
}

VoiceParams AudioModule::paramsFor(const Sound& sound) const {
  const AudioSource& o = *sound.owner;
  VoiceParams p;
  p.gain = o.mute ? 0.0f : o.volume * sound.volumeScale;
  p.pitch = std::max(0.0f, o.pitch);
  p.loop = !sound.oneShot && o.loop;
  float blend = std::clamp(o.spatialBlend, 0.0f, 1.0f);
  p.relative = blend <= 0.0f;
  if (!p.relative) {
    // Partly 2D: the sound is heard from a point pulled towards the listener.
    Vec3 ear = listenerPosition();
    // With the listener at x = 0, the source at x = 10 and a blend of 0.5, the sound is placed at
    // x = 5, so it also falls off less with distance.
    p.position = ear + (o.transform().position() - ear) * blend;
  }
  p.minDistance = o.minDistance;
  p.maxDistance = o.maxDistance;
  return p;
}

void AudioModule::syncVoice(Sound& sound) {
  if (sound.voice < 0) return;
  Voice& v = voices_[static_cast<std::size_t>(sound.voice)];
  VoiceParams params = paramsFor(sound);
  if (!(params == v.sent)) {
    backend_->update(sound.voice, params);
    v.sent = params;
  }
  bool still = heldStill(sound);
  if (still != v.paused) {
    backend_->setPaused(sound.voice, still);
    v.paused = still;
  }
}

// ---- Listener ----

Vec3 AudioModule::listenerPosition() const {
  AudioListener* l = listener();
  return l ? l->transform().position() : Vec3(0.0f);
}

void AudioModule::syncListener() {
  AudioListener* l = listener();
  if (!l) {
    backend_->setListener(Vec3(0.0f), vec3::forward, vec3::up, volume_);
    return;
  }
  const Transform& t = l->transform();
  backend_->setListener(t.position(), t.forward(), t.up(), volume_);
}

void AudioModule::addListener(AudioListener& listener) {
  if (listener.module_ == this) return;
  if (listener.module_) listener.module_->removeListener(listener);
  listener.module_ = this;
  // Appended last, so it becomes the one heard; when it is disabled, the one enabled before it
  // takes over again.
  listeners_.push_back(&listener);
  if (listeners_.size() > 1 && !listenersWarned_) {
    listenersWarned_ = true;
    logWarning(str("Audio: ", listeners_.size(),
                   " audio listeners are active; only the last one enabled is heard"));
  }
}

void AudioModule::removeListener(AudioListener& listener) {
  if (listener.module_ == this) listener.module_ = nullptr;
  std::erase(listeners_, &listener);
}

}  // namespace engine
