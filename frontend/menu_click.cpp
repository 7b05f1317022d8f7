/*
 * Checks the effects setting before it looks for a source, so with effects off a missing clip or
 * source is not logged either.
 */
#include "frontend/menu_click.h"

#include "game/sound_rule.h"
#include "platform/audio/audio_source.h"
#include "platform/core/component.h"
#include "platform/core/log.h"

namespace menu {

void playClick(const engine::Component& on, engine::AudioClip* clip, float volume) {
  if (!SoundRule::effectsOn()) return;
  auto* source = on.getComponent<engine::AudioSource>();
  if (!source || !clip) {
    engine::logWarning(engine::str(on.name(), ": no click sound or audio source to play it"));
    return;
  }
  source->playOneShot(clip, volume);
}

}  // namespace menu
