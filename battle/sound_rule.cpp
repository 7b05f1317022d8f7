/*
 * A sound setting is on only when stored as 1; missing means off.
 */
#include "battle/sound_rule.h"

#include "battle/stored_keys.h"
#include "platform/prefs/player_prefs.h"

bool SoundRule::effectsOn() {
  return engine::PlayerPrefs::getInt(keys::kSoundFx, 0) == 1;
}
bool SoundRule::musicOn() {
  return engine::PlayerPrefs::getInt(keys::kMusic, 0) == 1;
}
