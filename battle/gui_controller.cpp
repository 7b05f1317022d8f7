/*
 * Runs the battle HUD and decides how a battle ends. update compares KilledAnimals with the target
 * set by GameController and starts successRoutine, or runs failureStep when missionrelive is
 * raised. onGUI follows resume: while it is true the health and ammunition plates are drawn,
 * otherwise presentOutcome handles the result. The mission flags are static and survive a scene
 * reload, which is why awake and start set resume, gameover and the result flags again. The
 * handlers that leave the scene go through leaveBattle before loading.
 */
#include "battle/gui_controller.h"

#include <algorithm>

#include "adplacements/banner_band.h"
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
#include "platform/touchkit/touch_layout.h"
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
constexpr float kControlGap = 12;  // GUI units between a plate and a touch control

// The comparisons are strict, so a distance of exactly gap does not count as overlap. clearOf
// relies on this: it leaves a plate exactly gap above a control, and the next pass must not move
// it again.
bool overlaps(const Rect& a, const Rect& b, float gap) {
  return a.x < b.x + b.width + gap && b.x < a.x + a.width + gap && a.y < b.y + b.height + gap &&
         b.y < a.y + a.height + gap;
}

// The touch kit's controls (hidden ones too: they come back), read where the layout keeps
// them: pixels from the bottom left.
const std::vector<Rect>* touchControlRects(const engine::Ref<GameObject>& controls) {
  GameObject* root = controls.get();
  auto* layout = root ? root->getComponent<engine::TouchLayout>() : nullptr;
  return layout ? &layout->controlRects() : nullptr;
}

// Moves a plate (GUI units) up above every control it would cover, never past the top of the
// safe area. Each move clears one control for good, so it ends after at most one move per
// control.
Rect clearOf(Rect plate, const std::vector<Rect>* controls, const engine::GuiScaler& scaler,
             float top) {
  const float s = scaler.scale();
  const float h = static_cast<float>(engine::Screen::height());
  // A null list skips the loop, leaving only the top limit. Otherwise passes repeat until one
  // moves nothing, since clearing one control can push the plate onto another already checked.
  for (bool moved = controls != nullptr; moved;) {
    moved = false;
    for (const Rect& px : *controls) {
      // Turns pixels from the bottom left into GUI units from the top left. On a screen 1456 high
      // with a scale of 2, a control at y 100 with height 200 gets its top edge at (1456 - 100 -
      // 200) / 2 = 578. An 84-high plate covering it then moves to 578 - 12 - 84 = 482.
      const Rect c{px.x / s, (h - px.y - px.height) / s, px.width / s, px.height / s};
      if (!overlaps(plate, c, kControlGap)) continue;
      plate.y = c.y - kControlGap - plate.height;
      moved = true;
    }
  }
  // Applied after the loop, so where there is no room the top limit wins, even if the plate then
  // covers a control.
  plate.y = std::max(plate.y, top);
  return plate;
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
  // Relive::LoadAD sets this flag before it reloads the scene. Clearing it makes the kill count
  // carry over once; a later restart begins at 0.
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
  // hintno 3 reads index 2, which is hint3; the clamp keeps a 0 or a 7 inside the array.
  return *hints[engine::mathf::clamp(hintno, 1, 6) - 1];
}

void GUI_Controller::update() {
  if (engine::UIText* t = needKill.get())
    t->text = std::to_string(GameController::enemiesShouldDie);
  if (engine::UIText* t = currentKill.get()) t->text = std::to_string(KilledAnimals);
  // calledOnce lets the routine start a single time, although the kills stay at or above the
  // target on later frames.
  if (calledOnce && KilledAnimals >= GameController::enemiesShouldDie) {
    startRoutine(successRoutine());
    calledOnce = false;
  }
  // failureStep clears missionrelive and raises missionfailed, so it does not run again on the
  // next frame.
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
    a->ShowInsertAd(MyAdID::InsertAd_123, 2.0f, nullptr);
  }
  setJoystickShown(false);
  // Kept in the store because a revive reloads the scene; start reads it back.
  PlayerPrefs::setInt(keys::kRecivesPlayerKillNum, KilledAnimals);
  missionrelive = false;
  missionfailed = true;
  engine::Time::setTimeScale(1);
}

// The HUD goes on during the one-second wait because resume is still true; the coins, the panel
// and the flags follow the wait.
engine::Routine GUI_Controller::successRoutine() {
  engine::log("fff 游戏胜利");
  closeNative();
  if (auto* a = ads()) a->CloseBanner();
  askRating();
  co_await engine::waitSeconds(1.0);
  if (auto* a = ads()) a->ShowInsertAd(MyAdID::InsertAd_122, 2.0f, nullptr);
  if (Prefs* p = Prefs::Instance()) {
    p->addCash(60);
  } else {
    engine::logError("GUI_Controller: no Prefs object, the 60 coins are lost");
  }
  engine::log("Wait For Success");
  showObject(pannelSuccess, true);
  playJingle(successclip);
  // Switches onGUI from the HUD to presentOutcome. No wait separates these assignments, so onGUI
  // does not run with resume false and missionSuccess still unset.
  resume = false;
  missionSuccess = true;
  missionfailed = false;
  PlayerPrefs::getInt(keys::kNoAds);
}

engine::GuiScaler GUI_Controller::hudScaler() const {
  engine::GuiScaler scaler;
  scaler.referenceResolution = {originalWidth, originalHeight};
  scaler.matchMode = engine::ScreenMatchMode::ShorterSide;
  return scaler;
}

