// Water volumes with the real player body: swimming depths, diving and surfacing (fog, light,
// sound, surface), leaving while under, splashes, ripples and wake, drowning.
#include <gtest/gtest.h>

#include "platform/audio/audio_source.h"
#include "platform/physics/box_collider.h"
#include "platform/physics/capsule_collider.h"
#include "platform/physics/rigidbody.h"
#include "platform/render/light.h"
#include "platform/render/particle_emitter.h"
#include "platform/render/render_settings.h"
#include "player/fps_player.h"
#include "player/fps_rigid_body_walker.h"
#include "player/input_control.h"
#include "player/player_weapons.h"
#include "tests/world/world_fixture.h"
#include "world/water_zone.h"

using engine::Color;
using engine::GameObject;
using engine::RenderSettings;
using engine::Vec3;

namespace {

// The three air colours differ from one another and from kDeep, so a colour that is not put back,
// or is put back into the wrong setting, fails the comparison.
const Color kAirFog{0.6f, 0.7f, 0.8f, 1};
const Color kAirLight{0.4f, 0.4f, 0.45f, 1};
const Color kSun{1, 0.95f, 0.9f, 1};
const Color kDeep{0.1f, 0.3f, 0.35f, 1};

// Emission is fixed at 1 and energy at 30, longer than the tests step with these emitters, so
// particleCount() serves as a count of bursts: one splash reads as 1.
engine::ParticleEmitter* emitterChild(engine::Scene& s, GameObject* holder, const char* name) {
  GameObject* go = s.createObject(name, holder);
  auto* emitter = go->addComponent<engine::ParticleEmitter>();
  emitter->emitting = false;
  emitter->minEmission = emitter->maxEmission = 1;
  emitter->minEnergy = emitter->maxEnergy = 30;
  return emitter;
}

class Water : public test::WorldTest {
 protected:
  // A volume standing on the floor, its top at `top`, 10 m square round (0, 5).
  void pool(float top, const Vec3& playerAt = {0, 1.2f, -10}) {
    // The volume reaches from z = 0 to z = 10, so the default start at z = -10 is dry land and a
    // test chooses when the body enters.
    PlayerRigSetup setup;
    setup.position = playerAt;
    start(
        [this, top](engine::Scene& s) {
          // Render settings are static, and expectAboveWaterLook() repeats these numbers, so
          // change both together. The distances matter even in Exponential mode: the underwater
          // look sets them to 0 and 15, and known values are needed to see them come back.
          RenderSettings::fog = true;
          RenderSettings::fogMode = engine::FogMode::Exponential;
          RenderSettings::fogColor = kAirFog;
          RenderSettings::fogDensity = 0.01f;
          RenderSettings::fogStartDistance = 10;
          RenderSettings::fogEndDistance = 100;
          RenderSettings::ambientLight = kAirLight;
          GameObject* sunObject = s.createObject("Sun");
          sun = sunObject->addComponent<engine::Light>();
          sun->type = engine::LightType::Directional;
          sun->color = kSun;
          // One source plays from the start and the other stays silent, and the zone is given
          // both. That lets a test tell resuming what was playing from starting everything on the
          // list. The loop keeps the music from ending by itself.
          music = s.createObject("Music")->addComponent<engine::AudioSource>();
          music->clip = test::testClip("music", 60);
          music->loop = true;
          quiet = s.createObject("Birds")->addComponent<engine::AudioSource>();
          quiet->clip = test::testClip("birds", 60);
          quiet->playOnAwake = false;

          GameObject* go = triggerBox(s, "Pond", {0, top / 2, 5}, {10, top, 10});
          go->setLayer(kWaterLayer);
          go->setTag("Water");
          plane = s.createObject("Surface");
          plane->transform().setPosition({0, top, 5});
          GameObject* splashes = s.createObject("Splashes");
          // The zone is handed the parent objects only; the tests keep pointers to the children to
          // count their particles.
          splash = emitterChild(s, splashes, "Splash");
          fastSplash = emitterChild(s, splashes, "FastSplash");
          GameObject* trail = s.createObject("Trail");
          wake = emitterChild(s, trail, "Wake");
          GameObject* rings = s.createObject("Ripples");
          ripple = rings->addComponent<engine::ParticleEmitter>();
          GameObject* motes = s.createObject("Motes");
          motesEmitter = motes->addComponent<engine::ParticleEmitter>();

          zone = go->addComponent<WaterZone>();
          zone->underwaterSound = test::testClip("underwater_loop", 4);
          zone->aboveWaterAudioSources = {music, quiet};
          zone->waterPlane = plane;
          zone->rippleEffect = ripple;
          zone->particlesEffect = motesEmitter;
          zone->waterSplash = splashes;
          zone->splashTrail = trail;
          zone->SunlightObj = sun;
          zone->underwaterFogEnabled = true;
          zone->underwaterFogColor = kDeep;
          zone->underwaterLightColor = kDeep;
          zone->underwaterSunightColor = kDeep;
        },
        setup, 0.5);
    // The rig exists only after start() has loaded the scene, so this part cannot move up. Each
    // call of pool() builds a new scene and replaces these pointers; do not hold copies from an
    // earlier call.
    detachStick();
    walker = rig.walker;
    capsule = rig.player->getComponent<engine::CapsuleCollider>();
  }
  // Read from the collider's bounds, so after a move by hand it is right only once physics has
  // synced or stepped.
  float bodyTop() const { return capsule->bounds().max().y; }
  // Expects what pool() set up, not defaults, so it holds only in a scene made by pool(). It also
  // requires the head to be out, but says nothing of inWater: a surfaced swimmer passes as well as
  // someone on land.
  void expectAboveWaterLook() {
    EXPECT_TRUE(RenderSettings::fog);
    EXPECT_EQ(RenderSettings::fogMode, engine::FogMode::Exponential);
    EXPECT_EQ(RenderSettings::fogColor, kAirFog);
    EXPECT_FLOAT_EQ(RenderSettings::fogDensity, 0.01f);
    EXPECT_FLOAT_EQ(RenderSettings::fogStartDistance, 10);
    EXPECT_FLOAT_EQ(RenderSettings::fogEndDistance, 100);
    EXPECT_EQ(RenderSettings::ambientLight, kAirLight);
    EXPECT_EQ(sun->color, kSun);
    EXPECT_NEAR(plane->transform().eulerAngles().z, 0, 0.01f);
    EXPECT_FALSE(zone->headUnder());
    EXPECT_FALSE(walker->holdingBreath);
  }
  // Density is not checked here because linear fog is shaped by its start and end distances alone.
  void expectUnderwaterLook() {
    EXPECT_TRUE(RenderSettings::fog);
    EXPECT_EQ(RenderSettings::fogMode, engine::FogMode::Linear);
    EXPECT_EQ(RenderSettings::fogColor, kDeep);
    EXPECT_FLOAT_EQ(RenderSettings::fogStartDistance, 0);
    EXPECT_FLOAT_EQ(RenderSettings::fogEndDistance, 15);
    EXPECT_EQ(RenderSettings::ambientLight, kDeep);
    EXPECT_EQ(sun->color, kDeep);
    EXPECT_NEAR(plane->transform().eulerAngles().z, 180, 0.01f);
    EXPECT_TRUE(zone->headUnder());
    EXPECT_TRUE(walker->holdingBreath);
  }

