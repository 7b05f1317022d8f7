// Drawing checks on a real GL context: needs a display, so CTest runs this under xvfb-run.
#include <gtest/gtest.h>

#include <SDL2/SDL.h>
#include <stb/stb_image.h>

#include <cstdio>
#include <cstdlib>

#include <glm/gtc/matrix_transform.hpp>

#include "platform/core/engine.h"
#include "platform/core/screen.h"
#include "platform/render/camera.h"
#include "platform/render/light.h"
#include "platform/render/mesh_renderer.h"
#include "platform/render/particle_emitter.h"
#include "platform/render/render_module.h"
#include "platform/render/render_settings.h"
#include "platform/render/shader.h"
#include "platform/render/skinned_mesh_renderer.h"
#include "platform/render/texture.h"
#include "platform/window/window_module.h"

using namespace engine;

namespace {

// Channels run from 0 to 255; alpha is left out because the tests compare only visible colour.
struct Rgb {
  int r, g, b;
};

std::string describe(const Rgb& c) {
  return "(" + std::to_string(c.r) + ", " + std::to_string(c.g) + ", " + std::to_string(c.b) + ")";
}

::testing::AssertionResult near(const Rgb& actual, const Rgb& expected, int tolerance = 3) {
  if (std::abs(actual.r - expected.r) <= tolerance &&
      std::abs(actual.g - expected.g) <= tolerance &&
      std::abs(actual.b - expected.b) <= tolerance) {
    return ::testing::AssertionSuccess();
  }
  // An AssertionResult in place of a plain bool lets EXPECT_TRUE print both colours when a pixel
  // is off.
  return ::testing::AssertionFailure()
         << "pixel " << describe(actual) << ", expected " << describe(expected);
}

// Two unit-wide boxes stacked from y = 0 to 2: the lower one follows bone 0, the upper bone 1.
MeshPtr twoBoneBar() {
  // Each box is 0.5 wide and deep and 1 high, so the bar's front face lies at z = -0.25, the depth
  // the pixel probes use.
  MeshPtr box = Mesh::makeBox({0.5f, 1, 0.5f});
  MeshPtr bar = Mesh::combine({{box.get(), glm::translate(Mat4(1.0f), Vec3(0, 0.5f, 0))},
                               {box.get(), glm::translate(Mat4(1.0f), Vec3(0, 1.5f, 0))}});
  for (int i = 0; i < bar->vertexCount(); ++i) {
    // Relies on combine keeping its parts in list order: the first vertexCount() vertices are the
    // lower box and the rest the upper one.
    bar->joints.push_back(JointIndices(i < box->vertexCount() ? 0 : 1, 0, 0, 0));
    // The full weight on a single bone makes each box move rigidly, so its place after a pose can
    // be worked out by hand.
    bar->weights.push_back({1, 0, 0, 0});
  }
  // The joints and weights were written straight into the mesh's arrays, so the mesh is told of
  // the change before anything draws it.
  bar->markChanged();
  return bar;
}

// A skinned bar at the root's position: a "Hips" bone at the root and a "Spine" bone 1 m up.
SkinnedMeshRenderer* skinnedBar(Scene& scene, const MeshPtr& mesh, const MaterialPtr& material,
                                const Vec3& position) {
  GameObject* root = scene.createObject("Soldier");
  root->transform().setPosition(position);
  GameObject* hips = scene.createObject("Hips", root);
  GameObject* spine = scene.createObject("Spine", hips);
  spine->transform().setLocalPosition({0, 1, 0});
  auto* skin = root->addComponent<SkinnedMeshRenderer>();
  skin->sharedMesh = mesh;
  skin->materials = {material};
  // The order is a contract: joint index 0 in twoBoneBar means the hips and 1 the spine, and
  // bindposes follows the same order. A vertex at y = 1.5 becomes 0.5 in the spine's space, and
  // the spine standing at y = 1 puts it back at 1.5.
  skin->bones = {hips, spine};
  // Bound where the bones stand at the origin.
  skin->bindposes = {Mat4(1.0f), glm::translate(Mat4(1.0f), Vec3(0, -1, 0))};
  skin->rootBone = hips;
  return skin;
}

// The added half turns the cut to int into rounding: 0.2 gives 51.5 and so 51. Clamping first
// keeps overbright colours at 255, as the framebuffer does.
Rgb toRgb(const Vec3& c) {
  Vec3 v = glm::clamp(c, Vec3(0), Vec3(1)) * 255.0f + 0.5f;
  return {int(v.x), int(v.y), int(v.z)};
}

// One window and one engine for the whole program: opening a context and compiling the shaders
// is the slow part on a software renderer.
class RenderGl : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    engine_ = new Engine();
    WindowConfig config;
    config.width = 320;
    config.height = 240;
    config.vsync = false;
    config.title = "test_render_gl";
    // A window that cannot be opened leaves render_ null rather than failing here; SetUp then
    // reports it for each test with a hint about the display.
    if (auto modules = addWindowedModules(*engine_, config)) {
      render_ = modules->render;
      window_ = modules->window;
      // The sink outlives any one test, so it writes to a static list that SetUp empties.
      window_->setEventSink([](const InputEvent& e) { events_.push_back(e); });
    }
  }
  static void TearDownTestSuite() {
    // Only the engine is deleted. The render and window pointers were borrowed from it through
    // addWindowedModules, so they are just cleared.
    delete engine_;
    engine_ = nullptr;
    render_ = nullptr;
    window_ = nullptr;
  }
  void SetUp() override {
    const char* display = std::getenv("DISPLAY");
    // A fatal failure in SetUp makes GoogleTest skip the test body, which would otherwise use the
    // null pointer.
    ASSERT_NE(render_, nullptr) << "No GL window could be opened (DISPLAY="
                                << (display ? display : "unset")
                                << "); run this program under xvfb-run, as CTest does";
    // All tests run in one process, so shader state held in statics is reset before each to keep
    // one test's settings out of the next.
    Shader::resetStatics();
    events_.clear();
  }

  // Builds a fresh scene, draws one frame and reads it back.
  void draw(std::function<void(Scene&)> build) {
    // The engine keeps its scene registrations across the tests, so a running number gives every
    // scene a name of its own.
    std::string name = "Scene" + std::to_string(++scenes_);
    engine_->registerScene(name, std::move(build));
    engine_->loadSceneNow(name);
    frame();
  }
  void frame() {
    engine_->step();
    // Replaces the previous picture and its size, so at() reads the latest frame only. The
    // assertion returns from this helper alone; the calling test carries on with the failure
    // recorded.
    ASSERT_TRUE(render_->captureFrame(pixels_, width_, height_));
  }
  // A pixel by screen point (from the bottom left, as cameras give them).
  Rgb at(float x, float y) const {
    int px = std::clamp(int(x), 0, width_ - 1);
    // Screen points count from the bottom while the picture is stored top row first: at height
    // 240, y = 2 is row 237. Clamping keeps a point outside the picture from reading past the
    // buffer, but it then returns an edge pixel.
    int py = std::clamp(height_ - 1 - int(y), 0, height_ - 1);
    const std::uint8_t* p = &pixels_[(std::size_t(py) * width_ + px) * 4];
    return {p[0], p[1], p[2]};
  }
  Rgb atWorld(const Vec3& world) const {
    // Needs an enabled camera tagged MainCamera in the scene. It reads whatever was drawn at that
    // pixel, so a nearer object on the same line of sight is what gets sampled.
    Vec3 s = Camera::main()->worldToScreenPoint(world);
    return at(s.x, s.y);
  }

  static GameObject* camera(Scene& scene, const Vec3& position, const Vec3& euler,
                            const Color& background) {
    GameObject* go = scene.createObject("Main Camera");
    go->setTag("MainCamera");
    go->transform().setPosition(position);
    go->transform().setEulerAngles(euler);
    go->addComponent<Camera>()->backgroundColor = background;
    return go;
  }
  static GameObject* shape(Scene& scene, PrimitiveType type, const Color& color,
                           const Vec3& position, float scale = 1) {
    GameObject* go = scene.createObject("Shape");
    go->addComponent<MeshFilter>(Mesh::primitive(type));
    // Every shape gets a material of its own, so changing one shape's material in a test leaves
    // the others alone.
    go->addComponent<MeshRenderer>(Material::create(color));
    go->transform().setPosition(position);
    go->transform().setLocalScale(Vec3(scale));
    return go;
  }
  static Light* sun(Scene& scene, const Vec3& euler, float intensity,
                    LightShadows shadows = LightShadows::None) {
    GameObject* go = scene.createObject("Sun");
    // The rotation is the light's direction: zero angles shine along +Z, the way the default
    // camera looks, and 90 about X shines straight down.
    go->transform().setEulerAngles(euler);
    auto* light = go->addComponent<Light>();
    light->type = LightType::Directional;
    light->intensity = intensity;
    light->shadows = shadows;
    return light;
  }
  // A red unit box 5 m in front of the camera, lit head-on at 0.5 with a grey ambient of 0.2.
  static void redBoxScene(Scene& scene) {
    // The box's front face is at z = -0.5, so 4.5 m from the camera. Facing the light fully, it
    // shows red 0.2 + 0.5 = 0.7.
    camera(scene, {0, 0, -5}, {0, 0, 0}, {0, 0, 1, 1});
    shape(scene, PrimitiveType::Box, {1, 0, 0, 1}, {0, 0, 0});
    sun(scene, {0, 0, 0}, 0.5f);
    RenderSettings::ambientLight = {0.2f, 0.2f, 0.2f, 1};
  }

  // The static members last for the whole suite, while the picture and its size belong to the
  // single test.
  static inline Engine* engine_ = nullptr;
  static inline RenderModule* render_ = nullptr;
  static inline WindowModule* window_ = nullptr;
  static inline std::vector<InputEvent> events_;
  static inline int scenes_ = 0;
  std::vector<std::uint8_t> pixels_;
  int width_ = 0, height_ = 0;
};

