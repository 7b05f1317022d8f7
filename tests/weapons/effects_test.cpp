/*
 * Checks what a hit leaves behind: particles, a sound and a bullet hole, and also the spent case a
 * shot throws out. The tests build a scene with startWeapons(), make a hit by hand and pass it
 * straight to ImpactEffects() and BulletMarks(), so no shot or ray is involved; the last test
 * fires the rifle instead. Results are read back from the effect component's own fields, the
 * recorded audio plays and the engine's decal pool. Plays and holes add up over a test, so a check
 * on them clears the list or compares with an earlier count where something came before.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "game/game_layers.h"
#include "platform/audio/audio_clip.h"
#include "platform/core/engine.h"
#include "platform/physics/box_collider.h"
#include "platform/physics/raycast_hit.h"
#include "platform/prefs/player_prefs.h"
#include "platform/render/decal.h"
#include "platform/render/mesh_renderer.h"
#include "platform/render/particle_emitter.h"
#include "player/fade_out_decals.h"
#include "player/shell_ejection.h"
#include "player/weapon_effects.h"
#include "tests/weapons/weapons_fixture.h"

using engine::GameObject;
using engine::Vec3;

namespace {

constexpr int kRifle = 2, kShotgun = 3;

class Effects : public test::WeaponTest {
 protected:
  // Looked up again on each call, so it follows the current rig in tests that call startWeapons()
  // more than once.
  WeaponEffects& fx() const { return *rig.weapon1->getComponent<WeaponEffects>(); }
  // A hit on the front face of a box like a shot from the player would make.
  static engine::RaycastHit hitOn(GameObject& target) {
    engine::RaycastHit hit;
    hit.gameObject = &target;
    hit.collider = target.getComponent<engine::Collider>();
    // Half a unit towards the player from the centre, which is the front face of an unturned
    // target one unit deep: a box at z 4 is hit at z 3.5. Scale and rotation are not taken into
    // account.
    hit.point = target.transform().position() - Vec3(0, 0, 0.5f);
    hit.normal = {0, 0, -1};
    return hit;
  }
  static int particles(GameObject& effect, const char* child) {
    engine::Transform* t = effect.transform().find(child);
    // -1 means there is no such child, 0 an emitter without particles. A child that is found must
    // carry an emitter, as the pointer is not checked.
    return t ? t->gameObject().getComponent<engine::ParticleEmitter>()->particleCount() : -1;
  }
  // Counts the holes of the whole engine, not those of one target.
  std::size_t marks() { return engine::DecalPool::of(e).size(); }
};

// By the surface's tag: the effect, the sound and the hole, for guns and for melee weapons.
TEST_F(Effects, TheSurfaceTablePicksEffectSoundAndHole) {
  struct Case {
    const char* tag;
    bool melee;
    const char* effect;
    const char* sound;
    const char* hole;  // prefix of the template's name; null: no hole
  };
  const Case cases[] = {
      {"Dirt", false, "DirtImpact", "impact_dirt", "DirtHole"},
      {"Metal", false, "MetalImpact", "impact_metal", "MetalHole"},
      {"Wood", false, "WoodImpact", "impact_wood", "WoodHole"},
      {"Water", false, "WaterImpact", "impact_water", nullptr},
      {"Glass", false, "GlassImpact", "impact_glass", "GlassCrack"},
      {"Flesh", false, "FleshImpact", "impact_flesh", nullptr},
      {"Stone", false, "StoneImpact", "impact_stone", "StoneHole"},
      {"Concrete", false, "DirtImpact", "impact_dirt", "DirtHole"},  // not in the table
      {"Dirt", true, "DirtImpactMelee", "impact_dirt", "DirtGouge"},
      {"Metal", true, "MetalImpactMelee", "impact_metal", "MetalDent"},
      {"Wood", true, "WoodImpactMelee", "impact_wood", "WoodGouge"},
      {"Water", true, "WaterImpact", "impact_water", nullptr},
      {"Glass", true, "GlassImpact", "impact_glass", "GlassCrack"},
      {"Flesh", true, "FleshImpact", "impact_flesh", nullptr},
      {"Stone", true, "StoneImpactMelee", "impact_stone", "DirtGouge"},  // the melee dirt hole
  };
  GameObject* target = nullptr;
  startWeapons([&](engine::Scene& s) { target = box(s, {0, 1.5f, 4}, {2, 2, 1}); });
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.tag << (c.melee ? " melee" : ""));
    target->setTag(c.tag);
    // The weapon in hand stays the same; a swing delay above zero is what makes its hits count as
    // melee.
    current().meleeSwingDelay = c.melee ? 0.5f : 0;
    // All rows share one target and one pool, so a new hole shows as a difference from this count.
    const std::size_t before = marks();
    audio->clearPlays();
    const engine::RaycastHit hit = hitOn(*target);
    fx().ImpactEffects(hit);
    fx().BulletMarks(hit);
    ASSERT_NE(fx().impactObj.get(), nullptr);
    EXPECT_EQ(fx().impactObj->name(), c.effect);
    ASSERT_NE(fx().hitSound, nullptr);
    EXPECT_EQ(fx().hitSound->name(), c.sound);
    EXPECT_EQ(plays(c.sound), 1);  // whatever the sound setting
    if (c.hole) {
      ASSERT_NE(fx().markObj, nullptr);
      // Searching backwards from position 0 can match only at the start, so a result of 0 means
      // the name begins with the prefix.
      EXPECT_EQ(fx().markObj->name.rfind(c.hole, 0), 0u) << fx().markObj->name;
      EXPECT_EQ(marks(), before + 1);
    } else {
      EXPECT_EQ(marks(), before);
    }
  }
}

// Soldiers and falling props raise no smoke or debris, only blood and sparks.
TEST_F(Effects, SoldiersRaiseNoSmokeOrDebris) {
  // Layer 0 is the control: the tag is Flesh both times, so a difference in smoke or debris comes
  // from the layer alone.
  for (int layer : {layers::kEnemy, 0}) {
    SCOPED_TRACE(layer);
    GameObject* target = nullptr;
    startWeapons([&](engine::Scene& s) {
      target = box(s, {0, 1.5f, 4}, {2, 2, 1}, "Flesh", layer);
    });
    fx().ImpactEffects(hitOn(*target));
    GameObject& flesh = *fx().fleshImpact.get();
    EXPECT_GT(particles(flesh, "BloodSplatter"), 0);
    EXPECT_EQ(particles(flesh, "SlowSmoke") > 0, layer != layers::kEnemy);
    EXPECT_EQ(particles(flesh, "Debris") > 0, layer != layers::kEnemy);
  }
}

TEST_F(Effects, PelletsSoundQuieter) {
  struct Case {
    int slot;
    bool semiAuto;
    float volume;
  };
  // The shotgun row is semi-automatic too yet expects 0.35 and not 1, so the shotgun's volume
  // comes before the fire mode's.
  for (Case c : {Case{kShotgun, true, 0.35f}, Case{kRifle, false, 0.8f}, Case{kRifle, true, 1}}) {
    SCOPED_TRACE(c.volume);
    GameObject* target = nullptr;
    startWeapons([&](engine::Scene& s) { target = box(s, {0, 1.5f, 4}, {2, 2, 1}, "Metal"); });
    draw(c.slot);
    current().semiAuto = c.semiAuto;
    // Cleared after the draw, so the single play expected below is the impact's.
    audio->clearPlays();
    fx().ImpactEffects(hitOn(*target));
    ASSERT_EQ(audio->plays().size(), 1u);
    EXPECT_FLOAT_EQ(audio->plays().back().volume, c.volume);
  }
}

// A hole on a stretched, turned object keeps its own size and moves with the object.
TEST_F(Effects, AHoleKeepsItsSizeAndFollowsItsObject) {
  GameObject* target = nullptr;
  startWeapons([&](engine::Scene& s) {
    target = box(s, {0, 1.5f, 4}, {1, 1, 1}, "Stone");
    target->transform().setLocalScale({4, 0.5f, 2});
    target->transform().setEulerAngles({0, 30, 0});
  });
  engine::RaycastHit hit = hitOn(*target);
  // Turned with the box, so that it still points straight out of the front face.
  hit.normal = target->transform().rotation() * Vec3(0, 0, -1);
  fx().BulletMarks(hit);
  ASSERT_EQ(marks(), 1u);
  engine::Decal* hole = engine::DecalPool::of(e).live().front();
  const Vec3 size = hole->transform().lossyScale();
  // Equal sides show that the box's uneven scale of 4, 0.5 and 2 did not stretch the hole; its
  // size may lie between 0.75 and 1.25.
  EXPECT_NEAR(size.x, size.z, 1e-4f);
  EXPECT_GE(size.x, 0.75f - 1e-4f);
  EXPECT_LE(size.x, 1.25f + 1e-4f);
  EXPECT_NEAR(size.y, 1, 1e-4f);
  EXPECT_NEAR(glm::dot(hole->transform().up(), hit.normal), 1, 1e-4f);
  const Vec3 at = hole->transform().position();
  target->transform().setPosition(target->transform().position() + Vec3(1, 0, 0));
  EXPECT_NEAR(glm::length(hole->transform().position() - (at + Vec3(1, 0, 0))), 0, 1e-4f);
}

// A hole goes with the surface it sits on when that stops being drawn (a breakable that broke).
TEST_F(Effects, AHoleGoesWithABrokenSurface) {
  GameObject* crate = nullptr;
  startWeapons([&](engine::Scene&) {
    // The surface needs a MeshRenderer that can be switched off later, and the collider is what
    // hitOn() puts in the hit.
    crate = engine::createPrimitive(engine::PrimitiveType::Box, "Crate");
    crate->transform().setPosition({0, 1.5f, 4});
    crate->setTag("Wood");
    crate->addComponent<engine::BoxCollider>();
  });
  fx().BulletMarks(hitOn(*crate));
  ASSERT_EQ(marks(), 1u);
  // The Ref turns false once the decal is destroyed, where a plain pointer would dangle.
  engine::Ref<engine::Decal> hole = engine::DecalPool::of(e).live().front();
  // The hole must outlast a few frames on a drawn surface, or its loss below would prove nothing.
  e.step(3);
  EXPECT_TRUE(hole);
  crate->getComponent<engine::MeshRenderer>()->setEnabled(false);
  e.step(2);
  EXPECT_FALSE(hole);
}

// A flat object (a zero scale) or an empty list of holes or sounds makes nothing.
TEST_F(Effects, FlatObjectsAndEmptyListsMakeNothing) {
  GameObject* target = nullptr;
  startWeapons([&](engine::Scene& s) { target = box(s, {0, 1.5f, 4}, {2, 2, 1}, "Dirt"); });
  target->transform().setLocalScale({1, 1, 0});
  fx().BulletMarks(hitOn(*target));
  EXPECT_EQ(marks(), 0u);
  // Given its depth back, so that from here the empty lists are the only reason for nothing to
  // appear.
  target->transform().setLocalScale({1, 1, 1});
  fx().dirtMarks.clear();
  fx().defaultImpactSounds.clear();
  // Reset by hand, so that a null afterwards shows that ImpactEffects() picked no sound.
  fx().hitSound = nullptr;
  audio->clearPlays();
  fx().ImpactEffects(hitOn(*target));
  fx().BulletMarks(hitOn(*target));
  EXPECT_EQ(marks(), 0u);
  EXPECT_EQ(fx().hitSound, nullptr);
  EXPECT_TRUE(audio->plays().empty());
}

// Holes fade after ten seconds, go after thirty, and the pool keeps the newest ones.
TEST_F(Effects, HolesFadeAndThePoolKeepsTheNewest) {
  GameObject* target = nullptr;
  startWeapons([&](engine::Scene& s) { target = box(s, {0, 1.5f, 4}, {8, 4, 1}, "Stone"); });
  fx().BulletMarks(hitOn(*target));
  engine::Ref<engine::Decal> hole = engine::DecalPool::of(e).live().front();
  // The checks fall at 9.9, 10.5 and 11.1 s: still opaque, half faded, gone. The fade thus takes
  // the one second after the tenth.
  stepSeconds(9.9);
  EXPECT_FLOAT_EQ(hole->color.a, 1);
  stepSeconds(0.6);
  EXPECT_NEAR(hole->color.a, 0.5f, 0.05f);
  stepSeconds(0.6);
  EXPECT_EQ(hole->color.a, 0);
  // 11.1 s have passed, so this ends 0.1 s after the lifetime.
  stepSeconds(WeaponEffects::kMarkLifetime - 11);
  EXPECT_FALSE(hole);

  engine::DecalPool& pool = engine::DecalPool::of(e);
  pool.setCapacity(5);
  for (int i = 0; i < 8; ++i) {
    engine::RaycastHit hit = hitOn(*target);
    // Eight holes one unit apart from x -3.5 to 3.5, all on the eight-unit-wide face; x tells the
    // order in which they were made.
    hit.point.x = -3.5f + static_cast<float>(i);
    fx().BulletMarks(hit);
  }
  EXPECT_EQ(pool.size(), 5u);
  // The pool is down to five at once, but the holders are counted only after a frame has run.
  e.step();
  // The three oldest (furthest left) went with their holders.
  std::vector<float> left;
  for (FadeOutDecals* h : e.findObjectsOfType<FadeOutDecals>()) {
    left.push_back(h->transform().position().x);
  }
  // Sorted so that the check does not depend on the order in which the objects are found.
  std::sort(left.begin(), left.end());
  ASSERT_EQ(left.size(), 5u);
  for (int i = 0; i < 5; ++i) EXPECT_NEAR(left[i], -0.5f + static_cast<float>(i), 0.01f) << i;
  // Only holes pushed out by the capacity count here; the first one, which went by age, does not.
  EXPECT_EQ(pool.evicted(), 3u);
}

// A spent case bounces with a sound once, only with the sound setting on, and goes after its
// time.
TEST_F(Effects, ACaseBouncesOnceAndGoes) {
  for (int soundfx : {1, 2}) {
    SCOPED_TRACE(soundfx);
    startWeapons();
    engine::PlayerPrefs::setInt("soundfx", soundfx);
    draw(kRifle);
    audio->clearPlays();
    hold(true);
    // 0.05 s is shorter than the rifle's time between rounds, so exactly one case is thrown out.
    ASSERT_EQ(shotsDuring(0.05), 1);
    hold(false);
    stepSeconds(2);
    EXPECT_EQ(plays("shell_bounce"), soundfx == 1 ? 1 : 0);
    EXPECT_EQ(e.findObjectsOfType<ShellEjection>().size(), 1u);
    GameObject* shell = &e.findObjectsOfType<ShellEjection>().front()->gameObject();
    EXPECT_LT(shell->transform().position().y, 0.2f);  // on the ground
    // With the 2.05 s already run, this ends about half a second after the case's time is up.
    stepSeconds(current().shellDuration - 1.5);
    EXPECT_TRUE(e.findObjectsOfType<ShellEjection>().empty());
  }
}

}  // namespace
