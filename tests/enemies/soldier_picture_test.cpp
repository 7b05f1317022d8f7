// The soldiers drawn in a real window (CTest runs this under xvfb-run): patrolling soldiers
// show where they walk, a shot shows its muzzle flash, and a dead soldier's ragdoll lies on the
// ground. Each picture is also saved (in the test's temporary folder) for a look.
#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>
#include <string>
#include <vector>

#include "enemies/ai.h"
#include "enemies/auto_way_point.h"
#include "enemies/character_damage.h"
#include "enemies/npc_attack.h"
#include "game/mission_state.h"
#include "platform/anim/animation.h"
#include "platform/audio/audio_module.h"
#include "platform/core/engine.h"
#include "platform/input/input_module.h"
#include "platform/physics/box_collider.h"
#include "platform/physics/physics_world.h"
#include "platform/prefs/player_prefs.h"
#include "platform/prefs/prefs_store.h"
#include "platform/render/camera.h"
#include "platform/render/light.h"
#include "platform/render/material.h"
#include "platform/render/mesh_renderer.h"
#include "platform/render/render_module.h"
#include "platform/render/render_settings.h"
#include "platform/window/window_module.h"
#include "player/fps_player.h"
#include "scenes/player_rig.h"
#include "scenes/soldier_prefab.h"
#include "tests/support/window_picture.h"

using namespace engine;

namespace {

constexpr int kWidth = 640, kHeight = 360;

using test::Picture;

// Pixels around a screen point that differ between pictures.
int changedAround(const Picture& a, const Picture& b, Vec3 screen, int half) {
  return test::changedAround(a, b, screen, half, 40);
}

// Bright pixels (the flash: added light, yellow to white) in a square around a screen point.
int flashAround(const Picture& p, Vec3 screen, int half) {
  int n = 0;
  for (int y = int(screen.y) - half; y <= int(screen.y) + half; ++y) {
    for (int x = int(screen.x) - half; x <= int(screen.x) + half; ++x) {
      if (x < 0 || y < 0 || x >= p.width || y >= p.height) continue;
      std::size_t i = (std::size_t(p.height - 1 - y) * std::size_t(p.width) + std::size_t(x)) * 4;
      if (p.rgba[i] > 220 && p.rgba[i + 1] > 180) ++n;
    }
  }
  return n;
}

class SoldierPicture : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    engine_ = new Engine(EngineConfig{1.0 / 60.0, false});
    render_ = test::openTestWindow(*engine_, kWidth, kHeight, "test_enemies_gl");
    engine_->addModule(std::make_unique<InputModule>());
    engine_->addModule(std::make_unique<PhysicsWorld>());
    engine_->addModule(std::make_unique<AudioModule>());
  }
  static void TearDownTestSuite() {
    delete engine_;
    engine_ = nullptr;
    render_ = nullptr;
  }

  void SetUp() override {
    ASSERT_NE(render_, nullptr) << "No GL window; run this program under xvfb-run, as CTest does";
    PlayerPrefs::setStore(&store_);
    store_.setInt("soundfx", 1);
    GUI_ControllerState::resetStatics();
    AutoWayPoint::resetStatics();
  }
  void TearDown() override {
    engine_->loadSceneNow("Empty");
    PlayerPrefs::setStore(nullptr);
  }

  // Ground, light, the player far to the south (or at `player`), and a camera of our own that
  // looks north at the middle of the field from `eye`.
  void field(const Vec3& player, const Vec3& eye, float pitch,
             const std::function<void(Scene&)>& extra) {
    engine_->registerScene("Empty", [](Scene&) {});
    engine_->registerScene("Field", [=, this](Scene& s) {
      RenderSettings::ambientLight = {0.45f, 0.45f, 0.5f, 1};
      RenderSettings::fog = false;
      GameObject* ground = createPrimitive(PrimitiveType::Box, "Ground", nullptr,
                                           Material::create({0.35f, 0.45f, 0.25f, 1}));
      ground->transform().setPosition({0, -0.5f, 0});
      ground->transform().setLocalScale({200, 1, 200});
      ground->addComponent<BoxCollider>();
      GameObject* sun = s.createObject("Sun");
      sun->transform().setEulerAngles({50, -30, 0});
      auto* light = sun->addComponent<Light>();
      light->type = LightType::Directional;
      light->intensity = 1;
      PlayerRigSetup setup;
      setup.position = player;
      setup.desktopControls = false;
      PlayerRig rig = scenes::buildPlayerRig(s, setup);
      rig.camera->depth = -10;  // drawn first; ours covers it
      player_ = rig.fpsPlayer;
      GameObject* cam = s.createObject("PictureCamera");
      cam->transform().setPosition(eye);
      cam->transform().setEulerAngles({pitch, 0, 0});
      camera_ = cam->addComponent<Camera>();
      camera_->fieldOfView = 50;
      camera_->depth = 10;
      camera_->backgroundColor = {0.45f, 0.6f, 0.85f, 1};
      if (extra) extra(s);
    });
    ASSERT_TRUE(engine_->loadSceneNow("Field"));
  }

  GameObject* soldier(const SoldierPost& post) {
    return engine_->instantiate(scenes::soldierPrefab(post));
  }

  Picture draw(const std::string& name) {
    return test::drawPicture(*engine_, *render_, "enemies_gl_" + name + ".png");
  }
  Vec3 onScreen(const Vec3& world) { return camera_->worldToScreenPoint(world); }
  void seconds(double s) { engine_->step(static_cast<int>(s * 60 + 0.5)); }

  static inline Engine* engine_ = nullptr;
  static inline RenderModule* render_ = nullptr;
  PrefsStore store_;
  Camera* camera_ = nullptr;
  Ref<FPSPlayer> player_;
};