TEST_F(RenderGl, LitBoxOnClearColourIsWhereTheCameraMathsSays) {
  draw([](Scene& scene) {
    redBoxScene(scene);
    shape(scene, PrimitiveType::Box, {0, 1, 0, 1}, {2.5f, 0, 0}, 0.5f);  // right
    shape(scene, PrimitiveType::Box, {1, 1, 0, 1}, {0, 1.5f, 0}, 0.5f);  // above
  });
  EXPECT_EQ(width_, 320);
  EXPECT_EQ(height_, 240);
  EXPECT_TRUE(near(at(160, 120), toRgb({0.7f, 0, 0})));
  // The clear colour passes through no lighting, so it has to match exactly.
  EXPECT_TRUE(near(at(2, 2), {0, 0, 255}, 0));
  // The half-size boxes have their front faces at z = -0.25. The probe aims at the face because
  // perspective puts the box's centre at a slightly different pixel.
  EXPECT_TRUE(near(atWorld({2.5f, 0, -0.25f}), toRgb({0, 0.7f, 0})));
  EXPECT_TRUE(near(atWorld({0, 1.5f, -0.25f}), toRgb({0.7f, 0.7f, 0})));
  EXPECT_GT(Camera::main()->worldToScreenPoint({2.5f, 0, 0}).x, 160);
  EXPECT_GT(Camera::main()->worldToScreenPoint({0, 1.5f, 0}).y, 120);

  // The PNG holds the same picture, top row first.
  std::string path = ::testing::TempDir() + "render_gl_shot.png";
  ASSERT_TRUE(render_->saveScreenshot(path));
  int w = 0, h = 0, n = 0;
  stbi_uc* png = stbi_load(path.c_str(), &w, &h, &n, 4);
  ASSERT_NE(png, nullptr);
  EXPECT_EQ(w, 320);
  EXPECT_EQ(h, 240);
  Vec3 above = Camera::main()->worldToScreenPoint({0, 1.5f, -0.25f});
  // The image's first row is the top one, so the screen y is turned over here just as at() does
  // it; 4 is the channel count asked of stbi_load.
  const stbi_uc* p = png + ((h - 1 - int(above.y)) * w + int(above.x)) * 4;
  EXPECT_TRUE(near({p[0], p[1], p[2]}, toRgb({0.7f, 0.7f, 0})));
  stbi_image_free(png);
  std::remove(path.c_str());
}

