// The one check every sound effect and music object makes before it plays.
#pragma once

class SoundRule {
 public:
  // Read at each play, never cached: "soundfx" must be exactly 1.
  static bool effectsOn();
  // Music objects follow "music" == 1.
  static bool musicOn();
};
