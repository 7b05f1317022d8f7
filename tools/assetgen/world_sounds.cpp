// The world: bullet impacts per surface, blasts, pickups, water, the slow-motion swoosh.
#include <cmath>

#include "tools/assetgen/recipe.h"
#include "tools/assetgen/sound_parts.h"

namespace assetgen {
namespace {

// Dull brown noise is the hit itself; the brighter grains over it are the scattered soil.
Samples impactDirt(Rng& rng) {
  Samples body = brownNoise(rng, 0.3);
  lowpass(body, 900);
  decay(body, 0.05, 0.001);
  Samples s;
  mix(s, body, 0, 1.0f);
  mix(s, grains(rng, 20, 0.15, 3000), 0, 0.4f);
  return s;
}

// The crack is gone within a few hundredths of a second. The grains start 10 ms after it, so the
// chips follow the hit.
Samples impactStone(Rng& rng) {
  Samples crack = whiteNoise(rng, 0.1);
  bandpass(crack, 2500, 1.5f);
  decay(crack, 0.012, 0.0002);
  Samples s;
  mix(s, crack, 0, 1.0f);
  mix(s, grains(rng, 25, 0.25, 2500), 0.01, 0.5f);
  return s;
}

Samples impactMetal(Rng& rng) {
  Samples s = modes({{2300, 0.12f, 1.0f}, {3700, 0.09f, 0.6f}, {5900, 0.05f, 0.4f}}, 0.5);
  mix(s, click(rng, 4000, 0.003), 0, 0.8f);
  Samples whine = oscillator(Shape::Sine, 3200, 1700, 0.35);  // ricochet
  // Attack, hold and release add up to the whine's 0.35 s (0.02 + 0.1 + 0.23), so it fades out
  // fully and does not end in a click. Keep the sum equal if the length changes.
  envelope(whine, 0.02, 0.1, 0.23);
  mix(s, whine, 0.02, 0.25f);
  return s;
}

// Also the building block of crateBreak, so retuning it changes the crate as well.
Samples impactWood(Rng& rng) {
  Samples s = modes({{420, 0.04f, 1.0f}, {780, 0.03f, 0.7f}, {1350, 0.02f, 0.4f}}, 0.3);
  Samples splinter = whiteNoise(rng, 0.1);
  bandpass(splinter, 1200, 1.5f);
  decay(splinter, 0.02);
  mix(s, splinter, 0, 0.7f);
  return s;
}

// A sine rising from 600 to 1500 Hz in 60 ms gives the plop; the spray and a few later bubbles
// cover its end.
Samples impactWater(Rng& rng) {
  Samples s = oscillator(Shape::Sine, 600, 1500, 0.06);
  decay(s, 0.02, 0.002);
  Samples spray = whiteNoise(rng, 0.3);
  bandpass(spray, 2000, 1.0f);
  decay(spray, 0.07, 0.005);
  mix(s, spray, 0, 0.8f);
  mix(s, bubbles(rng, 6, 0.2, 700, 1600), 0.03, 0.4f);
  return s;
}

Samples impactGlass(Rng& rng) {
  Samples s = modes(
      {{3800, 0.15f, 1.0f}, {5200, 0.1f, 0.7f}, {6800, 0.08f, 0.5f}, {8900, 0.05f, 0.3f}}, 0.5);
  mix(s, grains(rng, 30, 0.3, 5000), 0.005, 0.6f);
  return s;
}

Samples impactFlesh(Rng& rng) {
  Samples s = thud(130, 60, 0.04);
  Samples wet = whiteNoise(rng, 0.15);
  lowpass(wet, 700);
  decay(wet, 0.035, 0.002);
  mix(s, wet, 0, 0.8f);
  return s;
}

Samples explosion(Rng& rng) {
  Samples blast = brownNoise(rng, 2.6);
  // The cutoff falls from 3500 to 250 Hz while the level decays, so the blast begins bright and
  // ends as a rumble.
  sweep(blast, FilterKind::Lowpass, 3500, 250, 0.8f);
  decay(blast, 0.55, 0.004);
  Samples s;
  mix(s, blast, 0, 1.0f);
  mix(s, thud(70, 30, 0.35), 0, 1.0f);
  Samples crack = whiteNoise(rng, 0.1);
  highpass(crack, 1500);
  decay(crack, 0.01, 0.0002);
  mix(s, crack, 0, 0.6f);
  mix(s, grains(rng, 60, 1.6, 1200), 0.05, 0.25f);  // debris raining down
  // Clipping goes before the echo, as in gunshot, so that the repeats copy the whole squashed
  // blast, debris included.
  softClip(s, 2.0f);
  echo(s, 0.3, 0.3f, 3, 800);
  return s;
}

// The hold is what remains after a 3 ms attack and a 10 ms release: 0.107 s for a 0.12 s beep. The
// length must therefore be at least 0.013 s, or the hold turns negative.
Samples beep(float hz, double seconds) {
  Samples s = oscillator(Shape::Square, hz, hz, seconds);
  lowpass(s, 5000);
  envelope(s, 0.003, seconds - 0.013, 0.01);
  return s;
}

Samples chime(std::initializer_list<int> notes, double spacing, double tau) {
  Samples s;
  double at = 0;
  for (int n : notes) {
    // Six time constants leave the note practically silent at its end. The quieter partial twelve
    // steps higher has half the tau and half the length, so it too gets six of its own and the
    // note mellows as it rings.
    Samples tone = note(Shape::Sine, n, tau * 6, 0.002, tau);
    mix(tone, note(Shape::Sine, n + 12, tau * 3, 0.002, tau * 0.5), 0, 0.3f);
    mix(s, tone, at);
    at += spacing;
  }
  return s;
}

Samples crateBreak(Rng& rng) {
  Samples s;
  for (int i = 0; i < 6; ++i) {
    // Spreads the breaks over 0.48 s. The exponent crowds them towards the start: a draw of 0.25
    // gives 0.06 s and a draw of 0.5 about 0.17, so the crate bursts first and then falls apart.
    double at = 0.12 * std::pow(rng.uniform(), 1.5) * 4;
    mix(s, impactWood(rng), at, rng.range(0.4f, 1.0f));
  }
  mix(s, grains(rng, 40, 0.5, 1500), 0, 0.4f);
  return s;
}

Samples splash(Rng& rng) {
  Samples burst = whiteNoise(rng, 0.8);
  bandpass(burst, 1500, 0.7f);
  decay(burst, 0.2, 0.01);
  Samples s;
  mix(s, burst, 0, 1.0f);
  mix(s, thud(200, 80, 0.06), 0, 0.6f);
  mix(s, bubbles(rng, 25, 0.6, 500, 1500), 0.05, 0.5f);
  return s;
}

Samples swimStroke(Rng& rng) {
  Samples s = whiteNoise(rng, 0.6);
  sweep(s, FilterKind::Bandpass, 600, 1500, 1.0f);
  // The envelope spans the whole 0.6 s. The bubbles are mixed in afterwards, so it does not fade
  // them.
  envelope(s, 0.15, 0.1, 0.35);
  mix(s, bubbles(rng, 5, 0.4, 400, 1000), 0.1, 0.3f);
  return s;
}

Samples underwater(Rng& rng) {
  // A second past the loop end: crossfadeLoop blends it into the start.
  Samples s = brownNoise(rng, 5.0);
  lowpass(s, 380);
  tremolo(s, 0.5f, 0.4f);
  // The bubbles span 0.1 to 4.9 s, which keeps them inside the 5 s bed, including the extra second
  // used for the blend.
  mix(s, bubbles(rng, 12, 4.8, 250, 700), 0.1, 0.3f);
  return s;
}

Samples timeShift(Rng& rng, float f0, float f1) {
  Samples s = whiteNoise(rng, 0.8);
  sweep(s, FilterKind::Bandpass, f0, f1, 2.0f);
  // The tone follows the noise band at 0.3 of its pitch, for example 900 to 90 Hz for the 3000 to
  // 300 sweep. The envelope comes after the mix so that both fade as one.
  Samples tone = oscillator(Shape::Sine, f0 * 0.3f, f1 * 0.3f, 0.8);
  mix(s, tone, 0, 0.4f);
  envelope(s, 0.1, 0.3, 0.4);
  return s;
}

}  // namespace

void addWorldSounds(std::vector<Recipe>& out) {
  out.push_back({"impact_dirt", 0.3, 0.7f, Looping::None, impactDirt});
  out.push_back({"impact_stone", 0.3, 0.7f, Looping::None, impactStone});
  out.push_back({"impact_metal", 0.5, 0.6f, Looping::None, impactMetal});
  out.push_back({"impact_wood", 0.3, 0.7f, Looping::None, impactWood});
  out.push_back({"impact_water", 0.35, 0.6f, Looping::None, impactWater});
  out.push_back({"impact_glass", 0.5, 0.6f, Looping::None, impactGlass});
  out.push_back({"impact_flesh", 0.2, 0.7f, Looping::None, impactFlesh});
  out.push_back({"explosion", 2.5, 0.98f, Looping::None, explosion});
  // Recipes made of beeps and chimes leave the rng unnamed: they use no randomness and come out
  // the same for any seed.
  out.push_back({"mine_beep", 0.15, 0.5f, Looping::None, [](Rng&) { return beep(1760, 0.12); }});
  out.push_back({"pickup", 0.3, 0.55f, Looping::None, [](Rng&) {
                   return chime({81, 88}, 0.07, 0.05);
                 }});
  out.push_back({"health", 0.6, 0.55f, Looping::None, [](Rng&) {
                   return chime({72, 76, 79, 84}, 0.08, 0.08);
                 }});
  // Two falling beeps with 30 ms of silence between them: the first ends at 0.08 s and the second
  // starts at 0.11.
  out.push_back({"pickup_full", 0.3, 0.45f, Looping::None, [](Rng&) {
                   Samples s = beep(330, 0.08);
                   mix(s, beep(277, 0.1), 0.11);
                   return s;
                 }});
  out.push_back({"crate_break", 0.8, 0.8f, Looping::None, crateBreak});
  out.push_back({"water_splash", 0.8, 0.75f, Looping::None, splash});
  out.push_back({"swim_stroke", 0.6, 0.45f, Looping::None, swimStroke});
  out.push_back({"underwater_loop", 4.0, 0.5f, Looping::Crossfade, underwater});
  out.push_back({"bullet_time_enter", 0.8, 0.5f, Looping::None,
                 [](Rng& rng) { return timeShift(rng, 3000, 300); }});
  // The same sound as on entering with the sweep turned round, so the two are heard as a pair.
  out.push_back({"bullet_time_exit", 0.8, 0.5f, Looping::None,
                 [](Rng& rng) { return timeShift(rng, 300, 3000); }});
}

}  // namespace assetgen
