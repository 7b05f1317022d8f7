// Explosive barrels, mines, breakable props and fruit in the real physics world.
#include <gtest/gtest.h>

#include <cmath>

#include "game/game_layers.h"
#include "platform/audio/audio_source.h"
#include "platform/physics/box_collider.h"
#include "platform/physics/rigidbody.h"
#include "platform/physics/sphere_collider.h"
#include "platform/render/mesh_renderer.h"
#include "platform/render/particle_emitter.h"
#include "player/fps_player.h"
#include "player/world_recenter.h"
#include "tests/world/world_fixture.h"
#include "world/apple_fall.h"
#include "world/breakable_object.h"
#include "world/explosive_object.h"
#include "world/mine_explosion.h"

using engine::GameObject;
using engine::Ref;
using engine::Vec3;

namespace {

// Blows up barrels, mines, breakable crates and hanging fruit in small scenes and checks what the
// blast does to soldiers, props, the player and the sound log. A test builds its objects inside
// the callback given to start(), keeps raw pointers to them, then sets something off by damage, by
// message or by moving the player. After that it steps the engine and reads the recorded hits,
// velocities, sounds and states. Barrels and mines share a fuse of about 0.2 s, so the length of
// each stepping call decides which stage is seen. Objects that remove themselves are watched
// through a Ref instead of a raw pointer.
class Explosives : public test::WorldTest {
 protected:
  // The player stays well out of the way unless a test moves it.
  static PlayerRigSetup farAway() {
    PlayerRigSetup setup;
    setup.position = {80, 1.2f, 80};
    return setup;
  }
  // Callers use the result without a null check, so the object must carry the component and still
  // be alive.
  static ExplosiveObject* explosive(GameObject* go) { return go->getComponent<ExplosiveObject>(); }
  static MineExplosion* mineOf(GameObject* go) { return go->getComponent<MineExplosion>(); }
};

TEST_F(Explosives, BarrelDamageFallsWithDistanceAndStopsBelowOne) {
  const Vec3 centre{0, 0, 0};
  // Horizontal distances, each soldier in its own direction so none shelters another; the
  // distance that counts is between positions (the soldier's is 0.9 m up).
  const float offsets[] = {1.0f, 3.0f, 5.0f, 6.85f, 6.93f, 7.5f};
  std::vector<Ref<test::SoldierStub>> soldiers;
  GameObject* barrel = nullptr;
  start(
      [&](engine::Scene& s) {
        barrel = test::WorldTest::barrel(s, centre);
        for (std::size_t i = 0; i < std::size(offsets); ++i) {
          // One radian per soldier: the six stand at 0 to 5 rad, short of a full turn (about
          // 6.28), so no two share a direction from the barrel.
          const float a = static_cast<float>(i) * 1.0f;
          soldiers.emplace_back(
              soldier(s, {offsets[i] * std::sin(a), 0, offsets[i] * std::cos(a)}));
        }
      },
      farAway());
  explosive(barrel)->ApplyDamage(100);
  // The blast comes about 0.2 s after the fatal hit, so 0.3 s covers the fuse and the damage.
  stepSeconds(0.3);
  ASSERT_TRUE(explosive(barrel)->hasExploded());
  for (std::size_t i = 0; i < std::size(offsets); ++i) {
    SCOPED_TRACE(testing::Message() << "offset " << offsets[i]);
    test::SoldierStub* s = soldiers[i].get();
    const float d = glm::distance(s->transform().position(), centre);
    // Damage falls linearly from 200 at the centre to nothing at 7 m. At offset 6.85 the distance
    // is sqrt(6.85² + 0.9²), about 6.909, which gives about 2.6. At 6.93 it is about 6.988, which
    // gives about 0.34, and at 7.5 the clamp gives 0.
    const float expected = 200 * std::max(0.0f, 1 - d / 7);
    // A result below one point is not delivered at all, so those soldiers must have no record
    // rather than a tiny one.
    if (expected >= 1) {
      // Stops here on a missing hit, since the next lines index the first record.
      ASSERT_EQ(s->hits.size(), 1u);
      EXPECT_NEAR(s->hits[0].amount, expected, 0.01f);
      EXPECT_EQ(s->hits[0].from, centre);  // the soldier learns where the blast came from
    } else {
      EXPECT_TRUE(s->hits.empty());
    }
  }
}

TEST_F(Explosives, CoverStopsDamageAndPush) {
  GameObject* barrel = nullptr;
  test::SoldierStub *sheltered = nullptr, *open = nullptr;
  engine::Rigidbody *shelteredCrate = nullptr, *openCrate = nullptr;
  auto crate = [](engine::Scene& s, const Vec3& at) {
    GameObject* go = box(s, at, {0.5f, 0.5f, 0.5f});
    auto* body = go->addComponent<engine::Rigidbody>();
    body->setMass(2);
    return body;
  };
  start(
      [&](engine::Scene& s) {
        barrel = test::WorldTest::barrel(s, {0, 0, 0});
        box(s, {0, 1.5f, 2}, {4, 3, 0.3f});  // a wall between the barrel and +z
        sheltered = soldier(s, {0, 0, 3});
        open = soldier(s, {0, 0, -3});
        // Behind the wall as seen from the barrel: the straight line to this crate crosses z = 2
        // at x of about 0.69, and the wall reaches to x = 2. The other crate lies along +x, where
        // nothing stands between.
        shelteredCrate = crate(s, {1.2f, 0.25f, 3.5f});
        openCrate = crate(s, {3.5f, 0.25f, 0});
      },
      farAway());
  explosive(barrel)->ApplyDamage(100);
  // Just past the 0.2 s fuse, so the velocities are read while the push is fresh, before gravity
  // and friction have changed them much.
  stepSeconds(0.22);
  EXPECT_TRUE(sheltered->hits.empty());
  EXPECT_EQ(open->hits.size(), 1u);
  // The tolerance leaves room for the small movements of a crate resting on the ground.
  EXPECT_NEAR(glm::length(shelteredCrate->velocity()), 0, 0.05f);
  const Vec3 v = openCrate->velocity();
  EXPECT_GT(v.x, 1);  // away from the barrel
  EXPECT_GT(v.y, 0);  // and lifted
}

TEST_F(Explosives, BarrelNextToAnotherSetsItOffOneDelayLater) {
  GameObject *first = nullptr, *second = nullptr;
  start(
      [&](engine::Scene& s) {
        first = barrel(s, {0, 0, 0});
        second = barrel(s, {1.2f, 0, 0});
      },
      farAway());
  explosive(first)->ApplyDamage(40);
  explosive(first)->ApplyDamage(60);  // 100 in all: the fatal hit
  // The time is counted from the fatal hit. The tolerance is one 0.02 s step plus rounding,
  // because the condition is only looked at between steps.
  const double blast = stepUntil([&] { return explosive(first)->hasExploded(); }, 1);
  EXPECT_NEAR(blast, 0.2, 0.021);
  // When the first barrel blows, the second has its fuse lit but is still whole. By the falloff
  // checked above, 1.2 m gives about 166 points, more than the 100 that set a barrel off.
  EXPECT_TRUE(explosive(second)->isDetonated());
  EXPECT_FALSE(explosive(second)->hasExploded());
  const double next = stepUntil([&] { return explosive(second)->hasExploded(); }, 1);
  EXPECT_NEAR(next, 0.2, 0.021);
  // One sound per barrel: neither blast makes the other barrel sound again.
  EXPECT_EQ(plays("explosion"), 2);
}

TEST_F(Explosives, BarrelGoesWhenItsBlastHasSounded) {
  GameObject* go = nullptr;
  start([&](engine::Scene& s) { go = barrel(s, {0, 0, 0}); }, farAway());
  // Turns false once the object is destroyed, which the raw pointer could not show.
  Ref<GameObject> ref = go;
  // Belongs to a child of the barrel, so this pointer may only be used while the barrel still
  // exists.
  auto* emitter =
      go->transform().find("Explosion/Fire")->gameObject().getComponent<engine::ParticleEmitter>();
  explosive(go)->ApplyDamage(100);
  stepSeconds(0.22);
  // The reads below go through the barrel and its child, so the test must stop if the barrel has
  // already gone.
  ASSERT_TRUE(ref);
  EXPECT_GT(emitter->particleCount(), 0);  // the fire burst
  EXPECT_NEAR(emitter->transform().position().y, 0.4f, 1e-4f);
  // The barrel is hidden at the blast but its object stays, so that the sound on it can play to
  // the end.
  for (auto* r : go->getComponentsInChildren<engine::MeshRenderer>(true))
    EXPECT_FALSE(r->enabled());
  // Now 1.12 s after the hit. The clip began at about 0.2 s and lasts until at least 1.2 s, so the
  // barrel must still be there; at 1.62 s it must be gone.
  stepSeconds(0.9);  // the blast clip is 1 s long, longer at a lower pitch
  EXPECT_TRUE(ref);
  stepSeconds(0.5);
  EXPECT_FALSE(ref);
}

TEST_F(Explosives, SteppedOnMineBeepsThenBlastsAndHurtsAtOnce) {
  GameObject* go = nullptr;
  start([&](engine::Scene& s) { go = mine(s, {0, 0.3f, 5}, 1); }, farAway());
  MineExplosion* m = mineOf(go);
  EXPECT_NEAR(go->transform().position().y, 0, 1e-4f);  // set on the ground
  EXPECT_NEAR(m->radiusValue(), 1, 1e-5f);
  // Half a metre from the mine's centre, inside its radius of 1.
  placePlayer({0, 1.1f, 5.5f});
  const double beep = stepUntil([&] { return plays("mine_beep") > 0; }, 0.5);
  // The fuse below is timed from the beep, so without a beep the next figure would mean nothing.
  ASSERT_GT(beep, 0);
  EXPECT_TRUE(m->isTriggered());
  // Taken after the beep and before the blast, so the difference further down is the blast's
  // alone.
  const float health = rig.fpsPlayer->hitPoints;
  const double blast = stepUntil([&] { return m->hasExploded(); }, 1);
  EXPECT_NEAR(blast, 0.2, 0.021);
  EXPECT_EQ(plays("explosion"), 1);
  // No step is made between seeing the blast and this read, so damage that came a delay later
  // would fail here.
  EXPECT_FLOAT_EQ(rig.fpsPlayer->hitPoints, health - 200);  // in the same frame as the blast
}

TEST_F(Explosives, ShotMineFlashesAtOnceAndHurtsOneDelayLater) {
  GameObject* go = nullptr;
  test::SoldierStub* near = nullptr;
  start(
      [&](engine::Scene& s) {
        go = mine(s, {0, 0.3f, 0}, 1);
        near = soldier(s, {1.2f, 0, 0});
      },
      farAway());
  // Sent by name, and a mere 3 points are enough: a mine has no reserve of health to wear down as
  // a barrel has.
  go->sendMessage("ApplyDamage", 3.0f);
  e.step();
  EXPECT_TRUE(mineOf(go)->hasExploded());
  // The beep belongs to being stepped on; a shot mine skips it.
  EXPECT_EQ(plays("mine_beep"), 0);
  EXPECT_EQ(plays("explosion"), 1);
  // The blast is already heard and seen, but the damage waits for the delay timed next.
  EXPECT_TRUE(near->hits.empty());
  const double hurt = stepUntil([&] { return !near->hits.empty(); }, 1);
  EXPECT_NEAR(hurt, 0.2, 0.021);
  EXPECT_FLOAT_EQ(near->hits[0].amount, 200);
  EXPECT_FALSE(go->getComponent<engine::BoxCollider>()->enabled());
}

TEST_F(Explosives, MineDamageMessageWithAndWithoutAValue) {
  GameObject *bare = nullptr, *valued = nullptr, *third = nullptr;
  start(
      [&](engine::Scene& s) {
        bare = mine(s, {-5, 0.3f, 0});
        valued = mine(s, {5, 0.3f, 0});
        third = mine(s, {0, 0.3f, 10});
      },
      farAway());
  // The message must reach the mine without an argument as well as with one.
  bare->sendMessage("ApplyDamage");
  valued->sendMessage("ApplyDamage", 1.0f);
  // The radius child takes no damage of its own.
  third->transform().find("Radius")->gameObject().sendMessage("ApplyDamage", 50.0f);
  stepSeconds(0.3);
  EXPECT_TRUE(mineOf(bare)->isDetonated());
  EXPECT_TRUE(mineOf(valued)->isDetonated());
  // Being shot detonates a mine without marking it as triggered; that flag tells of being stepped
  // on.
  EXPECT_FALSE(mineOf(bare)->isTriggered());
  EXPECT_FALSE(mineOf(third)->isDetonated());
}

TEST_F(Explosives, MineHurtsFullyUpToOneAndAHalfRadii) {
  GameObject* go = nullptr;
  test::SoldierStub *inside = nullptr, *outside = nullptr;
  start(
      [&](engine::Scene& s) {
        go = mine(s, {0, 0.3f, 0}, 2);
        inside = soldier(s, {2.5f, 0, 0});  // its capsule reaches 2.1 m from the mine: < 3
        outside = soldier(s, {0, 0, -4});   // 3.6 m: beyond 1.5 x 2
      },
      farAway());
  mineOf(go)->ApplyDamage();
  stepSeconds(0.3);
  ASSERT_EQ(inside->hits.size(), 1u);
  // The full 200 at 2.1 m: a mine's damage does not fall with distance as a barrel's does.
  EXPECT_FLOAT_EQ(inside->hits[0].amount, 200);
  EXPECT_TRUE(outside->hits.empty());
}

TEST_F(Explosives, MineIgnoresEntriesJustAfterAWorldShift) {
  GameObject* go = nullptr;
  start([&](engine::Scene& s) { go = mine(s, {0, 0.3f, 5}, 1); }, farAway());
  auto* recenter = rig.player->getComponent<WorldRecenter>();
  // Stands in for a world shift that has happened at this very moment.
  recenter->worldRecenterTime = engine::Time::time();
  placePlayer({0, 1.1f, 5.5f});
  stepSeconds(0.1);
  EXPECT_FALSE(mineOf(go)->isDetonated());
  // Seven metres from the mine, well outside its radius, so that coming back counts as a new
  // entry.
  placePlayer({0, 1.1f, 12});
  // By the return, about half a second has passed since the shift and entries count again.
  stepSeconds(0.4);
  placePlayer({0, 1.1f, 5.5f});
  stepSeconds(0.1);
  EXPECT_TRUE(mineOf(go)->isTriggered());
}

TEST_F(Explosives, BlastCallsByLayer) {
  GameObject* go = nullptr;
  test::SoldierStub *sightBlock = nullptr, *marker = nullptr, *enemy = nullptr;
  engine::Rigidbody* apple = nullptr;
  BreakableObject* crate = nullptr;
  start(
      [&](engine::Scene& s) {
        go = barrel(s, {0, 0, 0});
        // All three soldiers stand 2 m out, well within the 7 m reach and with a clear line, so
        // only their layers can explain who is hit.
        sightBlock = soldier(s, {2, 0, 0});
        sightBlock->gameObject().setLayer(layers::kSightBlock);
        marker = soldier(s, {-2, 0, 0});
        marker->gameObject().setLayer(layers::kExplosionOnly);
        enemy = soldier(s, {0, 0, 2});
        GameObject* fruit = s.createObject("Apple");
        fruit->setLayer(layers::kFallingProps);
        fruit->transform().setPosition({0, 2, -2});
        fruit->addComponent<engine::SphereCollider>()->setRadius(0.1f);
        apple = fruit->addComponent<engine::Rigidbody>();
        // With gravity off the apple hangs still, and gravity coming on is the sign that the blast
        // reached it.
        apple->setUseGravity(false);
        fruit->addComponent<AppleFall>();
        GameObject* c = box(s, {2, 0.5f, 2}, {1, 1, 1}, "Wood", layers::kSightBlockProps);
        crate = c->addComponent<BreakableObject>();
      },
      test::rigAt({-2, 1.2f, -2}));
  // The player is placed about 3.1 m from the barrel here, inside its reach, so a loss of health
  // is expected.
  const float health = rig.fpsPlayer->hitPoints;
  explosive(go)->ApplyDamage(100);
  stepSeconds(0.22);
  EXPECT_TRUE(sightBlock->hits.empty());
  EXPECT_TRUE(marker->hits.empty());
  EXPECT_EQ(enemy->hits.size(), 1u);
  EXPECT_TRUE(apple->useGravity());
  // A breakable starts with 150 points, so anything lower shows that it was hit.
  EXPECT_LT(crate->hitPoints, 150);
  EXPECT_LT(rig.fpsPlayer->hitPoints, health);
}

TEST_F(Explosives, BreakableBreaksOnceThenGoesWithItsParticles) {
  GameObject* go = nullptr;
  start(
      [&](engine::Scene& s) {
        go = box(s, {0, 0.5f, 3}, {1, 1, 1}, "Wood", layers::kSightBlockProps);
        auto* burst = go->addComponent<engine::ParticleEmitter>();
        // Off, so that the particles counted later can only come from the breaking.
        burst->emitting = false;
        // Equal limits take the chance out: exactly 8 particles, each living 0.5 s. The object can
        // then be expected at 0.3 s and gone by 0.7 s.
        burst->minEmission = burst->maxEmission = 8;
        burst->minEnergy = burst->maxEnergy = 0.5f;
        auto* source = go->addComponent<engine::AudioSource>();
        source->playOnAwake = false;
        source->clip = test::testClip("crate_break");
        engine::createPrimitive(engine::PrimitiveType::Box, "Mesh", go);
        go->addComponent<BreakableObject>();
      },
      farAway());
  Ref<GameObject> ref = go;
  auto* crate = go->getComponent<BreakableObject>();
  // Leaves 1 of the 150 points, so the next single point is the one that breaks it.
  crate->ApplyDamage(149);
  EXPECT_FALSE(crate->broken());
  crate->ApplyDamage(1);
  EXPECT_TRUE(crate->broken());
  // Damage after the break must change nothing; a second break would show as a second sound below.
  crate->ApplyDamage(10);
  EXPECT_EQ(plays("crate_break"), 1);
  const auto& record = audio->plays().back();
  // The pitch varies from play to play, so only its range can be checked.
  EXPECT_GE(record.pitch, 0.95f);
  EXPECT_LE(record.pitch, 1.0f);
  EXPECT_FALSE(go->getComponent<engine::BoxCollider>()->enabled());
  EXPECT_FALSE(
      go->transform().find("Mesh")->gameObject().getComponent<engine::MeshRenderer>()->enabled());
  EXPECT_EQ(go->getComponent<engine::ParticleEmitter>()->particleCount(), 8);
  stepSeconds(0.3);
  EXPECT_TRUE(ref);
  stepSeconds(0.4);
  EXPECT_FALSE(ref);
}

TEST_F(Explosives, FruitDropsWhenHitOrBumped) {
  GameObject *shot = nullptr, *bumped = nullptr;
  start(
      [&](engine::Scene& s) {
        auto fruit = [&](const Vec3& at) {
          GameObject* go = s.createObject("Apple");
          go->setLayer(layers::kFallingProps);
          go->transform().setPosition(at);
          go->addComponent<engine::SphereCollider>()->setRadius(0.1f);
          go->addComponent<engine::Rigidbody>()->setUseGravity(false);
          auto* source = go->addComponent<engine::AudioSource>();
          source->playOnAwake = false;
          source->clip = test::testClip("apple_drop");
          go->addComponent<AppleFall>();
          return go;
        };
        shot = fruit({0, 3, 0});
        bumped = fruit({5, 3, 0});
        // Starts right above the second apple: its underside is at 3.85 and the apple's top at
        // 3.1, so it drops 0.75 m before it strikes.
        GameObject* stone = box(s, {5, 4, 0}, {0.3f, 0.3f, 0.3f});
        stone->addComponent<engine::Rigidbody>();
      },
      farAway());
  EXPECT_NEAR(shot->transform().position().y, 3, 1e-3f);  // hangs until hit
  // Zero damage is enough, since it is the message itself that lets the fruit go.
  shot->sendMessage("ApplyDamage", 0.0f);
  stepSeconds(1.6);
  EXPECT_LT(shot->transform().position().y, 0.5f);
  EXPECT_LT(bumped->transform().position().y, 0.5f);  // the falling stone knocked it down
  // One landing sound for each apple, with no repeats from bouncing.
  EXPECT_EQ(plays("apple_drop"), 2);
}

}  // namespace
