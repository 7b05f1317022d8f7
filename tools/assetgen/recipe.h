// A named sound the generator writes: its length, loudness, loop treatment and how it is made.
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/audio/wav_file.h"
#include "tools/assetgen/synth.h"

namespace assetgen {

enum class Looping {
  None,       // one-shot: cut to length with a short fade
  WrapTail,   // periodic music: what rings past the end is folded onto the start
  Crossfade,  // noise bed: the extra past the end blends into the start
};

struct Recipe {
  std::string name;  // file "<name>.wav"; the clip name the game looks up
  double seconds;    // clip length
  float peak;        // loudest sample, 0..1 of full scale
  Looping looping = Looping::None;
  std::function<Samples(Rng&)> make;  // may return more or fewer frames than the length
};

// Every sound of the game, in file-name order.
const std::vector<Recipe>& catalogue();
const Recipe* findRecipe(std::string_view name);
// 22050 Hz mono PCM16 of exactly the recipe's length; the noise seed comes from the name.
engine::PcmSound render(const Recipe& recipe);

// The catalogue's parts, one per family of sounds.
void addWeaponSounds(std::vector<Recipe>& out);
void addBodySounds(std::vector<Recipe>& out);
void addWorldSounds(std::vector<Recipe>& out);
void addWorldExtraSounds(std::vector<Recipe>& out);
void addInterfaceSounds(std::vector<Recipe>& out);
void addMusic(std::vector<Recipe>& out);

}  // namespace assetgen
