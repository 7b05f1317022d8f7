/*
 * Shapes noise or an oscillator into one effect per call: source first, then usually a filter and
 * an envelope, then in most cases a scale to peak 1. bubbles and grains sum overlapping pieces
 * without that last step, so their peak can pass 1. Noise and random placement advance the
 * caller's Rng, so reordering calls that share one changes the sounds.
 */
#include "tools/assetgen/sound_parts.h"

#include <cmath>

namespace assetgen {

Samples click(Rng& rng, float centre, double tau, float q) {
  // Eight time constants take the decay down to e^-8, about 0.0003, so the buffer ends without an
  // audible step.
  Samples s = whiteNoise(rng, tau * 8);
  bandpass(s, centre, q);
  decay(s, tau, 0.0002);
  normalise(s, 1.0f);
  return s;
}

Samples slide(Rng& rng, double seconds, float f0, float f1) {
  Samples s = whiteNoise(rng, seconds);
  sweep(s, FilterKind::Bandpass, f0, f1, 3.0f);
  Samples rasp = oscillator(Shape::Square, 55, 70, seconds);  // the ridges of the rail
  // The square wave is +1 or -1, so the gain flips between 1.0 and 0.2.
  for (std::size_t i = 0; i < s.size(); ++i) s[i] *= 0.6f + 0.4f * rasp[i];
  envelope(s, seconds * 0.3, seconds * 0.3, seconds * 0.4);
  normalise(s, 1.0f);
  return s;
}

Samples thud(float f0, float f1, double tau) {
  Samples s = oscillator(Shape::Sine, f0, f1, tau * 6);
  decay(s, tau, 0.002);
  return s;
}

Samples swish(Rng& rng, double seconds, float f0, float f1) {
  Samples s = whiteNoise(rng, seconds);
  sweep(s, FilterKind::Bandpass, f0, f1, 1.2f);
  envelope(s, seconds * 0.4, 0, seconds * 0.6);
  normalise(s, 1.0f);
  return s;
}

Samples bubbles(Rng& rng, int count, double spread, float lo, float hi) {
  Samples s;
  for (int i = 0; i < count; ++i) {
    float f = rng.range(lo, hi);
    double length = rng.range(0.015f, 0.045f);
    Samples b = oscillator(Shape::Sine, f, f * 1.8f, length);
    envelope(b, length * 0.2, 0, length * 0.8);
    mix(s, b, rng.range(0, 1) * spread, rng.range(0.3f, 1.0f));
  }
  return s;
}

Samples grains(Rng& rng, int count, double spread, float cutoff) {
  Samples s;
  for (int i = 0; i < count; ++i) {
    Samples g = whiteNoise(rng, 0.01);
    highpass(g, cutoff);
    decay(g, rng.range(0.001f, 0.003f));
    // Early grains are denser and louder, as debris settles.
    double at = spread * std::pow(rng.uniform(), 2.0);
    // The 0.01 keeps the divisor above zero when spread is 0. With spread 1, a draw of 0.5 lands
    // at 0.25 and is scaled by about 0.75.
    mix(s, g, at, rng.range(0.2f, 1.0f) * static_cast<float>(1 - at / (spread + 0.01)));
  }
  return s;
}

Samples vocal(Rng& rng, const Vowel& vowel, float f0, float f1, double seconds, float breathiness,
              float grit) {
  Samples source = oscillator(Shape::Saw, f0, f1, seconds);
  for (float& x : source) x = x * (1 - breathiness) + rng.bipolar() * breathiness;
  Samples out = silence(seconds);
  const float formants[3] = {vowel.f1, vowel.f2, vowel.f3};
  const float levels[3] = {1.0f, 0.6f, 0.25f};
  for (int k = 0; k < 3; ++k) {
    // Each formant filters a fresh copy, so the bands add side by side instead of narrowing one
    // another.
    Samples band = source;
    bandpass(band, formants[k], 6.0f);
    mix(out, band, 0, levels[k]);
  }
  // Clipping before the envelope keeps the rasp even while the sound fades.
  if (grit > 0) softClip(out, 1 + grit * 8);
  envelope(out, 0.025, seconds * 0.35, seconds * 0.65 - 0.025);
  normalise(out, 1.0f);
  return out;
}

Samples breath(Rng& rng, double seconds, float centre) {
  Samples s = whiteNoise(rng, seconds);
  bandpass(s, centre, 1.5f);
  envelope(s, seconds * 0.35, seconds * 0.15, seconds * 0.5);
  normalise(s, 1.0f);
  return s;
}

float midiHz(int midi) {
  // Twelve semitones double the pitch: 81 gives 440 * 2^(12/12) = 880 Hz.
  return 440.0f * std::pow(2.0f, static_cast<float>(midi - 69) / 12.0f);
}

Samples note(Shape shape, int midi, double seconds, double attack, double tau) {
  float f = midiHz(midi);
  Samples s = oscillator(shape, f, f, seconds);
  decay(s, tau, attack);
  // With a long tau the note is still sounding here; the ramp brings its last sample to zero.
  fadeOut(s, std::min(0.05, seconds * 0.3));
  return s;
}

}  // namespace assetgen