  static constexpr int kWaterLayer = 18;
  WaterZone* zone = nullptr;
  FPSRigidBodyWalker* walker = nullptr;
  engine::CapsuleCollider* capsule = nullptr;
  engine::Light* sun = nullptr;
  engine::AudioSource *music = nullptr, *quiet = nullptr;
  GameObject* plane = nullptr;
  engine::ParticleEmitter *splash = nullptr, *fastSplash = nullptr, *wake = nullptr,
                          *ripple = nullptr, *motesEmitter = nullptr;
};

// The cases close in on two limits from both sides: swimming begins between 0.65 and 0.59 m of
// body above the water, belowWater between 0.51 and 0.49 m. A case with the top well under the
// surface keeps both flags on.
TEST_F(Water, SwimmingAndBelowWaterByTheBodysTop) {
  struct Case {
    float topAboveSurface;  // the body's top minus the water's top
    bool swimming, below;
  };
  const Case cases[] = {
      {0.65f, false, false}, {0.59f, true, false}, {0.51f, true, false},
      {0.49f, true, true},   {-0.5f, true, true},
  };
  // Every case gets its own pool, so the walker's flags cannot carry over from the case before.
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "body top " << c.topAboveSurface << " above the water");
    pool(3);
    // Stand the body so that its top is where the case wants it, then test one step by hand.
    placePlayer({0, 3 + c.topAboveSurface - 1, 5});
    // placePlayer() moves the transform without a step; the sync brings the capsule's bounds
    // along. Stepping instead would let the body move away from the exact height.
    physics->syncTransforms();
    // Guards the placing above, which counts on the body's top being 1 m over its centre: for 0.59
    // the centre goes to 2.59 and the top to 3.59, with the water at 3.
    ASSERT_NEAR(bodyTop() - zone->surfaceHeight(), c.topAboveSurface, 1e-3f);
    // Called directly rather than through the trigger, so the flags come from this one height.
    zone->EnterWater(*capsule);
    EXPECT_TRUE(walker->inWater);
    EXPECT_EQ(walker->swimming, c.swimming);
    EXPECT_EQ(walker->belowWater, c.below);
  }
}

