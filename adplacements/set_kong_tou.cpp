/*
 * Runs the battle's gun offer and the rating prompt. A routine begun in start waits, notes which
 * guns are owned and opens the panel; a rewarded video then lends the first gun missing from that
 * note, and disabling the component takes the loan back. Stored ownership changes through the
 * trial gun functions, while the fields here remember what this battle offered and lent. The
 * rating prompt keeps its count and flags on MySelfAdsManager and does not open without it.
 */
#include "adplacements/set_kong_tou.h"

#include "adplacements/my_self_ads_manager.h"
#include "adplacements/trial_gun.h"
#include "game/mission_state.h"
#include "game/stored_keys.h"
#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/core/log.h"
#include "platform/core/text_format.h"
#include "platform/prefs/player_prefs.h"
#include "sdk/ad_call_log.h"
#include "sdk/my_zentri_ads_manager.h"
#include "sdk/zentri_call_sdk.h"

using engine::PlayerPrefs;

namespace {

constexpr const char* kVideoIconSwitch = "303";
constexpr const char* kRatingSwitch = "310";
constexpr const char* kRatingPage = "907";

void setShown(const engine::Ref<engine::GameObject>& ref, bool shown) {
  if (engine::GameObject* go = ref.get()) go->setActive(shown);
}

MyZentriAdsManager* ads() {
  return MyZentriAdsManager::Instance();
}

// A trial gun is no use once the battle is decided: won, lost, or the player down.
bool battleDecided() {
  return GUI_ControllerState::missionSuccess || GUI_ControllerState::missionfailed ||
         GUI_ControllerState::missionrelive;
}

}  // namespace

void setKongTou::awake() {
  // A loan a run never returned goes back before this battle reads what is owned.
  placements::returnAnyTrialGun();
}

void setKongTou::onEnable() {
  const std::string first = ZentriCallSDK::QelCallSDKReturnString(kVideoIconSwitch)[0];
  engine::log("fff indexswithYSXY==" + first);
  // The icon is hidden only by the reply "1".
  setShown(m_objWithVideoImage, first != "1");
}

void setKongTou::start() {
  // Kept so that onDisable can stop a wait that is still running.
  m_curKongTou = startRoutine(showKongTou());
}

// The panel opens 60 game seconds after start, the close button and the interstitial follow at 62.
// The battle can be decided while the routine is suspended, so its state is checked after each
// wait.
engine::Routine setKongTou::showKongTou() {
  co_await engine::waitSeconds(kOfferSeconds);
  // Read after the wait, so a gun gained during the first 60 seconds is not offered.
  // lendOfferedGun later works from these same values.
  tmp_unlockIndex = PlayerPrefs::getInt(keys::gunUnlock(2), 0);
  tmp_unlockIndex1 = PlayerPrefs::getInt(keys::gunUnlock(3), 0);
  tmp_unlockIndex2 = PlayerPrefs::getInt(keys::gunUnlock(4), 0);
  if (tmp_unlockIndex == 1 && tmp_unlockIndex1 == 1 && tmp_unlockIndex2 == 1) {
    engine::log("fff 枪都已拥有，不弹空投");
    co_return;
  }
  if (battleDecided()) {
    engine::log("fff 战斗已结束，不弹空投");
    co_return;
  }
  sdk::recordAdCall("showKongTou");
  setShown(m_objWithKongTou, true);
  co_await engine::waitSeconds(kCloseSeconds);
  // A battle decided during the last two seconds takes the panel down before an interstitial is
  // asked for.
  if (battleDecided()) {
    hideKongTouPanel();
    co_return;
  }
  setShown(m_objWithcloseKongTou, true);
  if (MyZentriAdsManager* a = ads()) a->ShowInsertAd(MyAdID::InsertAd_119, 2.0f, nullptr);
}

void setKongTou::hideKongTouPanel() {
  setShown(m_objWithKongTou, false);
}

void setKongTou::videoWithKongTou() {
  engine::log("fff 空投视频点 试用对应枪支");
  MyZentriAdsManager* a = ads();
  if (!a) {
    engine::log("fff 没有广告管理器，空投视频不播");
    return;
  }
  // The reward may come after this battle has gone: a handle, never `this`.
  engine::Ref<setKongTou> self = this;
  a->ShowAVideo(MyAdID::Video_51, [self] {
    setKongTou* panel = self.get();
    // For a disabled panel onDisable has already run, so a loan made now would miss the return
    // done there.
    if (!panel || !panel->isActiveAndEnabled()) {
      engine::log("fff 空投视频奖励到达时战斗已结束，不借枪");
      return;
    }
    panel->lendOfferedGun();
  });
}