constexpr const char* kChest = "Model/Hips/Spine/Chest";
constexpr const char* kMuzzle =
    "Model/Hips/Spine/Chest/RightUpperArm/RightLowerArm/RightHand/Rifle/Muzzle";

}  // namespace

TEST_F(SoldierPicture, PatrollingSoldiersShowWhereTheyWalk) {
  std::vector<Ref<AutoWayPoint>> firsts;
  field({0, 1.1f, -90}, {0, 1.7f, -2}, 5, [&](Scene& s) {
    for (int i = 0; i < 3; ++i) {
      GameObject* route = s.createObject("Route" + std::to_string(i));
      for (int n = 0; n < 2; ++n) {
        GameObject* m = s.createObject("WayPoint", route);
        m->transform().setPosition(
            {n == 0 ? -6.0f : 6.0f, 1, 10.0f + 3.0f * static_cast<float>(i)});
        auto* w = m->addComponent<AutoWayPoint>();
        w->waypointGroup = i + 1;
        w->waypointNumber = n + 1;
        if (n == i % 2) firsts.emplace_back(w);
      }
    }
  });
  Picture empty = draw("field");
  std::vector<GameObject*> walkers;
  for (int i = 0; i < 3; ++i) {
    SoldierPost post;
    post.name = "Walker" + std::to_string(i);
    post.position = firsts[static_cast<std::size_t>(i)]->transform().position();
    post.firstWayPoint = firsts[static_cast<std::size_t>(i)];
    walkers.push_back(soldier(post));
  }
  seconds(3);
  Picture walking = draw("patrol");
  for (GameObject* w : walkers) {
    Vec3 chest = w->transform().find(kChest)->position();
    EXPECT_GT(changedAround(empty, walking, onScreen(chest), 3), 20) << w->name();
    EXPECT_TRUE(
        w->transform().find("Model")->gameObject().getComponent<Animation>()->isPlaying("walk"))
        << w->name();
  }
}

TEST_F(SoldierPicture, AShotFlashesAtTheMuzzle) {
  GameObject* shooter = nullptr;
  field({0, 1.1f, 0}, {3.5f, 1.6f, 3}, 0, {});
  player_->hitPoints = 1e6f;
  SoldierPost post;
  post.name = "Shooter";
  post.position = {0, 1, 8};
  post.yaw = 180;
  shooter = soldier(post);
  auto* gun = shooter->getComponent<NPCAttack>();
  // Turn the picture camera to look at him from the side, a little ahead of him.
  camera_->transform().lookAt(shooter->transform().position() + Vec3(0, 0.3f, -0.5f));
  // The flash comes up the frame after the shot (its routine fires after the gun's update) and
  // goes a third of the fire rate later.
  bool fired = false;
  for (int i = 0; i < 400 && !fired; ++i) {
    const int before = gun->totalShots();
    engine_->step();
    fired = gun->totalShots() > before;
  }
  ASSERT_TRUE(fired) << "he never fired";
  Picture flash = draw("shooting");
  EXPECT_TRUE(gun->muzzleFlash->enabled());
  Vec3 muzzle = onScreen(shooter->transform().find(kMuzzle)->position());
  EXPECT_GT(flashAround(flash, muzzle, 6), 4);
  EXPECT_TRUE(shooter->transform().find("Model")->gameObject().getComponent<Animation>()->isPlaying(
      "shoot"));
}

TEST_F(SoldierPicture, ADeadSoldierLiesOnTheGroundAsARagdoll) {
  field({0, 1.1f, -90}, {0, 2.2f, 2}, 20, {});
  SoldierPost post;
  post.name = "Victim";
  post.position = {0, 1, 8};
  post.yaw = 200;
  GameObject* victim = soldier(post);
  seconds(0.5);
  victim->getComponent<CharacterDamage>()->ApplyDamage(500, {0.1f, 0, 1}, {0, 1.3f, 2});
  GameObject* body = victim->getComponent<CharacterDamage>()->ragdoll();
  ASSERT_NE(body, nullptr);
  seconds(3);
  // Looked at from a few metres, a little above.
  const Vec3 hips = body->transform().find("Model/Hips")->position();
  const Vec3 chest = body->transform().find(kChest)->position();
  camera_->transform().setPosition(hips + Vec3(2.2f, 1.6f, -2.2f));
  camera_->transform().lookAt(hips);
  Picture lying = draw("ragdoll");
  EXPECT_LT(hips.y, 0.5f);  // down, not standing
  EXPECT_LT(chest.y, 0.6f);
  engine_->destroy(body);
  engine_->step();  // gone at the end of that frame
  Picture empty = draw("ragdoll_gone");
  EXPECT_GT(changedAround(empty, lying, onScreen(hips), 4), 30);
  EXPECT_GT(changedAround(empty, lying, onScreen(chest), 4), 30);
}
