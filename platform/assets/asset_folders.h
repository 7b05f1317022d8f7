// Where art files are looked up: a modder's folder first (fps --assets DIR), then the built-in one.
#pragma once

#include <string>
#include <string_view>

namespace engine {

// The modder's folder; "" (the default) looks only in the built-in asset folder.
void setModAssetFolder(std::string folder);
const std::string& modAssetFolder();

// The file for a relative name such as "models/soldier.glb": the modder's copy when there is
// one, else the built-in file (which may be missing too). An absolute path is kept as it is.
std::string findAssetFile(std::string_view relative);

}  // namespace engine
