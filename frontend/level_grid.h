// The 16 slots of a campaign's level grid: which levels are open, from the campaign's stored key.
#pragma once

#include <vector>

#include "platform/core/object.h"

namespace engine {
class GameObject;
}

namespace level_grid {

inline constexpr int kSlots = 16;

using Slots = std::vector<engine::Ref<engine::GameObject>>;

// Stores 1 under "campaignNCompleted" when it was never set, so level 1 is always open; the
// stored value (the highest open level).
int initCampaign(int campaign);

// Slot k (1-based, entry k - 1) shows its open look when k <= open and its lock otherwise; a
// value above 16 opens no further slot. Missing entries are skipped with one log line.
void showOpenUpTo(const Slots& locked, const Slots& unlocked, int open, const char* grid);

// The first grid's own way: every open look shown, the locks of slots 1..open hidden, the locks
// above left as the scene has them (on top of the open look).
void showLocksAbove(const Slots& locked, const Slots& unlocked, int open, const char* grid);

// Shows or hides an entry when it is there.
void setShown(const Slots& slots, int index, bool shown);

}  // namespace level_grid
