// A looping music player that follows the key "Music" (capital M), which the game never writes:
// it stays silent unless that key is set from outside.
#pragma once

#include "platform/core/component.h"

namespace engine {
class AudioClip;
}

class bgmusic : public engine::Component {
 public:
  engine::AudioClip* bgmusicaud = nullptr;
  float clipLength = 0;  // not used

  void update() override;
};
