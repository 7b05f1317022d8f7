/*
 * Gives a cartridge case its sound and effect on impact. awake falls back to the object's own
 * audio source, update ties that source's pitch to the time scale so that slow motion deepens the
 * clink, and each collision picks a clip and spawns the effect independently.
 */
#include "touch/shell_drop.h"

#include "platform/audio/audio_source.h"
#include "platform/core/engine.h"
#include "platform/core/random.h"
#include "platform/core/time.h"

namespace touch {

void ShellDrop::awake() {
  if (!audiosource) audiosource = getComponent<engine::AudioSource>();
}

void ShellDrop::update() {
  if (engine::AudioSource* source = audiosource.get()) source->pitch = engine::Time::timeScale();
}

void ShellDrop::onCollisionEnter(const engine::Collision&) {
  engine::AudioSource* source = audiosource.get();
  if (source && !Sounds.empty()) {
    const int pick = engine::Random::range(0, static_cast<int>(Sounds.size()));
    source->clip = Sounds[static_cast<std::size_t>(pick)];
    source->play();
  }
  if (ParticleHit) {
    engine::GameObject* effect =
        engine::instantiate(ParticleHit, transform().position(), transform().rotation());
    if (effect) engine::destroy(effect, 3);
  }
}

}  // namespace touch
