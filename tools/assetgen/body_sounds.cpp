// The player's and the soldiers' bodies: footsteps per ground, jumps, landings, voices.
#include <string>

#include "tools/assetgen/recipe.h"
#include "tools/assetgen/sound_parts.h"

namespace assetgen {
namespace {

// `weight` 1 is a step; a landing is heavier and longer.
Samples dirtStep(Rng& rng, float weight) {
  // The weight stretches both the noise and its decay, so a landing at 1.6 asks for 0.32 s of
  // noise where a step asks for 0.2 s.
  Samples crunch = whiteNoise(rng, 0.2 * weight);
  lowpass(crunch, 2200);
  decay(crunch, 0.05 * weight, 0.008);
  Samples s;
  mix(s, crunch, 0, 0.7f);
  // The cast drops the fraction: 14 grains for a step, 22 (from 22.4) for a landing at 1.6.
  mix(s, grains(rng, static_cast<int>(14 * weight), 0.08 * weight, 1800), 0.005, 0.5f);
  mix(s, thud(110, 70, 0.02 * weight), 0, 0.5f * weight);
  return s;
}

Samples stoneStep(Rng& rng, float weight) {
  Samples s;
  mix(s, click(rng, 2800, 0.006 * weight, 2.5f), 0, 1.0f);
  // A second, lower click at half gain follows 55 ms later, so the foot is heard to touch twice.
  mix(s, click(rng, 2200, 0.004 * weight, 2.5f), 0.055, 0.5f);
  mix(s, thud(140, 90, 0.015 * weight), 0, 0.6f * weight);
  mix(s, grains(rng, static_cast<int>(4 * weight), 0.05, 3000), 0.01, 0.3f);
  return s;
}

Samples metalStep(Rng& rng, float weight) {
  // One random factor shifts all three partials together, so their ratios, and with them the
  // metallic character, stay the same while the pitch varies by up to 4% either way (520 Hz
  // becomes 499 to 541).
  float d = rng.range(0.96f, 1.04f);
  Samples s = modes({{520 * d, 0.09f * weight, 1.0f},
                     {1340 * d, 0.06f * weight, 0.6f},
                     {2650 * d, 0.04f * weight, 0.35f}},
                    0.3 * weight);
  mix(s, click(rng, 1800, 0.005, 3), 0, 0.6f);
  mix(s, thud(120, 80, 0.02 * weight), 0, 0.5f * weight);
  return s;
}

Samples woodStep(Rng& rng, float weight) {
  float d = rng.range(0.95f, 1.05f);
  Samples s = modes({{190 * d, 0.05f * weight, 1.0f},
                     {420 * d, 0.035f * weight, 0.7f},
                     {910 * d, 0.02f * weight, 0.4f}},
                    0.25 * weight);
  // The knock keeps its length and gain at any weight; only the ringing modes above grow longer
  // for a landing.
  Samples knock = whiteNoise(rng, 0.05);
  bandpass(knock, 750, 2);
  decay(knock, 0.012);
  mix(s, knock, 0, 0.5f);
  return s;
}

Samples waterStep(Rng& rng, float weight) {
  Samples splash = whiteNoise(rng, 0.3 * weight);
  bandpass(splash, 1500, 0.8f);
  decay(splash, 0.08 * weight, 0.02);
  Samples s;
  mix(s, splash, 0, 1.0f);
  mix(s, bubbles(rng, static_cast<int>(5 * weight), 0.15 * weight, 500, 1400), 0.03, 0.4f);
  return s;
}

Samples grassStep(Rng& rng, float weight) {
  Samples rustle = whiteNoise(rng, 0.22 * weight);
  highpass(rustle, 2500);
  decay(rustle, 0.07 * weight, 0.02);
  Samples s;
  mix(s, rustle, 0, 0.8f);
  mix(s, grains(rng, 10, 0.1, 4000), 0.01, 0.3f);
  mix(s, thud(100, 70, 0.015 * weight), 0, 0.3f);
  return s;
}

// Without a weight parameter this already has the shape a recipe calls, so it is registered
// directly instead of through a lambda.
Samples ladderStep(Rng& rng) {
  float d = rng.range(0.97f, 1.03f);
  Samples s = modes({{680 * d, 0.07f, 1.0f}, {1620 * d, 0.05f, 0.5f}}, 0.25);
  mix(s, click(rng, 2000, 0.004), 0, 0.5f);
  return s;
}

Samples crawl(Rng& rng) {
  Samples s = swish(rng, 0.38, 700, 1100);
  mix(s, grains(rng, 12, 0.3, 2500), 0.04, 0.25f);
  return s;
}

Samples catchBreath(Rng& rng) {
  Samples s;
  for (int i = 0; i < 3; ++i) {
    // One cycle takes 0.52 s: in from 0 to 0.22, out from 0.24 to 0.50. The third starts at 1.04
    // and ends at 1.54, just inside the 1.6 s recipe; a longer cycle would have its last breath
    // cut.
    double at = i * 0.52;
    mix(s, breath(rng, 0.22, 2100), at, 0.6f);         // in
    mix(s, breath(rng, 0.26, 1200), at + 0.24, 1.0f);  // out
  }
  return s;
}

Samples drowningCry(Rng& rng, double seconds, float f0, float f1) {
  Samples s = vocal(rng, kOh, f0, f1, seconds, 0.25f, 0.3f);
  tremolo(s, 17, 0.8f);  // water in the throat
  lowpass(s, 1400);
  // Mixed in after the tremolo and low-pass, so those shape only the voice. The count follows the
  // length: 16 bubbles for 0.55 s, 39 for 1.3 s.
  mix(s, bubbles(rng, static_cast<int>(seconds * 30), seconds * 0.9, 300, 1100), 0, 0.5f);
  return s;
}

}  // namespace

void addBodySounds(std::vector<Recipe>& out) {
  using StepFn = Samples (*)(Rng&, float);
  const std::pair<const char*, StepFn> surfaces[] = {
      {"dirt", dirtStep}, {"stone", stoneStep}, {"metal", metalStep},
      {"wood", woodStep}, {"water", waterStep}, {"grass", grassStep},
  };
  for (const auto& [surface, fn] : surfaces) {
    // Both variants run the same function with the same weight. They differ only because render()
    // seeds the random generator from the recipe's name.
    for (int variant = 1; variant <= 2; ++variant) {
      // `fn` is captured by value, since the table is a local array and the recipe is run long
      // after this function has returned.
      out.push_back({std::string("step_") + surface + "_" + std::to_string(variant), 0.3, 0.5f,
                     Looping::None, [fn](Rng& rng) { return fn(rng, 1.0f); }});
    }
    // The names are wrapped in std::string so that == compares the text and not the pointers.
    // Water and grass get steps but no landing.
    if (std::string(surface) != "water" && std::string(surface) != "grass") {
      // Some landings ask for more than the recipe holds: metal at 1.6 rings for 0.48 s, and
      // fitLength() cuts it to 0.45 s with a short fade.
      out.push_back({std::string("land_") + surface, 0.45, 0.7f, Looping::None,
                     [fn](Rng& rng) { return fn(rng, 1.6f); }});
    }
  }
  out.push_back({"step_ladder", 0.25, 0.5f, Looping::None, ladderStep});
  out.push_back({"step_prone", 0.4, 0.35f, Looping::None, crawl});
  out.push_back({"jump", 0.3, 0.45f, Looping::None, [](Rng& rng) {
                   Samples s = swish(rng, 0.25, 500, 1400);
                   mix(s, breath(rng, 0.15, 1600), 0.02, 0.4f);
                   return s;
                 }});

  // The pain voices are asked to last slightly less than their recipes (0.3 s in 0.35 s here), so
  // they end in padding and not in a cut.
  out.push_back({"pain_1", 0.35, 0.8f, Looping::None,
                 [](Rng& rng) { return vocal(rng, kUh, 175, 120, 0.3, 0.15f, 0.2f); }});
  out.push_back({"pain_2", 0.4, 0.8f, Looping::None,
                 [](Rng& rng) { return vocal(rng, kAh, 195, 140, 0.36, 0.12f, 0.3f); }});
  out.push_back({"pain_3", 0.5, 0.8f, Looping::None,
                 [](Rng& rng) { return vocal(rng, kEh, 165, 105, 0.45, 0.18f, 0.5f); }});
  out.push_back({"pain_drown", 0.6, 0.7f, Looping::None,
                 [](Rng& rng) { return drowningCry(rng, 0.55, 150, 110); }});
  out.push_back({"player_death", 1.3, 0.85f, Looping::None, [](Rng& rng) {
                   Samples s = vocal(rng, kAh, 185, 75, 1.0, 0.15f, 0.4f);
                   // Starts 0.1 s before the 1.0 s cry ends, so the last breath grows out of the
                   // voice, and is over at 1.25 s.
                   mix(s, breath(rng, 0.35, 900), 0.9, 0.3f);
                   return s;
                 }});
  out.push_back({"player_death_drown", 1.4, 0.75f, Looping::None,
                 [](Rng& rng) { return drowningCry(rng, 1.3, 160, 70); }});
  out.push_back({"enemy_death", 1.0, 0.85f, Looping::None, [](Rng& rng) {
                   Samples s = vocal(rng, kOh, 125, 65, 0.8, 0.12f, 0.6f);
                   // Weight 2 makes 0.4 s of crunch; from 0.55 s it ends at 0.95 s, within the 1.0
                   // s recipe.
                   mix(s, dirtStep(rng, 2.0f), 0.55, 0.5f);  // the body hits the ground
                   return s;
                 }});
  out.push_back({"catch_breath", 1.6, 0.5f, Looping::None, catchBreath});
  out.push_back({"gasp", 0.6, 0.6f, Looping::None, [](Rng& rng) {
                   Samples s = whiteNoise(rng, 0.5);
                   sweep(s, FilterKind::Bandpass, 800, 2600, 2.0f);
                   // The three times add up to the 0.5 s of noise made above; change them
                   // together.
                   envelope(s, 0.05, 0.15, 0.3);
                   return s;
                 }});
}

}  // namespace assetgen
