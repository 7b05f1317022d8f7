#include "battle/gui_controller.h"

#include <glm/gtc/matrix_transform.hpp>

#include "adplacements/native_ad_ctl.h"
#include "adplacements/set_kong_tou.h"
#include "battle/game_controller.h"
#include "battle/radar.h"
#include "game/prefs.h"
#include "game/sound_rule.h"
#include "game/stored_keys.h"
#include "platform/audio/audio_source.h"
#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/core/random.h"
#include "platform/core/screen.h"
#include "platform/gui/gui.h"
#include "platform/gui/ui_text.h"
#include "platform/prefs/player_prefs.h"
#include "sdk/my_zentri_ads_manager.h"

using engine::GameObject;
using engine::PlayerPrefs;
using engine::Rect;

void GUI_Controller::describe(engine::Methods<GUI_Controller>& m) {
  m.message("PauseClick", &GUI_Controller::PauseClick);
  m.message("ResumClick", &GUI_Controller::ResumClick);
  m.message("Restart", &GUI_Controller::Restart);
  m.message("GoBackMenu", &GUI_Controller::GoBackMenu);
  m.message("NextLevel", &GUI_Controller::NextLevel);
  m.message("GetDoubleCash", &GUI_Controller::GetDoubleCash);
  m.message("CloseDoubleCash", &GUI_Controller::CloseDoubleCash);
  m.message("HideMask", &GUI_Controller::HideMask);
  m.message("resetAdds", &GUI_Controller::resetAdds);
}

namespace {
void showObject(const engine::Ref<GameObject>& ref, bool shown) {
  if (GameObject* go = ref.get()) go->setActive(shown);
}
MyZentriAdsManager* ads() {
  return MyZentriAdsManager::Instance();
}
}  // namespace

void GUI_Controller::awake() {
  onceCall = false;
  hintno = engine::Random::range(1, 7);
  hint1 = "扫射可以在射击过程中使用。";
  hint2 = "躲在墙后会帮助你躲避敌人的火力。";
  hint3 = "步枪比手枪威力大，\n尽可能多地使用它们。";
  hint4 = "一次消灭一个敌人，\n不要给自己太多负担。";
  hint5 = "如果你受到了太多的伤害，\n请重新开始你的攻击策略，";
  hint6 = "真正的士兵永不放弃。";
  adstatus = true;
  calledOnce = true;
  gamestart = true;
  gameover = false;
  engine::Time::setTimeScale(1);
  pause = false;
  resume = true;
  missionfailed = false;
  missionSuccess = false;
}

void GUI_Controller::start() {
  PlayerPrefs::getInt(keys::kNoAds);
  if (PlayerPrefs::getInt(keys::kRelivePlayerOk) == 1) {
    KilledAnimals = PlayerPrefs::getInt(keys::kRecivesPlayerKillNum);
    PlayerPrefs::setInt(keys::kRelivePlayerOk, 0);
  } else {
    KilledAnimals = 0;
  }
  adstatus = true;
  gamestart = true;
  gameover = false;
  pause = false;
  resume = true;
  missionfailed = false;
  missionSuccess = false;
  engine::log("start success called");
  invoke("resetAdds", 2.0f);
}

const std::string& GUI_Controller::currentHint() const {
  const std::string* hints[] = {&hint1, &hint2, &hint3, &hint4, &hint5, &hint6};
  return *hints[engine::mathf::clamp(hintno, 1, 6) - 1];
}

void GUI_Controller::update() {
  if (engine::UIText* t = needKill.get())
    t->text = std::to_string(GameController::enemiesShouldDie);
  if (engine::UIText* t = currentKill.get()) t->text = std::to_string(KilledAnimals);
  if (calledOnce && KilledAnimals >= GameController::enemiesShouldDie) {
    startRoutine(successRoutine());
    calledOnce = false;
  }
  if (missionrelive && !missionfailed) failureStep();
}

void GUI_Controller::closeNative() {
  if (NativeAdCtl* n = m_GameNative.get()) n->CloseNative();
}

void GUI_Controller::askRating() {
  if (setKongTou* k = m_KongTou.get()) k->setHaoPingPanle();
}

void GUI_Controller::setJoystickShown(bool shown) {
  showObject(joystick, shown);
}

void GUI_Controller::playJingle(engine::AudioClip* clip) {
  if (!SoundRule::effectsOn()) return;
  if (engine::AudioSource* source = audiosource.get()) source->playOneShot(clip, 1.0f);
}

void GUI_Controller::failureStep() {
  engine::log("fff 游戏失败");
  closeNative();
  askRating();
  if (auto* a = ads()) {
    a->CloseBanner();
    a->ShowInsertAd(123, 2.0f);
  }
  setJoystickShown(false);
  PlayerPrefs::setInt(keys::kRecivesPlayerKillNum, KilledAnimals);
  missionrelive = false;
  missionfailed = true;
  engine::Time::setTimeScale(1);
}

engine::Routine GUI_Controller::successRoutine() {
  engine::log("fff 游戏胜利");
  closeNative();
  if (auto* a = ads()) a->CloseBanner();
  askRating();
  co_await engine::waitSeconds(1.0);
  if (auto* a = ads()) a->ShowInsertAd(122, 2.0f);
  if (Prefs* p = Prefs::Instance()) {
    p->addCash(60);
  } else {
    engine::logError("GUI_Controller: no Prefs object, the 60 coins are lost");
  }
  engine::log("Wait For Success");
  showObject(pannelSuccess, true);
  playJingle(successclip);
  resume = false;
  missionSuccess = true;
  missionfailed = false;
  PlayerPrefs::getInt(keys::kNoAds);
}

