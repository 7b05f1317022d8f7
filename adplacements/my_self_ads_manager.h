// The game's SDK starter in the first scene: starts the plugin handshake, keeps the rating
// prompt's counters for the process and grants the rating reward.
#pragma once

#include "adplacements/singleton_mono.h"

class MySelfAdsManager : public SingletonMono<MySelfAdsManager> {
 public:
  static constexpr int kLogoSize = 100;  // pixels, both sides of the channel logo asked for

  int curLevelNumber = 0;             // missions finished (won or lost) in this process
  bool isCanShowHaoPingPanel = true;  // the rating prompt may still be offered this process
  bool isCanShowPanel = false;        // sent to the rating page: the reward is due once

  void awake() override;
  void start() override;

  // The rating reward: once per visit to the store's rating page, gun 2 for good.
  void haoPingCallBack();

  static void describe(engine::Methods<MySelfAdsManager>& m) {
    m.message("haoPingCallBack", &MySelfAdsManager::haoPingCallBack);
  }
};

namespace placements {

// The deployment ids the game passes at start (the ids used come from the plugin).
const char* applicationId();
const char* channelId();

}  // namespace placements
