/*
 * Puts the player rig into chosen states by writing to its look, position and time scale, runs
 * frames and checks how the camera and the world respond. The first tests cover the view: pitch
 * limits with recoil, turning, pointer locking, camera height and the kick's return. The last two
 * move the player far out and check that the world shifts back around it. Values are written
 * before the update or step that is to pick them up.
 */
#include <gtest/gtest.h>

#include "platform/core/engine.h"
#include "platform/core/time.h"
#include "platform/input/input.h"
#include "platform/render/particle_emitter.h"
#include "player/camera_kick.h"
#include "player/fps_player.h"
#include "player/fps_rigid_body_walker.h"
#include "player/input_control.h"
#include "player/pain_fade.h"
#include "player/smooth_mouse_look.h"
#include "player/world_recenter.h"
#include "tests/player/player_fixture.h"

using engine::Vec3;

namespace {

class Look : public test::PlayerTest {
 protected:
  void SetUp() override {
    startRig({}, 1.0);
    detachStick();
    look = rig.cam11->getComponent<SmoothMouseLook>();
  }
  SmoothMouseLook* look = nullptr;
};

TEST_F(Look, RecoilFoldsInOnlyAtTheLimit) {
  struct Case {
    float rotationY, recoilY, lookY;
    float wantRotation, wantRecoil, wantPitch;
  };
  // In each row the wanted rotation and recoil add up to the wanted pitch, which stops at 85. In
  // the second row 80 + 10 is too much, so the rotation drops to 75 and the recoil keeps its 10.
  const Case cases[] = {
      {0, 10, 0, 0, 10, 10},    // kept as an offset
      {80, 10, 0, 75, 10, 85},  // the offset counts against the limit
      {0, 90, 0, 85, 0, 85},    // past the limit: folded into the pitch
      {0, 84, 1, 85, 0, 85},    // the look input carries it past
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.rotationY << " " << c.recoilY << " " << c.lookY);
    look->rotationY = c.rotationY;
    look->recoilY = c.recoilY;
    rig.input->lookY = c.lookY;
    // Called directly and not through a frame, so only this one update works on the values just
    // set.
    look->update();
    EXPECT_FLOAT_EQ(look->rotationY, c.wantRotation);
    EXPECT_FLOAT_EQ(look->recoilY, c.wantRecoil);
    EXPECT_FLOAT_EQ(look->inputY, c.wantPitch);
  }
}

TEST_F(Look, TurnsTheLookObjectAndTheBodyFollows) {
  rig.input->lookX = 0;
  look->rotationX = 90;
  // Time for both the smoothed view and the body that follows it to arrive within half a degree.
  stepSeconds(1);
  EXPECT_NEAR(rig.cam11->transform().eulerAngles().y, 90, 0.5f);
  EXPECT_NEAR(rig.player->transform().eulerAngles().y, 90, 0.5f);
}

TEST_F(Look, PauseShowsThePointerAndResumeLocksIt) {
  EXPECT_EQ(engine::Cursor::lockState(), engine::CursorLockMode::Locked);
  EXPECT_FALSE(engine::Cursor::visible());
  engine::Time::setTimeScale(0);
  // The pointer reacts to the time scale during a frame, so each change needs a step before it can
  // be checked.
  e.step();
  EXPECT_EQ(engine::Cursor::lockState(), engine::CursorLockMode::None);
  EXPECT_TRUE(engine::Cursor::visible());
  engine::Time::setTimeScale(1);
  e.step();
  EXPECT_EQ(engine::Cursor::lockState(), engine::CursorLockMode::Locked);
}

TEST_F(Look, CameraSitsAtTheStanceHeightAboveTheBody) {
  stepSeconds(1);
  const float above =
      rig.mainCamera->transform().position().y - rig.player->transform().position().y;
  EXPECT_NEAR(above, rig.walker->standingCamHeight, 0.03f);
}

TEST_F(Look, KickReturnsFasterInTheFirstSecond) {
  // Restart the level: its first second uses the quick return.
  e.loadSceneNow("PlayerTest");
  e.step(5);
  auto* kick = rig.mainCamera->getComponent<CameraKick>();
  EXPECT_FLOAT_EQ(kick->returnSpeed, 32);
  stepSeconds(1);
  EXPECT_FLOAT_EQ(kick->returnSpeed, 4);
}

TEST_F(Look, FarFromTheOriginTheWorldShiftsBack) {
  engine::GameObject* floor = e.find("Box");
  rig.fpsPlayer->ApplyDamage(1);  // a pain flash: on the fade layer, which stays put
  auto* pain = e.findObjectOfType<PainFade>();
  ASSERT_NE(pain, nullptr);
  engine::GameObject* flash = &pain->gameObject();
  rig.player->transform().setPosition({750, 1.1f, 0});
  e.step();
  EXPECT_LT(glm::length(bodyPosition()), 1.0f);
  // The player's 750 is taken off everything that shifts, so a floor at 0 ends up at -750.
  EXPECT_NEAR(floor->transform().position().x, -750, 0.5f);
  // Compared exactly, as the flash must not move at all.
  EXPECT_EQ(flash->transform().position(), Vec3(0.5f, 0.5f, 1000));
  auto* recenter = rig.player->getComponent<WorldRecenter>();
  // Equal only if the shift happened in the frame just stepped.
  EXPECT_FLOAT_EQ(recenter->worldRecenterTime, engine::Time::time());
  e.step();  // the camera snaps onto the body instead of gliding across the shift
  EXPECT_NEAR(rig.mainCamera->transform().position().x, bodyPosition().x, 0.01f);
}

// Live sparks and the objects kept across scene loads shift with the rest of the world.
TEST_F(Look, TheWorldShiftTakesParticlesAndKeptObjects) {
  engine::GameObject* sparks = e.createObject("Sparks");
  sparks->transform().setPosition({745, 1, 0});
  auto* emitter = sparks->addComponent<engine::ParticleEmitter>();
  // With emission off, the three sparks below are the only ones, and their long energy keeps them
  // alive through the step.
  emitter->emitting = false;
  emitter->minEnergy = emitter->maxEnergy = 10;
  emitter->emit(3);
  engine::GameObject* kept = e.createObject("Kept");
  kept->transform().setPosition({740, 0, 0});
  engine::dontDestroyOnLoad(kept);
  // Taken before the shift, so that the check compares the same spark with itself.
  const float sparkX = emitter->worldPosition(emitter->particles()[0]).x;
  rig.player->transform().setPosition({750, 1.1f, 0});
  e.step();
  EXPECT_NEAR(emitter->worldPosition(emitter->particles()[0]).x, sparkX - 750, 0.5f);
  // 740 - 750 = -10: an object kept across loads shifts by the same amount as the scene's own.
  EXPECT_NEAR(kept->transform().position().x, -10, 0.5f);
}

}  // namespace
