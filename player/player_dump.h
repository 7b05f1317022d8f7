// Adds the player's section to `--dump-state`: position, hit points and the walker's flags.
#pragma once

void registerPlayerDump();
