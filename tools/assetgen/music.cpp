// Two music loops of simple chords: a calm one for the menus, a driving one for battles.
// Each is 4 bars at 120 beats a minute (8 s) and loops without a seam.
#include <array>

#include "tools/assetgen/recipe.h"
#include "tools/assetgen/sound_parts.h"

namespace assetgen {
namespace {

constexpr double kBeat = 0.5;  // seconds at 120 bpm
constexpr double kBar = 4 * kBeat;
using Chord = std::array<int, 3>;  // MIDI notes, root first

Samples tone(Shape shape, float hz, double seconds, double attack, double tau) {
  Samples s = oscillator(shape, hz, hz, seconds);
  decay(s, tau, attack);
  fadeOut(s, 0.05);
  return s;
}

// Two slightly detuned saws per chord note, softened: a warm pad.
Samples pad(const Chord& chord, double seconds, float cutoff) {
  Samples s;
  for (int n : chord) {
    float hz = midiHz(n);
    mix(s, tone(Shape::Saw, hz * 0.997f, seconds, 0.3, 2.0), 0);
    mix(s, tone(Shape::Saw, hz * 1.003f, seconds, 0.3, 2.0), 0);
  }
  lowpass(s, cutoff);
  return s;
}

Samples menuBar(const Chord& chord) {
  Samples s;
  mix(s, pad(chord, kBar + 0.3, 1400), 0, 0.25f);
  for (int beat = 0; beat < 4; beat += 2) {
    mix(s, tone(Shape::Triangle, midiHz(chord[0] - 12), 0.9, 0.01, 0.5), beat * kBeat, 0.7f);
  }
  for (int i = 0; i < 8; ++i) {
    int n = chord[static_cast<std::size_t>(i % 3)] + 12;
    mix(s, tone(Shape::Sine, midiHz(n), 0.4, 0.005, 0.15), i * kBeat / 2, 0.35f);
  }
  return s;
}

Samples kick() {
  return thud(120, 45, 0.08);
}

Samples snare(Rng& rng) {
  Samples s = whiteNoise(rng, 0.2);
  bandpass(s, 1800, 0.9f);
  decay(s, 0.05, 0.001);
  mix(s, thud(210, 160, 0.03), 0, 0.5f);
  return s;
}

Samples hat(Rng& rng) {
  Samples s = whiteNoise(rng, 0.05);
  highpass(s, 7000);
  decay(s, 0.012, 0.0005);
  return s;
}

Samples battleBar(Rng& rng, const Chord& chord) {
  Samples s;
  mix(s, pad(chord, kBar + 0.3, 1000), 0, 0.12f);
  Samples bass;
  for (int i = 0; i < 8; ++i) {
    int n = chord[0] - 12 + (i == 7 ? 7 : 0);  // a fifth to lead into the next bar
    mix(bass, tone(Shape::Saw, midiHz(n), 0.24, 0.005, 0.12), i * kBeat / 2);
  }
  lowpass(bass, 900);
  mix(s, bass, 0, 0.6f);
  for (int beat = 0; beat < 4; ++beat) {
    mix(s, kick(), beat * kBeat, 0.9f);
    if (beat % 2 == 1) mix(s, snare(rng), beat * kBeat, 0.45f);
    mix(s, hat(rng), beat * kBeat + kBeat / 2, 0.25f);
  }
  return s;
}

}  // namespace

void addMusic(std::vector<Recipe>& out) {
  out.push_back({"music_menu", 4 * kBar, 0.5f, Looping::WrapTail, [](Rng&) {
                   const Chord bars[] = {{60, 64, 67}, {57, 60, 64}, {53, 57, 60}, {55, 59, 62}};
                   Samples s;
                   for (int i = 0; i < 4; ++i) mix(s, menuBar(bars[i]), i * kBar);
                   return s;
                 }});
  out.push_back({"music_battle", 4 * kBar, 0.55f, Looping::WrapTail, [](Rng& rng) {
                   const Chord bars[] = {{57, 60, 64}, {53, 57, 60}, {55, 59, 62}, {52, 56, 59}};
                   Samples s;
                   for (int i = 0; i < 4; ++i) mix(s, battleBar(rng, bars[i]), i * kBar);
                   return s;
                 }});
}

}  // namespace assetgen
