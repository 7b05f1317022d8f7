/*
 * Runs the menu pages and the steps that lead to a battle. At start it takes coins and kills from
 * Prefs, fills in unset settings and sets up the buttons; update then watches the coins for
 * changes. The buttons arrive as messages by the names in describe. The way to a battle goes from
 * the map page to the level page, then through ShowLoading, which needs LevelSelection::click, to
 * a delayed StartGame. Choices and unlocks are kept in PlayerPrefs, so they outlast the scene
 * change between menu and shop.
 */
#include "frontend/menu_controller1.h"

#include "frontend/campaign_animations.h"
#include "frontend/level_selection.h"
#include "frontend/menu_click.h"
#include "frontend/texture_controller.h"
#include "game/prefs.h"
#include "game/stored_keys.h"
#include "platform/app/application.h"
#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/core/time.h"
#include "platform/gui/ui_text.h"
#include "platform/prefs/player_prefs.h"
#include "sdk/zentri_call_sdk.h"

using engine::PlayerPrefs;

namespace {

// The shop half keeps its own copies of the menu and shop scene names, so a change here must be
// made there too.
constexpr const char* kMenuScene = "MainMenu";
constexpr const char* kShopScene = "Shop";
constexpr const char* kBattleScene = "GamePlay1";
constexpr const char* kPrivacySwitch = "301";

}  // namespace

// Callers use these strings: ShowLoading invokes "StartGame" and RemoveSetting sends
// "StopSetting". A method that is renamed must keep its string or have its callers changed with
// it.
void MenuController1::describe(engine::Methods<MenuController1>& m) {
  m.message("ShowGamePlay", &MenuController1::ShowGamePlay);
  m.message("SelectedMap", &MenuController1::SelectedMap);
  m.message("ToLevel", &MenuController1::ToLevel);
  m.message("ShowLoading", &MenuController1::ShowLoading);
  m.message("StartGame", &MenuController1::StartGame);
  m.message("UnlockMaps", &MenuController1::UnlockMaps);
  m.message("UnlokMapReward", &MenuController1::UnlokMapReward);
  m.message("showWeapons", &MenuController1::showWeapons);
  m.message("hideWeapons", &MenuController1::hideWeapons);
  m.message("StopSetting", &MenuController1::StopSetting);
  m.message("HideMask", &MenuController1::HideMask);
  m.message("Rate", &MenuController1::Rate);
  m.message("More", &MenuController1::More);
  m.message("NextFunction", &MenuController1::NextFunction);
  m.message("BackFunction", &MenuController1::BackFunction);
  m.message("unlockGunshere", &MenuController1::unlockGunshere);
  m.message("purchaseGun1", &MenuController1::purchaseGun1);
  m.message("purchaseGun2", &MenuController1::purchaseGun2);
  m.message("purchaseGun3", &MenuController1::purchaseGun3);
  m.message("purchaseGun4", &MenuController1::purchaseGun4);
  m.message("videoWithUnlockGun", &MenuController1::videoWithUnlockGun);
  m.message("unlockGun1", &MenuController1::unlockGun1);
  m.message("unlockGun2", &MenuController1::unlockGun2);
  m.message("unlockGun3", &MenuController1::unlockGun3);
  m.message("unlockGun4", &MenuController1::unlockGun4);
  m.message("ReleaseGunonADD", &MenuController1::ReleaseGunonADD);
  m.message("UnlockAllGun", &MenuController1::UnlockAllGun);
  m.message("SelectedGun", &MenuController1::SelectedGun);
  m.message("ButtonClick", &MenuController1::ButtonClick);
  m.message("GetCoinPackage", &MenuController1::GetCoinPackage);
  m.message("CloseCoinPackage", &MenuController1::CloseCoinPackage);
  m.message("NoAdsPressed", &MenuController1::NoAdsPressed);
  m.message("About", &MenuController1::About);
  m.message("HideLevel", &MenuController1::HideLevel);
  m.message("RestorePressed", &MenuController1::RestorePressed);
  m.message("PurchaseNoAds", &MenuController1::PurchaseNoAds);
}

