// How `fps` chooses the desktop ad plugin: `--ads=sim`, `--ads-config FILE`, and the `ads`
// section of `--dump-state`.
#pragma once

#include <memory>

namespace adsim {

class AdSimPlugin;

// The plugin's class name on the phone; the stand-in registers under it.
inline constexpr const char* kPluginClassName = "com.velquin.sdk.QelPlugin";

// Adds the two options to the command line (before it is read).
void addCommandLineOptions();
// After the command line: registers the stand-in when it was chosen (otherwise the game runs
// as on a phone without the plugin) and adds the `ads` dump section. Safe to call again.
void installChosenPlugin();
// The registered stand-in, or null.
std::shared_ptr<AdSimPlugin> activePlugin();
void resetForTests();

}  // namespace adsim
