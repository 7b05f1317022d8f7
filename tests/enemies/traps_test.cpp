// Soldiers kept hidden until the player walks into a trigger or uses an object: released
// once, by the player only, and they then behave like any other soldier.
#include "enemies/monster_item_trap.h"
#include "enemies/monster_trigger.h"
#include "platform/physics/box_collider.h"
#include "platform/physics/rigidbody.h"
#include "platform/physics/sphere_collider.h"
#include "tests/enemies/enemy_fixture.h"

using engine::GameObject;
using engine::Vec3;

namespace {

// Soldiers and triggers are held through Ref, which reads as empty once its object is destroyed,
// so a test can tell a destroyed object from an inactive one.
class Traps : public test::EnemyTest {
 protected:
  // Places two soldiers 2 m either side of `at`, turned to face -Z, the side the player starts on.
  // Nothing here deactivates them; the tests check that after start().
  std::vector<engine::Ref<GameObject>> hiddenPair(engine::Scene& s, const Vec3& at) {
    std::vector<engine::Ref<GameObject>> out;
    for (float dx : {-2.0f, 2.0f}) {
      SoldierPost post;
      post.name = "Hidden";
      post.position = at + Vec3(dx, 0, 0);
      post.yaw = 180;
      out.emplace_back(s.engine().instantiate(scenes::soldierPrefab(post)));
    }
    return out;
  }
  // An empty reference fails for either value of `active`, so a destroyed soldier never passes as
  // a hidden one.
  static bool allActive(const std::vector<engine::Ref<GameObject>>& group, bool active) {
    for (const auto& g : group) {
      if (!g || g->activeSelf() != active) return false;
    }
    return true;
  }
};

}  // namespace

TEST_F(Traps, ATriggerLetsItsSoldiersOutWhenThePlayerWalksInAndThenGoes) {
  std::vector<engine::Ref<GameObject>> hidden;
  engine::Ref<GameObject> trigger;
  start({0, 1.1f, -30}, [&](engine::Scene& s) {
    hidden = hiddenPair(s, {0, 1, 20});
    GameObject* t = s.createObject("Trigger");
    t->transform().setPosition({0, 1.5f, 0});
    auto* box = t->addComponent<engine::BoxCollider>();
    box->setSize({6, 3, 2});
    box->setIsTrigger(true);
    // The null entry sits between the two soldiers, so releasing both means getting past it.
    t->addComponent<MonsterTrigger>()->npcsToTrigger = {hidden[0], nullptr, hidden[1]};
    trigger = t;
  });
  EXPECT_TRUE(allActive(hidden, false));

  // A loose crate rolled through does nothing: it is not the player.
  GameObject* crate = e.createObject("Crate");
  crate->transform().setPosition({0, 1, -3});
  crate->addComponent<engine::SphereCollider>()->setRadius(0.4f);
  auto* body = crate->addComponent<engine::Rigidbody>();
  body->setUseGravity(false);
  // At 6 m/s for 1.5 s the crate covers about 9 m, from z = -3 to z = 6, right through the box,
  // which spans z = -1 to 1.
  body->setVelocity({0, 0, 6});
  stepSeconds(1.5);
  EXPECT_TRUE(allActive(hidden, false));
  EXPECT_TRUE(trigger);

  rig.player->transform().setPosition({0, 1.1f, 0});
  // Five fixed steps, enough for the overlap to be noticed.
  stepSeconds(0.1);
  EXPECT_TRUE(allActive(hidden, true));
  EXPECT_FALSE(trigger);
  // Let out, they see him and come for him.
  rig.fpsPlayer->hitPoints = 1e6f;
  stepSeconds(4);
  // Summed, so a shot from either soldier is enough.
  EXPECT_GT(gun(hidden[0].get()).totalShots() + gun(hidden[1].get()).totalShots(), 0);
}

TEST_F(Traps, AnItemTrapReleasesWhenUsedAndUsingItAgainDoesNoHarm) {
  std::vector<engine::Ref<GameObject>> hidden;
  GameObject* radio = nullptr;
  // The player stands 100 m from the pair, beyond their 30 m sight, so they have no reason to
  // move.
  start({0, 1.1f, -60}, [&](engine::Scene& s) {
    hidden = hiddenPair(s, {0, 1, 40});
    radio = s.createObject("Radio");
    radio->addComponent<MonsterItemTrap>()->npcsToTrigger = hidden;
  });
  EXPECT_TRUE(allActive(hidden, false));
  radio->sendMessageUpwards("ActivateObject");  // what the player's use action sends
  // Checked before any step, so the release has to happen within the message call itself.
  EXPECT_TRUE(allActive(hidden, true));
  stepSeconds(1);
  Vec3 was = hidden[0]->transform().position();
  radio->sendMessageUpwards("ActivateObject");
  stepSeconds(0.1);
  EXPECT_TRUE(allActive(hidden, true));
  EXPECT_LT(engine::distance(hidden[0]->transform().position(), was), 0.5f);
}
