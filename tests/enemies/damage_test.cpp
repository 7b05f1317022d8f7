// Hit points, death and what it leaves: each kill counted once however many hits land in the
// frame, the kill feed and its timer, the ragdoll that takes the pose and speed and goes after
// its time, the push along the shot, and deaths without an AI or a mission controller.
#include <set>
#include <string>

#include "battle/game_controller.h"
#include "enemies/auto_way_point.h"
#include "enemies/enemy_roster.h"
#include "enemies/hide_ai_name.h"
#include "enemies/remove_body.h"
#include "enemies/remove_ragdoll.h"
#include "game/mission_state.h"
#include "game/prefs.h"
#include "platform/gui/ui_text.h"
#include "platform/physics/character_controller.h"
#include "platform/physics/rigidbody.h"
#include "platform/prefs/player_prefs.h"
#include "player/damage_message.h"
#include "tests/enemies/enemy_fixture.h"
#include "tests/support/log_capture.h"

using engine::GameObject;
using engine::Vec3;

namespace {

class Damage : public test::EnemyTest {
 protected:
  // A mission controller named as the soldiers look for it, holding the kill feed.
  void withController(engine::Scene& s) {
    GameObject* go = s.createObject("Controller");
    controller = go->addComponent<GameController>();
    GameObject* feedObject = s.createObject("KillFeed");
    feedObject->addComponent<hideAIName>();
    feed = feedObject->addComponent<engine::UIText>();
    feedObject->setActive(false);
    controller->m_deadNameWithAI = feed;
  }
  GameObject* still(const Vec3& at) {
    GameObject* s = soldierAt(at, 0);
    ai(s).stopAllRoutines();
    return s;
  }
  struct Counts {
    int stored, killed, wave;
  };
  static Counts counts() {
    return {Prefs::KillEnemies(), GUI_ControllerState::KilledAnimals,
            GameControllerState::waveIndexCounter};
  }

  GameController* controller = nullptr;
  engine::UIText* feed = nullptr;
};

}  // namespace

TEST_F(Damage, HitsTakeHitPointsAndTheOneThatEmptiesThemKills) {
  start({0, 1.1f, -50});
  struct Case {
    float hit;
    int hitsToKill;
  };
  for (const Case& c : {Case{30, 4}, Case{25, 4}, Case{100, 1}, Case{150, 1}}) {
    SCOPED_TRACE(c.hit);
    GameObject* s = still({0, 1, 0});
    engine::Ref<GameObject> alive = s;
    test::LogCapture log;
    for (int i = 1; i < c.hitsToKill; ++i) {
      life(s).ApplyDamage(c.hit, Vec3(0.0f), Vec3(0, 1, -50));
      EXPECT_FLOAT_EQ(life(s).hitPoints, 100 - c.hit * static_cast<float>(i));
    }
    if (c.hit == 30) {
      EXPECT_TRUE(log.contains("Remaining Hit Points100"));
    }
    life(s).ApplyDamage(c.hit, Vec3(0.0f), Vec3(0, 1, -50));  // exactly what is left kills too
    EXPECT_FLOAT_EQ(life(s).hitPoints, 0.0f);
    EXPECT_TRUE(log.contains("fff 销毁Ai"));
    EXPECT_TRUE(life(s).dead());
    e.step();
    EXPECT_FALSE(alive);
  }
}

TEST_F(Damage, AKillIsCountedOnceHoweverManyHitsLandInItsFrame) {
  Prefs::setKillEnemies(41);
  start({0, 1.1f, -50});
  GameObject* s = still({0, 1, 0});
  test::LogCapture log;
  // Two rifle hits, then a shotgun's eight pellets as the weapons send them, all one frame.
  life(s).ApplyDamage(100, Vec3(0, 0, 1), Vec3(0, 1, -50));
  life(s).ApplyDamage(100, Vec3(0, 0, 1), Vec3(0, 1, -50));
  for (int pellet = 0; pellet < 8; ++pellet) {
    DamageMessage::Scope shot(Vec3(0, 0, 1), Vec3(0, 1, -50));
    s->sendMessageUpwards("ApplyDamage", 15.0f);
  }
  s->sendMessage("Die");  // even a stray "Die" changes nothing
  EXPECT_TRUE(log.contains("returned"));
  e.step();
  Counts after = counts();
  EXPECT_EQ(after.stored, 42);
  EXPECT_EQ(after.killed, 1);
  EXPECT_EQ(after.wave, 1);
  EXPECT_EQ(EnemyRoster::of(e).killed, 1);
  EXPECT_EQ(EnemyRoster::of(e).living, 0);
}

