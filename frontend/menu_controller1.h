// The controller of the main menu ("MainMenu") and the gun shop ("Shop"): coins and kills, the
// settings defaults, the map and level pages and the start of a battle; in the shop the paging
// through the four guns, buying with coins, the video and unlock-all paths and the choice of gun.
#pragma once

#include <string>
#include <vector>

#include "platform/core/component.h"
#include "platform/core/object.h"

namespace engine {
class AudioClip;
class GameObject;
class UIText;
}  // namespace engine

class MenuController1 : public engine::Component {
 public:
  static constexpr int kGuns = 4;
  static constexpr int kVideoPlacement = 50;  // the shop's unlock video
  static constexpr float kStartDelay = 1.0f;  // seconds from the start button to the battle

  using Objects = std::vector<engine::Ref<engine::GameObject>>;
  using Object = engine::Ref<engine::GameObject>;

  Objects waponsList;  // the shop's display object of each gun, index 0-3
  Objects Levels;      // the page of each map; the first is opened by the map button
  Object levelGui;     // the map and level selection page
  int mapIndex = 0;    // 0-2; only 0 is ever chosen
  int gunIndex = 0;    // the gun shown in the shop, 0-3 (gun n has index n - 1)
  engine::AudioClip* btnClick = nullptr;
  Objects gunpannelGui;                                // not used
  Object nextButton, prevButton, tel, Level, loading;  // not used
  Object mainGui;
  Object Settingobject;  // the settings panel, with its SettingAnimationLoader
  Object watchButton, lockButton, selectButton;  // the map page's unlock-by-video, lock, select
  Object buyGun, lockGun, selectGun;             // the shop's buy button, lock badge, select
  Object NoAdsBtn;
  engine::Ref<engine::UIText> cashtext;
  engine::Ref<engine::UIText> killtext;  // menu only
  Object coinPackage;
  Object playFreely;
  Object mask;  // a full-screen input blocker
  Object tip;   // the not-enough-coins toast
  Object m_videobutton;
  Object m_videoImage;  // the video badge on unlock offers
  Object m_myMask;      // the loading cover while a battle loads
  // Shown when start is pressed before any level was chosen (instead of a cover that would
  // never go away).
  Object chooseLevelTip;
  std::vector<std::string> prices;  // decimal text, index 0-3, read at each purchase
  engine::Ref<engine::UIText> price;
  // Store pages (deployment settings): the game's own page and the maker's other games.
  std::string rateUrl, moreUrl;

  void start() override;
  void update() override;

  // Menu and level pages.
  void ShowGamePlay();
  void SelectedMap();
  void ToLevel();
  void ShowLoading();
  void StartGame();
  void UnlockMaps();
  void UnlokMapReward();
  void showWeapons();
  void hideWeapons();
  void StopSetting();
  void HideMask();
  void Rate();
  void More();

  // Shop.
  void ReleaseGuns();
  void NextFunction();
  void BackFunction();
  void unlockGunshere();
  void purchaseGun1() { purchase(1); }
  void purchaseGun2() { purchase(2); }
  void purchaseGun3() { purchase(3); }
  void purchaseGun4() { purchase(4); }
  void videoWithUnlockGun();
  void unlockGun1() { unlockGun(1); }
  void unlockGun2() { unlockGun(2); }
  void unlockGun3() { unlockGun(3); }
  void unlockGun4() { unlockGun(4); }
  void ReleaseGunonADD();
  void UnlockAllGun();
  void SelectedGun();

  // Small ones.
  void ButtonClick();
  void GetCoinPackage();
  void CloseCoinPackage() { GetCoinPackage(); }
  void NoAdsPressed() {}
  void About() {}
  void HideLevel() {}
  void RestorePressed();
  void PurchaseNoAds();

  // The coins and kills as last shown.
  int shownCash() const { return cash; }
  int shownKills() const { return killnum; }

  static void describe(engine::Methods<MenuController1>& m);

 private:
  void showSettingsDefaults();
  void showVideoBadge();
  void showCash();
  void purchase(int gun);
  void unlockGun(int gun);
  // The shown gun's price into the price label.
  void showPrice();
  void showGun(int index, bool shown);
  static void setShown(const Object& object, bool shown);

  int cash = 0;
  int killnum = 0;
};
