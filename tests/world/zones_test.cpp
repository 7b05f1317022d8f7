// Damage zones, kill volumes and the elevator's crushing underside, with the real player body.
#include <gtest/gtest.h>

#include "game/game_layers.h"
#include "platform/physics/box_collider.h"
#include "platform/physics/capsule_collider.h"
#include "platform/physics/rigidbody.h"
#include "player/fps_player.h"
#include "tests/world/world_fixture.h"
#include "world/damage_zone.h"
#include "world/elevator_crush_collider.h"
#include "world/instant_death_collider.h"

using engine::GameObject;
using engine::Ref;
using engine::Vec3;

namespace {

class Zones : public test::WorldTest {
 protected:
  // A soldier that can stand in a trigger: a body on the enemy layer, held still.
  static test::SoldierStub* movingSoldier(engine::Scene& s, const Vec3& feet) {
    test::SoldierStub* stub = soldier(s, feet);
    auto* body = stub->gameObject().addComponent<engine::Rigidbody>();
    body->setIsKinematic(true);
    return stub;
  }
};

TEST_F(Zones, DamageZoneTicksOncePerDelayForEveryoneInside) {
  DamageZone* zone = nullptr;
  test::SoldierStub* stub = nullptr;
  start(
      [&](engine::Scene& s) {
        GameObject* go = triggerBox(s, "Fire", {0, 1, 5}, {6, 2, 6});
        zone = go->addComponent<DamageZone>();
        zone->damage = 3;
        stub = movingSoldier(s, {1.5f, 0, 5});
      },
      test::rigAt({-1.5f, 1.2f, 5}), 0);
  const float health = rig.fpsPlayer->hitPoints;
  stepSeconds(1.75 * 4 - 0.1);
  // One timer for both: four ticks in 7 s between the player and the soldier, never two at once.
  const float playerHits = (health - rig.fpsPlayer->hitPoints) / 3;
  EXPECT_NEAR(playerHits + static_cast<float>(stub->hits.size()), 4, 0.01f);
  for (const auto& hit : stub->hits) EXPECT_EQ(hit.from, Vec3(0, 1, 5));
}

TEST_F(Zones, DamageZoneHurtsAPlayerAloneEveryDelay) {
  start(
      [&](engine::Scene& s) {
        triggerBox(s, "Fire", {0, 1, 0}, {6, 2, 6})->addComponent<DamageZone>();
      },
      {}, 0);
  const float health = rig.fpsPlayer->hitPoints;
  stepSeconds(1.75 * 3 - 0.1);
  EXPECT_FLOAT_EQ(health - rig.fpsPlayer->hitPoints, 3);
}

TEST_F(Zones, InstantDeathKillsThePlayerCountsASoldierAndRemovesProps) {
  InstantDeathCollider* pit = nullptr;
  test::SoldierStub* stub = nullptr;
  Ref<GameObject> crate, pack;
  dressRig = [&](engine::Scene& s, PlayerRig& r) {
    // Something the player carries, with a collider of its own riding on the body.
    GameObject* go = s.createObject("Backpack", r.player);
    go->transform().setLocalPosition({0, 0.3f, -0.4f});
    auto* c = go->addComponent<engine::BoxCollider>();
    c->setSize({0.4f, 0.5f, 0.2f});
    c->setIsTrigger(true);
    pack = go;
  };
  start([&](engine::Scene& s) {
    GameObject* go = s.createObject("Pit");  // no collider: the component brings a box
    go->transform().setPosition({0, 1, 20});
    go->transform().setLocalScale({4, 2, 4});
    pit = go->addComponent<InstantDeathCollider>();
    stub = movingSoldier(s, {30, 0, 20});
    GameObject* c = box(s, {-30, 0.5f, 20}, {0.5f, 0.5f, 0.5f}, "Wood");
    c->addComponent<engine::Rigidbody>()->setIsKinematic(true);
    crate = c;
  });
  auto* trigger = pit->getComponent<engine::BoxCollider>();
  ASSERT_NE(trigger, nullptr);
  EXPECT_TRUE(trigger->isTrigger());

  stub->transform().setPosition({0, 0.9f, 20});
  crate->transform().setPosition({1, 0.5f, 20});
  stepSeconds(0.1);
  ASSERT_EQ(stub->hits.size(), 1u);
  EXPECT_GE(stub->hits[0].amount, 1e5f);  // killed by its own damage, so the kill counts
  EXPECT_TRUE(stub);
  EXPECT_FALSE(crate);

  placePlayer({0, 1.2f, 20});
  stepSeconds(0.1);
  EXPECT_LT(rig.fpsPlayer->hitPoints, 1);
  EXPECT_TRUE(rig.player);
  EXPECT_TRUE(pack);  // the player's own colliders are never removed
}

TEST_F(Zones, ElevatorCrushesThePlayerOncePerLevel) {
  ElevatorCrushCollider* crush = nullptr;
  start([&](engine::Scene& s) {
    GameObject* go = s.createObject("Underside");
    go->transform().setPosition({0, 1, 10});
    crush = go->addComponent<ElevatorCrushCollider>();
    crush->squishSnd = test::testClip("squish");
  });
  placePlayer({0, 1.2f, 10});
  stepSeconds(0.1);
  EXPECT_TRUE(crush->crushed());
  EXPECT_LT(rig.fpsPlayer->hitPoints, 1);
  ASSERT_EQ(plays("squish"), 1);
  EXPECT_FLOAT_EQ(audio->plays().back().volume, 1);
  placePlayer({0, 1.2f, 0});
  stepSeconds(0.1);
  rig.fpsPlayer->hitPoints = 100;  // brought back by hand: the crush has had its turn
  placePlayer({0, 1.2f, 10});
  stepSeconds(0.1);
  EXPECT_FLOAT_EQ(rig.fpsPlayer->hitPoints, 100);
  EXPECT_EQ(plays("squish"), 1);
}

}  // namespace
