/*
 * Offers a rating page until its button has been pressed once, a fact kept in the player
 * preferences so that later runs stay quiet too. Opening, pressing and thanking are separate
 * calls: the press leaves the page up, and GiveReward shows the thanks and then hides it.
 */
#include "adplacements/demo_hao_ping_controller.h"

#include "game/stored_keys.h"
#include "platform/core/game_object.h"
#include "platform/prefs/player_prefs.h"
#include "sdk/dialog_mgr.h"
#include "sdk/zentri_call_sdk.h"

DemoHaoPingController* DemoHaoPingController::Instance = nullptr;

namespace {

void setShown(const engine::Ref<engine::GameObject>& ref, bool shown) {
  if (engine::GameObject* go = ref.get()) go->setActive(shown);
}

}  // namespace

void DemoHaoPingController::awake() {
  Instance = this;
}

// The check keeps a newer instance registered when an older one is destroyed after it.
void DemoHaoPingController::onDestroy() {
  if (Instance == this) Instance = nullptr;
}

void DemoHaoPingController::ShowHaoPingPage() {
  if (engine::PlayerPrefs::getInt(keys::kHaveClickHaoPing, 0) != 0) return;
  setShown(m_page, true);
}

void DemoHaoPingController::ClickHaoPing() {
  ZentriCallSDK::QelCallSDK("907");
  bClickHaoPing = true;
  engine::PlayerPrefs::setInt(keys::kHaveClickHaoPing, 1);
}

void DemoHaoPingController::GiveReward() {
  if (DialogMgr* dialog = DialogMgr::Get()) dialog->ShowDialog("好评成功，奖励已下发");
  bClickHaoPing = false;
  setShown(m_page, false);
}

void DemoHaoPingController::HideHaoPingPage() {
  setShown(m_page, false);
}
