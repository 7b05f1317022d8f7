// Where the game's files (sounds, pictures, fonts, texts) are found at run time.
#pragma once

#include <string>
#include <string_view>

namespace engine {

// The asset folder: $FPS_ASSETS, else "assets" beside the executable, else the build's own.
const std::string& assetRoot();
void setAssetRoot(std::string root);
// A path under the asset folder ("audio/gunshot.wav" -> "<root>/audio/gunshot.wav").
std::string assetPath(std::string_view relative);

}  // namespace engine
