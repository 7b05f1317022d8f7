// The weapons' section of `--dump-state`: the current weapon, its counts and reload state, and
// the inventory's slots.
#pragma once

void registerWeaponDump();
