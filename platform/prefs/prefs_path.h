// Where an app's preferences file lives by default.
#pragma once

#include <filesystem>
#include <string_view>

namespace engine {

// $XDG_DATA_HOME/<appName>/prefs.sqlite, or ~/.local/share/<appName>/prefs.sqlite when
// XDG_DATA_HOME is unset, empty or relative. Creates the folder; logs one line if it cannot.
std::filesystem::path defaultPrefsPath(std::string_view appName);

}  // namespace engine
