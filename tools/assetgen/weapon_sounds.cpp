// Guns: shots, the pieces of a reload, empty clicks, handling noises, spent cases.
#include "tools/assetgen/recipe.h"
#include "tools/assetgen/sound_parts.h"

namespace assetgen {
namespace {

// What tells one gun from another: how sharp the crack, how deep the boom, how long the tail.
struct GunVoice {
  float crackHighpass;  // Hz
  float blastCutoff;    // Hz
  double blastTau;      // s
  float thumpHz;
  double thumpTau;   // s
  double tailTau;    // s
  double echoDelay;  // s
  int echoes;
};

// Four layers start almost together: a very short high crack, the noisy blast, a falling thump and
// a long brown tail. They share one rng, so moving a noise call changes what the later ones draw,
// even with the same seed.
Samples gunshot(Rng& rng, const GunVoice& v, double seconds) {
  Samples crack = whiteNoise(rng, 0.03);
  highpass(crack, v.crackHighpass);
  decay(crack, 0.004, 0.0001);
  Samples blast = whiteNoise(rng, seconds);
  lowpass(blast, v.blastCutoff);
  decay(blast, v.blastTau, 0.0005);
  // The thump starts at 2.2 times its resting pitch; for the pistol that is 308 Hz down to 140 Hz.
  Samples boom = thud(v.thumpHz * 2.2f, v.thumpHz, v.thumpTau);
  Samples tail = brownNoise(rng, seconds);
  lowpass(tail, 900);
  decay(tail, v.tailTau, 0.015);
  Samples s;
  mix(s, blast, 0, 1.0f);
  mix(s, crack, 0, 0.8f);
  mix(s, boom, 0, 0.9f);
  mix(s, tail, 0.005, 0.35f);
  // Clipping comes after the mix so that the layers squash each other: their gains add up to 3.05.
  // It comes before the echo so that the repeats copy the finished shot and are not clipped along
  // with it.
  softClip(s, 2.5f);
  echo(s, v.echoDelay, 0.35f, v.echoes, 1400);
  return s;
}

// Magazine released and pulled out.
Samples magOut(Rng& rng) {
  Samples s;
  mix(s, click(rng, 2600, 0.004), 0, 1.0f);
  mix(s, slide(rng, 0.16, 1500, 2200), 0.02, 0.35f);
  mix(s, click(rng, 1200, 0.012, 4), 0.19, 0.6f);
  return s;
}

// Magazine pushed home until it latches.
Samples magIn(Rng& rng) {
  Samples s;
  mix(s, slide(rng, 0.09, 1800, 1300), 0, 0.3f);
  mix(s, click(rng, 1500, 0.012, 4), 0.09, 1.0f);
  mix(s, thud(220, 150, 0.03), 0.09, 0.6f);
  mix(s, click(rng, 3600, 0.004), 0.13, 0.7f);
  return s;
}

// Bolt or slide pulled back and let go.
Samples bolt(Rng& rng) {
  Samples s;
  mix(s, click(rng, 2800, 0.004), 0, 0.8f);
  mix(s, slide(rng, 0.12, 2200, 2900), 0.01, 0.4f);
  mix(s, click(rng, 2000, 0.006), 0.14, 0.9f);
  mix(s, slide(rng, 0.05, 2900, 2000), 0.27, 0.4f);
  mix(s, click(rng, 1600, 0.014, 4), 0.32, 1.0f);
  mix(s, click(rng, 3100, 0.004), 0.325, 0.6f);
  return s;
}

// The closing half of bolt() alone, moved to time zero and pitched slightly higher: a 0.05 s
// slide, the heavy click at its end, a light one 5 ms later.
Samples slideRelease(Rng& rng) {
  Samples s;
  mix(s, slide(rng, 0.05, 2600, 1900), 0, 0.4f);
  mix(s, click(rng, 1700, 0.012, 4), 0.05, 1.0f);
  mix(s, click(rng, 3300, 0.004), 0.055, 0.6f);
  return s;
}

Samples shellInsert(Rng& rng) {
  Samples s;
  mix(s, click(rng, 1800, 0.008, 3), 0, 1.0f);
  mix(s, thud(320, 240, 0.025), 0, 0.5f);
  mix(s, click(rng, 4000, 0.003), 0.05, 0.5f);
  return s;
}

// Back and forward strokes mirror each other, 1200 to 1700 Hz and then 1700 to 1200. Each slide
// lasts 0.1 s and a click falls where it ends, at 0.1 and 0.32; the thud gives weight to the
// closing one.
Samples pump(Rng& rng) {
  Samples s;
  mix(s, slide(rng, 0.1, 1200, 1700), 0, 0.5f);
  mix(s, click(rng, 1100, 0.015, 3), 0.1, 1.0f);
  mix(s, slide(rng, 0.1, 1700, 1200), 0.22, 0.5f);
  mix(s, click(rng, 1400, 0.015, 3), 0.32, 1.0f);
  mix(s, thud(200, 140, 0.03), 0.32, 0.5f);
  return s;
}

// The second click comes 4 ms after the first, too soon to be heard as a separate event.
Samples emptyClick(Rng& rng) {
  Samples s;
  mix(s, click(rng, 3300, 0.005), 0, 1.0f);
  mix(s, click(rng, 5200, 0.003), 0.004, 0.5f);
  return s;
}

// f0 and f1 are the swish's start and end pitch, so the caller sets the direction: rising for
// weapon_ready, falling for weapon_switch. The clicks sit at the end of the 0.3 s swish, as if the
// gun settles into the hands.
Samples handling(Rng& rng, float f0, float f1) {
  Samples s;
  mix(s, swish(rng, 0.3, f0, f1), 0, 0.5f);
  mix(s, click(rng, 2200, 0.006), 0.27, 0.8f);
  mix(s, click(rng, 1400, 0.01, 4), 0.3, 0.6f);
  return s;
}

Samples sights(Rng& rng, float f0, float f1) {
  Samples s;
  mix(s, swish(rng, 0.18, f0, f1), 0, 0.6f);
  mix(s, click(rng, 3000, 0.003), 0.16, 0.4f);
  return s;
}

// A brass case bouncing: inharmonic rings, each bounce lower and softer.
Samples shellBounce(Rng& rng) {
  Samples s;
  // The gaps shrink from 0.15 to 0.05 s, as they do for a bouncing object losing energy. The last
  // ring starts at 0.4 and lasts 0.2, which fills the recipe's 0.6 s exactly.
  const double at[] = {0, 0.15, 0.27, 0.35, 0.4};
  float level = 1;
  for (double t : at) {
    // One factor per bounce scales all three modes, so the case keeps its ratios, and thus its
    // character, while no two bounces need sound alike.
    float detune = rng.range(0.97f, 1.03f);
    Samples ring = modes(
        {{3100 * detune, 0.05f, 1.0f}, {4700 * detune, 0.04f, 0.6f}, {6900 * detune, 0.03f, 0.4f}},
        0.2);
    mix(s, ring, t, level);
    // The levels run 1, 0.6, 0.36, 0.216, 0.13.
    level *= 0.6f;
  }
  return s;
}

}  // namespace

void addWeaponSounds(std::vector<Recipe>& out) {
  // The recipe's function runs after this helper has returned, so it captures the voice and the
  // length by value. The same length sets both the recipe and the noise layers of the shot.
  auto gun = [&](const char* name, double seconds, GunVoice v) {
    out.push_back({name, seconds, 0.95f, Looping::None,
                   [v, seconds](Rng& rng) { return gunshot(rng, v, seconds); }});
  };
  gun("pistol_shot", 0.5, {2500, 4200, 0.025, 140, 0.04, 0.12, 0.09, 1});
  gun("rifle_shot", 0.7, {3000, 5500, 0.03, 110, 0.05, 0.18, 0.11, 2});
  gun("shotgun_shot", 0.9, {1500, 2600, 0.06, 70, 0.09, 0.3, 0.13, 2});
  gun("sniper_shot", 1.6, {3500, 6000, 0.045, 80, 0.08, 0.4, 0.23, 4});

  out.push_back({"mag_out", 0.4, 0.7f, Looping::None, magOut});
  out.push_back({"mag_in", 0.35, 0.75f, Looping::None, magIn});
  out.push_back({"bolt", 0.5, 0.75f, Looping::None, bolt});
  out.push_back({"shell_insert", 0.25, 0.7f, Looping::None, shellInsert});
  out.push_back({"shotgun_pump", 0.55, 0.75f, Looping::None, pump});
  out.push_back({"empty_click", 0.1, 0.6f, Looping::None, emptyClick});
  // Built from the single pieces, so a change to magOut, magIn or bolt is heard here as well. The
  // bolt starts at 1.4 s and its last click falls at 1.725, inside the 2 s recipe.
  out.push_back({"reload_rifle", 2.0, 0.75f, Looping::None, [](Rng& rng) {
                   Samples s;
                   mix(s, magOut(rng), 0.1);
                   mix(s, magIn(rng), 0.9);
                   mix(s, bolt(rng), 1.4);
                   return s;
                 }});
  // This one ends with slideRelease instead of the full bolt: its last click falls at 1.055 s of
  // 1.3.
  out.push_back({"reload_pistol", 1.3, 0.75f, Looping::None, [](Rng& rng) {
                   Samples s;
                   mix(s, magOut(rng), 0.05);
                   mix(s, magIn(rng), 0.6);
                   mix(s, slideRelease(rng), 1.0);
                   return s;
                 }});
  out.push_back({"weapon_ready", 0.5, 0.6f, Looping::None,
                 [](Rng& rng) { return handling(rng, 700, 1800); }});
  out.push_back({"weapon_switch", 0.5, 0.6f, Looping::None,
                 [](Rng& rng) { return handling(rng, 1800, 600); }});
  out.push_back(
      {"sights_up", 0.22, 0.4f, Looping::None, [](Rng& rng) { return sights(rng, 600, 2000); }});
  out.push_back(
      {"sights_down", 0.22, 0.4f, Looping::None, [](Rng& rng) { return sights(rng, 2000, 600); }});
  out.push_back({"shell_bounce", 0.6, 0.45f, Looping::None, shellBounce});
}

}  // namespace assetgen