// An empty reference is skipped, so a scene can leave out the objects it has no use for; menu and
// shop share this class but not their widgets.
void MenuController1::setShown(const Object& object, bool shown) {
  if (engine::GameObject* go = object.get()) go->setActive(shown);
}

void MenuController1::start() {
  // Without a Prefs object both numbers stay 0, and showCash below writes that 0 into the label.
  if (Prefs* prefs = Prefs::Instance()) {
    cash = prefs->CurrentCash();
    killnum = Prefs::KillEnemies();
  }
  if (engine::activeSceneName() == kMenuScene) {
    if (engine::UIText* kills = killtext.get()) kills->text = engine::str(killnum);
  }
  showCash();
  if (PlayerPrefs::getInt(keys::kNoAds) == 1) setShown(NoAdsBtn, false);
  // The stored counter runs 1, 2, 0 and round again: a stored 2 becomes 3, which is above 2 and
  // wraps to 0.
  int visits = PlayerPrefs::getInt(keys::kAdsCounter) + 1;
  if (visits > 2) {
    visits = 0;
    PlayerPrefs::getInt(keys::kNoAds);  // read as the game always did; the value is not used
  }
  PlayerPrefs::setInt(keys::kAdsCounter, visits);
  // Called in either scene: ReleaseGuns returns at once outside the shop, and showPrice does
  // nothing without a price label.
  ReleaseGuns();
  showPrice();
  showSettingsDefaults();
  showVideoBadge();
  // Leaving a battle from its pause panel arrives with the time stopped.
  engine::Time::setTimeScale(1);
}

// A 0 counts as never set. Off therefore has to be stored as another number, the 2 that
// SettingSwitch writes; a stored 0 would be replaced by the default at the next start.
void MenuController1::showSettingsDefaults() {
  if (PlayerPrefs::getInt(keys::kQuality) == 0) PlayerPrefs::setInt(keys::kQuality, 2);
  if (PlayerPrefs::getInt(keys::kMinimap) == 0) PlayerPrefs::setInt(keys::kMinimap, 1);
  if (PlayerPrefs::getInt(keys::kSoundFx) == 0) PlayerPrefs::setInt(keys::kSoundFx, 1);
  if (PlayerPrefs::getInt(keys::kMusic) == 0) PlayerPrefs::setInt(keys::kMusic, 1);
}

void MenuController1::showVideoBadge() {
  const std::vector<std::string> answer = ZentriCallSDK::QelCallSDKReturnString(kPrivacySwitch);
  // An empty answer has no front to read. It is treated like any answer other than "1", so the
  // badge is shown.
  const std::string first = answer.empty() ? std::string() : answer.front();
  engine::log("fff indexswithYSXY==" + first);
  if (first == "1") {
    engine::log("fff 开关开启隐藏任务角标");
    setShown(m_videoImage, false);
  } else {
    engine::log("fff 开关关闭显示任务角标");
    setShown(m_videoImage, true);
  }
}

void MenuController1::update() {
  // Coins earned or spent elsewhere show up here; without a Prefs object there is nothing to
  // read them through.
  Prefs* prefs = Prefs::Instance();
  // Comparing first means the label text is rebuilt only when the amount has changed, not on each
  // frame.
  if (prefs && cash != prefs->CurrentCash()) {
    cash = prefs->CurrentCash();
    showCash();
  }
}

void MenuController1::showCash() {
  if (engine::UIText* label = cashtext.get()) label->text = engine::str(cash);
}

void MenuController1::ShowGamePlay() {
  ButtonClick();
  engine::log("Play Button Pressed");
  setShown(Settingobject, false);
  SelectedMap();
}