TEST_F(RenderGl, AmbientAndFogChangeTheColour) {
  struct Case {
    const char* what;
    float ambient;
    bool fog;
    FogMode mode;
    Color fogColor;
  };
  const Case cases[] = {
      {"brighter ambient", 0.4f, false, FogMode::Linear, {}},
      {"linear white fog", 0.2f, true, FogMode::Linear, {1, 1, 1, 1}},
      {"squared grey fog", 0.2f, true, FogMode::ExponentialSquared, {0.5f, 0.5f, 0.5f, 1}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    draw([&](Scene& scene) {
      // Comes first because it sets the ambient light itself, which the next line then replaces
      // with the case's value.
      redBoxScene(scene);
      RenderSettings::ambientLight = {c.ambient, c.ambient, c.ambient, 1};
      RenderSettings::fog = c.fog;
      RenderSettings::fogMode = c.mode;
      RenderSettings::fogColor = c.fogColor;
      RenderSettings::fogStartDistance = 0;
      RenderSettings::fogEndDistance = 10;
      RenderSettings::fogDensity = 0.15f;
    });
    // Ambient and sunlight add up before the red material multiplies them, so green and blue drop
    // to 0; at ambient 0.4 the red is 0.9.
    Vec3 lit = Vec3(c.ambient + 0.5f, c.ambient, c.ambient) * Vec3(1, 0, 0);
    float f = RenderSettings::fogFactor(4.5f);  // the box's front face
    // The factor is the share of the lit colour that remains: 1 would be no fog at all and 0 pure
    // fog. Taking it from RenderSettings makes this a check that the shader and the CPU formula
    // agree.
    Vec3 expected = glm::mix(Vec3(c.fogColor), lit, f);
    EXPECT_TRUE(near(at(160, 120), toRgb(expected)));
  }
}

TEST_F(RenderGl, DirectionalShadowDarkensTheGroundUnderABox) {
  for (LightShadows mode : {LightShadows::None, LightShadows::Hard, LightShadows::Soft}) {
    SCOPED_TRACE(static_cast<int>(mode));
    draw([&](Scene& scene) {
      camera(scene, {0, 6, -6}, {45, 0, 0}, {0, 0, 0, 1});
      GameObject* ground = shape(scene, PrimitiveType::Plane, {1, 1, 1, 1}, {0, 0, 0});
      ground->transform().setLocalScale({2, 1, 2});
      // The box's underside is at y = 1. The line from the camera to the ground at the origin
      // passes z = -0.5 at height 0.5, so the camera sees under the box to the shadowed spot.
      shape(scene, PrimitiveType::Box, {1, 0, 0, 1}, {0, 1.5f, 0}, 1.0f);
      sun(scene, {90, 0, 0}, 0.6f, mode);  // straight down
      RenderSettings::ambientLight = {0.2f, 0.2f, 0.2f, 1};
    });
    Rgb sunny = atWorld({3, 0, 0});
    Rgb underBox = atWorld({0, 0, 0});
    EXPECT_TRUE(near(sunny, toRgb(Vec3(0.8f))));
    // Sunlit ground gets 0.2 + 0.6 = 0.8. In shadow only the ambient 0.2 is left, and with shadows
    // off the box must change nothing.
    EXPECT_TRUE(near(underBox, toRgb(Vec3(mode == LightShadows::None ? 0.8f : 0.2f))));
  }
}

TEST_F(RenderGl, SharedMeshAndMaterialDrawAsOneInstancedBatch) {
  draw([](Scene& scene) {
    camera(scene, {0, 0, -30}, {0, 0, 0}, {0, 0, 0, 1});
    auto shared = Material::create({0.5f, 0.5f, 0.5f, 1});
    for (int i = 0; i < 60; ++i) {
      GameObject* go = scene.createObject("Box");
      go->addComponent<MeshFilter>(Mesh::primitive(PrimitiveType::Box));
      go->addComponent<MeshRenderer>(shared);
      // Ten columns and six rows: x runs from -9 to 9 and y from -5 to 5, with i / 10 as a
      // whole-number division.
      go->transform().setPosition({float(i % 10) * 2 - 9, float(i / 10) * 2 - 5, 0});
    }
    for (int i = 0; i < 5; ++i) {
      GameObject* go = scene.createObject("Own");
      go->addComponent<MeshFilter>(Mesh::primitive(PrimitiveType::Box));
      // material() gives this renderer its own material, so the red does not spread to the sixty
      // boxes sharing the grey one, and the box can no longer join their batch.
      go->addComponent<MeshRenderer>(shared)->material()->color = {1, 0, 0, 1};
      go->transform().setPosition({float(i) * 2, 8, 0});
    }
  });
  const RenderStats& s = render_->stats();
  EXPECT_EQ(s.instances, 65);
  // One call covers the sixty boxes that share both mesh and material; the five with their own
  // materials take one call each.
  EXPECT_EQ(s.drawCalls, 1 + 5);
}

TEST_F(RenderGl, MinimapCameraDrawsOnlyTheRadarLayer) {
  constexpr int kRadar = 8;
  draw([](Scene& scene) {
    GameObject* main = camera(scene, {0, 0, -5}, {0, 0, 0}, {0, 0, 1, 1});
    // The two masks are exact opposites, so each shape belongs to one view only.
    main->getComponent<Camera>()->cullingMask = ~(1u << kRadar);
    GameObject* mapGo = scene.createObject("Minimap");
    mapGo->transform().setPosition({0, 10, 0});
    mapGo->transform().setEulerAngles({90, 0, 0});
    auto* map = mapGo->addComponent<Camera>();
    map->orthographic = true;
    map->orthographicSize = 3;
    // A higher depth draws later, so the map lands on top of the main view. It also makes this
    // camera the last in allCameras(), which the back() below relies on.
    map->depth = 1;
    // On 320 x 240 this is 80 x 60 pixels starting at (240, 180), with its centre at (280, 210).
    map->rect = {0.75f, 0.75f, 0.25f, 0.25f};
    map->cullingMask = 1u << kRadar;
    map->backgroundColor = {0, 0, 0, 1};
    shape(scene, PrimitiveType::Box, {1, 0, 0, 1}, {0, 0, 0});
    shape(scene, PrimitiveType::Sphere, {0, 1, 0, 1}, {0, 0, 0}, 1.2f)->setLayer(kRadar);
    shape(scene, PrimitiveType::Box, {1, 1, 1, 1}, {2, 0, 2}, 0.5f)->setLayer(kRadar);
    // With full white ambient and no light, the shapes show their own colours and can be compared
    // directly.
    RenderSettings::ambientLight = {1, 1, 1, 1};
  });
  EXPECT_TRUE(near(at(160, 120), {255, 0, 0}));  // the main view: the box, no sphere
  EXPECT_TRUE(near(at(280, 210), {0, 255, 0}));  // the minimap's centre: the sphere
  EXPECT_TRUE(near(at(243, 182), {0, 0, 0}));    // its corner: its own black
  EXPECT_TRUE(near(at(200, 60), {0, 0, 255}));   // outside it: the main background
  // Seen from above, +X is right and +Z is up on the map.
  Vec3 marker = Camera::allCameras().back()->worldToScreenPoint({2, 0, 2});
  EXPECT_GT(marker.x, 280);
  EXPECT_GT(marker.y, 210);
  EXPECT_TRUE(near(at(marker.x, marker.y), {255, 255, 255}));
}

TEST_F(RenderGl, OverlayDrawsOverTheFrameInOrderAndFollowsTextureChanges) {
  // One white texel and one blue. Without linear filtering the border between them stays sharp:
  // drawn 40 wide from x = 200, white fills 200 to 220 and blue 220 to 240.
  auto picture = std::make_shared<Texture>(2, 1, 0xFFFFFFFFu);
  picture->setPixel(1, 0, 0, 0, 255, 255);
  picture->filterLinear = false;
  auto fill = [&] {
    DrawList2D& o = render_->overlay();
    o.addRect({0, 0, 100, 100}, {1, 0, 0, 1});
    o.addRect({10, 10, 20, 20}, {0, 1, 0, 1});     // over the red
    o.addRect({40, 10, 20, 20}, {0, 0, 0, 0.5f});  // half black over the red
    o.addRect({200, 150, 40, 20}, {1, 1, 1, 1}, picture);
  };
  draw([](Scene& scene) { camera(scene, {0, 0, 0}, {0, 0, 0}, {0, 0, 0, 1}); });
  // Queued after draw(), which has already run a frame; the next frame() is the one that shows it.
  fill();
  frame();
  // Overlay rectangles are in pixels from the top left.
  EXPECT_TRUE(near(at(5, 240 - 5), {255, 0, 0}));
  EXPECT_TRUE(near(at(20, 240 - 20), {0, 255, 0}));
  // Half-transparent black leaves half of the red: 127.5, within the tolerance of 128.
  EXPECT_TRUE(near(at(50, 240 - 20), {128, 0, 0}));
  EXPECT_TRUE(near(at(210, 240 - 160), {255, 255, 255}));
  EXPECT_TRUE(near(at(230, 240 - 160), {0, 0, 255}));
  // Drawing a frame uses up the queue, so an overlay meant to stay has to be added again for every
  // frame.
  EXPECT_TRUE(render_->overlay().empty());

  // Changes the texture object already drawn once, so the new colour appears only if the edited
  // pixels are sent to the GPU again.
  picture->setPixel(0, 0, 255, 255, 0, 255);
  fill();
  frame();
  EXPECT_TRUE(near(at(210, 240 - 160), {255, 255, 0}));
  frame();  // nothing queued: the scene shows again
  EXPECT_TRUE(near(at(5, 240 - 5), {0, 0, 0}));
}

TEST_F(RenderGl, ParticlesAreDrawnWhereTheyAre) {
  draw([](Scene& scene) {
    camera(scene, {0, 0, -5}, {0, 0, 0}, {0, 0, 1, 1});
    GameObject* go = scene.createObject("Burst");
    go->transform().setPosition({1, 0, 0});
    auto* emitter = go->addComponent<ParticleEmitter>();
    // Continuous emission is off, so the count of 10 below comes from emit() alone. The energy of
    // 5 and the equal sizes keep the burst alive and uniform for the frame that is read.
    emitter->emitting = false;
    emitter->minSize = emitter->maxSize = 1.0f;
    emitter->minEnergy = emitter->maxEnergy = 5;
    emitter->colorAnimation = {{1, 0, 0, 1}};
    emitter->emit(10);
  });
  EXPECT_EQ(render_->stats().particles, 10);
  Rgb centre = atWorld({1, 0, 0});
  // The test asks only for mostly red with little of the blue background left, not for an exact
  // colour; the mirrored point at x = -1 must be untouched background.
  EXPECT_GT(centre.r, 200);
  EXPECT_LT(centre.b, 60);
  EXPECT_TRUE(near(atWorld({-1, 0, 0}), {0, 0, 255}));
}

TEST_F(RenderGl, GlobalShaderPropertiesReachCustomShaders) {
  // The sources use aModel0 to aModel3, aPosition, uViewProj and fragColor without declaring them,
  // so Shader has to supply those declarations. The four aModel columns together form the model
  // matrix.
  auto shader =
      std::make_shared<Shader>("Tinted",
                               "void main() {\n"
                               "  mat4 model = mat4(aModel0, aModel1, aModel2, aModel3);\n"
                               "  gl_Position = uViewProj * model * vec4(aPosition, 1.0);\n"
                               "}\n",
                               "uniform vec3 _Tint;\n"
                               "void main() { fragColor = vec4(_Tint, 1.0); }\n");
  Shader::setGlobalColor("_Tint", {0, 1, 0, 1});
  draw([&](Scene& scene) {
    camera(scene, {0, 0, -5}, {0, 0, 0}, {0, 0, 0, 1});
    shape(scene, PrimitiveType::Box, {1, 1, 1, 1}, {0, 0, 0})
        ->getComponent<MeshRenderer>()
        ->sharedMaterial->shader = shader;
  });
  EXPECT_TRUE(near(at(160, 120), {0, 255, 0}));
  // The scene and material stay as they are, so the new colour shows only if global properties are
  // read again for each frame.
  Shader::setGlobalColor("_Tint", {1, 0, 1, 1});
  frame();
  EXPECT_TRUE(near(at(160, 120), {255, 0, 255}));
}

TEST_F(RenderGl, ResizedWindowKeepsThePictureInProportion) {
  draw(redBoxScene);
  // Counts the red pixels along the middle row or column, which gives the box's width or height on
  // the screen. The blue limit keeps the background out of the count.
  auto redRun = [&](bool horizontal) {
    int run = 0;
    int n = horizontal ? width_ : height_;
    for (int i = 0; i < n; ++i) {
      Rgb c = horizontal ? at(float(i), height_ / 2.0f) : at(width_ / 2.0f, float(i));
      if (c.r > 100 && c.b < 50) ++run;
    }
    return run;
  };
  int before = redRun(true);
  EXPECT_EQ(before, redRun(false));
  // Only the width grows. The box must keep its height in pixels, because the vertical field of
  // view is fixed, and its width must match that height.
  window_->window().setSize(480, 240);
  frame();
  EXPECT_EQ(Screen::width(), 480);
  EXPECT_EQ(width_, 480);
  EXPECT_NEAR(redRun(true), redRun(false), 1);  // still square, not stretched
  EXPECT_NEAR(redRun(false), before, 1);        // the vertical field of view holds
  EXPECT_TRUE(near(at(240, 120), toRgb({0.7f, 0, 0})));
  // The window is shared by the suite and other tests use fixed positions for 320 x 240, so the
  // size is put back and a frame is run to let it take effect.
  window_->window().setSize(320, 240);
  frame();
  EXPECT_EQ(Screen::width(), 320);
}

// A plane under a camera looking straight down: +X right and +Z up on the screen, the picture's
// bottom left at the plane's -X -Z corner.
GameObject* floorUnderCamera(Scene& scene, const MaterialPtr& material) {
  GameObject* cam = scene.createObject("Main Camera");
  cam->setTag("MainCamera");
  cam->transform().setPosition({0, 10, 0});
  cam->transform().setEulerAngles({90, 0, 0});
  // The black background is what shows wherever the floor is cut away or not drawn; the mask cases
  // depend on that.
  cam->addComponent<Camera>()->backgroundColor = {0, 0, 0, 1};
  GameObject* go = scene.createObject("Floor");
  go->addComponent<MeshFilter>(Mesh::primitive(PrimitiveType::Plane));
  go->addComponent<MeshRenderer>(material);
  return go;
}

MaterialPtr unlitPicture(const TexturePtr& texture) {
  auto m = Material::create({1, 1, 1, 1});
  m->mainTexture = texture;
  // Unlit, so the texture's own values reach the screen and the scenes using it need no light.
  m->unlit = true;
  return m;
}

TEST_F(RenderGl, TexturedPlaneShowsItsPixelsAndTiles) {
  // Red, green on the top row; blue, white below.
  const std::uint8_t rgba[] = {255, 0, 0, 255, 0, 255, 0, 255, 0, 0, 255, 255, 255, 255, 255, 255};
  // A single level without filtering keeps the four texels as flat quarters, so a probe well
  // inside a quarter reads one pure colour.
  TexturePtr picture = Texture::fromPixels(2, 2, rgba, {.mipmaps = false, .filterLinear = false});
  ASSERT_NE(picture, nullptr);
  MaterialPtr material = unlitPicture(picture);
  draw([&](Scene& scene) { floorUnderCamera(scene, material); });
  EXPECT_TRUE(near(atWorld({-2, 0, 2}), {255, 0, 0}));
  EXPECT_TRUE(near(atWorld({2, 0, 2}), {0, 255, 0}));
  EXPECT_TRUE(near(atWorld({-2, 0, -2}), {0, 0, 255}));
  EXPECT_TRUE(near(atWorld({2, 0, -2}), {255, 255, 255}));

  // Twice across, shifted by a quarter: the picture repeats (the default wrap) four times.
  material->textureScale = {2, 2};
  material->textureOffset = {0.5f, 0};
  frame();
  // The offset is added after the scale. The probes fit a plane from -5 to 5: x = -4 is u = 0.1,
  // and 0.1 * 2 + 0.5 = 0.7 lands in the right column, green on the top row. For x = -1.5 the sum
  // is 1.2, which wraps to 0.2 and gives red.
  EXPECT_TRUE(near(atWorld({-4, 0, 4}), {0, 255, 0}));
  EXPECT_TRUE(near(atWorld({-1.5f, 0, 4}), {255, 0, 0}));
  EXPECT_TRUE(near(atWorld({1, 0, -3}), {255, 255, 255}));
}

TEST_F(RenderGl, MipmapsAverageAPictureSeenFromFar) {
  // 4-texel black and white squares, the plane tiled 64 times: far less than a screen pixel a
  // square so without mipmaps neighbouring pixels jump between black and white.
  std::vector<std::uint8_t> checker(64 * 64 * 4);
  for (int y = 0; y < 64; ++y) {
    for (int x = 0; x < 64; ++x) {
      // Half the texels are black and half white, so the average over the whole picture is 127.5.
      std::uint8_t v = ((x / 4 + y / 4) % 2) ? 255 : 0;
      std::uint8_t* p = &checker[(y * 64 + x) * 4];
      p[0] = p[1] = p[2] = v;
      p[3] = 255;
    }
  }
  // The single-level pass is the control: it shows that the pattern really does flicker at this
  // distance, so the even grey of the first pass must come from the mipmaps.
  for (bool mipmaps : {true, false}) {
    SCOPED_TRACE(mipmaps ? "mipmapped" : "single level");
    MaterialPtr material =
        unlitPicture(Texture::fromPixels(64, 64, checker.data(), {.mipmaps = mipmaps}));
    material->textureScale = {64, 64};
    draw([&](Scene& scene) { floorUnderCamera(scene, material); });
    // The darkest and brightest values in a 13 x 13 patch at the centre measure how even the
    // picture is.
    int lo = 255, hi = 0;
    for (int dy = -6; dy <= 6; ++dy) {
      for (int dx = -6; dx <= 6; ++dx) {
        Rgb c = at(160.0f + dx, 120.0f + dy);
        lo = std::min(lo, c.r);
        hi = std::max(hi, c.r);
      }
    }
    if (mipmaps) {
      EXPECT_NEAR(lo, 128, 12);
      EXPECT_NEAR(hi, 128, 12);
    } else {
      EXPECT_GT(hi - lo, 150);
    }
  }
}

TEST_F(RenderGl, MaskedAndDoubleSidedMaterials) {
  // Left half transparent, right half opaque green.
  const std::uint8_t rgba[] = {0, 255, 0, 0, 0, 255, 0, 255};
  // Both halves hold the same green and differ only in alpha, so any difference on the screen
  // comes from how the blend mode treats alpha.
  TexturePtr half = Texture::fromPixels(2, 1, rgba, {.mipmaps = false, .filterLinear = false});
  struct Case {
    const char* what;
    BlendMode mode;
    bool doubleSided;
    bool fromBelow;
    Rgb left, right;
  };
  const Case cases[] = {
      {"opaque ignores alpha", BlendMode::Opaque, false, false, {0, 255, 0}, {0, 255, 0}},
      {"mask cuts the clear half", BlendMode::Mask, false, false, {0, 0, 0}, {0, 255, 0}},
      {"one-sided from below: nothing", BlendMode::Opaque, false, true, {0, 0, 0}, {0, 0, 0}},
      {"double-sided from below", BlendMode::Mask, true, true, {0, 255, 0}, {0, 0, 0}},
  };
  // In the last case the floor is seen from its back and mirrored: the opaque half lies on the
  // left and the cut half on the right, the reverse of the mask case from above. The one-sided
  // floor in the same pose leaves only the black background.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    MaterialPtr material = unlitPicture(half);
    material->blendMode = c.mode;
    material->doubleSided = c.doubleSided;
    draw([&](Scene& scene) {
      GameObject* floor = floorUnderCamera(scene, material);
      // Turned over about Z, the plane faces down and its left half is on the right.
      if (c.fromBelow) floor->transform().setEulerAngles({0, 0, 180});
    });
    EXPECT_TRUE(near(atWorld({-2, 0, 0}), c.left));
    EXPECT_TRUE(near(atWorld({2, 0, 0}), c.right));
  }
}