// Walks guns 2 to 4 and tries only the first one not owned at the offer: flags 1, 0, 0 skip gun 2,
// lend gun 3 and set curUnlockIndex1. If that gun cannot be lent the method gives up and does not
// try the next.
bool setKongTou::lendOfferedGun() {
  const int offered[] = {tmp_unlockIndex, tmp_unlockIndex1, tmp_unlockIndex2};
  // Pointers in the same order as the flags above, so that index i marks the matching field.
  int* lent[] = {&curUnlockIndex, &curUnlockIndex1, &curUnlockIndex2};
  for (int i = 0; i < 3; ++i) {
    if (offered[i] == 1) continue;
    const int gun = kFirstLendable + i;
    // The first gun not owned at the offer; stored ownership decides if it is still free.
    if (!placements::lendTrialGun(gun)) {
      engine::log(engine::str("fff 空投试用枪 gun", gun, " 借不出（已拥有或已借出）"));
      return false;
    }
    *lent[i] = 1;
    engine::log(engine::str("fff 空投试用 gun", gun));
    hideKongTouPanel();
    if (engine::GameObject* controller = m_curController.get()) {
      // Sent after the loan is stored, so a handler that reads ownership finds the gun.
      controller->sendMessage("unlocksGuns");
    } else {
      engine::log("fff 空投：没有任务控制器，试用枪下一次读取时生效");
    }
    return true;
  }
  return false;
}

int setKongTou::lentGun() const {
  if (curUnlockIndex == 1) return 2;
  if (curUnlockIndex1 == 1) return 3;
  if (curUnlockIndex2 == 1) return 4;
  return 0;
}

// The timer is stopped before the loan is returned, so it cannot open the panel on a disabled
// component. The handle is null when start never ran.
void setKongTou::onDisable() {
  if (!m_curKongTou.isNull()) {
    stopRoutine(m_curKongTou);
    m_curKongTou = {};
  }
  returnLentGun();
}

void setKongTou::returnLentGun() {
  const int gun = lentGun();
  if (gun == 0) return;
  // A gun granted for good meanwhile (the rating reward) has no open loan and stays owned.
  if (placements::returnTrialGun(gun)) {
    engine::log(engine::str("fff 归还空投试用枪 gun", gun));
  } else {
    engine::log(engine::str("fff 空投试用枪 gun", gun, " 已永久拥有，不归还"));
  }
  // The mark is cleared whether or not the loan was still open, so a second call for the same loan
  // finds nothing to return.
  if (gun == 2) curUnlockIndex = 0;
  if (gun == 3) curUnlockIndex1 = 0;
  if (gun == 4) curUnlockIndex2 = 0;
}

// --- rating prompt -------------------------------------------------------------------------

void setKongTou::setHaoPingPanle() {
  sdk::recordAdCall("setHaoPingPanle");
  // The battle is decided: an airdrop still on offer goes, the prompt takes its place.
  hideKongTouPanel();
  MySelfAdsManager* starter = MySelfAdsManager::Instance();
  if (!starter) {
    engine::log("fff 没有 MySelfAdsManager，不弹好评");
    return;
  }
  // Counted ahead of the switch test, so mission ends count even while the prompt is switched off.
  ++starter->curLevelNumber;
  engine::log(engine::str("fff 任务完成 curLevelNumber= ", starter->curLevelNumber));
  const std::string state = MyAdsManager::GetAdState(kRatingSwitch)[0];
  engine::log("fff GetAdState(310)=" + state);
  if (state != "1") return;
  const int isCanShow = PlayerPrefs::getInt(keys::kIsCanShow, 0);
  engine::log(engine::str("fff PlayerPrefs.isCanShow= ", isCanShow));
  engine::log(engine::str("fff tmp_isCanShow= ", isCanShow == 0,
                          " isCanShowHaoPingPanel= ", starter->isCanShowHaoPingPanel));
  // All three must agree: nothing but 0 stored under kIsCanShow, at least one mission counted, and
  // the manager's flag still set, which hideHaopingPanel clears.
  if (isCanShow == 0 && starter->curLevelNumber > 0 && starter->isCanShowHaoPingPanel) {
    sdk::recordAdCall("haoPing");
    setShown(m_PanelHaoPing, true);
  }
}

// Closing the prompt also clears the manager's flag, which keeps later mission ends from opening
// it again while the flag stays false.
void setKongTou::hideHaopingPanel() {
  engine::log("fff 隐藏好评");
  setShown(m_PanelHaoPing, false);
  if (MySelfAdsManager* starter = MySelfAdsManager::Instance()) {
    starter->isCanShowHaoPingPanel = false;
  }
}

// The flag is set before the store page is asked for. Without the manager the page still opens,
// but no reward can be granted.
void setKongTou::startHaoPing() {
  engine::log("fff 跳转应用商店");
  if (MySelfAdsManager* starter = MySelfAdsManager::Instance()) {
    starter->isCanShowPanel = true;
  } else {
    engine::log("fff 没有 MySelfAdsManager，好评奖励无法发放");
  }
  ZentriCallSDK::QelCallSDK(kRatingPage);
}

void setKongTou::hidehaoPingCallBackTip() {
  setShown(m_PanelHaoPingCallBack, false);
}