void GUI_Controller::onGUI() {
  scale = {engine::Screen::width() / originalWidth, engine::Screen::height() / originalHeight, 1};
  engine::Mat4 saved = engine::GUI::matrix;
  engine::GUI::matrix = glm::scale(engine::Mat4(1.0f), scale);
  if (health <= 1 && onceCall) {
    onceCall = false;
    engine::log(engine::str("healt:", health));
  }
  if (resume) {
    setJoystickShown(true);
    drawHud();
  } else {
    presentOutcome();
  }
  engine::GUI::matrix = saved;
}

void GUI_Controller::drawHud() {
  const float w = originalWidth, h = originalHeight;
  if (healthbg) engine::GUI::drawTexture(Rect{w * 0.5f - 113, h - 95, 226, 84}, healthbg);
  engine::GUI::label(Rect{w * 0.5f - 40, h - 90, 100, 84}, engine::str("100 / ", health),
                     textstyle);
  if (ammobg) engine::GUI::drawTexture(Rect{w - 140, h * 0.5f - 22, 22, 43}, ammobg);
  engine::GUI::label(Rect{w - 110, h * 0.5f - 15, 100, 50},
                     engine::str(magzenebullets, " / ", totalbullets), bulletstyle);
}

void GUI_Controller::presentOutcome() {
  if (missionSuccess) {
    gameover = true;
    if (adstatus) {
      setJoystickShown(false);
      advanceCampaign();
      hintno = engine::Random::range(1, 7);
      adstatus = false;
    }
    engine::log("Draw Background");
  }
  if (missionfailed && !missionrelive && PlayerPrefs::getInt(keys::kShowAd) == 0) {
    showObject(pannelFail, true);
    engine::log("gameover start");
    gameover = true;
    if (adstatus) {
      playJingle(fileclip);
      engine::log("joystickfalse1");
      setJoystickShown(false);
      hintno = engine::Random::range(1, 7);
      adstatus = false;
      engine::log("joystickfalse2");
    }
  }
}

void GUI_Controller::advanceCampaign() {
  const std::string scene = engine::activeSceneName();
  const int level = PlayerPrefs::getInt(keys::kCurrentLevel);
  if (scene == "GamePlay1") {
    const std::string key = keys::campaignCompleted(1);
    int stored = PlayerPrefs::getInt(key);
    if (level >= stored) {
      engine::log(engine::str("当前关卡：", level));
      engine::log(engine::str("已完成关卡：", stored));
      PlayerPrefs::setInt(key, stored + 1);
    }
    return;
  }
  for (int campaign = 2; campaign <= 5; ++campaign) {
    if (scene != "GamePlay" + std::to_string(campaign)) continue;
    const std::string key = keys::campaignCompleted(campaign);
    int stored = PlayerPrefs::getInt(key);
    if (level == stored) PlayerPrefs::setInt(key, stored + 1);
  }
}

void GUI_Controller::PauseClick() {
  engine::log("fff 暂停插屏");
  closeNative();
  if (auto* a = ads()) {
    a->CloseBanner();
    a->ShowInsertAd(121, 2.0f);
  }
  setJoystickShown(false);
  gameover = true;
  engine::Time::setTimeScale(0);
  showObject(pannelPause, true);
  resume = false;
  pause = true;
}

void GUI_Controller::ResumClick() {
  if (NativeAdCtl* n = m_GameNative.get()) n->showNative();
  if (auto* a = ads()) a->ShowBanner(BannerType::Bottom);
  showObject(pannelPause, false);
  engine::Time::setTimeScale(1);
  setJoystickShown(true);
  gameover = false;
  resume = true;
  pause = false;
}

void GUI_Controller::Restart() {
  leaveBattle();
  engine::reloadActiveScene();
}

void GUI_Controller::GoBackMenu() {
  engine::log("fff 返回菜单插屏");
  if (auto* a = ads()) a->ShowInsertAd(124, 2.0f);
  GameObject* radarObject = playerRadarScript.get();
  if (Radar* r = radarObject ? radarObject->getComponent<Radar>() : nullptr) {
    r->DestroypreviousRadarPrefabs();
  }
  leaveBattle();
  engine::loadScene("MainMenu");
}

void GUI_Controller::NextLevel() {
  int level = PlayerPrefs::getInt(keys::kCurrentLevel);
  if (level >= 20) return;
  gamestart = true;
  PlayerPrefs::setInt(keys::kCurrentLevel, level + 1);
  leaveBattle();
  engine::reloadActiveScene();
}

// The pause panel's buttons leave with the time scale at 0; whatever comes next (the menu's
// delays, a fade that outlives the load) must run.
void GUI_Controller::leaveBattle() {
  engine::Time::setTimeScale(1);
}

void GUI_Controller::showTip(const std::string& text) {
  GameObject* t = tip.get();
  if (!t) return;
  t->setActive(true);
  if (engine::UIText* label = t->getComponentInChildren<engine::UIText>(true)) label->text = text;
}

void GUI_Controller::CloseDoubleCash() {
  if (engine::UIText* r = reward.get()) r->text = "120";
  if (Prefs* p = Prefs::Instance()) p->addCash(60);
  showTip("恭喜您获得双倍奖励");
  showObject(pannelDouble, false);
}

void GUI_Controller::HideMask() {
  showObject(mask, false);
}
