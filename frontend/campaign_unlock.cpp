/*
 * Waking reads the campaign's stored progress and start draws the slots from it, so the count has
 * to be there first; campaign 1 can replace it later through its play-freely handlers.
 */
#include "frontend/campaign_unlock.h"

#include "frontend/play_freely.h"
#include "platform/core/log.h"

void CampaignUnlock::awake() {
  unlockedCount = level_grid::initCampaign(campaign_);
}

void CampaignUnlock::start() {
  level_grid::showOpenUpTo(locked, unlocked, unlockedCount,
                           engine::str("Campaign", campaign_, "_Unlock").c_str());
}

void Campaign1_Unlock::start() {
  engine::log("ayaaaaaaaaaaaaaaaaaaaaaaaaaaa");
  CampaignUnlock::start();
}

void Campaign1_Unlock::GetPlayFreely() {
  unlockedCount = play_freely::openCampaign1(locked, unlocked, playFreely.get());
}
