// Models read once by file and shared by every instance; a bad file is logged once.
#pragma once

#include <map>
#include <string>
#include <string_view>

#include "platform/assets/model.h"

namespace engine {

class ModelCache {
 public:
  // The one cache of the process.
  static ModelCache& shared();

  // The model of a file under the asset folders (see findAssetFile), read on first use. A file
  // that cannot be read logs one line naming it and gives the placeholder, then and every time
  // after without another line.
  ModelPtr get(std::string_view file);
  // Whether the file gave the placeholder (after get).
  bool failed(std::string_view file) const;
  std::size_t size() const { return models_.size(); }
  // Forgets everything (tests, or after the asset folder changed).
  void clear() { models_.clear(); }

 private:
  std::map<std::string, ModelPtr, std::less<>> models_;  // key: the resolved path
};

// ModelCache::shared().get(file).
ModelPtr loadModel(std::string_view file);

}  // namespace engine
