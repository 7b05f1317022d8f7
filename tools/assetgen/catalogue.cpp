/*
 * Gathers the recipes of all sound groups into one list sorted by name, and turns a recipe into
 * 16-bit mono PCM. The list is built on first use and never changed afterwards, so pointers from
 * findRecipe() stay valid. Rendering runs the recipe, filters it, fits its length and then scales
 * it to its peak.
 */
#include <algorithm>
#include <cmath>

#include "tools/assetgen/recipe.h"

namespace assetgen {
namespace {

std::uint64_t seedOf(std::string_view name) {
  std::uint64_t h = 1469598103934665603ull;  // FNV-1a
  for (char c : name) {
    h ^= static_cast<unsigned char>(c);
    h *= 1099511628211ull;
  }
  return h;
}

std::vector<Recipe> build() {
  std::vector<Recipe> all;
  addWeaponSounds(all);
  addBodySounds(all);
  addWorldSounds(all);
  addWorldExtraSounds(all);
  addInterfaceSounds(all);
  addMusic(all);
  std::sort(all.begin(), all.end(),
            [](const Recipe& a, const Recipe& b) { return a.name < b.name; });
  return all;
}

void fitLength(Samples& s, const Recipe& r) {
  int frames = framesFor(r.seconds);
  switch (r.looping) {
    case Looping::None:
      s.resize(static_cast<std::size_t>(frames), 0.0f);
      fadeOut(s, 0.008);  // no click where the cut falls
      break;
    case Looping::WrapTail:
      // Only a short take is padded; a longer one goes whole to the loop helper, which needs at
      // least `frames` samples.
      if (static_cast<int>(s.size()) < frames) s.resize(static_cast<std::size_t>(frames), 0.0f);
      wrapTail(s, frames);
      break;
    case Looping::Crossfade:
      if (static_cast<int>(s.size()) < frames) s.resize(static_cast<std::size_t>(frames), 0.0f);
      crossfadeLoop(s, frames);
      break;
  }
}

}  // namespace

const std::vector<Recipe>& catalogue() {
  static const std::vector<Recipe> all = build();
  return all;
}

const Recipe* findRecipe(std::string_view name) {
  for (const Recipe& r : catalogue()) {
    if (r.name == name) return &r;
  }
  return nullptr;
}

engine::PcmSound render(const Recipe& recipe) {
  // Seeding by name makes each render repeatable and independent of list order; renaming a recipe
  // changes its random details.
  Rng rng(seedOf(recipe.name));
  Samples s = recipe.make(rng);
  highpass(s, 25);  // no offset: speakers and mixing both prefer sound centred on zero
  fitLength(s, recipe);
  // Comes last because the filter, fade and loop blending can all change the peak.
  normalise(s, recipe.peak);
  engine::PcmSound out;
  out.channels = 1;
  out.sampleRate = kRate;
  out.samples.reserve(s.size());
  for (float x : s) {
    out.samples.push_back(
        static_cast<std::int16_t>(std::lround(std::clamp(x, -1.0f, 1.0f) * 32767.0f)));
  }
  return out;
}

}  // namespace assetgen
