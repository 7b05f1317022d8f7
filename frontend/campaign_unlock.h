// The level grids of the campaigns (Campaign1_Unlock .. Campaign8_Unlock): each opens level 1 of
// its campaign on first use and shows slots 1..U open, U being the campaign's stored value.
#pragma once

#include "frontend/level_grid.h"
#include "platform/core/component.h"
#include "platform/core/object.h"

namespace engine {
class GameObject;
}

class CampaignUnlock : public engine::Component {
 public:
  level_grid::Slots locked;    // the lock overlay of each slot, index 0-15
  level_grid::Slots unlocked;  // the open look of each slot
  int unlockedCount = 0;       // the campaign's stored value

  int campaign() const { return campaign_; }

  void awake() override;  // the campaign key
  void start() override;  // the slots

 protected:
  explicit CampaignUnlock(int campaign) : campaign_(campaign) {}

 private:
  int campaign_;
};

// The twin of LevelSelection for campaign 1, with its own play-freely offer.
class Campaign1_Unlock : public CampaignUnlock {
 public:
  Campaign1_Unlock() : CampaignUnlock(1) {}

  level_grid::Slots select;  // not used
  engine::Ref<engine::GameObject> playFreely;

  void start() override;
  void GetPlayFreely();
  void ClosePlayFreely() { GetPlayFreely(); }

  static void describe(engine::Methods<Campaign1_Unlock>& m) {
    m.message("GetPlayFreely", &Campaign1_Unlock::GetPlayFreely);
    m.message("ClosePlayFreely", &Campaign1_Unlock::ClosePlayFreely);
  }
};

template <int N>
class CampaignNUnlock : public CampaignUnlock {
 public:
  CampaignNUnlock() : CampaignUnlock(N) {}
};

class Campaign2_Unlock final : public CampaignNUnlock<2> {};
class Campaign3_Unlock final : public CampaignNUnlock<3> {};
class Campaign4_Unlock final : public CampaignNUnlock<4> {};
class Campaign5_Unlock final : public CampaignNUnlock<5> {};
class Campaign6_Unlock final : public CampaignNUnlock<6> {};
class Campaign7_Unlock final : public CampaignNUnlock<7> {};
class Campaign8_Unlock final : public CampaignNUnlock<8> {};
