// The rifle's fire, bolt, reload and zoom cycle, its rack, its bullets and its sounds.
#include <vector>

#include "game/mission_record.h"
#include "game/stored_keys.h"
#include "platform/audio/audio_module.h"
#include "platform/core/time.h"
#include "platform/gui/gui_texture.h"
#include "platform/physics/box_collider.h"
#include "platform/physics/physics.h"
#include "platform/prefs/player_prefs.h"
#include "platform/render/camera.h"
#include "tests/touch/touch_fixture.h"
#include "touch/fps_controller.h"
#include "touch/gun.h"
#include "touch/gun_handdle.h"

using engine::PlayerPrefs;
using test::TouchTest;
using Rifle = test::TouchTest;
using touch::Gun;

namespace {

// Counts what a shot brings; a receiver of "ApplyDamage".
class DamageProbe : public engine::Component {
 public:
  static void describe(engine::Methods<DamageProbe>& m) {
    m.message("ApplyDamage", &DamageProbe::ApplyDamage);
  }
  void ApplyDamage(float damage) {
    ++hits;
    total += damage;
  }
  int hits = 0;
  float total = 0;
};

// Holds the rack's trigger every frame for `seconds`; the times the rifle really fired.
std::vector<float> holdFire(touch::GunHanddle& rack, double seconds, engine::Engine& e) {
  std::vector<float> shots;
  const Gun* gun = rack.CurrentGun.get();
  float last = gun ? gun->timefire : 0;
  for (int i = 0; i < static_cast<int>(seconds / TouchTest::kStep + 0.5); ++i) {
    rack.Shoot();
    if (gun && gun->timefire != last) {
      last = gun->timefire;
      shots.push_back(last);
    }
    e.step();
  }
  return shots;
}

}  // namespace

// Held down, the bolt rifle fires once per cooldown plus bolt, each bolt throws a shell; the
// semi-automatic one fires as fast as its fire rate allows and throws a shell per shot.
TEST_F(Rifle, HeldFireWaitsForTheBoltOrTheFireRate) {
  startRig({.rifles = 2, .tune = [](Gun& g) { g.SemiAuto = g.name() == "Rifle2"; }});
  Gun* bolt = rig.gun;
  std::vector<float> shots = holdFire(*rig.rack, 6.0, *e);
  ASSERT_GE(shots.size(), 3u);
  const float cycle = bolt->CooldownTime + 0.9f * kBoltSeconds;
  for (std::size_t i = 1; i < shots.size(); ++i) {
    EXPECT_GE(shots[i] - shots[i - 1], cycle) << "shot " << i;
    EXPECT_LE(shots[i] - shots[i - 1], cycle + 0.15f) << "shot " << i;
  }
  EXPECT_EQ(countNamed("Shell(Clone)"), static_cast<int>(shots.size()) - 1);  // one per bolt so far

  rig.rack->SwitchGun(1);
  stepSeconds(5.5);  // the bolt rifle's shells are gone
  ASSERT_EQ(rig.rack->CurrentGun.get()->name(), "Rifle2");
  const int shellsBefore = countNamed("Shell(Clone)");
  shots = holdFire(*rig.rack, 1.0, *e);
  ASSERT_GE(shots.size(), 4u);
  for (std::size_t i = 1; i < shots.size(); ++i) {
    EXPECT_GE(shots[i] - shots[i - 1], 0.2f - 1e-4f);
    EXPECT_LE(shots[i] - shots[i - 1], 0.2f + 2 * kStep);
  }
  EXPECT_EQ(countNamed("Shell(Clone)") - shellsBefore, static_cast<int>(shots.size()));
}

// A bolt cycle chambers what the stored "Gun" says, taking every cartridge from the magazine:
// no rifle makes cartridges, and an eighth rifle still fires its second shot.
TEST_F(Rifle, BoltChambersFromTheMagazineOnly) {
  struct Case {
    int gun;
    int clip;
    int chambered;  // after the first bolt
  };
  const Case cases[] = {{1, 30, 1}, {2, 30, 2}, {5, 30, 8}, {7, 30, 10}, {8, 30, 1}, {5, 3, 3}};
  for (const Case& c : cases) {
    SCOPED_TRACE(engine::str("Gun ", c.gun, ", clip ", c.clip));
    PlayerPrefs::setInt(keys::kGun, c.gun);
    startRig({.rifles = 8, .tune = [&c](Gun& g) { g.Clip = c.clip; }});
    Gun* gun = rig.rack->CurrentGun.get();
    ASSERT_NE(gun, nullptr);
    const int before = gun->AmmoIn + gun->Clip;
    std::vector<float> shots = holdFire(*rig.rack, 1.0, *e);  // one shot, then the bolt
    stepSeconds(1.2);
    ASSERT_EQ(shots.size(), 1u);
    EXPECT_EQ(gun->gunState, Gun::kReady);
    EXPECT_EQ(gun->AmmoIn, c.chambered);
    EXPECT_EQ(gun->AmmoIn + gun->Clip, before - 1);
    shots = holdFire(*rig.rack, 0.3, *e);
    EXPECT_EQ(shots.size(), 1u) << "the next shot";
  }
}

