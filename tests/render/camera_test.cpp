/*
 * Checks the camera's conversions between world, screen, viewport and clip space, and how cameras
 * are found, ordered and filtered by layer. Each test builds its cameras through the fixture's own
 * engine, then compares converted points or rays with values worked out by hand or by a second
 * route through the camera. Screen size is shared static state that the conversions depend on, so
 * the fixture sets it before each test and sets another size afterwards. Screen points count
 * pixels from the bottom left and carry the depth in z.
 */
#include <gtest/gtest.h>

#include "platform/core/engine.h"
#include "platform/core/screen.h"
#include "platform/render/camera.h"

using namespace engine;

namespace {

// The tolerance is absolute and applies to each component separately, so callers comparing long
// vectors have to scale it themselves.
void expectNear(const Vec3& a, const Vec3& b, float tolerance = 1e-3f) {
  EXPECT_NEAR(a.x, b.x, tolerance);
  EXPECT_NEAR(a.y, b.y, tolerance);
  EXPECT_NEAR(a.z, b.z, tolerance);
}

class CameraTest : public ::testing::Test {
 protected:
  // At 800 x 600 the screen centre is (400, 300) and the aspect is 4/3, the numbers the tests
  // below are written against.
  void SetUp() override { Screen::setSize(800, 600); }
  void TearDown() override { Screen::setSize(1280, 720); }

  // Every call adds one more camera to the same engine, and the default tag makes it a candidate
  // for Camera::main(). Tests that need a camera to be passed over give it another tag.
  Camera* makeCamera(const Vec3& position, const Vec3& euler, const char* tag = "MainCamera") {
    GameObject* go = engine_.createObject("Camera");
    go->setTag(tag);
    go->transform().setPosition(position);
    go->transform().setEulerAngles(euler);
    return go->addComponent<Camera>();
  }

