// The generated models: each recipe fills a glTF builder, written as models/<name>.glb.
#pragma once

#include <string>
#include <vector>

#include "tools/assetgen/gltf_builder.h"

namespace assetgen {

struct ModelRecipe {
  std::string name;
  void (*make)(GltfBuilder&);
};

// Every model of the game, in file-name order.
const std::vector<ModelRecipe>& modelCatalogue();

// The catalogue's parts, one per kind of model.
void addSoldier(std::vector<ModelRecipe>& out);
void addViewModels(std::vector<ModelRecipe>& out);  // the first-person guns and empty hands
void addProps(std::vector<ModelRecipe>& out);

// Colours shared by several models.
namespace palette {
inline constexpr Rgb kSkin{0.80f, 0.62f, 0.48f};
inline constexpr Rgb kGlove{0.46f, 0.38f, 0.27f};  // tan: reads against a black gun
inline constexpr Rgb kBoot{0.20f, 0.15f, 0.10f};
inline constexpr Rgb kGunMetal{0.20f, 0.21f, 0.22f};
inline constexpr Rgb kBlack{0.08f, 0.08f, 0.08f};
inline constexpr Rgb kOlive{0.36f, 0.38f, 0.24f};
}  // namespace palette

}  // namespace assetgen
