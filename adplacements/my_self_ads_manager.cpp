#include "adplacements/my_self_ads_manager.h"

#include "adplacements/my_zentri_call_sdk.h"
#include "adplacements/trial_gun.h"
#include "game/stored_keys.h"
#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/core/log.h"
#include "platform/core/text_format.h"
#include "platform/core/transform.h"
#include "sdk/my_zentri_ads_manager.h"

#ifndef FPS_PLACEMENTS_APPID
#define FPS_PLACEMENTS_APPID "20001"
#endif
#ifndef FPS_PLACEMENTS_CPID
#define FPS_PLACEMENTS_CPID "10001"
#endif

namespace placements {

const char* applicationId() {
  return FPS_PLACEMENTS_APPID;
}
const char* channelId() {
  return FPS_PLACEMENTS_CPID;
}

namespace {

// A descendant of `root` by name, depth first; null when there is none.
engine::GameObject* findBelow(engine::GameObject& root, const std::string& name) {
  for (engine::Transform* child : root.transform().children()) {
    engine::GameObject& go = child->gameObject();
    if (go.name() == name) return &go;
    if (engine::GameObject* found = findBelow(go, name)) return found;
  }
  return nullptr;
}

void showBelow(engine::GameObject* root, const std::string& name, bool shown) {
  engine::GameObject* go = root ? findBelow(*root, name) : nullptr;
  if (!go) {
    engine::log("fff 没有找到 Canvas/" + name);
    return;
  }
  go->setActive(shown);
}

}  // namespace
}  // namespace placements

void MySelfAdsManager::awake() {
  SingletonMono::awake();
  if (!isTheInstance()) return;
  engine::dontDestroyOnLoad(&gameObject());
  // A trial gun still noted as lent belongs to a run that ended inside its battle.
  placements::returnAnyTrialGun();
}

void MySelfAdsManager::start() {
  if (!isTheInstance()) return;
  curLevelNumber = 0;
  isCanShowHaoPingPanel = true;
  if (MyZentriCallSDK* bridge = MyZentriCallSDK::Instance()) bridge->InitSDK();
  if (MyZentriAdsManager* ads = MyZentriAdsManager::Instance()) {
    ads->InitAPPConfig(placements::applicationId(), placements::channelId(), kLogoSize, kLogoSize,
                       nullptr, nullptr);
  }
}

void MySelfAdsManager::haoPingCallBack() {
  engine::log(engine::str("fff isCanShowPanel= ", isCanShowPanel));
  if (!isCanShowPanel) return;
  isCanShowPanel = false;
  // Gun 2 for good, and in the same transaction as the note that the prompt is done; a trial
  // loan of gun 2 in this battle is closed, so leaving the battle keeps it.
  placements::keepGunForGood(2, {{keys::kIsCanShow, 1}});
  engine::GameObject* canvas = engine::find("Canvas");
  placements::showBelow(canvas, "haoPing", false);
  placements::showBelow(canvas, "haoPingCallBack", true);
}
