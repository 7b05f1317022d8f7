// The soldier drawn in a real window (CTest runs this under xvfb-run): a pose moves the pixels
// of the limbs it moves and leaves the rest of him alone, so skinning happens where it should.
#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>

#include "platform/anim/animation.h"
#include "platform/assets/model_prefab.h"
#include "platform/core/engine.h"
#include "platform/render/camera.h"
#include "platform/render/light.h"
#include "platform/render/render_module.h"
#include "platform/render/render_settings.h"
#include "platform/window/window_module.h"
#include "tests/support/window_picture.h"

using namespace engine;

namespace {

constexpr int kWidth = 320, kHeight = 240;

using test::Picture;

// Pixels around a screen point that differ between pictures.
int changedAround(const Picture& a, const Picture& b, Vec3 screen, int half) {
  return test::changedAround(a, b, screen, half, 24);
}

class SkinnedPicture : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    engine_ = new Engine();
    render_ = test::openTestWindow(*engine_, kWidth, kHeight, "test_assets_gl");
  }
  static void TearDownTestSuite() {
    delete engine_;
    engine_ = nullptr;
    render_ = nullptr;
  }
  void SetUp() override {
    ASSERT_NE(render_, nullptr) << "No GL window; run this program under xvfb-run, as CTest does";
    engine_->registerScene("Soldier", [this](Scene& scene) {
      GameObject* cam = scene.createObject("Main Camera");
      cam->setTag("MainCamera");
      cam->transform().setPosition({0, 0.95f, 3.0f});
      cam->transform().setEulerAngles({0, 180, 0});
      cam->addComponent<Camera>()->backgroundColor = {0.2f, 0.3f, 0.6f, 1};
      GameObject* sun = scene.createObject("Sun");
      sun->transform().setEulerAngles({40, 160, 0});
      auto* light = sun->addComponent<Light>();
      light->type = LightType::Directional;
      light->intensity = 1.0f;
      RenderSettings::ambientLight = {0.4f, 0.4f, 0.4f, 1};
      soldier_ =
          scene.engine().instantiate(modelPrefab("models/soldier.glb"), Vec3(0), Quat(1, 0, 0, 0));
      soldier_->getComponent<Animation>()->stop();  // the bind pose
    });
    engine_->loadSceneNow("Soldier");
  }

  Picture draw(const std::string& name) {
    return test::drawPicture(*engine_, *render_, "assets_gl_" + name + ".png");
  }
  Transform& bone(const char* path) { return *soldier_->transform().find(path); }
  Vec3 onScreen(const Vec3& world) { return Camera::main()->worldToScreenPoint(world); }

  static inline Engine* engine_ = nullptr;
  static inline RenderModule* render_ = nullptr;
  GameObject* soldier_ = nullptr;
};

constexpr const char* kHead = "Hips/Spine/Chest/Neck/Head";
constexpr const char* kRightLeg = "Hips/RightUpperLeg";
constexpr const char* kRightFoot = "Hips/RightUpperLeg/RightLowerLeg/RightFoot";
constexpr const char* kMuzzle =
    "Hips/Spine/Chest/RightUpperArm/RightLowerArm/RightHand/Rifle/Muzzle";

}  // namespace

TEST_F(SkinnedPicture, RaisedLegMovesOnlyTheLeg) {
  Picture bind = draw("bind");
  Vec3 head = bone(kHead).position() + Vec3(0, 0.1f, 0);
  Vec3 footBefore = bone(kRightFoot).position();
  // He is there: the middle of his chest is not the sky.
  EXPECT_GT(
      changedAround(bind, Picture{std::vector<std::uint8_t>(bind.rgba.size(), 0), kWidth, kHeight},
                    onScreen(bone("Hips/Spine/Chest").position()), 3),
      40);
  // Kick the right leg forward and out to the side, towards the camera's left.
  bone(kRightLeg).setLocalRotation(euler(-70, 0, 40));
  Picture posed = draw("leg");
  Vec3 footAfter = bone(kRightFoot).position();
  EXPECT_GT(changedAround(bind, posed, onScreen(footBefore), 6), 40);
  EXPECT_GT(changedAround(bind, posed, onScreen(footAfter), 6), 40);
  EXPECT_EQ(changedAround(bind, posed, onScreen(head), 8), 0);
}

TEST_F(SkinnedPicture, ShootClipRaisesTheRifleOnScreen) {
  Picture bind = draw("bind2");
  Vec3 head = bone(kHead).position();
  auto* animation = soldier_->getComponent<Animation>();
  animation->play("shoot");
  (*animation)["shoot"]->speed = 0;  // hold the pose the picture shows
  (*animation)["shoot"]->time = 0.9f;
  Picture aimed = draw("shoot");
  Vec3 muzzle = bone(kMuzzle).position();
  EXPECT_GT(muzzle.y, head.y - 0.3f);  // up at the shoulder
  // Where the rifle's front now is, the bind picture had something else (his chest or the sky).
  EXPECT_GT(changedAround(bind, aimed, onScreen(bone(kMuzzle).parent()->position()), 5), 10);
}
