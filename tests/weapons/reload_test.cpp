#include <gtest/gtest.h>

#include "game/mission_state.h"
#include "platform/anim/animation.h"
#include "platform/core/time.h"
#include "player/fps_rigid_body_walker.h"
#include "player/input_control.h"
#include "player/ironsights.h"
#include "player/weapon_clips.h"
#include "tests/weapons/weapons_fixture.h"

namespace {

constexpr int kRifle = 2, kShotgun = 3;

class Reload : public test::WeaponTest {
 protected:
  bool reloading() const { return rig.player->getComponent<Ironsights>()->reloading; }
  // The reload button pressed for one frame.
  void pressReload() {
    rig.input->reloadPress = true;
    e.step();
    rig.input->reloadPress = false;
  }
  // Steps until `done` holds or `seconds` pass; false when it never did.
  bool stepUntil(const std::function<bool()>& done, double seconds) {
    for (int i = 0; i < static_cast<int>(seconds / kStep + 0.5); ++i) {
      if (done()) return true;
      e.step();
    }
    return done();
  }
  // The given gun drawn, with `left` rounds in the magazine and `reserve` more.
  WeaponBehavior& drawLoaded(int gun, int left, int reserve) {
    startWeapons();
    draw(gun);
    WeaponBehavior& w = current();
    w.bulletsLeft = left;
    w.ammo = reserve;
    return w;
  }
  // The shotgun drawn with two of its eight shells in and ten in reserve.
  WeaponBehavior& drawShotgunTwoOfEight() {
    WeaponBehavior& w = drawLoaded(kShotgun, 2, 10);
    w.bulletsPerClip = 8;
    return w;
  }
  // Takes the walker out of the loop, so the test says when the player sprints.
  void sprintNow() {
    rig.walker->setEnabled(false);
    rig.walker->sprintActive = true;
    rig.walker->moving = true;
    rig.walker->cancelSprint = false;
  }
};

// Emptied, the magazine reloads by itself one fire interval after the last shot; a reload time
// later it is full and the reserve has paid for it.
TEST_F(Reload, AnEmptyMagazineReloadsItself) {
  WeaponBehavior& w = drawLoaded(kRifle, 2, 150);
  hold(true);
  ASSERT_EQ(shotsDuring(0.3), 2);
  hold(false);
  const float lastShot = w.shootStartTime;
  ASSERT_TRUE(stepUntil([&] { return reloading(); }, 1));
  EXPECT_NEAR(w.reloadStartTime - lastShot, w.fireRate, 2 * kStep);
  const float start = w.reloadStartTime;
  ASSERT_TRUE(
      stepUntil([&] { return engine::Time::time() >= start + w.reloadTime - 2 * kStep; }, 3));
  EXPECT_TRUE(reloading());
  EXPECT_EQ(w.bulletsLeft, 0);
  e.step(4);
  EXPECT_FALSE(reloading());
  EXPECT_EQ(w.bulletsLeft, 30);
  EXPECT_EQ(w.ammo, 120);
}

// The button reloads what the reserve holds; without a reserve it does nothing.
TEST_F(Reload, TheButtonLoadsWhatTheReserveHolds) {
  struct Case {
    int left, reserve;
    int leftAfter, reserveAfter;
    bool starts;
  };
  for (Case c : {Case{5, 10, 15, 0, true}, Case{5, 150, 30, 125, true}, Case{5, 0, 5, 0, false}}) {
    SCOPED_TRACE(testing::Message() << c.left << "/" << c.reserve);
    WeaponBehavior& w = drawLoaded(kRifle, c.left, c.reserve);
    pressReload();
    EXPECT_EQ(reloading(), c.starts);
    stepSeconds(w.reloadTime + 0.1);
    EXPECT_EQ(w.bulletsLeft, c.leftAfter);
    EXPECT_EQ(w.ammo, c.reserveAfter);
  }
}

// A sprint that cuts a magazine change short keeps the new magazine once it is half in;
// before that the change runs backwards and nothing is loaded.
TEST_F(Reload, ASprintKeepsAMagazineHalfIn) {
  struct Case {
    float into;
    bool credited;
  };
  for (Case c : {Case{0.9f, true}, Case{0.8f, false}}) {
    SCOPED_TRACE(c.into);
    WeaponBehavior& w = drawLoaded(kRifle, 10, 150);
    pressReload();
    ASSERT_TRUE(reloading());
    const float start = w.reloadStartTime;
    ASSERT_TRUE(stepUntil([&] { return engine::Time::time() >= start + c.into; }, 2));
    sprintNow();
    e.step();
    EXPECT_FALSE(reloading());
    EXPECT_EQ(w.bulletsLeft, c.credited ? 30 : 10);
    EXPECT_EQ(w.ammo, c.credited ? 130 : 150);
    if (!c.credited) {
      engine::AnimationState* clip =
          weapon_clips::state(weapon_clips::of(w.weaponMesh.get()), "Reload");
      ASSERT_NE(clip, nullptr);
      EXPECT_LT(clip->speed, 0);  // played backwards
    }
    stepSeconds(2);  // the cut reload loads nothing later
    EXPECT_EQ(w.bulletsLeft, c.credited ? 30 : 10);
  }
}

// Shell by shell: the first shell at once, one per reload time after it, the closing sound
// on the last, and no shot while the closing animation runs.
TEST_F(Reload, ShellByShellLoadsOneShellPerStep) {
  WeaponBehavior& w = drawShotgunTwoOfEight();
  w.reloadTime = 1.75f;
  w.reloadLastTime = 1.2f;
  audio->clearPlays();
  pressReload();
  const float start = w.reloadStartTime;
  EXPECT_EQ(w.bulletsLeft, 3);
  std::vector<float> shells{start};
  int left = w.bulletsLeft;
  ASSERT_TRUE(stepUntil(
      [&] {
        if (w.bulletsLeft > left) {
          shells.push_back(engine::Time::time());
          left = w.bulletsLeft;
        }
        return w.bulletsLeft == 8;
      },
      12));
  ASSERT_EQ(shells.size(), 6u);
  for (std::size_t i = 1; i < shells.size(); ++i) {
    EXPECT_NEAR(shells[i] - shells[i - 1], 1.75f, 2 * kStep) << i;
  }
  EXPECT_EQ(w.ammo, 4);
  EXPECT_FALSE(reloading());
  EXPECT_EQ(plays("shotgun_pump"), 1);
  EXPECT_EQ(plays("shell_insert"), 5);
  // The closing animation holds the shot back for its 1.2 s (fired as an automatic, so the
  // held trigger keeps trying).
  const float closing = w.reloadLastStartTime;
  w.semiAuto = false;
  hold(true);
  ASSERT_TRUE(stepUntil([&] { return w.bulletsLeft < 8; }, 2));
  EXPECT_GE(engine::Time::time(), closing + 1.2f);
}

// A trigger held through a shell reload ends it once two shells are in.
TEST_F(Reload, TheTriggerEndsAShellReloadAfterTwoShells) {
  WeaponBehavior& w = drawShotgunTwoOfEight();
  pressReload();
  const float start = w.reloadStartTime;
  pressButton(true);
  e.step();
  EXPECT_TRUE(reloading());  // one shell is not enough
  ASSERT_TRUE(stepUntil([&] { return !reloading(); }, 3));
  EXPECT_NEAR(engine::Time::time() - start, w.reloadTime, 3 * kStep);
  EXPECT_EQ(w.bulletsLeft, 4);
  EXPECT_EQ(w.bulletsReloaded, 0);
  pressButton(false);
  e.step();
  pressButton(true);  // a fresh press fires
  EXPECT_EQ(shotsDuring(0.1), 1);
  stepSeconds(2);
  EXPECT_EQ(w.ammo, 8);  // no shell loaded after the cut
}

// The counts reach the HUD's record a frame after they change.
TEST_F(Reload, CountsReachTheMissionRecord) {
  startWeapons();
  draw(kRifle);
  WeaponBehavior& w = current();
  e.step();
  EXPECT_EQ(GUI_ControllerState::magzenebullets, w.bulletsLeft);
  EXPECT_EQ(GUI_ControllerState::totalbullets, w.ammo);
  hold(true);
  ASSERT_EQ(shotsDuring(0.05), 1);
  hold(false);
  e.step();
  EXPECT_EQ(GUI_ControllerState::magzenebullets, 29);
  stepSeconds(0.2);  // a reload waits a fire interval after the shot
  pressReload();
  stepSeconds(w.reloadTime + 0.1);
  EXPECT_EQ(GUI_ControllerState::magzenebullets, 30);
  EXPECT_EQ(GUI_ControllerState::totalbullets, w.ammo);
}

}  // namespace
