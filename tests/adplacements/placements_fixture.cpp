/*
 * Gives each test a fresh engine with class-wide state put back to its start values, and builds
 * the small scenes the placement tests run in. The constructor resets the statics, installs an
 * in-memory store and adds the bridge and GUI modules; the destructor unloads the scene before it
 * undoes this. Tests install the plugin if they need one, load a scene, then advance the virtual
 * clock frame by frame. The finders look objects up by name, so they depend on the names used when
 * the battle is built.
 */
#include "tests/adplacements/placements_fixture.h"

#include <cmath>

#include "adplacements/ad_panels.h"
#include "adplacements/demo_hao_ping_controller.h"
#include "adplacements/my_self_ads_manager.h"
#include "adplacements/set_kong_tou.h"
#include "game/mission_state.h"
#include "platform/bridge/bridge_module.h"
#include "platform/bridge/plugin_messages.h"
#include "platform/bridge/plugin_registry.h"
#include "platform/core/screen.h"
#include "platform/core/time.h"
#include "platform/gui/canvas.h"
#include "platform/gui/gui_module.h"
#include "platform/gui/rect_transform.h"
#include "platform/prefs/player_prefs.h"
#include "sdk/ad_call_log.h"
#include "sdk/base_ads_shown.h"
#include "sdk/dialog_mgr.h"
#include "sdk/my_zentri_ads_manager.h"
#include "sdk/sdk_services.h"
#include "sdk/timer_scheduler.h"
#include "sdk/zentri_call_sdk.h"

namespace test {

// Runs before and after each test. Clearing the plugin messages keeps an answer queued by one test
// from reaching the next, and restoring the time scale undoes a test that paused the game.
void resetPlacementStatics() {
  ZentriCallSDK::resetStatics();
  MyZentriAdsManager::resetStatics();
  BaseAdsShown::resetStatics();
  DialogMgr::resetStatics();
  SdkServices::resetStatics();
  MySelfAdsManager::resetStatics();
  DemoHaoPingController::resetStatics();
  GUI_ControllerState::resetStatics();
  sdk::adCallLog().clear();
  engine::PluginRegistry::clear();
  engine::PluginMessages::clear();
  TimerScheduler::SetClock(nullptr);
  TimerScheduler::Reset();
  engine::Time::setTimeScale(1);
}

PlacementsTest::PlacementsTest() {
  resetPlacementStatics();
  engine::PlayerPrefs::setStore(&store);
  engine::Screen::setSize(1280, 720);
  e.addModule(std::make_unique<engine::BridgeModule>());
  // The module is given the address of `overlay`, which must outlive it. The engine is declared
  // after it in the class and is therefore destroyed first.
  e.addModule(std::make_unique<engine::GuiModule>(&overlay));
}

PlacementsTest::~PlacementsTest() {
  // The battle's components return what they lent while the store is still this one.
  load("Empty", [](engine::Scene&) {});
  resetPlacementStatics();
  // The store is a member of this fixture, so the global pointer is cleared before the member goes
  // away.
  engine::PlayerPrefs::setStore(nullptr);
}

void PlacementsTest::installPlugin() {
  engine::PluginRegistry::add(ZentriCallSDK::kPluginClassName, plugin);
}

void PlacementsTest::load(const std::string& name, std::function<void(engine::Scene&)> build) {
  // The frame stepped here is part of every load: by the time a test continues, one frame of 0.02
  // s has already passed.
  e.registerScene(name, std::move(build));
  e.loadSceneNow(name);
  e.step();
}

void PlacementsTest::stepSeconds(double seconds) {
  // Rounded, not truncated, because a division such as 0.2 / 0.02 may land just under the whole
  // number and lose a frame. 30.1 seconds gives 1505 frames.
  e.step(static_cast<int>(std::lround(seconds / kFrame)));
}

int PlacementsTest::get(const std::string& key) const {
  return engine::PlayerPrefs::getInt(key);
}

void PlacementsTest::set(const std::string& key, int value) {
  engine::PlayerPrefs::setInt(key, value);
}

void PlacementsTest::loadBattle(bool withStarter) {
  load("Battle", [withStarter](engine::Scene& s) {
    if (withStarter) s.createObject("MySelfAdsManager")->addComponent<MySelfAdsManager>();
    auto* kongTou = s.createObject("KongTou")->addComponent<setKongTou>();
    engine::GameObject* controller = s.createObject("Controller");
    controller->addComponent<GunReader>();
    engine::GameObject* canvas = s.createObject("Canvas");
    canvas->addComponent<engine::Canvas>();
    engine::RectTransform::of(*canvas);
    engine::GameObject* safe = s.createObject("SafeArea", canvas);
    engine::RectTransform& area = engine::RectTransform::of(*safe);
    // Anchors on opposite corners with a zero size difference make the safe area fill the whole
    // canvas.
    area.anchorMin = {0, 0};
    area.anchorMax = {1, 1};
    area.sizeDelta = {0, 0};
    placements::buildBattleAdPanels(*canvas, *safe, *kongTou, controller);
  });
}

setKongTou* PlacementsTest::kongTou() const {
  // Null once a scene without this object is loaded, so tests call the finder again instead of
  // keeping the pointer.
  engine::GameObject* go = e.find("KongTou");
  return go ? go->getComponent<setKongTou>() : nullptr;
}

MySelfAdsManager* PlacementsTest::starter() const {
  return MySelfAdsManager::Instance();
}

GunReader* PlacementsTest::controller() const {
  engine::GameObject* go = e.find("Controller");
  return go ? go->getComponent<GunReader>() : nullptr;
}

}  // namespace test