TEST_F(Water, HeadUnderTurnsTheWorldUnderwaterAndSurfacingRestoresIt) {
  pool(3);
  EXPECT_FALSE(ripple->emitting);  // off until someone stands in the water
  EXPECT_TRUE(music->isPlaying());
  placePlayer({0, 1.0f, 5});  // standing on the bottom, 3 m down
  stepSeconds(0.2);
  expectUnderwaterLook();
  EXPECT_FALSE(music->isPlaying());
  EXPECT_FALSE(quiet->isPlaying());
  // Fog, light and sun all use kDeep in this pool, so the check shows that the flash takes the
  // water's colour, not which of the three it follows. Alpha is left open.
  const Color flash = rig.weapon1->getComponent<PlayerWeapons>()->waterMuzzleFlashColor;
  EXPECT_FLOAT_EQ(flash.r, kDeep.r);
  EXPECT_FLOAT_EQ(flash.g, kDeep.g);
  EXPECT_FLOAT_EQ(flash.b, kDeep.b);
  EXPECT_TRUE(motesEmitter->emitting);
  // The dive has lasted about ten steps by now, so a count of 1 also shows that the loop is not
  // started afresh each step.
  EXPECT_EQ(plays("underwater_loop"), 1);

  // With the centre at 2.5 the head is near 3.4, over the surface at 3, while the legs are still
  // in the volume. That is why inWater must stay true below.
  placePlayer({0, 2.5f, 5});  // the head (about 0.9 m above the centre) is out again
  stepSeconds(0.4);           // the camera follows the body a little behind
  expectAboveWaterLook();
  EXPECT_TRUE(walker->inWater);
  EXPECT_TRUE(music->isPlaying());
  EXPECT_FALSE(quiet->isPlaying());  // a source that was silent is not started
  EXPECT_FALSE(motesEmitter->emitting);
}

// Here the restoring has to come from leaving the volume, since the head never crosses the surface
// on the way out.
TEST_F(Water, LeavingWhileUnderClearsTheUnderwaterLookAndSound) {
  pool(3);
  placePlayer({0, 1.0f, 5});
  stepSeconds(0.2);
  ASSERT_TRUE(zone->headUnder());
  placePlayer({0, 1.2f, -10});  // out of the volume in one go, head never above the surface
  stepSeconds(0.1);
  expectAboveWaterLook();
  EXPECT_FALSE(walker->inWater);
  EXPECT_FALSE(walker->swimming);
  EXPECT_TRUE(walker->canWaterJump);
  EXPECT_TRUE(music->isPlaying());
  // pool() puts no audio source on the pond, so the one found here came with the zone.
  const auto* loop = zone->getComponent<engine::AudioSource>();
  ASSERT_NE(loop, nullptr);
  EXPECT_FALSE(loop->isPlaying());
}

TEST_F(Water, WalkingInIsQuietJumpingInSplashes) {
  pool(0.5f, {0, 1.2f, -2});
  rig.input->moveY = 1;
  // stepUntil() gives -1 when time runs out, so a result above 0 means the water was reached.
  const double in = stepUntil([&] { return walker->inWater; }, 3);
  ASSERT_GT(in, 0);
  stepSeconds(0.3);
  EXPECT_EQ(plays("water_splash"), 0);
  EXPECT_EQ(splash->particleCount(), 0);

  // The body must be out of the water before the drop; with inWater still set, the next
  // stepUntil() would return after its first step.
  rig.input->moveY = 0;
  placePlayer({0, 1.2f, -10});
  stepSeconds(0.2);
  // An x of 2 instead of the pond's middle lets the last check show that the splash appears where
  // the body fell in.
  placePlayer({2, 4, 5});  // falling in from above
  ASSERT_GT(stepUntil([&] { return walker->inWater; }, 2), 0);
  EXPECT_EQ(plays("water_splash"), 1);
  EXPECT_EQ(splash->particleCount(), 1);
  EXPECT_EQ(fastSplash->particleCount(), 1);
  EXPECT_NEAR(splash->transform().position().y, 0.5f + 0.01f, 1e-4f);
  EXPECT_NEAR(fastSplash->transform().position().y, 0.5f - 0.15f, 1e-4f);
  EXPECT_NEAR(splash->transform().position().x, 2, 0.2f);
}