TEST_F(RenderGl, SkinnedMeshFollowsItsBonesAndBatches) {
  MeshPtr bar = twoBoneBar();
  MaterialPtr red = Material::create({1, 0, 0, 1});
  red->unlit = true;
  SkinnedMeshRenderer* posed = nullptr;
  draw([&](Scene& scene) {
    // Halfway between the bars at x = 0 and x = 2, so both are in view.
    camera(scene, {1, 1, -6}, {0, 0, 0}, {0, 0, 0, 1});
    posed = skinnedBar(scene, bar, red, {0, 0, 0});
    skinnedBar(scene, bar, red, {2, 0, 0});
  });
  // Bind pose: both bars stand upright; one draw skins both on the GPU.
  EXPECT_EQ(render_->stats().skinnedInstances, 2);
  // Both bars share a mesh and a material, and their different bone poses must not split the
  // batch.
  EXPECT_EQ(render_->stats().drawCalls, 1);
  EXPECT_TRUE(near(atWorld({0, 1.6f, -0.25f}), {255, 0, 0}));
  // The gap between the bars: the first reaches x = 0.25 and the second begins at 1.75.
  EXPECT_TRUE(near(atWorld({0.7f, 1, -0.25f}), {0, 0, 0}));
  EXPECT_TRUE(near(atWorld({2, 1.6f, -0.25f}), {255, 0, 0}));

  // The spine bent over sideways carries the upper half with it; the other bar stays.
  GameObject* spine = posed->bones[1].get();
  // A point at height 1.6 is 0.6 above the spine, so after a quarter turn it lies 0.6 to one side
  // at height 1. The expected place is taken from the spine's own transform below.
  spine->transform().setLocalEulerAngles({0, 0, 90});
  frame();
  Vec3 upper = spine->transform().transformPoint({0, 0.6f, 0});
  // Confirms that the pose moved the point well sideways before the pixels are judged; the
  // absolute value leaves open to which side.
  EXPECT_GT(std::abs(upper.x), 0.4f);
  EXPECT_TRUE(near(atWorld({0, 1.6f, -0.25f}), {0, 0, 0}));
  EXPECT_TRUE(near(atWorld(upper + Vec3(0, 0, -0.25f)), {255, 0, 0}));
  EXPECT_TRUE(near(atWorld({0, 0.5f, -0.25f}), {255, 0, 0}));
  EXPECT_TRUE(near(atWorld({2, 1.6f, -0.25f}), {255, 0, 0}));

  // Moving the hips moves the whole body.
  posed->bones[0]->transform().setPosition({0, -3, 0});
  frame();
  EXPECT_TRUE(near(atWorld({0, 0.5f, -0.25f}), {0, 0, 0}));
  // With the hips at y = -3 the lower box spans -3 to -2, so this is its middle; the old place
  // must be empty.
  EXPECT_TRUE(near(atWorld({0, -2.5f, -0.25f}), {255, 0, 0}));
}

