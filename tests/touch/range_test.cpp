// The "Sniper" range as the game runs it: its settings, a won and a lost round, head and body
// shots, the desktop keys through the touch zones and the scope on two screen sizes.
#include <cmath>

#include "game/mission_record.h"
#include "game/stored_keys.h"
#include "platform/core/screen.h"
#include "platform/core/time.h"
#include "platform/gui/button_press.h"
#include "platform/gui/gui_element.h"
#include "platform/gui/gui_module.h"
#include "platform/gui/gui_texture.h"
#include "platform/prefs/player_prefs.h"
#include "platform/render/camera.h"
#include "scenes/sniper_range.h"
#include "tests/touch/touch_fixture.h"
#include "touch/fps_controller.h"
#include "touch/fps_input_controller.h"
#include "touch/gun.h"
#include "touch/gun_handdle.h"
#include "touch/range_buttons.h"
#include "touch/range_entrance.h"
#include "touch/range_referee.h"
#include "touch/range_soldier.h"
#include "touch/range_target.h"

using engine::PlayerPrefs;
using engine::Vec3;

namespace {

class SniperRange : public test::TouchTest {
 protected:
  void open() {
    loadGameScene(touch::kSniperScene);
    stepSeconds(0.6);  // the controls open after half a second
    view = e->findObjectOfType<touch::FPSController>();
    rack = e->findObjectOfType<touch::GunHanddle>();
    controls = e->findObjectOfType<touch::FPSInputController>();
    referee = e->findObjectOfType<touch::RangeReferee>();
    ASSERT_TRUE(view && rack && controls && referee);
    ASSERT_FALSE(::GUI_Controllerr::gameover);
  }

  touch::Gun* gun() const { return rack->CurrentGun.get(); }
  engine::Camera* camera() const { return gun()->viewCamera(); }

  // Turns the view until the middle of the screen is on `point`.
  void aimAt(const Vec3& point) {
    for (int i = 0; i < 4; ++i) {
      const Vec3 dir = engine::normalized(point - camera()->transform().position());
      view->rotationXtemp = view->rotationX = engine::mathf::kRad2Deg * std::atan2(dir.x, dir.z);
      view->rotationYtemp = view->rotationY = engine::mathf::kRad2Deg * std::asin(dir.y);
      view->stunY = 0;
      view->update();
    }
  }

  // Waits for a chambered round, aims and touches the fire button once.
  void shootAt(const Vec3& point) {
    for (int i = 0;
         i < framesFor(4) && !(gun()->gunState == touch::Gun::kReady && gun()->AmmoIn > 0); ++i) {
      e->step();
    }
    aimAt(point);
    press(*controls->btn_GUITexture.get());
  }

  touch::FPSController* view = nullptr;
  touch::GunHanddle* rack = nullptr;
  touch::FPSInputController* controls = nullptr;
  touch::RangeReferee* referee = nullptr;
};

engine::Transform* findNamed(engine::Transform& t, const std::string& name) {
  if (t.gameObject().name() == name) return &t;
  for (engine::Transform* child : t.children()) {
    if (engine::Transform* found = findNamed(*child, name)) return found;
  }
  return nullptr;
}

Vec3 boardOf(const touch::RangeTarget& t) {
  engine::Transform* board = t.transform().find("Board");
  return board ? board->position() : t.transform().position();
}

}  // namespace

// The range stores the settings its rig reads: "Gun" within its rack, "FX" following the
// game's sound switch (and on when neither was ever set).
TEST_F(SniperRange, StoresTheRigsSettings) {
  struct Case {
    int gun, soundfx, fx;
    int gunAfter, fxAfter;
  };
  const Case cases[] = {
      {0, 0, 0, 1, 1}, {2, 2, 0, 2, 2}, {7, 1, 2, 1, 1}, {1, 0, 2, 1, 2}, {-3, 2, 1, 1, 2}};
  for (const Case& c : cases) {
    SCOPED_TRACE(engine::str("Gun ", c.gun, " soundfx ", c.soundfx, " FX ", c.fx));
    PlayerPrefs::setInt(keys::kGun, c.gun);
    PlayerPrefs::setInt(keys::kSoundFx, c.soundfx);
    PlayerPrefs::setInt(keys::kFx, c.fx);
    scenes::initialiseRifleSettings();
    EXPECT_EQ(PlayerPrefs::getInt(keys::kGun), c.gunAfter);
    EXPECT_EQ(PlayerPrefs::getInt(keys::kFx), c.fxAfter);
  }
  PlayerPrefs::setInt(keys::kGun, 0);
  PlayerPrefs::setInt(keys::kFx, 0);
  PlayerPrefs::setInt(keys::kSoundFx, 0);
  open();
  EXPECT_EQ(PlayerPrefs::getInt(keys::kGun), 1);
  EXPECT_EQ(PlayerPrefs::getInt(keys::kFx), 1);
  EXPECT_EQ(gun()->gameObject().name(), "BoltRifle");
}