  Engine engine_;
};

TEST_F(CameraTest, LooksDownItsPlusZWithXRightAndYUp) {
  Camera* cam = makeCamera({0, 0, 0}, {0, 0, 0});
  expectNear(cam->worldToScreenPoint({0, 0, 5}), {400, 300, 5});
  Vec3 right = cam->worldToScreenPoint({1, 0, 5});
  Vec3 up = cam->worldToScreenPoint({0, 1, 5});
  EXPECT_GT(right.x, 400);  // +X on the right
  EXPECT_GT(up.y, 300);     // +Y towards the top: screen y counts from the bottom
  EXPECT_LT(cam->worldToScreenPoint({0, 0, -5}).z, 0);  // behind the camera
}

// Rays through the screen centre follow the camera's forward axis, whatever its pose.
TEST_F(CameraTest, CentreRayFollowsForward) {
  const Vec3 poses[][2] = {{{0, 0, 0}, {0, 0, 0}},
                           {{3, 2, -7}, {30, 0, 0}},
                           {{-1, 5, 2}, {10, 135, 0}},
                           {{0, 1, 0}, {-45, 270, 20}}};
  for (const auto& pose : poses) {
    Camera* cam = makeCamera(pose[0], pose[1]);
    Ray ray = cam->screenPointToRay({400, 300, 0});
    Vec3 forward = cam->transform().forward();
    expectNear(ray.direction, forward);
    // The ray starts on the near plane, not at the camera itself: at the centre that is
    // nearClipPlane along the forward axis.
    expectNear(ray.origin, pose[0] + forward * cam->nearClipPlane);
    Ray vray = cam->viewportPointToRay({0.5f, 0.5f, 0});
    expectNear(vray.direction, forward);
  }
}

TEST_F(CameraTest, ScreenEdgesSpanTheVerticalFieldOfView) {
  Camera* cam = makeCamera({0, 0, 0}, {0, 0, 0});
  cam->fieldOfView = 90;
  Ray top = cam->screenPointToRay({400, 600, 0});
  Ray bottom = cam->screenPointToRay({400, 0, 0});
  EXPECT_NEAR(angleBetween(top.direction, bottom.direction), 90.0f, 0.01f);
  EXPECT_GT(top.direction.y, 0);
  // The horizontal half-angle follows the aspect: tan = 4/3 at 800 x 600.
  Ray right = cam->screenPointToRay({800, 300, 0});
  EXPECT_NEAR(right.direction.x / right.direction.z, 4.0f / 3.0f, 1e-4f);
}

TEST_F(CameraTest, WorldToScreenRoundTrips) {
  for (bool ortho : {false, true}) {
    Camera* cam = makeCamera({1, 2, -3}, {15, 40, 5});
    cam->orthographic = ortho;
    const Vec3 points[] = {{0, 0, 0}, {4, -1, 6}, {-3, 5, 10}, {1.5f, 2, 1}};
    for (const Vec3& p : points) {
      Vec3 screen = cam->worldToScreenPoint(p);
      // This can be undone only because the screen point keeps its depth in z; x and y alone would
      // name a whole ray.
      expectNear(cam->screenToWorldPoint(screen), p);
      Vec3 viewport = cam->worldToViewportPoint(p);
      expectNear(cam->viewportToWorldPoint(viewport), p);
      // A ray through the point's pixel passes through the point.
      Ray ray = cam->screenPointToRay(screen);
      Vec3 toPoint = p - ray.origin;
      // The cross product is as long as toPoint times the sine of the angle between the two, so
      // scaling the tolerance by that length allows the same small angle for near and far points.
      expectNear(glm::cross(toPoint, ray.direction), Vec3(0), 1e-3f * glm::length(toPoint));
    }
  }
}

// What the GPU draws must land where the screen maths says.
TEST_F(CameraTest, ProjectionMatrixAgreesWithScreenPoints) {
  for (bool ortho : {false, true}) {
    Camera* cam = makeCamera({2, 1, -4}, {20, -30, 0});
    cam->orthographic = ortho;
    // On the 800 x 600 screen this is 400 x 300 pixels starting at (200, 300), so an offset or
    // scale left out of either route shows up.
    cam->rect = {0.25f, 0.5f, 0.5f, 0.5f};
    const Vec3 points[] = {{0, 0, 0}, {1, 2, 3}, {-2, 0.5f, 6}};
    for (const Vec3& p : points) {
      Vec4 clip = cam->viewProjectionMatrix() * Vec4(p, 1);
      Vec3 ndc = Vec3(clip) / clip.w;
      Rect r = cam->pixelRect();
      Vec3 screen = cam->worldToScreenPoint(p);
      // Maps -1..1 onto the rectangle: ndc.x = 0 gives 200 + 0.5 * 400 = 400, the middle of the
      // viewport.
      EXPECT_NEAR(r.x + (ndc.x * 0.5f + 0.5f) * r.width, screen.x, 0.01f);
      EXPECT_NEAR(r.y + (ndc.y * 0.5f + 0.5f) * r.height, screen.y, 0.01f);
    }
  }
}

TEST_F(CameraTest, AspectAndPixelRectFollowTheScreenSize) {
  Camera* full = makeCamera({0, 0, 0}, {0, 0, 0});
  Camera* minimap = makeCamera({0, 0, 0}, {0, 0, 0}, "Untagged");
  minimap->rect = {0.75f, 0.75f, 0.25f, 0.25f};
  EXPECT_FLOAT_EQ(full->aspect(), 800.0f / 600.0f);
  Screen::setSize(1000, 250);
  EXPECT_FLOAT_EQ(full->aspect(), 4.0f);
  // On 1000 x 250 the quarter-size corner starts at 750 and 187.5 and measures 250 x 62.5, which
  // puts its centre at (875, 218.75).
  Rect r = minimap->pixelRect();
  EXPECT_FLOAT_EQ(r.x, 750);
  EXPECT_FLOAT_EQ(r.y, 187.5f);
  EXPECT_FLOAT_EQ(r.width, 250);
  // The viewport's own centre is the minimap camera's centre ray.
  expectNear(minimap->screenPointToRay({875, 218.75f, 0}).direction, vec3::forward);
  // A rectangle reaching past the screen is clipped to it.
  minimap->rect = {0.9f, 0, 0.5f, 1};
  // From 0.9 only 0.1 of the width is left before the screen's edge: 0.1 * 1000 = 100.
  EXPECT_FLOAT_EQ(minimap->pixelRect().width, 100);
}

TEST_F(CameraTest, MainIsTheEnabledCameraTaggedMainCamera) {
  Camera* other = makeCamera({0, 0, 0}, {0, 0, 0}, "Untagged");
  EXPECT_EQ(Camera::main(), nullptr);
  Camera* tagged = makeCamera({0, 0, 0}, {0, 0, 0});
  EXPECT_EQ(Camera::main(), tagged);
  tagged->setEnabled(false);
  EXPECT_EQ(Camera::main(), nullptr);
  tagged->setEnabled(true);
  tagged->gameObject().setActive(false);
  EXPECT_EQ(Camera::main(), nullptr);
  tagged->gameObject().setActive(true);
  engine_.destroy(&tagged->gameObject());
  // The destroyed camera is looked for only after a step has run. The untagged one must still be
  // listed, so being main and being listed are separate matters.
  engine_.step();
  EXPECT_EQ(Camera::main(), nullptr);
  EXPECT_EQ(Camera::allCameras(), std::vector<Camera*>{other});
}

TEST_F(CameraTest, CamerasDrawInDepthOrder) {
  Camera* a = makeCamera({0, 0, 0}, {0, 0, 0});
  Camera* b = makeCamera({0, 0, 0}, {0, 0, 0});
  Camera* c = makeCamera({0, 0, 0}, {0, 0, 0});
  a->depth = 2;
  b->depth = -1;
  c->depth = 2;
  // Lower depth comes first, and the two cameras at depth 2 keep the order in which they were
  // created.
  EXPECT_EQ(Camera::allCameras(), (std::vector<Camera*>{b, a, c}));
}

TEST_F(CameraTest, CullingMaskSelectsLayers) {
  Camera* cam = makeCamera({0, 0, 0}, {0, 0, 0});
  // One bit per layer: bit 8 set alone lets layer 8 through and nothing else.
  cam->cullingMask = 1u << 8;
  EXPECT_TRUE(cam->drawsLayer(8));
  EXPECT_FALSE(cam->drawsLayer(0));
  EXPECT_FALSE(cam->drawsLayer(9));
}

}  // namespace
