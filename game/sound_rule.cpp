/*
 * Both checks fall back to 0, so an unset key means silence until 1 is stored.
 */
#include "game/sound_rule.h"

#include "game/stored_keys.h"
#include "platform/prefs/player_prefs.h"

bool SoundRule::effectsOn() {
  return engine::PlayerPrefs::getInt(keys::kSoundFx, 0) == 1;
}
bool SoundRule::musicOn() {
  return engine::PlayerPrefs::getInt(keys::kMusic, 0) == 1;
}
