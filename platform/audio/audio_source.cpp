/*
 * Turns calls on a source component into requests to the engine's audio module. Starting a sound
 * looks the module up through audio(), which warns and gives null when there is no module or the
 * source is disabled. The other calls go through module_, which is null when no sounds are
 * tracked, so they then do nothing or report zero.
 */
#include "platform/audio/audio_source.h"

#include "platform/audio/audio_module.h"
#include "platform/core/engine.h"
#include "platform/core/log.h"

namespace engine {
namespace {

struct NoModuleWarning {
  bool said = false;
};

// Said once per engine, so a game without audio does not fill the log.
void reportNoModule(Engine& engine) {
  bool& said = engine.moduleState<NoModuleWarning>().said;
  if (said) return;
  said = true;
  logWarning("Audio: no audio module, sounds are not played");
}

}  // namespace

AudioSource::~AudioSource() {
  // Without this the module would keep sounds whose owner is gone.
  if (module_) module_->forget(*this);
}

AudioModule* AudioSource::audio(const char* what) const {
  Engine& engine = gameObject().engine();
  AudioModule* m = engine.module<AudioModule>();
  if (!m) {
    reportNoModule(engine);
    return nullptr;
  }
  if (!isActiveAndEnabled()) {
    logWarning(str("AudioSource.", what, " on '", name(), "': the source is disabled"));
    return nullptr;
  }
  return m;
}

void AudioSource::play() {
  if (!clip) {
    logWarning(str("AudioSource.play on '", name(), "': no clip"));
    return;
  }
  if (AudioModule* m = audio("play"))
    m->play(*this, temporary_ ? PlayKind::AtPoint : PlayKind::Play);
}

void AudioSource::stop() {
  // Skips audio(), which refuses a disabled source, so that sounds can still be stopped while the
  // source is being disabled.
  if (module_) module_->stop(*this);
}

void AudioSource::pause() {
  if (module_) module_->setSourcePaused(*this, true);
}

void AudioSource::unPause() {
  if (module_) module_->setSourcePaused(*this, false);
}

bool AudioSource::isPlaying() const {
  return module_ && module_->isPlaying(*this);
}

void AudioSource::playOneShot(AudioClip* oneShot, float volumeScale) {
  if (!oneShot) {
    logWarning(str("AudioSource.playOneShot on '", name(), "': no clip"));
    return;
  }
  if (AudioModule* m = audio("playOneShot")) m->playOneShot(*this, *oneShot, volumeScale);
}

float AudioSource::time() const {
  return module_ ? static_cast<float>(module_->time(*this)) : 0.0f;
}

void AudioSource::setTime(float seconds) {
  if (module_) module_->setTime(*this, seconds);
}

void AudioSource::onEnable() {
  // The clip check keeps a source with no clip from logging a warning at each activation.
  if (playOnAwake && clip) play();
}

void AudioSource::onDisable() {
  stop();
}

AudioSource* AudioSource::playClipAtPoint(AudioClip* clip, const Vec3& position, float volume) {
  Engine* engine = Engine::current();
  if (!clip || !engine) {
    logWarning(clip ? "AudioSource.playClipAtPoint: no engine is running"
                    : "AudioSource.playClipAtPoint: no clip");
    return nullptr;
  }
  if (!engine->module<AudioModule>()) {
    reportNoModule(*engine);
    return nullptr;
  }
  GameObject* go = engine->createObject("One shot audio");
  go->transform().setPosition(position);
  auto* source = go->addComponent<AudioSource>();
  source->temporary_ = true;
  // Set after addComponent(): if that call already enables the source, it has no clip yet and
  // nothing plays before the settings are complete.
  source->clip = clip;
  source->volume = volume;
  source->spatialBlend = 1;
  // Inside a build the object wakes later: it then plays on awake.
  if (!engine->isConstructing(*go)) source->play();
  return source;
}

}  // namespace engine
