// The rig's HUD controller, kill and coin counters, score and the toast timer.
#include "game/mission_record.h"
#include "game/stored_keys.h"
#include "platform/core/time.h"
#include "platform/prefs/player_prefs.h"
#include "tests/touch/touch_fixture.h"
#include "touch/coins.h"
#include "touch/destroy_tips.h"
#include "touch/dragon_counter.h"
#include "touch/gui_controllerr.h"
#include "touch/gui_score.h"

using engine::PlayerPrefs;

namespace {

class Counters : public test::TouchTest {
 protected:
  // A scene holding the HUD controller (with its ticking sound), the counters and a toast.
  void startCounters() {
    e->registerScene("Counters", [this](engine::Scene& s) {
      engine::GameObject* gui = s.createObject("GUI");
      hud = gui->addComponent<touch::GUI_Controllerr>();
      tick = s.createObject("Tick", gui);
      tick->setActive(false);
      hud->timeraudio = tick;
      engine::GameObject* counters = s.createObject("Counters");
      kills = counters->addComponent<touch::DragonCounter>();
      coins = counters->addComponent<touch::Coins>();
      counters->addComponent<touch::GUI_Score>();
      toast = s.createObject("Toast");
      toast->addComponent<touch::DestroyTips>();
      toast->setActive(false);
    });
    ::GUI_Score::score = 55;
    ::DragonCounter::killedanimals = 9;
    ASSERT_TRUE(e->loadSceneNow("Counters"));
  }

  touch::GUI_Controllerr* hud = nullptr;
  touch::DragonCounter* kills = nullptr;
  touch::Coins* coins = nullptr;
  engine::GameObject* tick = nullptr;
  engine::GameObject* toast = nullptr;
};

}  // namespace

// The touch controls stay shut for the first half second of every load; the counters start
// from nothing.
TEST_F(Counters, ControlsOpenAfterHalfASecond) {
  ::GUI_Controllerr::gameover = false;
  ::GUI_Controllerr::missionsuccess = true;
  startCounters();
  EXPECT_TRUE(::GUI_Controllerr::gameover);
  EXPECT_FALSE(::GUI_Controllerr::missionsuccess);
  EXPECT_EQ(::GUI_Score::score, 0);
  e->step();
  EXPECT_EQ(kills->totalkilled, 10);
  EXPECT_EQ(::DragonCounter::killedanimals, 0);
  stepSeconds(0.44);
  EXPECT_TRUE(::GUI_Controllerr::gameover);
  stepSeconds(0.06);
  EXPECT_FALSE(::GUI_Controllerr::gameover);
}

// A fresh install stores 600 earnings, shown from the first frame's update on; stored
// earnings are shown as they are, and every later change within a frame.
TEST_F(Counters, CoinsMirrorTheStoredEarnings) {
  for (int stored : {0, 900}) {
    SCOPED_TRACE(stored);
    ::Coins::earning = 0;
    PlayerPrefs::setInt(keys::kEarnings, stored);
    startCounters();
    e->step();
    const int shown = stored == 0 ? touch::Coins::kFirstEarnings : stored;
    EXPECT_EQ(PlayerPrefs::getInt(keys::kEarnings), shown);
    EXPECT_EQ(::Coins::earning, shown);
    PlayerPrefs::setInt(keys::kEarnings, 1234);
    e->step();
    EXPECT_EQ(::Coins::earning, 1234);
  }
}

// Earnings are stored only above what is shown, and the level only past the saved one.
TEST_F(Counters, EarningsAndLevelOnlyRise) {
  startCounters();
  stepSeconds(0.1);
  ASSERT_EQ(::Coins::earning, 600);
  hud->earnings(500);
  EXPECT_EQ(PlayerPrefs::getInt(keys::kEarnings), 600);
  hud->earnings(800);
  EXPECT_EQ(PlayerPrefs::getInt(keys::kEarnings), 800);
  struct Case {
    int saved, level, stored;
  };
  for (const Case c : {Case{1, 1, 0}, Case{1, 0, 0}, Case{1, 3, 3}, Case{4, 3, 3}}) {
    hud->savedlevel = c.saved;
    hud->level = c.level;
    hud->CheckLevel();
    EXPECT_EQ(PlayerPrefs::getInt(keys::kLastLevel), c.stored) << c.saved << " " << c.level;
  }
  ::FPSInputController::firecount = 4;
  hud->waittoshow();
  EXPECT_EQ(::FPSInputController::firecount, 0);
}

// The completion routine reports success two seconds of game time after it starts; a pause
// holds it.
TEST_F(Counters, CompletionComesTwoGameSecondsLater) {
  startCounters();
  stepSeconds(0.6);
  kills->startRoutine("waitcomplete");
  stepSeconds(1.0);
  engine::Time::setTimeScale(0);
  stepSeconds(5);
  EXPECT_FALSE(::GUI_Controllerr::missionsuccess);
  engine::Time::setTimeScale(1);
  stepSeconds(0.9);
  EXPECT_FALSE(::GUI_Controllerr::missionsuccess);
  ::GUI_Controllerr::missionfailed = true;
  stepSeconds(0.2);
  EXPECT_TRUE(::GUI_Controllerr::missionsuccess);
  EXPECT_FALSE(::GUI_Controllerr::missionfailed);
}

// The countdown runs from the time limit once the controls open; its ticking plays for the
// last four seconds, not while paused, and only when "FX" is 1.
TEST_F(Counters, CountdownTicksForItsLastSeconds) {
  for (int fx : {1, 2}) {
    SCOPED_TRACE(engine::str("FX ", fx));
    PlayerPrefs::setInt(keys::kFx, fx);
    startCounters();
    ::GUI_Controllerr::time_Limit = 8;
    stepSeconds(1);
    EXPECT_GE(hud->timeCount, 7);
    EXPECT_FALSE(tick->activeSelf());
    stepSeconds(4);
    EXPECT_EQ(tick->activeSelf(), fx == 1) << "timeCount " << hud->timeCount;
    ::GUI_Controllerr::pause = true;
    e->step();
    EXPECT_FALSE(tick->activeSelf());
    ::GUI_Controllerr::pause = false;
    stepSeconds(5);
    EXPECT_LT(hud->timeCount, 0);
    EXPECT_FALSE(tick->activeSelf());
    ::GUI_Controllerr::timerstop = true;
    const int stopped = hud->timeCount;
    stepSeconds(2);
    EXPECT_EQ(hud->timeCount, stopped);
  }
}

// A toast goes two seconds after it was last shown, even when shown again before then.
TEST_F(Counters, ToastHidesTwoSecondsAfterItsLastShowing) {
  startCounters();
  toast->setActive(true);
  stepSeconds(1);
  toast->setActive(false);
  toast->setActive(true);
  stepSeconds(1.5);
  EXPECT_TRUE(toast->activeSelf()) << "the first showing's wait no longer counts";
  stepSeconds(0.6);
  EXPECT_FALSE(toast->activeSelf());
}
