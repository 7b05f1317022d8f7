// Pieces several sounds share: mechanical clicks, friction, thuds, bubbles, voices, notes.
#pragma once

#include "tools/assetgen/synth.h"

namespace assetgen {

// A short mechanical tick: a noise grain rung through a narrow band.
Samples click(Rng& rng, float centre, double tau, float q = 6.0f);
// Metal sliding on metal, pitch of the rasp moving from f0 to f1.
Samples slide(Rng& rng, double seconds, float f0, float f1);
// A low knock whose pitch drops from f0 to f1.
Samples thud(float f0, float f1, double tau);
// Cloth or air moving: band-passed noise swept from f0 to f1, swelling and fading.
Samples swish(Rng& rng, double seconds, float f0, float f1);
// Little rising chirps spread over `spread` seconds.
Samples bubbles(Rng& rng, int count, double spread, float lo, float hi);
// Sparse sharp grains: debris, crackle, grit.
Samples grains(Rng& rng, int count, double spread, float cutoff);

// Formant frequencies of a vowel, Hz.
struct Vowel {
  float f1, f2, f3;
};
inline constexpr Vowel kAh{730, 1090, 2440};
inline constexpr Vowel kUh{640, 1190, 2390};
inline constexpr Vowel kEh{530, 1840, 2480};
inline constexpr Vowel kOh{570, 840, 2410};
// A voiced cry whose pitch glides from f0 to f1; breath adds air, grit adds rasp.
Samples vocal(Rng& rng, const Vowel& vowel, float f0, float f1, double seconds, float breath,
              float grit);
// Breathing: one noisy in- or out-breath.
Samples breath(Rng& rng, double seconds, float centre);

// Equal-tempered pitch of a MIDI note (69 = A4 = 440 Hz).
float midiHz(int note);
// A played note: attack, then a decay towards silence over its length.
Samples note(Shape shape, int midi, double seconds, double attack, double tau);

}  // namespace assetgen
