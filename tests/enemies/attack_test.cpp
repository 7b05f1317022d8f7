// Closing in and shooting: the range inside which he only turns, the angle and range a shot
// needs, the delay from the clip to the shot, bursts, damage by layer, the shot sound.
#include <cmath>

#include "game/game_layers.h"
#include "platform/anim/animation.h"
#include "platform/audio/audio_source.h"
#include "platform/core/time.h"
#include "platform/physics/rigidbody.h"
#include "platform/prefs/player_prefs.h"
#include "platform/render/mesh_renderer.h"
#include "player/fps_player.h"
#include "tests/enemies/enemy_fixture.h"

using engine::GameObject;
using engine::Vec3;

namespace {

class Attack : public test::EnemyTest {
 protected:
  // A gun whose AI has seen the player; the routines stopped, so shots come only from Fire.
  NPCAttack& gunAimedAtPlayer(const Vec3& at) {
    GameObject* s = soldierAt(at, 180);
    ai(s).stopAllRoutines();
    ai(s).lastVisiblePlayerPosition = playerPosition() - Vec3(0, 0.25f, 0);
    return gun(s);
  }
  // Seconds until his gun has fired `shots` shots (or -1 within `limit`).
  double untilShots(NPCAttack& g, int shots, double limit) {
    for (double t = 0; t < limit; t += kStep) {
      if (g.totalShots() >= shots) return t;
      e.step();
    }
    return -1;
  }
};

}  // namespace

TEST_F(Attack, InsideTheDontComeCloserRangeHeOnlyTurns) {
  start({0, 1.1f, 0});
  rig.fpsPlayer->hitPoints = 1e6f;  // he must live through the test
  struct Case {
    float from;
    float near, far;  // where he ends up, metres from the player
  };
  for (const Case& c : {Case{12, 4.6f, 5.6f}, Case{3, 2.8f, 3.2f}}) {
    SCOPED_TRACE(c.from);
    GameObject* s = soldierAt({0, 1, c.from}, 0);  // his back to the player
    ai(s).shootRange = 1;  // a shot stops him where he stands: here he only closes in
    stepSeconds(6);
    Vec3 gap = s->transform().position() - playerPosition();
    gap.y = 0;
    EXPECT_GT(engine::magnitude(gap), c.near);
    EXPECT_LT(engine::magnitude(gap), c.far);
    // Turned to face him.
    EXPECT_LT(engine::angleBetween(s->transform().forward(), -gap), 3.0f);
    e.destroy(s);
    e.step();
  }
}

TEST_F(Attack, AShotNeedsHimFacingWithinThreeDegreesAndCloserThanFifteen) {
  start({0, 1.1f, 0});
  rig.fpsPlayer->hitPoints = 1e6f;
  // He can see the player but never turns: 20 degrees off, no shot.
  GameObject* s = soldierAt({10 * std::sin(0.349f), 1, 10 * std::cos(0.349f)}, 180);
  ai(s).rotationSpeed = 0;
  ai(s).dontComeCloserRange = 50;  // and never walks
  stepSeconds(5);
  EXPECT_EQ(gun(s).totalShots(), 0);
  EXPECT_EQ(ai(s).shotsTriggered(), 0);
  EXPECT_NEAR(ai(s).lastVisiblePlayerPosition.x, playerPosition().x, 1e-3f);  // he saw him
  e.destroy(s);

  // Facing him but 20 m away: he runs in and fires only once closer than 15 m.
  GameObject* far = soldierAt({0, 1, 20}, 180);
  float firstShotAt = -1;
  for (int i = 0; i < 400 && firstShotAt < 0; ++i) {
    e.step();
    if (gun(far).totalShots() > 0) firstShotAt = far->transform().position().z;
  }
  EXPECT_GT(firstShotAt, 5.0f);
  EXPECT_LT(firstShotAt, 15.0f);
}

TEST_F(Attack, TheShotLeavesDelayShootTimeAfterTheShootClipStarts) {
  start({0, 1.1f, 0});
  rig.fpsPlayer->hitPoints = 1e6f;
  for (float delay : {0.35f, 1.0f}) {
    SCOPED_TRACE(delay);
    GameObject* s = soldierAt({0, 1, 8}, 180);
    ai(s).delayShootTime = delay;
    auto* anim = ai(s).objectWithAnims->getComponent<engine::Animation>();
    double clipAt = -1, shotAt = -1;
    for (int i = 0; i < 300 && shotAt < 0; ++i) {
      e.step();
      double now = engine::Time::time();
      if (clipAt < 0 && anim->isPlaying("shoot")) clipAt = now;
      if (gun(s).totalShots() > 0) shotAt = now;
    }
    ASSERT_GT(clipAt, 0);
    ASSERT_GT(shotAt, 0);
    EXPECT_NEAR(shotAt - clipAt, delay, kStep + 1e-6);
    // The next one after the rest of the clip, the random pause (up to 0.75 s) and the delay.
    double second = untilShots(gun(s), 2, 5);
    EXPECT_GE(second, 1.0 - kStep);
    EXPECT_LE(second, 1.75 + 3 * kStep);
    e.destroy(s);
    e.step();
  }
}