GUI_Controller::HudLayout GUI_Controller::hudLayout() const {
  const engine::GuiScaler scaler = hudScaler();
  const std::vector<Rect>* controls = touchControlRects(joystick);
  const float top = scaler.safeArea().y;
  HudLayout l;
  // Clear of the controls and of the plugin's bottom banner (while banners are on), whichever
  // a move away from the other runs into: each pass only moves up, so it settles.
  const std::vector<Rect>* banners = &placements::bannerBands();
  Rect plate = scaler.place({0.5f, 1}, {0, 0}, {226, 84});
  // Starting one unit off forces a first pass. The loop ends when a pass leaves y unchanged; a
  // plate held at the top limit ends it too, since each pass puts it back at the same y.
  for (float was = plate.y + 1; plate.y != was;) {
    was = plate.y;
    plate = clearOf(clearOf(plate, banners, scaler, top), controls, scaler, top);
  }
  l.healthPlate = plate;
  l.healthLabel = l.healthPlate;  // the number centred on its plate
  l.ammoPlate = clearOf(scaler.place({1, 0.5f}, {0, 0}, {200, 64}), controls, scaler, top);
  const Rect& a = l.ammoPlate;
  // The 43-high icon sits (64 - 43) / 2 = 10.5 down in its plate and ends 36 units in. The label
  // starts at 44 and is 200 - 52 = 148 wide, leaving 8 at the right edge.
  l.ammoIcon = Rect{a.x + 14, a.y + (a.height - 43) * 0.5f, 22, 43};
  l.ammoLabel = Rect{a.x + 44, a.y, a.width - 52, a.height};
  return l;
}

std::vector<Rect> GUI_Controller::hudScreenRects() const {
  const engine::GuiScaler scaler = hudScaler();
  const HudLayout l = hudLayout();
  return {scaler.toScreen(l.healthPlate), scaler.toScreen(l.ammoPlate)};
}

std::string GUI_Controller::healthText() const {
  // A dying player's health goes below 0; the read-out stops there.
  return engine::str("100 / ", std::max(health, 0.0f));
}

void GUI_Controller::onGUI() {
  const engine::GuiScaler scaler = hudScaler();
  scale = {scaler.scale(), scaler.scale(), 1};
  // The matrix is shared by all GUI drawing, so it is put back at the end; otherwise later drawing
  // would inherit the HUD's scale.
  engine::Mat4 saved = engine::GUI::matrix;
  engine::GUI::matrix = scaler.matrix();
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
  const HudLayout l = hudLayout();
  if (healthbg) engine::GUI::drawTexture(l.healthPlate, healthbg);
  engine::GUI::label(l.healthLabel, healthText(), textstyle);
  if (counterbg) engine::GUI::drawTexture(l.ammoPlate, counterbg);
  if (ammobg) engine::GUI::drawTexture(l.ammoIcon, ammobg);
  engine::GUI::label(l.ammoLabel, engine::str(magzenebullets, " / ", totalbullets), bulletstyle);
}

// Called on every GUI pass while resume is false, a pause included; with neither result flag set
// it does nothing. adstatus, set true by awake and start, limits the campaign step, the failure
// jingle and the new hint to the first pass.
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
  // The failure panel needs kShowAd to read 0, the value Relive::CloseRelivePackage writes.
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

// Raises the stored progress of the active scene's campaign by one step at most. In GamePlay1 a
// level at or above the stored value counts, so stored 3 and level 5 give 4. Campaigns 2 to 5 need
// an exact match, so the same figures stay at 3. Replaying a level below the stored value changes
// nothing in either case.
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

bool GUI_Controller::pauseOffered() const {
  return resume && !pause && !missionSuccess && !missionfailed && !missionrelive;
}

void GUI_Controller::PauseClick() {
  if (!pauseOffered()) return;  // a result panel (or the pause panel) is already up
  engine::log("fff 暂停插屏");
  closeNative();
  if (auto* a = ads()) {
    a->CloseBanner();
    a->ShowInsertAd(MyAdID::InsertAd_121, 2.0f, nullptr);
  }
  setJoystickShown(false);
  // gameover is also true during a pause and ResumClick clears it, so by itself it does not mean
  // the battle has ended.
  gameover = true;
  engine::Time::setTimeScale(0);
  showObject(pannelPause, true);
  resume = false;
  pause = true;
}

void GUI_Controller::ResumClick() {
  if (!pause) return;  // only the pause panel resumes; a result panel stays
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
  if (auto* a = ads()) a->ShowInsertAd(MyAdID::InsertAd_124, 2.0f, nullptr);
  GameObject* radarObject = playerRadarScript.get();
  if (Radar* r = radarObject ? radarObject->getComponent<Radar>() : nullptr) {
    r->DestroypreviousRadarPrefabs();
  }
  leaveBattle();
  engine::loadScene("MainMenu");
}

void GUI_Controller::NextLevel() {
  int level = PlayerPrefs::getInt(keys::kCurrentLevel);
  // 20 is also the upper limit in GameController::playedLevel. At 20 nothing is stored or loaded;
  // from 19 the store gets 20, and the reloaded scene's GameController::start builds that level.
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
  // successRoutine has already paid 60, so the 60 added here bring the win to 120.
  if (engine::UIText* r = reward.get()) r->text = "120";
  if (Prefs* p = Prefs::Instance()) p->addCash(60);
  showTip("恭喜您获得双倍奖励");
  showObject(pannelDouble, false);
}

void GUI_Controller::HideMask() {
  showObject(mask, false);
}
