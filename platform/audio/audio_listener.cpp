/*
 * Connects a listener component to the audio module and offers static controls for pause and
 * master volume. Enabling and disabling reach the module of the object's own engine, while the
 * static calls go to the current engine. With no module running, the setters log a warning and
 * change nothing, and the getters quietly answer not paused and full volume.
 */
#include "platform/audio/audio_listener.h"

#include "platform/audio/audio_module.h"
#include "platform/core/game_object.h"
#include "platform/core/log.h"

namespace engine {
namespace {

AudioModule* runningAudio(const char* what) {
  Engine* e = Engine::current();
  AudioModule* m = e ? e->module<AudioModule>() : nullptr;
  if (!m) logWarning(str("AudioListener.", what, ": no audio module is running"));
  return m;
}

}  // namespace

// A listener freed without its onDisable must still leave the module's list.
AudioListener::~AudioListener() {
  // Null once the module has dropped this listener, so an ordinary onDisable leaves nothing to do
  // here.
  if (module_) module_->removeListener(*this);
}

void AudioListener::onEnable() {
  if (auto* m = gameObject().engine().module<AudioModule>()) m->addListener(*this);
}

void AudioListener::onDisable() {
  if (auto* m = gameObject().engine().module<AudioModule>()) m->removeListener(*this);
}

void AudioListener::setPause(bool paused) {
  if (AudioModule* m = runningAudio("pause")) m->setPaused(paused);
}

bool AudioListener::pause() {
  Engine* e = Engine::current();
  AudioModule* m = e ? e->module<AudioModule>() : nullptr;
  return m && m->paused();
}

void AudioListener::setVolume(float volume) {
  if (AudioModule* m = runningAudio("volume")) m->setVolume(volume);
}

float AudioListener::volume() {
  Engine* e = Engine::current();
  AudioModule* m = e ? e->module<AudioModule>() : nullptr;
  return m ? m->volume() : 1.0f;
}

}  // namespace engine