TEST_F(RenderGl, SkyboxCamerasDrawAGradientSky) {
  struct Case {
    const char* what;
    float pitch;  // degrees down
    Rgb centre;
  };
  const Case cases[] = {
      {"level: the horizon", 0, {200, 100, 0}},
      {"straight up: the zenith", -90, {0, 0, 255}},
      {"straight down: the ground", 90, {0, 255, 0}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    draw([&](Scene& scene) {
      // The magenta background would show if the skybox flag were ignored. The heading of 30
      // degrees must not matter, since the expected colours depend on pitch alone.
      GameObject* go = camera(scene, {0, 0, 0}, {c.pitch, 30, 0}, {1, 0, 1, 1});
      go->getComponent<Camera>()->clearFlags = CameraClearFlags::Skybox;
      RenderSettings::skyZenithColor = {0, 0, 1, 1};
      RenderSettings::skyHorizonColor = {200 / 255.0f, 100 / 255.0f, 0, 1};
      RenderSettings::skyGroundColor = {0, 1, 0, 1};
    });
    EXPECT_TRUE(near(at(160, 120), c.centre, 6));
  }
  // Level, the sky brightens from the top of the picture down to the horizon in its middle.
  draw([&](Scene& scene) {
    camera(scene, {0, 0, 0}, {0, 0, 0}, {1, 0, 1, 1})->getComponent<Camera>()->clearFlags =
        CameraClearFlags::Skybox;
  });
  // Red is 0 at the zenith and 200 at the horizon, so the row nearer the middle must hold more of
  // it.
  EXPECT_LT(at(160, 230).r, at(160, 150).r);
  EXPECT_GT(at(160, 230).b, at(160, 150).b - 40);
}

TEST_F(RenderGl, ShadowsComeOnlyFromCastersTheMainCameraDrawsInTheLightsView) {
  constexpr int kRadar = 8;
  struct Case {
    const char* what;
    bool onRadarLayer;
    bool shadowed;
  };
  const Case cases[] = {
      {"a blip on a layer the main camera draws throws a shadow", false, true},
      {"a radar blip 12 m up throws none", true, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    draw([&](Scene& scene) {
      GameObject* main = camera(scene, {0, 6, -6}, {45, 0, 0}, {0, 0, 0, 1});
      // The main camera leaves out the radar layer while the minimap still draws it, so the second
      // case shows that being seen by the minimap alone is not enough to cast a shadow.
      main->getComponent<Camera>()->cullingMask = ~(1u << kRadar);
      GameObject* mapGo = scene.createObject("Minimap");
      mapGo->transform().setPosition({0, 30, 0});
      mapGo->transform().setEulerAngles({90, 0, 0});
      auto* map = mapGo->addComponent<Camera>();
      map->orthographic = true;
      map->depth = 1;
      map->rect = {0.8f, 0.8f, 0.2f, 0.2f};
      map->cullingMask = 1u << kRadar;
      GameObject* ground = shape(scene, PrimitiveType::Plane, {1, 1, 1, 1}, {0, 0, 0});
      ground->transform().setLocalScale({2, 1, 2});
      shape(scene, PrimitiveType::Sphere, {1, 0, 0, 1}, {0, 12, 0}, 2.0f)
          ->setLayer(c.onRadarLayer ? kRadar : 0);
      // Far beyond the light's view of the camera's surroundings.
      shape(scene, PrimitiveType::Box, {1, 1, 1, 1}, {900, 0, 900});
      // Shining straight down, the sun puts the sphere's shadow at the origin, well away from the
      // control point at x = 3.
      sun(scene, {90, 0, 0}, 0.6f, LightShadows::Hard);
      RenderSettings::ambientLight = {0.2f, 0.2f, 0.2f, 1};
    });
    EXPECT_TRUE(near(atWorld({0, 0, 0}), toRgb(Vec3(c.shadowed ? 0.2f : 0.8f))));
    EXPECT_TRUE(near(atWorld({3, 0, 0}), toRgb(Vec3(0.8f))));
    const RenderStats& s = render_->stats();
    EXPECT_EQ(s.shadowCastersCulled, 1);  // the far box
    // The ground counts as a caster too, so the sphere makes it 2. On the radar layer the sphere
    // is in neither count: the one culled caster is the far box.
    EXPECT_EQ(s.shadowCasters, c.onRadarLayer ? 1 : 2);
  }
}

TEST_F(RenderGl, WindowEventsReachTheSink) {
  draw([](Scene& scene) { camera(scene, {0, 0, 0}, {0, 0, 0}, {0, 0, 0, 1}); });
  SDL_Event key{};
  key.type = SDL_KEYDOWN;
  key.key.keysym.sym = SDLK_LSHIFT;
  SDL_PushEvent(&key);
  SDL_Event quit{};
  quit.type = SDL_QUIT;
  SDL_PushEvent(&quit);
  // Drops what the sink gathered during draw(). The two pushed events are not lost, as they wait
  // in SDL's own queue until the next step reads it.
  events_.clear();
  frame();
  bool sawKey = false, sawQuit = false;
  // Looks for the two events among all that arrived and not for an exact list, since a real window
  // can add events of its own.
  for (const InputEvent& e : events_) {
    sawKey |= e.type == InputEventType::KeyDown && e.key == "left shift";
    sawQuit |= e.type == InputEventType::Quit;
  }
  EXPECT_TRUE(sawKey);
  EXPECT_TRUE(sawQuit);
}

}  // namespace
