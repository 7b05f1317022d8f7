// Adds the mission record, the HUD's kill texts and the panels to `--dump-state`.
#pragma once

void registerMissionDump();
