/*
 * Checks the level and pain fades by stepping the player rig and comparing alpha with a straight
 * line in time. SetUp lets 2.5 s pass, longer than the 2 s fade at level start, so a LevelLoadFade
 * found after a fatal hit belongs to the death. A finished fade must be gone, which the finders
 * report as nullptr.
 */
#include <gtest/gtest.h>

#include "battle/gui_controller.h"
#include "platform/gui/gui_texture.h"
#include "player/fps_player.h"
#include "player/level_load_fade.h"
#include "player/pain_fade.h"
#include "tests/player/player_fixture.h"

namespace {

class Fades : public test::PlayerTest {
 protected:
  void SetUp() override { startRig({}, 2.5); }
  PainFade* painFade() const { return e.findObjectOfType<PainFade>(); }
  LevelLoadFade* levelFade() const { return e.findObjectOfType<LevelLoadFade>(); }
};

TEST_F(Fades, LevelStartsFadingInFromBlack) {
  // A fresh rig: the fade-in is there from the first frame and gone after 2 s.
  test::PlayerTest::e.loadSceneNow("PlayerTest");
  // The reload above runs the builder again, so a new fade starts; two frames are counted by now:
  // 1 - 2 * 0.02 / 2 = 0.98.
  e.step();
  ASSERT_NE(levelFade(), nullptr);
  EXPECT_NEAR(levelFade()->alpha(), 1 - 2 * kStep / 2.0f, 0.02f);
  stepSeconds(1);
  EXPECT_NEAR(levelFade()->alpha(), 0.5f, 0.03f);
  stepSeconds(1.1);
  EXPECT_EQ(levelFade(), nullptr);
}

TEST_F(Fades, DeathHandsOverToTheHudThreeSecondsAfterTheFatalHit) {
  GUI_Controller::resume = true;
  rig.fpsPlayer->ApplyDamage(500);
  ASSERT_NE(levelFade(), nullptr);
  auto* drawing = levelFade()->getComponent<engine::GUITexture>();
  EXPECT_EQ(levelFade()->gameObject().layer(), 14);
  EXPECT_FLOAT_EQ(levelFade()->transform().position().z, 1000);
  stepSeconds(1);
  EXPECT_NEAR(drawing->color.a, 0.5f, 0.03f);  // darkening
  // 2.9 s so far, just before the hand-over; the 0.12 s below is 6 frames and reaches 3.02 s.
  stepSeconds(1.9);
  EXPECT_FALSE(GUI_Controller::missionrelive);
  EXPECT_TRUE(GUI_Controller::resume);
  stepSeconds(0.12);
  EXPECT_TRUE(GUI_Controller::missionrelive);
  EXPECT_FALSE(GUI_Controller::resume);
  e.step();
  EXPECT_EQ(levelFade(), nullptr);
}

TEST_F(Fades, PainFlashPeaksAtAFifthOfTheDamage) {
  struct Case {
    float damage, peak;
  };
  // The peak is damage / 5, held at 1: 2 gives 0.4, while 12 would give 2.4.
  for (Case c : {Case{2, 0.4f}, Case{5, 1}, Case{12, 1}}) {
    SCOPED_TRACE(c.damage);
    rig.fpsPlayer->hitPoints = 100;
    rig.fpsPlayer->ApplyDamage(c.damage);
    PainFade* flash = painFade();
    ASSERT_NE(flash, nullptr);
    // Linear to 0 over 0.75 s, from the frame of the hit.
    EXPECT_NEAR(flash->alpha(), c.peak * (1 - kStep / 0.75f), 1e-3);
    // 18 frames, and the frame of the hit makes 19.
    stepSeconds(0.36);
    EXPECT_NEAR(flash->alpha(), c.peak * (1 - 19 * kStep / 0.75f), 1e-3);
    stepSeconds(0.42);
    EXPECT_EQ(painFade(), nullptr);
  }
}

TEST_F(Fades, OverlappingFlashesEachHaveTheirOwnObject) {
  rig.fpsPlayer->ApplyDamage(2);
  e.step();
  rig.fpsPlayer->ApplyDamage(2);
  EXPECT_EQ(e.findObjectsOfType<PainFade>().size(), 2u);
}

}  // namespace