// The last round of a semi-automatic rifle empties it; the reload fills the magazine, and a
// rifle without bolt and reload clips still works its bolt and reloads.
TEST_F(Rifle, LastRoundLeadsToAReload) {
  for (bool clips : {true, false}) {
    SCOPED_TRACE(clips ? "with clips" : "without bolt and reload clips");
    startRig({.withClips = clips, .tune = [](Gun& g) {
                g.SemiAuto = true;
                g.Clip = 1;
                g.ClipSize = 4;
              }});
    stepSeconds(0.3);
    rig.rack->Shoot();  // the chambered round
    stepSeconds(0.3);
    rig.rack->Shoot();  // the one in the magazine
    EXPECT_EQ(rig.gun->AmmoIn, 0);
    EXPECT_EQ(rig.gun->gunState, Gun::kReloadAsked);
    stepSeconds(2.5);
    EXPECT_EQ(rig.gun->gunState, Gun::kReady);
    EXPECT_EQ(rig.gun->AmmoIn + rig.gun->Clip, 4);
  }
}

// A reload tops the magazine up from the pack; with an empty pack only infinite ammunition
// reloads.
TEST_F(Rifle, ReloadTakesOnlyWhatTheMagazineLacks) {
  struct Case {
    bool infinite;
    int clip, pack;
    int clipAfter, packAfter;
  };
  const Case cases[] = {
      {false, 2, 10, 5, 7}, {false, 0, 3, 3, 0}, {false, 2, 0, 2, 0}, {true, 2, 0, 5, 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(
        engine::str(c.infinite ? "infinite" : "finite", ", clip ", c.clip, ", pack ", c.pack));
    startRig({.tune = [&c](Gun& g) {
      g.InfinityAmmo = c.infinite;
      g.ClipSize = 5;
      g.Clip = c.clip;
      g.AmmoPack = c.pack;
    }});
    rig.gun->Zooming = true;
    rig.rack->Reload();
    stepSeconds(1.5);
    EXPECT_EQ(rig.gun->Clip, c.clipAfter);
    EXPECT_EQ(rig.gun->AmmoPack, c.packAfter);
    const bool reloads = c.infinite || c.pack > 0;
    EXPECT_EQ(rig.gun->Zooming, !reloads) << "a reload drops the zoom";
  }
}

// Zoom steps never leave the list, whatever its length, and the view follows the step.
TEST_F(Rifle, ZoomStepsStayInTheirList) {
  struct Case {
    std::vector<float> list;
    int afterSelection;
  };
  const Case cases[] = {{{}, 0}, {{30}, 0}, {{30, 15}, 1}, {{40, 20, 10, 5}, 2}};
  for (const Case& c : cases) {
    SCOPED_TRACE(engine::str(c.list.size(), " steps"));
    startRig({.tune = [&c](Gun& g) { g.ZoomFOVLists = c.list; }});
    Gun& gun = *rig.gun;
    EXPECT_EQ(gun.IndexZoom, c.afterSelection);
    const int last = c.list.empty() ? 0 : static_cast<int>(c.list.size()) - 1;
    for (int i = 0; i < 6; ++i) rig.rack->ZoomAdjust(1);
    EXPECT_EQ(gun.IndexZoom, last);
    rig.rack->Zoom();
    stepSeconds(2);
    const float fov = gun.viewCamera()->fieldOfView;
    EXPECT_NEAR(fov, c.list.empty() ? gun.fovTemp : c.list.back(), 0.1f);
    for (int i = 0; i < 6; ++i) rig.rack->ZoomAdjust(0);
    EXPECT_EQ(gun.IndexZoom, 0);
    rig.rack->Zoom();
    stepSeconds(2);
    EXPECT_NEAR(gun.viewCamera()->fieldOfView, gun.fovTemp, 0.1f);
  }
}

// A shot leaves from the middle of the view along its axis: it hits what the crosshair is on.
TEST_F(Rifle, BulletsStartAtTheViewCentre) {
  DamageProbe* probe = nullptr;
  engine::GameObject* box = nullptr;
  startRig({.extra = [&](engine::Scene& s) {
    box = s.createObject("Target");
    box->transform().setPosition({0, 0, -100});
    box->addComponent<engine::BoxCollider>()->setSize({0.3f, 0.3f, 0.3f});
    probe = box->addComponent<DamageProbe>();
  }});
  rig.view->rotationXtemp = 30;  // off to the right and up
  rig.view->rotationYtemp = 10;
  stepSeconds(0.5);
  engine::Camera* cam = rig.gun->viewCamera();
  // 30 m down the middle of the view; a shot from the screen's corner would pass metres off.
  box->transform().setPosition(cam->transform().position() + cam->transform().forward() * 30.0f);
  engine::Physics::syncTransforms();
  rig.rack->Shoot();
  engine::GameObject* bullet = e->find("Bullet(Clone)");
  ASSERT_NE(bullet, nullptr);
  const engine::Vec3 centre = cam->viewportToWorldPoint({0.5f, 0.5f, cam->nearClipPlane});
  EXPECT_LT(engine::distance(bullet->transform().position(), centre), 1e-3f);
  EXPECT_GT(glm::dot(bullet->transform().forward(), cam->transform().forward()), 0.9999f);
  e->step();
  EXPECT_EQ(probe->hits, 1);
  EXPECT_FLOAT_EQ(probe->total, 100);
  stepSeconds(2.2);
  EXPECT_EQ(e->find("Bullet(Clone)"), nullptr) << "gone after two seconds";
}

// With "FX" other than 1 the rifle is silent; its shells clink all the same.
TEST_F(Rifle, SoundsFollowTheRigsOwnSwitch) {
  for (int fx : {1, 2, 0}) {
    SCOPED_TRACE(engine::str("FX ", fx));
    audio->clearPlays();
    startRig();
    PlayerPrefs::setInt(keys::kFx, fx);
    holdFire(*rig.rack, 0.3, *e);
    stepSeconds(2.5);  // the bolt, and the shell lands
    rig.rack->Reload();
    stepSeconds(1.5);
    const int expected = fx == 1 ? 1 : 0;
    for (const char* clip : {"fire", "bolt_start", "bolt_end", "reload_start", "reload_end"}) {
      EXPECT_EQ(plays(clip), expected) << clip;
    }
    EXPECT_GE(plays("clink"), 1);
  }
}

// The rack shows the rifle the stored "Gun" names; with none (or one it lacks) nothing is
// selected and its calls do nothing; switching goes round.
TEST_F(Rifle, RackSelectsTheStoredRifle) {
  struct Case {
    int stored;
    int selected;  // -1: none
  };
  const Case cases[] = {{0, -1}, {2, 1}, {3, 2}, {4, -1}, {9, -1}};
  for (const Case& c : cases) {
    SCOPED_TRACE(engine::str("Gun ", c.stored));
    PlayerPrefs::setInt(keys::kGun, c.stored);
    startRig({.rifles = 3});
    touch::Gun* current = rig.rack->CurrentGun.get();
    if (c.selected < 0) {
      EXPECT_EQ(current, nullptr);
      rig.rack->Shoot();
      rig.rack->Zoom();
      rig.rack->ZoomAdjust(1);
      rig.rack->Reload();
      rig.rack->HoldBreath(0.1f);
      e->step();
      EXPECT_EQ(e->find("Bullet(Clone)"), nullptr);
      EXPECT_EQ(rig.view->breathHolderValtarget, 1);
      continue;
    }
    ASSERT_NE(current, nullptr);
    EXPECT_EQ(rig.rack->GunIndex, c.selected);
    for (int i = 0; i < 3; ++i) {
      const Gun* g = rig.rack->Guns[static_cast<std::size_t>(i)].get();
      EXPECT_EQ(g->gameObject().activeSelf(), i == c.selected) << "rifle " << i + 1;
    }
  }
  rig.rack->SwitchGun(2);
  rig.rack->SwitchGun();
  EXPECT_EQ(rig.rack->GunIndex, 0);
  EXPECT_TRUE(rig.rack->Guns[0].get()->gameObject().activeSelf());
  EXPECT_FALSE(rig.rack->Guns[0].get()->Zooming);
  rig.rack->SwitchGun(7);
  for (const auto& g : rig.rack->Guns) EXPECT_FALSE(g.get()->gameObject().activeSelf());
}
