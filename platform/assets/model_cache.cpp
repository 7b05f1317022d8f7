/*
 * Resolves a file name to a path, imports it on the first request and keeps the outcome in a map.
 * A placeholder is stored just like a good model, which is why a bad file is neither read nor
 * logged again until the map is cleared.
 */
#include "platform/assets/model_cache.h"

#include "platform/assets/asset_folders.h"
#include "platform/assets/model_import.h"
#include "platform/core/log.h"

namespace engine {

ModelCache& ModelCache::shared() {
  static ModelCache cache;
  return cache;
}

ModelPtr ModelCache::get(std::string_view file) {
  // Names that resolve to the same path share one entry.
  std::string path = findAssetFile(file);
  if (auto it = models_.find(path); it != models_.end()) return it->second;
  ModelImport result = importModel(path);
  if (!result.model) {
    logError("Model " + path + " could not be loaded (" + result.error +
             "); showing a placeholder");
    result.model = placeholderModel();
  } else if (!result.warning.empty()) {
    logWarning("Model " + path + ": " + result.warning + "; they show a checker");
  }
  return models_.emplace(std::move(path), std::move(result.model)).first->second;
}

// Only looks in the map: a file not yet asked for gives false and is not read.
bool ModelCache::failed(std::string_view file) const {
  auto it = models_.find(findAssetFile(file));
  return it != models_.end() && it->second->placeholder;
}

ModelPtr loadModel(std::string_view file) {
  return ModelCache::shared().get(file);
}

}  // namespace engine
