/*
 * Picks a base folder from the environment, falls back to the user database and last to the
 * working directory, then appends the app's folder and the file name.
 */
#include "platform/prefs/prefs_path.h"

#include <pwd.h>
#include <unistd.h>

#include <cstdlib>
#include <string>
#include <system_error>

#include "platform/core/log.h"

namespace engine {

namespace {

std::filesystem::path homeDirectory() {
  if (const char* home = std::getenv("HOME"); home && *home) return home;
  // Covers a process started with HOME unset or empty.
  if (const passwd* user = getpwuid(getuid()); user && user->pw_dir) return user->pw_dir;
  return ".";
}

std::filesystem::path dataHome() {
  // Relative values are invalid by the XDG rules and are ignored.
  const char* xdg = std::getenv("XDG_DATA_HOME");
  if (xdg && *xdg && std::filesystem::path(xdg).is_absolute()) return xdg;
  return homeDirectory() / ".local" / "share";
}

}  // namespace

std::filesystem::path defaultPrefsPath(std::string_view appName) {
  std::filesystem::path folder = dataHome() / std::string(appName);
  std::error_code ec;
  std::filesystem::create_directories(folder, ec);
  // A failure does not stop the call: the path is returned all the same.
  if (ec)
    logError(str("Cannot create the preferences folder \"", folder.string(), "\": ", ec.message()));
  return folder / "prefs.sqlite";
}

}  // namespace engine