// Ten boards knocked down through the fire button win: two seconds later the result is up,
// the earnings rise by the reward once and the level reached by one; another round starts
// from nothing at the next level.
TEST_F(SniperRange, WonThroughTheFireButton) {
  open();
  for (int shot = 0; shot < 40 && ::DragonCounter::killedanimals < 10; ++shot) {
    const touch::RangeTarget* target = nullptr;
    for (const touch::RangeTarget* t : e->findObjectsOfType<touch::RangeTarget>()) {
      if (!t->down()) target = t;
    }
    ASSERT_NE(target, nullptr) << "every board is down";
    shootAt(boardOf(*target));
  }
  ASSERT_EQ(::DragonCounter::killedanimals, 10);
  EXPECT_FALSE(::GUI_Controllerr::missionsuccess);
  stepSeconds(2.1);
  EXPECT_TRUE(::GUI_Controllerr::missionsuccess);
  EXPECT_EQ(referee->outcome(), touch::RangeReferee::Outcome::Won);
  EXPECT_EQ(PlayerPrefs::getInt(keys::kEarnings), 600 + referee->reward);
  EXPECT_EQ(PlayerPrefs::getInt(keys::kLastLevel), 1);
  EXPECT_GT(::GUI_Score::score, 10 * 50);
  stepSeconds(1);
  EXPECT_EQ(PlayerPrefs::getInt(keys::kEarnings), 600 + referee->reward) << "paid once";
  // The result holds the trigger back.
  const int before = gun()->AmmoIn + gun()->Clip;
  press(*controls->btn_GUITexture.get());
  EXPECT_EQ(gun()->AmmoIn + gun()->Clip, before);

  std::optional<engine::ScreenButton> again = gui->findButton("再来一次");
  ASSERT_TRUE(again.has_value());
  ASSERT_TRUE(gui->findButton("返回菜单").has_value());
  engine::pressButton(*e, *again);
  e->step(2);
  EXPECT_FALSE(::GUI_Controllerr::missionsuccess);
  EXPECT_EQ(::DragonCounter::killedanimals, 0);
  EXPECT_EQ(e->findObjectOfType<touch::RangeReferee>()->level(), 2);
}

// Out of time the round is lost and the trigger is held back.
TEST_F(SniperRange, LostWhenTheTimeRunsOut) {
  open();
  ::GUI_Controllerr::time_Limit = 3;
  stepSeconds(3.2);
  EXPECT_EQ(referee->outcome(), touch::RangeReferee::Outcome::Running);
  stepSeconds(1);
  EXPECT_EQ(referee->outcome(), touch::RangeReferee::Outcome::Lost);
  EXPECT_TRUE(::GUI_Controllerr::missionfailed);
  press(*controls->btn_GUITexture.get());
  EXPECT_EQ(gun()->gunState, touch::Gun::kReady);
  EXPECT_EQ(gun()->AmmoIn, 1);
  EXPECT_TRUE(gui->findButton("再来一次").has_value());
  EXPECT_EQ(PlayerPrefs::getInt(keys::kEarnings), 600);
}

// A head shot kills a soldier at once and counts as one; two body shots take him down.
TEST_F(SniperRange, HeadShotsKillAtOnceBodyShotsTakeTwo) {
  open();
  std::vector<touch::RangeSoldier*> soldiers = e->findObjectsOfType<touch::RangeSoldier>();
  ASSERT_GE(soldiers.size(), 2u);
  for (touch::RangeSoldier* s : soldiers) s->walkSpeed = 0;  // standing still for the test
  touch::RangeSoldier* first = soldiers[0];
  const std::string firstName = first->gameObject().name();
  // The head zone rides the head bone somewhere below the root.
  engine::Transform* head = findNamed(first->transform(), "HeadZone");
  ASSERT_NE(head, nullptr);
  shootAt(head->position());
  e->step();
  EXPECT_TRUE(first->dead());
  EXPECT_EQ(::DragonCounter::headshoots, 1);
  EXPECT_EQ(::DragonCounter::killedanimals, 1);

  touch::RangeSoldier* second = soldiers[1];
  const Vec3 chest = second->transform().position() + Vec3(0, 1.0f, 0);
  shootAt(chest);
  e->step();
  EXPECT_FALSE(second->dead());
  EXPECT_EQ(::DragonCounter::bodyshoots, 1);
  shootAt(chest);
  e->step();
  EXPECT_TRUE(second->dead());
  EXPECT_EQ(::DragonCounter::killedanimals, 2);
  stepSeconds(5.5);
  EXPECT_EQ(e->find(firstName), nullptr) << "the body is gone";
}