TEST_F(Damage, TheKillFeedNamesTheFallenAndHidesTwoSecondsAfterItFirstShowed) {
  start({0, 1.1f, -50}, [this](engine::Scene& s) { withController(s); });
  std::set<std::string> names;
  for (int i = 0; i < 200; ++i) names.insert(CharacterDamage::deadName());
  EXPECT_EQ(names.size(), 16u);
  for (const std::string& n : names) EXPECT_EQ(n.rfind("成功击败敌人\n  ", 0), 0u) << n;
  EXPECT_TRUE(names.count("成功击败敌人\n  官方病女"));
  EXPECT_TRUE(names.count("成功击败敌人\n  迎风布阵"));

  life(still({0, 1, 0})).ApplyDamage(500, Vec3(0.0f), Vec3(0, 1, -50));
  EXPECT_TRUE(feed->gameObject().activeSelf());
  EXPECT_TRUE(names.count(feed->text));
  stepSeconds(1.5);
  life(still({3, 1, 0})).ApplyDamage(500, Vec3(0.0f), Vec3(0, 1, -50));
  stepSeconds(0.4);
  EXPECT_TRUE(feed->gameObject().activeSelf());
  stepSeconds(0.2);  // 2 s after it first showed
  EXPECT_FALSE(feed->gameObject().activeSelf());
  // Shown again later: it counts its 2 s afresh.
  life(still({6, 1, 0})).ApplyDamage(500, Vec3(0.0f), Vec3(0, 1, -50));
  stepSeconds(1.9);
  EXPECT_TRUE(feed->gameObject().activeSelf());
  stepSeconds(0.2);
  EXPECT_FALSE(feed->gameObject().activeSelf());
}

TEST_F(Damage, TheRagdollTakesThePoseAndSpeedAndGoesAfterItsTime) {
  start({0, 1.1f, -50});
  SoldierPost runner;
  runner.name = "Runner";
  runner.position = {-20, 1, 20};
  GameObject* s = soldier(runner);
  ai(s).stopAllRoutines();
  // Moving at 6 m/s sideways when he dies, in the middle of a stride.
  auto* mover = s->getComponent<engine::CharacterController>();
  for (int i = 0; i < 20; ++i) {
    mover->simpleMove({6, 0, 0});
    e.step();
  }
  auto* anim = ai(s).objectWithAnims->getComponent<engine::Animation>();
  anim->play("run");
  e.step();
  const char* kKnee = "Model/Hips/RightUpperLeg/RightLowerLeg";
  const char* kHand = "Model/Hips/Spine/Chest/LeftUpperArm/LeftLowerArm/LeftHand";
  Vec3 knee = s->transform().find(kKnee)->position();
  Vec3 hand = s->transform().find(kHand)->position();
  Vec3 speed = mover->velocity();
  ASSERT_GT(speed.x, 5.0f);
  life(s).ApplyDamage(500, Vec3(0.0f), s->transform().position());
  GameObject* body = life(s).ragdoll();
  ASSERT_NE(body, nullptr);
  EXPECT_LT(engine::distance(body->transform().find(kKnee)->position(), knee), 1e-4f);
  EXPECT_LT(engine::distance(body->transform().find(kHand)->position(), hand), 1e-4f);
  auto parts = body->getComponentsInChildren<engine::Rigidbody>();
  EXPECT_EQ(parts.size(), 12u);
  for (engine::Rigidbody* p : parts) {
    EXPECT_LT(engine::distance(p->velocity(), speed), 1e-3f) << p->name();
    EXPECT_EQ(p->gameObject().layer(), 9);
  }
  engine::Ref<GameObject> kept = body;
  RemoveBody* remover = body->getComponent<RemoveBody>();
  ASSERT_NE(remover, nullptr);
  EXPECT_TRUE(remover->enabled());
  EXPECT_FLOAT_EQ(remover->bodyStayTime, 15.0f);
  // It falls and lies on the ground, in one piece, then goes after 15 s.
  stepSeconds(5);
  Vec3 hips = body->transform().find("Model/Hips")->position();
  EXPECT_LT(hips.y, 0.6f);
  EXPECT_GT(hips.y, 0.0f);
  EXPECT_GT(hips.x, -20.0f);  // carried on the way he ran
  for (engine::Rigidbody* p : parts) {
    EXPECT_LT(engine::distance(p->transform().position(), hips), 1.2f) << p->name();
  }
  stepSeconds(9.8);
  EXPECT_TRUE(kept);
  stepSeconds(0.4);
  EXPECT_FALSE(kept);
}

