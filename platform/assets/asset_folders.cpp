/*
 * Finds asset files, letting a mod folder override them one by one. An absolute path is returned
 * unchecked; a relative one is tried in the mod folder, then handed to assetPath.
 */
#include "platform/assets/asset_folders.h"

#include <filesystem>
#include <system_error>

#include "platform/core/assets.h"

namespace engine {
namespace {

std::string& modFolder() {
  static std::string folder;
  return folder;
}

}  // namespace

void setModAssetFolder(std::string folder) {
  modFolder() = std::move(folder);
}
const std::string& modAssetFolder() {
  return modFolder();
}

std::string findAssetFile(std::string_view relative) {
  std::filesystem::path rel(relative);
  if (rel.is_absolute()) return rel.string();
  if (!modFolder().empty()) {
    std::error_code ec;
    auto modded = std::filesystem::path(modFolder()) / rel;
    // A missing file, a folder or a filesystem error all fall through to the built-in asset.
    if (std::filesystem::is_regular_file(modded, ec)) return modded.string();
  }
  return assetPath(relative);
}

}  // namespace engine
