/*
 * Picks the asset folder on first use and joins relative paths to it; a folder set later replaces
 * the pick.
 */
#include "platform/core/assets.h"

#include <cstdlib>
#include <filesystem>
#include <system_error>

namespace engine {
namespace {

std::string findRoot() {
  // An empty variable counts as unset.
  if (const char* env = std::getenv("FPS_ASSETS"); env && *env) return env;
  std::error_code ec;
  auto exe = std::filesystem::read_symlink("/proc/self/exe", ec);
  if (!ec) {
    auto beside = exe.parent_path() / "assets";
    if (std::filesystem::is_directory(beside, ec)) return beside.string();
  }
#ifdef FPS_BUILD_ASSET_DIR
  return FPS_BUILD_ASSET_DIR;
#else
  return "assets";
#endif
}

std::string& root() {
  static std::string r = findRoot();
  return r;
}

}  // namespace

const std::string& assetRoot() { return root(); }
void setAssetRoot(std::string r) { root() = std::move(r); }

// An absolute argument replaces the root altogether, as the path operator / does.
std::string assetPath(std::string_view relative) {
  return (std::filesystem::path(root()) / std::filesystem::path(relative)).string();
}

}  // namespace engine