// Builds its own scene instead of calling pool(), and gives the zone nothing but a splash holder.
// The walker, capsule, sun and plane pointers stay null here, so the look helpers cannot be used.
TEST_F(Water, PropsSplashOnlyWhenTheyComeFromAbove) {
  GameObject *dropped = nullptr, *sunk = nullptr;
  PlayerRigSetup setup;
  // Far from the pond, so the player cannot add a splash to the count.
  setup.position = {30, 1.2f, 30};
  start(
      [&](engine::Scene& s) {
        GameObject* go = triggerBox(s, "Pond", {0, 1.5f, 5}, {10, 3, 10});
        GameObject* splashes = s.createObject("Splashes");
        splash = emitterChild(s, splashes, "Splash");
        zone = go->addComponent<WaterZone>();
        zone->waterSplash = splashes;
        dropped = box(s, {0, 5, 5}, {0.4f, 0.4f, 0.4f}, "Wood");
        dropped->addComponent<engine::Rigidbody>();
        // Waits beside the pond, whose edge is at x = 5. Being kinematic it does not fall, so it
        // keeps its height of 1 m until it is moved.
        sunk = box(s, {8, 1, 5}, {0.4f, 0.4f, 0.4f}, "Wood");
        sunk->addComponent<engine::Rigidbody>()->setIsKinematic(true);
      },
      setup, 0);
  stepSeconds(1.5);
  EXPECT_EQ(splash->particleCount(), 1);     // the dropped crate
  sunk->transform().setPosition({3, 1, 5});  // slides in 2 m under the surface
  stepSeconds(0.2);
  EXPECT_EQ(splash->particleCount(), 1);
}

TEST_F(Water, RipplesWhileStillAWakeWhileMoving) {
  pool(1);
  // Starting at z = 2 leaves about 8 m of water ahead for the walk.
  placePlayer({0, 1.0f, 2});
  stepSeconds(0.3);
  EXPECT_TRUE(ripple->emitting);
  EXPECT_NEAR(ripple->transform().position().y, 1.0005f, 1e-4f);
  EXPECT_EQ(wake->particleCount(), 0);
  rig.input->moveY = 1;
  stepSeconds(0.1);  // the walk input takes a step or two to show
  const int before = wake->particleCount();
  // One second is 50 steps, so a burst on every fourth gives 12.5; the tolerance accepts 11 to 14.
  stepSeconds(1);
  EXPECT_FALSE(ripple->emitting);
  // A burst whenever more than 0.075 s have passed: every fourth 0.02 s step.
  EXPECT_NEAR(wake->particleCount() - before, 12.5, 1.5);
}

TEST_F(Water, HeldBreathRunsOutAndTheWalkerDrowns) {
  pool(3);
  placePlayer({0, 1.0f, 5});
  stepSeconds(0.1);
  ASSERT_TRUE(walker->holdingBreath);
  // Times are counted from the walker's own dive start, not from the placing, and the copy stays
  // fixed whatever the walker does to its field later.
  const float dive = walker->diveStartTime;
  const auto underFor = [&] { return engine::Time::time() - dive; };
  // Stops just short of 10 s under water; the 0.2 s that follow carry the dive past it, so
  // drowning must begin in that gap.
  stepUntil([&] { return underFor() > 9.9; }, 20);
  EXPECT_FALSE(walker->drowning);
  stepSeconds(0.2);
  EXPECT_TRUE(walker->drowning);
  // The same bracket around 15 s: full health just before, 7 points gone just after, and exactly
  // one more loss of 7 in the next 1.75 s.
  stepUntil([&] { return underFor() > 14.9; }, 20);
  EXPECT_FLOAT_EQ(rig.fpsPlayer->hitPoints, 100);
  stepSeconds(0.2);
  EXPECT_FLOAT_EQ(rig.fpsPlayer->hitPoints, 93);
  stepSeconds(1.75);
  EXPECT_FLOAT_EQ(rig.fpsPlayer->hitPoints, 86);
  placePlayer({0, 2.5f, 5});  // surfacing
  stepSeconds(0.4);
  EXPECT_FALSE(walker->drowning);
  EXPECT_EQ(plays("gasp"), 1);
}

}  // namespace
