// More of the world: the crush under an elevator and a cone dropping from a tree.
#include "tools/assetgen/recipe.h"
#include "tools/assetgen/sound_parts.h"

namespace assetgen {
namespace {

// A wet crunch: a low thud under a burst of filtered noise that chokes off.
Samples squish(Rng& rng) {
  Samples s = thud(140, 45, 0.12);
  Samples crunch = whiteNoise(rng, 0.5);
  sweep(crunch, FilterKind::Lowpass, 2400, 300, 1.2f);
  decay(crunch, 0.09, 0.002);
  mix(s, crunch, 0.005, 0.9f);
  mix(s, grains(rng, 30, 0.2, 1800), 0.01, 0.5f);
  softClip(s, 1.5f);
  return s;
}

// A rustle through needles, then a light knock on the ground.
Samples fruitDrop(Rng& rng) {
  Samples s = swish(rng, 0.25, 3000, 1200);
  gain(s, 0.4f);
  Samples knock = modes({{380, 0.03f, 1.0f}, {690, 0.02f, 0.5f}}, 0.15);
  mix(knock, click(rng, 1500, 0.004), 0, 0.5f);
  mix(s, knock, 0.32, 1.0f);
  return s;
}

}  // namespace

void addWorldExtraSounds(std::vector<Recipe>& out) {
  out.push_back({"squish", 0.6, 0.9f, Looping::None, squish});
  out.push_back({"fruit_drop", 0.55, 0.6f, Looping::None, fruitDrop});
}

}  // namespace assetgen