void MenuController1::SelectedMap() {
  PlayerPrefs::setInt(keys::kCurrentMap, 0);
  // Reads back the 0 just stored, so UnlockMaps, if called after this, finds map 0 and shows it as
  // open.
  mapIndex = PlayerPrefs::getInt(keys::kCurrentMap);
  ButtonClick();
  setShown(mainGui, false);
  StopSetting();
  setShown(levelGui, true);
  if (!Levels.empty()) setShown(Levels.front(), true);
}

void MenuController1::ToLevel() {
  setShown(mask, true);
  engine::log("选关");
  setShown(mask, false);
  // The key holds the highest open level: 15 or 16 hides the offer, while 14 leaves it as it is.
  if (PlayerPrefs::getInt(keys::campaignCompleted(1)) > 14) setShown(playFreely, false);
}

void MenuController1::ShowLoading() {
  if (!LevelSelection::click) {
    // Nothing would start: no cover either, or it would stay over the page for good.
    engine::log("开始: 还没有选关");
    setShown(chooseLevelTip, true);
    return;
  }
  invoke("StartGame", kStartDelay);
  // The press is used up here, so a second one during the start delay gets the tip instead of
  // queuing another StartGame, unless a level button was pressed in between.
  LevelSelection::click = false;
  setShown(m_myMask, true);
}

void MenuController1::StartGame() {
  engine::loadScene(kBattleScene);
}

// Map 0 has no key and is open throughout. Maps 1 and 2 are open only when their key is exactly 1:
// with mapIndex 1 and nothing stored, select is hidden and lock and watch are shown.
void MenuController1::UnlockMaps() {
  bool open = true;
  if (mapIndex == 1) open = PlayerPrefs::getInt(keys::kLevel2Unlock) == 1;
  if (mapIndex == 2) open = PlayerPrefs::getInt(keys::kLevel3Unlock) == 1;
  setShown(selectButton, open);
  setShown(lockButton, !open);
  setShown(watchButton, !open);
}

void MenuController1::UnlokMapReward() {
  if (mapIndex == 2) PlayerPrefs::setInt(keys::kLevel3Unlock, 1);
  if (mapIndex == 1) PlayerPrefs::setInt(keys::kLevel2Unlock, 1);
  engine::log("click Me");
  // Must follow the writes, because UnlockMaps reads the keys again to swap the buttons.
  UnlockMaps();
}

void MenuController1::showWeapons() {
  setShown(Settingobject, false);
  engine::loadScene(kShopScene);
  ButtonClick();
}

void MenuController1::hideWeapons() {
  engine::loadScene(kMenuScene);
  ButtonClick();
}

// Reached directly from SelectedMap and by message from the settings panel's close button. It
// leaves the panel alone while texturestate is kPlay, and also when the panel or its loader is
// missing.
void MenuController1::StopSetting() {
  if (TextureController::texturestate == TextureController::kPlay) return;
  engine::GameObject* panel = Settingobject.get();
  if (auto* loader = panel ? panel->getComponent<SettingAnimationLoader>() : nullptr) {
    loader->stopSettinganimation();
  }
}

void MenuController1::HideMask() {
  setShown(mask, false);
}

void MenuController1::Rate() {
  // An empty address ends the test before openURL is called, so one warning covers both an unset
  // and a failed page.
  if (rateUrl.empty() || !engine::Application::openURL(rateUrl)) {
    engine::logWarning("Rate: the store page could not be opened");
  }
}

void MenuController1::More() {
  if (moreUrl.empty() || !engine::Application::openURL(moreUrl)) {
    engine::logWarning("More: the store page could not be opened");
  }
}

void MenuController1::ButtonClick() {
  menu::playClick(*this, btnClick);
}

void MenuController1::GetCoinPackage() {
  setShown(coinPackage, false);
}

void MenuController1::RestorePressed() {
  engine::log("restore pressed");
}

void MenuController1::PurchaseNoAds() {
  setShown(NoAdsBtn, false);
}
