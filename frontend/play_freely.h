// The play-freely offer of campaign 1: every level opened at once, at no cost.
#pragma once

#include "frontend/level_grid.h"

namespace engine {
class GameObject;
}

namespace play_freely {

// Stores "campaign1Completed" = 16, shows all 16 slots open and hides the offer; returns 16.
int openCampaign1(const level_grid::Slots& locked, const level_grid::Slots& unlocked,
                  engine::GameObject* offer);

}  // namespace play_freely
