// The soldiers' section of `--dump-state`: how many live, died and left, the shots they fired,
// and each soldier's name, place and hit points.
#pragma once

void registerEnemyDump();