// The desktop keys play through the same touch zones: the arrows drag across the look area,
// space holds the fire button, Z taps the zoom button, shift holds the breath, R reloads, Q
// changes the rifle, Escape pauses and resumes.
TEST_F(SniperRange, KeysPlayThroughTheTouchZones) {
  open();
  key("right", true);
  key("up", true);
  stepSeconds(0.5);
  key("right", false);
  key("up", false);
  stepSeconds(0.3);
  EXPECT_GT(view->rotationX, 5);
  EXPECT_GT(view->rotationY, 5);

  key("space", true);
  e->step(2);
  key("space", false);
  e->step(2);
  EXPECT_EQ(gun()->gunState, touch::Gun::kCooling);
  stepSeconds(2);

  key("z", true);
  e->step();
  key("z", false);
  e->step(3);
  EXPECT_TRUE(gun()->Zooming);
  key("left shift", true);
  e->step(3);
  EXPECT_FLOAT_EQ(view->breathHolderValtarget, 0.15f);
  key("left shift", false);
  e->step(3);
  EXPECT_FLOAT_EQ(view->breathHolderValtarget, 1);

  key("r", true);
  e->step(2);
  key("r", false);
  e->step();
  EXPECT_TRUE(gun()->gunState == touch::Gun::kReloadAsked ||
              gun()->gunState == touch::Gun::kReloading);
  EXPECT_FALSE(gun()->Zooming);
  stepSeconds(3);

  key("q", true);
  e->step(2);
  key("q", false);
  e->step();
  EXPECT_EQ(rack->GunIndex, 1);
  EXPECT_EQ(gun()->gameObject().name(), "MarksmanRifle");
  EXPECT_EQ(PlayerPrefs::getInt(keys::kGun), 2);

  key("escape", true);
  e->step();
  key("escape", false);
  e->step();
  EXPECT_TRUE(::GUI_Controllerr::pause);
  EXPECT_EQ(engine::Time::timeScale(), 0);
  key("escape", true);
  e->step();
  key("escape", false);
  e->step();
  EXPECT_FALSE(::GUI_Controllerr::pause);
  EXPECT_EQ(engine::Time::timeScale(), 1);
}

// A held breath runs out after six seconds; it can be held again three seconds later.
TEST_F(SniperRange, HeldBreathRunsOut) {
  open();
  auto* buttons = e->findObjectOfType<touch::RangeButtons>();
  key("left shift", true);
  stepSeconds(5.8);
  EXPECT_TRUE(buttons->holding());
  stepSeconds(0.4);
  EXPECT_FALSE(buttons->holding());
  EXPECT_FLOAT_EQ(view->breathHolderValtarget, 1);
  stepSeconds(2.6);
  EXPECT_FALSE(buttons->holding());
  stepSeconds(0.6);
  EXPECT_TRUE(buttons->holding());
  key("left shift", false);
  e->step(2);
  EXPECT_FALSE(buttons->holding());
}

// Through the scope the lens stays round, as high as the screen and in its middle, the sides
// dark, and the touch buttons are drawn over it; on a smaller screen too.
TEST_F(SniperRange, ScopeStaysRoundUnderTheButtons) {
  open();
  key("z", true);
  e->step();
  key("z", false);
  e->step(3);
  ASSERT_TRUE(gun()->scopeShown());
  for (const engine::Vec2 size : {engine::Vec2(1280, 720), engine::Vec2(640, 360)}) {
    SCOPED_TRACE(engine::str(size.x, " x ", size.y));
    engine::Screen::setSize(static_cast<int>(size.x), static_cast<int>(size.y));
    e->step(2);
    engine::GameObject* lensObject = e->find("BoltRifleScopeLens");
    ASSERT_NE(lensObject, nullptr);
    const engine::Rect lens = lensObject->getComponent<engine::GUITexture>()->screenRect();
    EXPECT_FLOAT_EQ(lens.width, size.y);
    EXPECT_FLOAT_EQ(lens.height, size.y);
    EXPECT_FLOAT_EQ(lens.x + lens.width / 2, size.x / 2);
    const std::vector<engine::GUIElement*> shown = engine::GUIElement::shown(*e);
    const auto at = [&shown](const std::string& name) {
      for (std::size_t i = 0; i < shown.size(); ++i) {
        if (shown[i]->gameObject().name() == name) return static_cast<int>(i);
      }
      return -1;
    };
    EXPECT_LT(at("BoltRifleScopeLens"), at("FireButton"));
    EXPECT_LT(at("BoltRifleScopeSideA"), at("BreathButton"));
    EXPECT_TRUE(gui->findButton("瞄准").has_value());
  }
  engine::Screen::setSize(1280, 720);
}
