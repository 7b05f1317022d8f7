/*
 * Polls the stored music setting every frame: 1 starts the clip only when nothing is playing, 2
 * stops it, and other values leave the source alone.
 */
#include "frontend/bgmusic.h"

#include "game/stored_keys.h"
#include "platform/audio/audio_source.h"
#include "platform/core/game_object.h"
#include "platform/prefs/player_prefs.h"

void bgmusic::update() {
  auto* source = getComponent<engine::AudioSource>();
  if (!source) return;
  const int music = engine::PlayerPrefs::getInt(keys::kMusicPlayer);
  if (music == 1 && !source->isPlaying()) {
    source->clip = bgmusicaud;
    source->play();
  } else if (music == 2) {
    source->stop();
  }
}
