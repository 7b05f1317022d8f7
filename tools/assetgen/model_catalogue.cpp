/*
 * Collects the recipes of the three add functions on the first call, sorts them by name and
 * returns that same list ever after.
 */
#include <algorithm>

#include "tools/assetgen/models.h"

namespace assetgen {

const std::vector<ModelRecipe>& modelCatalogue() {
  static const std::vector<ModelRecipe> all = [] {
    std::vector<ModelRecipe> list;
    addSoldier(list);
    addViewModels(list);
    addProps(list);
    std::sort(list.begin(), list.end(),
              [](const ModelRecipe& a, const ModelRecipe& b) { return a.name < b.name; });
    return list;
  }();
  return all;
}

}  // namespace assetgen
