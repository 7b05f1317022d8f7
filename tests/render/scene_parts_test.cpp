/*
 * Runs terrain, particles, materials, render settings and per-engine render lists through small
 * headless scenes. Each test or fixture that needs a scene owns its Engine, and objects made
 * without naming one land in the running engine. Time scale, screen size, render settings and
 * shader globals are static and outlive an engine, so tests that change them put them back or
 * reset them.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "platform/core/engine.h"
#include "platform/core/random.h"
#include "platform/core/screen.h"
#include "platform/core/time.h"
#include "platform/render/camera.h"
#include "platform/render/light.h"
#include "platform/render/material.h"
#include "platform/render/mesh_renderer.h"
#include "platform/render/particle_emitter.h"
#include "platform/render/render_module.h"
#include "platform/render/render_settings.h"
#include "platform/render/render_world.h"
#include "platform/render/shader.h"
#include "platform/render/terrain.h"
#include "tests/support/log_capture.h"

using namespace engine;

namespace {

// ---- Terrain ----

class TerrainTest : public ::testing::Test {
 protected:
  // Size 30 x 10 x 20 over 4 x 3 samples puts samples 10 units apart in X and Z and multiplies
  // heights by 10. Sample (3, 1) therefore lies at world (40, 30) in XZ with height 0.8 * 10 = 8.
  void SetUp() override {
    GameObject* go = engine_.createObject("Terrain");
    go->transform().setPosition({10, 2, 20});
    terrain_ = go->addComponent<Terrain>();
    terrain_->size = {30, 10, 20};
    // 4 x 3 samples: heights rise along +X, the middle row is raised.
    terrain_->setHeights(4, 3,
                         {0.0f, 0.1f, 0.2f, 0.3f,  //
                          0.5f, 0.6f, 0.7f, 0.8f,  //
                          0.0f, 0.1f, 0.2f, 0.3f});
  }
  Engine engine_;
  Terrain* terrain_ = nullptr;
};

TEST_F(TerrainTest, SampleHeightHitsSamplesAndClampsAtEdges) {
  // Positions are in world space, but the result is measured from the terrain's base: the object's
  // Y of 2 isn't added, and the query's own Y is ignored, as the 99 below shows.
  EXPECT_NEAR(terrain_->sampleHeight({10, 0, 20}), 0.0f, 1e-5f);
  EXPECT_NEAR(terrain_->sampleHeight({40, 99, 30}), 8.0f, 1e-5f);   // sample (3, 1)
  EXPECT_NEAR(terrain_->sampleHeight({20, 0, 30}), 6.0f, 1e-5f);    // sample (1, 1)
  EXPECT_NEAR(terrain_->sampleHeight({-100, 0, 30}), 5.0f, 1e-5f);  // clamped to x = 0
  EXPECT_NEAR(terrain_->sampleHeight({100, 0, 100}), 3.0f, 1e-5f);  // far corner
}

// Between samples the height is the drawn triangle's: a ray down onto the mesh meets it there.
TEST_F(TerrainTest, SampleHeightLiesOnTheDrawnMesh) {
  const Mesh& mesh = *terrain_->mesh();
  // 4 x 3 samples give 12 vertices, and 3 x 2 cells of two triangles each give 12 triangles.
  ASSERT_EQ(mesh.vertexCount(), 12);
  ASSERT_EQ(mesh.triangleCount(), 12);
  Vec3 origin = terrain_->transform().position();
  for (const Vec2& p : {Vec2(3.3f, 1.1f), Vec2(17.5f, 4.0f), Vec2(26.0f, 18.0f), Vec2(5, 9)}) {
    // Stays NaN if no triangle contains the point, and a NaN makes EXPECT_NEAR fail instead of
    // passing unnoticed.
    float expected = NAN;
    for (std::size_t i = 0; i < mesh.indices.size(); i += 3) {
      Vec3 a = mesh.positions[mesh.indices[i]], b = mesh.positions[mesh.indices[i + 1]],
           c = mesh.positions[mesh.indices[i + 2]];
      // Barycentric weights in the XZ plane.
      float d = (b.z - c.z) * (a.x - c.x) + (c.x - b.x) * (a.z - c.z);
      // The points are in mesh space, with p.y standing for Z. Dividing by d, the signed doubled
      // area, cancels its sign, so the winding doesn't matter here.
      float wa = ((b.z - c.z) * (p.x - c.x) + (c.x - b.x) * (p.y - c.z)) / d;
      float wb = ((c.z - a.z) * (p.x - c.x) + (a.x - c.x) * (p.y - c.z)) / d;
      float wc = 1 - wa - wb;
      // The small tolerance keeps points on a shared edge from slipping between two triangles.
      // Both give the same height there, so it doesn't matter which one is stored last.
      if (wa >= -1e-5f && wb >= -1e-5f && wc >= -1e-5f) expected = wa * a.y + wb * b.y + wc * c.y;
    }
    EXPECT_NEAR(terrain_->sampleHeight(origin + Vec3(p.x, 0, p.y)), expected, 1e-4f);
  }
  for (const Vec3& n : mesh.normals) EXPECT_GT(n.y, 0);
}

TEST_F(TerrainTest, MismatchedHeightsAreRefused) {
  test::LogCapture log;
  // 3 x 3 needs nine heights and gets three. The refusal must leave the earlier 4 x 3 grid in
  // place.
  terrain_->setHeights(3, 3, {1, 2, 3});
  EXPECT_TRUE(log.contains("Terrain heights refused"));
  EXPECT_EQ(terrain_->samplesX(), 4);
  EXPECT_EQ(Terrain::activeTerrain(), terrain_);
}

// ---- Particles ----

class ParticleTest : public ::testing::Test {
 protected:
  // The fixed seed makes random draws repeatable. Emission is switched off so that particles
  // appear just where a test asks for them.
  void SetUp() override {
    Random::seed(7);
    GameObject* go = engine_.createObject("Emitter");
    go->transform().setPosition({1, 2, 3});
    emitter_ = go->addComponent<ParticleEmitter>();
    emitter_->emitting = false;
  }
  Engine engine_;
  ParticleEmitter* emitter_ = nullptr;
};

TEST_F(ParticleTest, BurstSizeIsWithinTheEmissionRange) {
  emitter_->minEmission = 3;
  emitter_->maxEmission = 6;
  for (int i = 0; i < 20; ++i) {
    // Clearing each round makes the count that of a single burst, not a running total.
    emitter_->clearParticles();
    emitter_->emit();
    EXPECT_GE(emitter_->particleCount(), 3);
    EXPECT_LE(emitter_->particleCount(), 6);
  }
  // The cap applies to all living particles: those of the last burst are still there when ten more
  // are requested.
  emitter_->maxParticles = 4;
  emitter_->emit(10);
  EXPECT_EQ(emitter_->particleCount(), 4);
}

TEST_F(ParticleTest, ContinuousEmissionFollowsTheRate) {
  emitter_->emitting = true;
  // Equal limits take the randomness out of the rate, and an energy of 10 seconds outlasts the
  // run, so no particle dies before the count. The tolerance of one allows for rounding of
  // fractional emission per frame.
  emitter_->minEmission = emitter_->maxEmission = 30;
  emitter_->minEnergy = emitter_->maxEnergy = 10;
  engine_.step(60);  // one second
  EXPECT_NEAR(emitter_->particleCount(), 30, 1);
}

TEST_F(ParticleTest, ParticlesMoveAgeAndDie) {
  emitter_->minEnergy = emitter_->maxEnergy = 1.0f;
  emitter_->worldVelocity = {0, 2, 0};
  emitter_->minSize = emitter_->maxSize = 0.5f;
  emitter_->sizeOverLife = {1.0f, 3.0f};
  emitter_->colorAnimation = {{1, 0, 0, 1}, {0, 0, 1, 0}};
  emitter_->emit(1);
  // Half of the one-second life: Y goes from 2 to 2 + 2 * 0.5 = 3, and size is 0.5 * 2 = 1. Colour
  // and alpha are half-way between the two keys.
  emitter_->simulate(0.5f);
  ASSERT_EQ(emitter_->particleCount(), 1);
  const Particle& p = emitter_->particles()[0];
  EXPECT_NEAR(p.position.y, 3.0f, 1e-5f);
  EXPECT_NEAR(p.size, 1.0f, 1e-5f);  // half-way from 1x to 3x
  EXPECT_NEAR(p.color.r, 0.5f, 1e-5f);
  EXPECT_NEAR(p.color.a, 0.5f, 1e-5f);
  // Total age is now 1.1 seconds, past the energy of 1.
  emitter_->simulate(0.6f);
  EXPECT_EQ(emitter_->particleCount(), 0);
}

TEST_F(ParticleTest, LocalSpaceParticlesMoveWithTheEmitter) {
  emitter_->useWorldSpace = false;
  emitter_->emit(1);
  emitter_->transform().setPosition({5, 0, 0});
  EXPECT_NEAR(distance(emitter_->worldPosition(emitter_->particles()[0]), {5, 0, 0}), 0, 1e-5f);
  emitter_->useWorldSpace = true;
  // worldPosition reads the flag at call time, so a particle stored in local space must not
  // survive the switch to world space.
  emitter_->clearParticles();
  emitter_->emit(1);
  emitter_->transform().setPosition({9, 0, 0});
  EXPECT_NEAR(distance(emitter_->worldPosition(emitter_->particles()[0]), {5, 0, 0}), 0, 1e-5f);
}

TEST_F(ParticleTest, OneShotAutodestructEmitterRemovesItsObject) {
  emitter_->oneShot = true;
  emitter_->autodestruct = true;
  emitter_->emitting = true;
  emitter_->minEmission = emitter_->maxEmission = 5;
  emitter_->minEnergy = emitter_->maxEnergy = 0.5f;
  // A Ref can still be tested after its object is destroyed, whereas emitter_ dangles by the end
  // and must not be touched.
  Ref<GameObject> object = &emitter_->gameObject();
  engine_.step();
  EXPECT_EQ(emitter_->particleCount(), 5);
  EXPECT_FALSE(emitter_->emitting);
  // Forty steps at 60 per second last about 0.67 seconds, longer than the 0.5 second energy. The
  // object goes once its last particle has died.
  engine_.step(40);
  EXPECT_FALSE(object);
}

TEST_F(ParticleTest, PausedTimeFreezesParticles) {
  emitter_->emit(3);
  Time::setTimeScale(0);
  engine_.step(600);
  EXPECT_EQ(emitter_->particleCount(), 3);
  // The scale is static, so leaving it at 0 would freeze the tests that follow.
  Time::setTimeScale(1);
}

// ---- Settings, materials, shader globals ----

TEST(RenderSettings, FogFactorByMode) {
  struct Case {
    FogMode mode;
    float distance, expected;
  };
  RenderSettings::resetStatics();
  RenderSettings::fogStartDistance = 10;
  RenderSettings::fogEndDistance = 30;
  RenderSettings::fogDensity = 0.1f;
  // Linear at 20 gives (30 - 20) / (30 - 10) = 0.5. Exponential at 10 gives exp(-0.1 * 10), and
  // squared at 20 gives exp(-(0.1 * 20)^2) = exp(-4).
  const Case cases[] = {
      {FogMode::Linear, 5, 1},
      {FogMode::Linear, 20, 0.5f},
      {FogMode::Linear, 40, 0},
      {FogMode::Exponential, 10, std::exp(-1.0f)},
      {FogMode::ExponentialSquared, 20, std::exp(-4.0f)},
  };
  // Must run before fog is enabled: 1000 is far past the end distance, yet the factor stays 1.
  EXPECT_EQ(RenderSettings::fogFactor(1000), 1.0f);  // fog off
  RenderSettings::fog = true;
  for (const Case& c : cases) {
    RenderSettings::fogMode = c.mode;
    EXPECT_NEAR(RenderSettings::fogFactor(c.distance), c.expected, 1e-5f);
  }
  RenderSettings::resetStatics();
}

TEST(RenderSettings, EachSceneStartsFromTheDefaults) {
  Engine engine;
  engine.addModule(RenderModule::createHeadless(640, 360));
  // The callback sets fog during the load and the value is still there afterwards, so the reset to
  // defaults has to happen before a scene's callback runs.
  engine.registerScene("Foggy", [](Scene&) { RenderSettings::fog = true; });
  engine.registerScene("Clear", [](Scene&) {});
  engine.loadSceneNow("Foggy");
  EXPECT_TRUE(RenderSettings::fog);
  engine.loadSceneNow("Clear");
  EXPECT_FALSE(RenderSettings::fog);
}

TEST(Material, NamedColoursMapToFields) {
  Material m({1, 0.5f, 0.25f, 1});
  EXPECT_EQ(m.getColor("_Color"), Color(1, 0.5f, 0.25f, 1));
  EXPECT_EQ(m.getColor("_TintColor"), Color(1));  // white until set
  m.setColor("_TintColor", {0.5f, 0.5f, 0.5f, 0.2f});
  // Colour and tint multiply per channel, alpha included: 0.5 * 0.5 = 0.25 for green and 1 * 0.2
  // for alpha.
  EXPECT_EQ(m.tintedColor(), Color(0.5f, 0.25f, 0.125f, 0.2f));
  m.setColor("_EmissionColor", {0, 1, 0, 1});
  EXPECT_EQ(m.emission, Color(0, 1, 0, 1));
  // An unknown name reads as zero without failing; hasProperty is what tells it apart from a
  // colour really set to zero.
  EXPECT_EQ(m.getColor("_Unknown"), Color(0));
  EXPECT_FALSE(m.hasProperty("_Unknown"));
  m.setFloat("_Glossiness", 0.7f);
  EXPECT_FLOAT_EQ(m.getFloat("_Glossiness"), 0.7f);
}

TEST(MeshRenderer, OwnMaterialLeavesTheSharedOneAlone) {
  Engine engine;
  auto shared = Material::create({1, 0, 0, 1});
  // An empty name falls back to the primitive's own name, checked below.
  GameObject* a = createPrimitive(PrimitiveType::Box, "", nullptr, shared);
  GameObject* b = createPrimitive(PrimitiveType::Box, "b", nullptr, shared);
  EXPECT_EQ(a->name(), "Box");
  auto* ra = a->getComponent<MeshRenderer>();
  // Calling material() gives this renderer its private copy, so the write reaches neither the
  // shared material nor b. Reading sharedMaterial makes no copy.
  ra->material()->color = {0, 1, 0, 1};
  EXPECT_EQ(shared->color, Color(1, 0, 0, 1));
  EXPECT_EQ(b->getComponent<MeshRenderer>()->sharedMaterial, shared);
  EXPECT_EQ(ra->material(), ra->material());  // one copy, made once
  EXPECT_EQ(MeshRenderer::all().size(), 2u);
  b->setActive(false);
  EXPECT_EQ(MeshRenderer::all(), std::vector<MeshRenderer*>{ra});
  a->transform().setLocalScale({1, 4, 1});
  a->transform().setPosition({2, 0, 0});
  // The centre is in xyz and the radius in w. A unit box scaled by 4 in Y has half height 0.5 * 4
  // = 2, so a smaller radius would cut off its ends.
  Vec4 sphere = ra->worldBoundingSphere();
  EXPECT_EQ(Vec3(sphere), Vec3(2, 0, 0));
  EXPECT_GE(sphere.w, 2.0f);  // covers the stretched box's half height
}

TEST(Shader, GlobalsAreStoredByNameAndVersioned) {
  Shader::resetStatics();
  // Taken after the reset, so just the two writes below can raise it.
  std::uint64_t v = Shader::globalsVersion();
  Shader::setGlobalFloat("_Wind", 2.5f);
  Shader::setGlobalColor("_Tint", {1, 0, 0, 1});
  EXPECT_FLOAT_EQ(Shader::getGlobalFloat("_Wind"), 2.5f);
  EXPECT_EQ(Shader::getGlobalColor("_Tint"), Color(1, 0, 0, 1));
  EXPECT_EQ(Shader::getGlobalVector("_Missing"), Vec4(0));
  std::uint64_t after = Shader::globalsVersion();
  EXPECT_GT(after, v);
  Shader::setGlobalColor("_Tint", {1, 0, 0, 1});  // the same value: nothing to resend
  EXPECT_EQ(Shader::globalsVersion(), after);
  Shader::resetStatics();
}

// ---- The headless module ----

TEST(RenderModule, HeadlessKeepsScreenSizeAndClearsTheOverlayEachFrame) {
  test::LogCapture log;
  Engine engine;
  RenderModule* render = engine.addModule(RenderModule::createHeadless(1024, 576));
  EXPECT_TRUE(render->headless());
  EXPECT_EQ(Screen::width(), 1024);
  EXPECT_EQ(Screen::height(), 576);
  render->overlay().addRect({0, 0, 10, 10}, {1, 0, 0, 1});
  engine.step();
  EXPECT_TRUE(render->overlay().empty());
  // The quad is counted before the overlay is emptied, so the stats still describe the finished
  // frame.
  EXPECT_EQ(render->stats().overlayQuads, 1);
  EXPECT_FALSE(render->saveScreenshot("/tmp/never.png"));
  EXPECT_TRUE(log.contains("headless"));
  // Screen size is static; the next test would otherwise inherit 1024 x 576.
  Screen::setSize(1280, 720);
}

}  // namespace

namespace {

// ---- Render lists per engine ----

struct World {
  // Declared first, so it is destroyed last. The pointers below are borrowed from it and own
  // nothing.
  Engine engine;
  std::vector<GameObject*> boxes;
  Camera* camera = nullptr;
  explicit World(int boxCount) {
    GameObject* cam = engine.createObject("Main Camera");
    cam->setTag("MainCamera");
    camera = cam->addComponent<Camera>();
    engine.createObject("Sun")->addComponent<Light>();
    for (int i = 0; i < boxCount; ++i) {
      // No engine is passed, so the box goes to the running one. That is this World's engine as
      // long as no other is constructed before the loop ends.
      boxes.push_back(createPrimitive(PrimitiveType::Box, "Box" + std::to_string(i)));
    }
  }
  RenderWorld& lists() { return RenderWorld::of(engine); }
};

TEST(RenderWorld, EachEngineListsOnlyItsOwnComponents) {
  World a(3);
  World b(2);  // the running engine from here on
  EXPECT_EQ(Camera::main(a.engine), a.camera);
  EXPECT_EQ(Camera::main(b.engine), b.camera);
  EXPECT_EQ(Camera::main(), b.camera);
  EXPECT_EQ(Camera::allCameras(a.engine), std::vector<Camera*>{a.camera});
  EXPECT_EQ(Light::allLights(a.engine).size(), 1u);
  EXPECT_EQ(a.lists().items<MeshRenderer>().size(), 3u);
  EXPECT_EQ(b.lists().items<MeshRenderer>().size(), 2u);

  // Switching off and destroying in one engine leaves the other alone; the rest keep their order.
  a.boxes[0]->setActive(false);
  a.engine.destroy(a.boxes[1]);
  // The list is read after a step, when the destroy has taken effect.
  a.engine.step();
  const auto& left = a.lists().items<MeshRenderer>();
  ASSERT_EQ(left.size(), 1u);
  EXPECT_EQ(&left[0]->gameObject(), a.boxes[2]);
  EXPECT_EQ(b.lists().items<MeshRenderer>().size(), 2u);
  a.boxes[0]->setActive(true);
  ASSERT_EQ(a.lists().items<MeshRenderer>().size(), 2u);
  // A reactivated renderer joins at the end and doesn't regain its old place: the order is now box
  // 2, box 0.
  EXPECT_EQ(&a.lists().items<MeshRenderer>()[1]->gameObject(), a.boxes[0]);
}

}  // namespace
