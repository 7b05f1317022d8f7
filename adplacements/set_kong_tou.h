// The battle's airdrop panel (a gun not owned yet, lent for this battle for a reward video) and
// its rating prompt (the store's rating page for gun 2).
#pragma once

#include "platform/core/component.h"
#include "platform/core/object.h"
#include "platform/core/routine.h"

class setKongTou : public engine::Component {
 public:
  static constexpr float kOfferSeconds = 60;  // game seconds into the battle
  static constexpr float kCloseSeconds = 2;   // then the close button, with an interstitial
  static constexpr int kFirstLendable = 2;    // guns 2..4 can be lent; gun 1 is always owned

  engine::Ref<engine::GameObject> m_objWithKongTou;       // the airdrop panel
  engine::Ref<engine::GameObject> m_objWithcloseKongTou;  // its close button
  engine::RoutineHandle m_curKongTou;                     // the airdrop timer routine
  engine::Ref<engine::GameObject> m_curController;        // the mission controller's object
  int tmp_unlockIndex = 0, tmp_unlockIndex1 = 0, tmp_unlockIndex2 = 0;  // guns 2..4 owned
  int curUnlockIndex = 0, curUnlockIndex1 = 0, curUnlockIndex2 = 0;     // 1: gun 2..4 lent
  engine::Ref<engine::GameObject> m_objWithVideoImage;     // the video icon of the panel
  engine::Ref<engine::GameObject> m_PanelHaoPing;          // the rating prompt
  engine::Ref<engine::GameObject> m_PanelHaoPingCallBack;  // "the reward is yours"

  void awake() override;
  void onEnable() override;
  void start() override;
  void onDisable() override;

  engine::Routine showKongTou();
  void hideKongTouPanel();
  void videoWithKongTou();
  // The rating check at every mission end: the prompt opens by itself when it may.
  void setHaoPingPanle();
  void hideHaopingPanel();
  void startHaoPing();
  void hidehaoPingCallBackTip();
  void retrunMenuInter() {}

  // The video's reward: lends the first gun not owned when the panel was offered. False when
  // nothing was lent.
  bool lendOfferedGun();
  // The gun lent in this battle (2..4), 0 when none.
  int lentGun() const;

  static void describe(engine::Methods<setKongTou>& m) {
    m.message("hideKongTouPanel", &setKongTou::hideKongTouPanel);
    m.message("videoWithKongTou", &setKongTou::videoWithKongTou);
    m.message("setHaoPingPanle", &setKongTou::setHaoPingPanle);
    m.message("hideHaopingPanel", &setKongTou::hideHaopingPanel);
    m.message("startHaoPing", &setKongTou::startHaoPing);
    m.message("hidehaoPingCallBackTip", &setKongTou::hidehaoPingCallBackTip);
    m.message("retrunMenuInter", &setKongTou::retrunMenuInter);
    m.routine("showKongTou", &setKongTou::showKongTou);
  }

 private:
  void returnLentGun();
};