TEST_F(Damage, ABodyNotToBeRemovedStaysAndRemoveRagdollTakesFiveSeconds) {
  start({0, 1.1f, -50});
  GameObject* s = still({0, 1, 0});
  life(s).removeBody = false;
  life(s).ApplyDamage(500, Vec3(0.0f), Vec3(0, 1, -50));
  engine::Ref<GameObject> body = life(s).ragdoll();
  EXPECT_FALSE(body->getComponent<RemoveBody>()->enabled());
  stepSeconds(20);
  EXPECT_TRUE(body);

  GameObject* timed = e.createObject("Body");
  timed->addComponent<RemoveRagdoll>();
  engine::Ref<GameObject> kept = timed;
  stepSeconds(4.9);
  EXPECT_TRUE(kept);
  stepSeconds(0.2);
  EXPECT_FALSE(kept);
}

TEST_F(Damage, TheRagdollIsPushedAlongTheShotOrAwayFromAShooterWithoutOne) {
  start({0, 1.1f, -50});
  struct Case {
    const char* what;
    Vec3 dir, attacker;
    float push;  // N s the body gets northwards (away from the attackers in the south)
  };
  const Case cases[] = {
      // A player's shot from the south: the sphere along it finds a bone and pushes it on.
      {"a shot with a direction", {0.05f, 0, 1}, {0, 1.3f, -10}, 10},
      // A soldier's shot has no direction: the chest goes away from the shooter.
      {"a soldier's shot", {0, 0, 0}, {0, 1, -10}, 10},
      // No direction and the "attacker" where the soldier is: nothing pushes.
      {"a blast at his feet", {0, 0, 0}, {0, 1, 0}, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    GameObject* s = still({0, 1, 0});
    life(s).ApplyDamage(500, c.dir, c.attacker);
    GameObject* body = life(s).ragdoll();
    ASSERT_NE(body, nullptr);
    e.step();
    // The joints share a push among the bones, but the whole body keeps its momentum.
    float momentum = 0;
    for (engine::Rigidbody* p : body->getComponentsInChildren<engine::Rigidbody>()) {
      momentum += p->mass() * p->velocity().z;
    }
    EXPECT_NEAR(momentum, c.push, 2.0f);
    e.destroy(body);
    e.step();
  }
}

TEST_F(Damage, WithoutAnAIOrAMissionControllerHeStillDiesCleanly) {
  start({0, 1.1f, -50});
  test::LogCapture log;
  GameObject* s = still({0, 1, 0});
  engine::Ref<GameObject> alive = s;
  e.destroy(s->getComponent<NPCAttack>());
  e.destroy(s->getComponent<AI>());
  e.step();
  life(s).AIComponent = nullptr;
  life(s).ApplyDamage(500, Vec3(0.0f), Vec3(0, 1, -50));
  e.step();
  EXPECT_FALSE(alive);
  EXPECT_EQ(GUI_ControllerState::KilledAnimals, 1);
  EXPECT_EQ(log.errors, 0);
  EXPECT_TRUE(log.contains("no \"Controller\""));
}

TEST_F(Damage, WithoutARagdollHeStaysStandingUncounted) {
  start({0, 1.1f, -50});
  GameObject* s = still({0, 1, 0});
  life(s).deadReplacement = {};
  life(s).ApplyDamage(500, Vec3(0.0f), Vec3(0, 1, -50));
  e.step();
  EXPECT_TRUE(s->activeSelf());
  EXPECT_FLOAT_EQ(life(s).hitPoints, 0.0f);
  EXPECT_EQ(GUI_ControllerState::KilledAnimals, 0);
}

TEST_F(Damage, TheDeathSoundFollowsTheEffectsSwitch) {
  start({0, 1.1f, -50});
  for (int soundfx : {1, 0}) {
    engine::PlayerPrefs::setInt("soundfx", soundfx);
    audio->clearPlays();
    life(still({0, 1, 0})).ApplyDamage(500, Vec3(0.0f), Vec3(0, 1, -50));
    EXPECT_EQ(plays("enemy_death"), soundfx == 1 ? 1 : 0);
  }
  EXPECT_EQ(GUI_ControllerState::KilledAnimals, 2);  // counted either way
}

// A "Fire" receiver that kills its own soldier, and a wall that kills whoever walks into it.
class SelfHarm : public engine::Component {
 public:
  void Fire() { getComponent<CharacterDamage>()->ApplyDamage(500, Vec3(0.0f), Vec3(0, 1, -5)); }
  void onControllerColliderHit(const engine::ControllerColliderHit& hit) override {
    if (hit.gameObject->name() == "Deadly") Fire();
  }
  static void describe(engine::Methods<SelfHarm>& m) { m.message("Fire", &SelfHarm::Fire); }
};

TEST_F(Damage, DyingInsideHisOwnRoutineOrContactIsSafe) {
  start({0, 1.1f, 0});
  rig.fpsPlayer->hitPoints = 1e6f;
  // Killed by his own shot's "Fire", from inside his Shoot routine.
  GameObject* shooter = soldierAt({0, 1, 8}, 180);
  shooter->addComponent<SelfHarm>();
  engine::Ref<GameObject> first = shooter;
  stepSeconds(3);
  EXPECT_FALSE(first);
  // Killed in his own controller's contact, while patrolling into a wall.
  GameObject* deadly = wall({-40, 1, 40}, {1, 2, 6}, 0);
  deadly->setName("Deadly");
  engine::Scene& scene = e.activeScene();
  GameObject* route = scene.createObject("Route");
  for (int i = 0; i < 2; ++i) {
    GameObject* m = scene.createObject("WayPoint", route);
    m->transform().setPosition({-50.0f + 20.0f * static_cast<float>(i), 1, 40});
    auto* w = m->addComponent<AutoWayPoint>();
    w->waypointGroup = 9;
    w->waypointNumber = i + 1;
  }
  SoldierPost post;
  post.name = "Walker";
  post.position = {-50, 1, 40};
  post.firstWayPoint = route->transform().child(0)->gameObject().getComponent<AutoWayPoint>();
  post.walkOnPatrol = false;
  GameObject* walker = soldier(post);
  walker->addComponent<SelfHarm>();
  engine::Ref<GameObject> second = walker;
  stepSeconds(4);
  EXPECT_FALSE(second);
  EXPECT_EQ(GUI_ControllerState::KilledAnimals, 2);
}

TEST_F(Damage, ASoldierWhoLeavesAliveLowersTheKillTargetToWhatIsLeft) {
  start({0, 1.1f, -50}, [this](engine::Scene& s) { withController(s); });
  GameControllerState::enemiesShouldDie = 6;
  GUI_ControllerState::KilledAnimals = 1;
  std::vector<GameObject*> pack;
  for (int i = 0; i < 5; ++i) pack.push_back(still({3.0f * static_cast<float>(i), 1, 0}));
  // 1 killed + 5 living = 6: still winnable. One falls into a pit and is removed alive.
  e.destroy(pack[0]);
  e.step();
  EXPECT_EQ(GameControllerState::enemiesShouldDie, 5);
  EXPECT_EQ(EnemyRoster::of(e).withdrawn, 1);
  // Spare soldiers may go without changing anything.
  GameControllerState::enemiesShouldDie = 3;
  e.destroy(pack[1]);
  e.step();
  EXPECT_EQ(GameControllerState::enemiesShouldDie, 3);
  // Killed ones count as kills, not as losses.
  life(pack[2]).ApplyDamage(500, Vec3(0.0f), Vec3(0, 1, -50));
  e.step();
  EXPECT_EQ(GameControllerState::enemiesShouldDie, 3);
  EXPECT_EQ(GUI_ControllerState::KilledAnimals, 2);
}

TEST_F(Damage, TheSpawnChanceRemovesAboutThatShareAndTheLevelStaysWinnable) {
  start({0, 1.1f, -50}, [this](engine::Scene& s) { withController(s); });
  struct Case {
    float chance;
    int least, most;  // of 100 staying
  };
  for (const Case& c : {Case{1, 100, 100}, Case{0, 0, 0}, Case{0.5f, 35, 65}}) {
    SCOPED_TRACE(c.chance);
    GameControllerState::enemiesShouldDie = 100;
    GUI_ControllerState::KilledAnimals = 0;
    std::vector<engine::Ref<GameObject>> made;
    for (int i = 0; i < 100; ++i) {
      SoldierPost post;
      post.name = "Maybe";
      post.position = {-90.0f + 1.8f * static_cast<float>(i), 1, 60};
      engine::Prefab prefab = scenes::soldierPrefab(post);
      engine::Prefab chancy{prefab.name, [prefab, c](GameObject& root) {
                              prefab.build(root);
                              root.getComponent<AI>()->randomSpawnChance = c.chance;
                            }};
      made.emplace_back(e.instantiate(chancy));
    }
    e.step();
    int stayed = 0;
    for (auto& m : made) stayed += m ? 1 : 0;
    EXPECT_GE(stayed, c.least);
    EXPECT_LE(stayed, c.most);
    EXPECT_EQ(GameControllerState::enemiesShouldDie, stayed);  // each of them still counts
    for (auto& m : made) {
      if (m) e.destroy(m.get());
    }
    e.step();
  }
}