TEST_F(Attack, OneFireIsOneShotAndABurstOfThreeComesEveryFireRate) {
  start({0, 1.1f, 0});
  rig.fpsPlayer->hitPoints = 1e6f;
  NPCAttack& single = gunAimedAtPlayer({0, 1, 10});
  single.Fire();
  stepSeconds(1);
  EXPECT_EQ(single.totalShots(), 1);

  NPCAttack& burst = gunAimedAtPlayer({3, 1, 10});
  burst.burstShots = 3;
  burst.Fire();
  std::vector<double> times{engine::Time::time()};
  for (int i = 0; i < 100; ++i) {
    int before = burst.totalShots();
    e.step();
    if (burst.totalShots() > before) times.push_back(engine::Time::time());
  }
  ASSERT_EQ(times.size(), 3u);
  for (std::size_t i = 1; i < times.size(); ++i) {
    EXPECT_GE(times[i] - times[i - 1], burst.fireRate - 1e-6);
    EXPECT_LT(times[i] - times[i - 1], burst.fireRate + kStep + 1e-6);
  }
  EXPECT_TRUE(burst.doneShooting);
  EXPECT_EQ(burst.GetBulletsLeft(), 50);  // never used up
}

TEST_F(Attack, RandomExtraShotsComeFromTheirExclusiveRange) {
  start({0, 1.1f, 0});
  rig.fpsPlayer->hitPoints = 1e6f;
  struct Case {
    int burst, random, least, most;
  };
  // An empty range (0) adds nothing; 3 adds 0, 1 or 2.
  for (const Case& c : {Case{2, 0, 2, 2}, Case{2, 3, 2, 4}, Case{0, 0, 1, 1}}) {
    SCOPED_TRACE(c.random);
    for (int round = 0; round < 8; ++round) {
      NPCAttack& g = gunAimedAtPlayer({0, 1, 10});
      g.burstShots = c.burst;
      g.randomShots = c.random;
      g.Fire();
      stepSeconds(1.5);
      EXPECT_GE(g.totalShots(), c.least);
      EXPECT_LE(g.totalShots(), c.most);
      EXPECT_LT(g.randShotsAmt, std::max(c.random, 1));
      e.destroy(&g.gameObject());
    }
  }
}

TEST_F(Attack, EachHitOnThePlayerTakesDamageToTwiceDamage) {
  start({0, 1.1f, 0});
  rig.fpsPlayer->hitPoints = 1e6f;
  NPCAttack& g = gunAimedAtPlayer({0, 1, 6});
  g.inaccuracy = 0;
  for (int i = 0; i < 20; ++i) {
    float before = playerHealth();
    g.FireOneShot();
    float taken = before - playerHealth();
    EXPECT_GE(taken, 30.0f);
    EXPECT_LE(taken, 60.0f);
  }
  // Soldiers' shots never push the player's own body about.
  EXPECT_LT(engine::magnitude(rig.player->getComponent<engine::Rigidbody>()->velocity()), 0.5f);
}

TEST_F(Attack, ASoldierInTheLineOfFireTakesTheShotFromTheShooter) {
  start({0, 1.1f, 0});
  NPCAttack& g = gunAimedAtPlayer({0, 1, 10});
  g.inaccuracy = 0;
  GameObject* between = soldierAt({0, 1, 5}, 0);
  ai(between).stopAllRoutines();
  g.FireOneShot();
  EXPECT_FLOAT_EQ(playerHealth(), 100.0f);
  EXPECT_LT(life(between).hitPoints, 100.0f);
  EXPECT_EQ(life(between).attackerPos2, g.transform().position());
  EXPECT_EQ(life(between).attackDir2, Vec3(0.0f));
  EXPECT_NEAR(ai(between).attackRange, 90.0f, 1e-3f);
}

TEST_F(Attack, TheShotSoundsAtNineTenthsUnlessEffectsAreOffOrTheSourceMuted) {
  start({0, 1.1f, 0});
  rig.fpsPlayer->hitPoints = 1e6f;
  struct Case {
    int soundfx;
    float sourceVolume;
    int plays;
    float heard;  // what the one-shot plays at
  };
  const Case cases[] = {{1, 1.0f, 1, 0.9f}, {1, 0.5f, 1, 0.9f}, {0, 1.0f, 0, 0}, {1, 0.0f, 1, 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "soundfx " << c.soundfx << " volume " << c.sourceVolume);
    engine::PlayerPrefs::setInt("soundfx", c.soundfx);
    audio->clearPlays();
    NPCAttack& g = gunAimedAtPlayer({0, 1, 6});
    g.inaccuracy = 0;
    g.getComponent<engine::AudioSource>()->volume = c.sourceVolume;
    float before = playerHealth();
    g.FireOneShot();
    EXPECT_LT(playerHealth(), before);  // silent or not, it hits
    ASSERT_EQ(plays("rifle_shot"), c.plays);
    for (const auto& p : audio->plays()) {
      if (p.clip != "rifle_shot") continue;
      EXPECT_TRUE(std::isfinite(p.volume));
      EXPECT_NEAR(p.volume, c.heard, 1e-4f);
    }
    float pitch = g.getComponent<engine::AudioSource>()->pitch;
    EXPECT_GE(pitch, 0.86f);
    EXPECT_LE(pitch, 1.0f);
    e.destroy(&g.gameObject());
    e.step();
  }
}

TEST_F(Attack, TheMuzzleFlashShowsForAThirdOfTheFireRate) {
  start({0, 1.1f, 0});
  rig.fpsPlayer->hitPoints = 1e6f;
  NPCAttack& g = gunAimedAtPlayer({0, 1, 6});
  ASSERT_TRUE(g.muzzleFlash);
  EXPECT_FALSE(g.muzzleFlash->enabled());
  g.fireRate = 0.2f;
  g.Fire();
  e.step();
  EXPECT_TRUE(g.muzzleFlash->enabled());
  stepSeconds(0.1);  // past a third of 0.2 s
  EXPECT_FALSE(g.muzzleFlash->enabled());
}
