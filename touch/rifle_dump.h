// The "rifle" section of `--dump-state`: the scoped-rifle rig's view, rifle and range outcome.
#pragma once

namespace touch {

// Adds the section once per process; later calls do nothing.
void registerRifleDump();

}  // namespace touch
