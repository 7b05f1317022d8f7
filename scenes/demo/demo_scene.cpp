/*
 * Fills a scene in code with a small lit setting. buildDemoScene sets the ambient light, makes the
 * ground, boxes and sphere through addShape, then passes the same scene to one helper each for
 * lights, sparks, models and camera. The helpers share nothing but that scene and hand nothing
 * back, so no helper depends on the result of another.
 */
#include "scenes/demo/demo_scene.h"

#include "platform/assets/model_prefab.h"
#include "platform/assets/texture_cache.h"
#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/core/scene.h"
#include "platform/render/camera.h"
#include "platform/render/light.h"
#include "platform/render/mesh_renderer.h"
#include "platform/render/particle_emitter.h"
#include "platform/render/render_settings.h"

using namespace engine;

namespace {

// Adds mesh and material first, then sets the transform. The last two arguments may be left out
// for unit scale and no turn. The calls below drop the returned object, which is there for further
// setup.
GameObject* addShape(Scene& scene, const char* name, PrimitiveType type,
                     const MaterialPtr& material, const Vec3& position,
                     const Vec3& scale = vec3::one, const Vec3& euler = vec3::zero) {
  GameObject* go = scene.createObject(name);
  go->addComponent<MeshFilter>(Mesh::primitive(type));
  go->addComponent<MeshRenderer>(material);
  go->transform().setPosition(position);
  go->transform().setLocalScale(scale);
  go->transform().setEulerAngles(euler);
  return go;
}

void addLights(Scene& scene) {
  GameObject* sun = scene.createObject("Directional Light");
  // A directional light shines the same way everywhere, so its angles matter and no position is
  // set.
  sun->transform().setEulerAngles({50, -30, 0});
  auto* light = sun->addComponent<Light>();
  light->type = LightType::Directional;
  light->color = {1.0f, 0.96f, 0.88f, 1};
  light->intensity = 0.9f;
  light->shadows = LightShadows::Soft;
  light->shadowStrength = 0.8f;

  GameObject* lamp = scene.createObject("Point Light");
  lamp->transform().setPosition({-3, 2, 1});
  auto* point = lamp->addComponent<Light>();
  point->type = LightType::Point;
  point->color = {1.0f, 0.55f, 0.2f, 1};
  point->intensity = 1.5f;
  point->range = 8;
}

void addSparks(Scene& scene) {
  GameObject* go = scene.createObject("Sparks");
  go->transform().setPosition({3, 0.2f, 2});
  auto* sparks = go->addComponent<ParticleEmitter>();
  // Equal bounds leave no random spread in the emission, unlike energy and size, which have a
  // range.
  sparks->minEmission = sparks->maxEmission = 80;
  sparks->minEnergy = 0.8f;
  sparks->maxEnergy = 1.4f;
  sparks->minSize = 0.15f;
  sparks->maxSize = 0.3f;
  sparks->worldVelocity = {0, 3.5f, 0};
  sparks->rndVelocity = {1.2f, 0.8f, 1.2f};
  // Read as speed and pull, 3.5 up against 6 down peaks after 3.5 / 6 = 0.58, about 1 unit above
  // the emitter, and then the spark falls. rndVelocity varies this.
  sparks->force = {0, -6, 0};
  // The last colour has zero alpha, so a spark fades out instead of vanishing at full strength.
  sparks->colorAnimation = {{1, 1, 0.6f, 1}, {1, 0.6f, 0.1f, 0.9f}, {0.8f, 0.2f, 0.05f, 0}};
  sparks->sizeOverLife = {1.0f, 0.4f};
  auto material = Material::create(Color(1), BlendMode::Additive);
  material->name = "Sparks";
  material->unlit = true;
  sparks->material = material;
}

// The game's own models beside the shapes: a soldier in his idle clip and some props.
void addModels(Scene& scene) {
  struct Placed {
    const char* file;
    Vec3 at;
    float yaw, scale;
  };
  const Placed placed[] = {{"models/soldier.glb", {4.6f, 0, 0.8f}, 200, 1},
                           {"models/crate.glb", {-5.2f, 0, 1.5f}, 25, 1},
                           {"models/barrel.glb", {-4.4f, 0, -1.6f}, 0, 1},
                           {"models/tree.glb", {6.5f, 0, 6}, 0, 1.3f},
                           {"models/rock.glb", {-6.5f, 0, 5.5f}, 40, 1.4f}};
  for (const Placed& p : placed) {
    GameObject* go = instantiateModel(scene.engine(), p.file, p.at, euler(0, p.yaw, 0));
    // A null result just skips the scaling, and the loop goes on to the next model.
    if (go) go->transform().setLocalScale(Vec3(p.scale));
  }
}

void addCamera(Scene& scene) {
  GameObject* go = scene.createObject("Main Camera");
  go->setTag("MainCamera");
  go->transform().setPosition({0, 5, -11});
  // Aim after placing, since the direction depends on where the camera stands. From height 5 and
  // 11 units back, it looks down about 22 degrees.
  go->transform().lookAt({0, 0.5f, 0});
  auto* camera = go->addComponent<Camera>();
  camera->fieldOfView = 60;
  camera->clearFlags = CameraClearFlags::Skybox;
  camera->farClipPlane = 200;
}

}  // namespace

void buildDemoScene(Scene& scene) {
  // A static setting, not a part of the scene object, so it outlives this call.
  RenderSettings::ambientLight = {0.32f, 0.34f, 0.4f, 1};

  auto ground = Material::create({0.8f, 0.9f, 0.8f, 1});
  ground->name = "Ground";
  ground->mainTexture = loadTexture("textures/grass.png");
  ground->textureScale = {6, 6};
  addShape(scene, "Ground", PrimitiveType::Plane, ground, vec3::zero, {3, 1, 3});

  const Color colours[] = {
      {0.85f, 0.15f, 0.12f, 1}, {0.15f, 0.35f, 0.85f, 1}, {0.95f, 0.8f, 0.15f, 1}};
  for (int i = 0; i < 3; ++i) {
    auto material = Material::create(colours[i]);
    // The columns stand at x = -3, 0 and 3. Heights are half the scales, 0.5 for 1 and 0.35 for
    // 0.7, so unit boxes centred on their origin rest on y = 0. For i = 2 the turns are 40 and -30
    // degrees.
    float x = -3.0f + 3.0f * i;
    addShape(scene, "Box", PrimitiveType::Box, material, {x, 0.5f, 0}, vec3::one,
             {0, 20.0f * i, 0});
    addShape(scene, "Box", PrimitiveType::Box, material, {x + 0.6f, 0.35f, -1.6f}, Vec3(0.7f),
             {0, -15.0f * i, 0});
  }
  auto white = Material::create({0.92f, 0.92f, 0.95f, 1});
  white->name = "Sphere";
  addShape(scene, "Sphere", PrimitiveType::Sphere, white, {0, 1.0f, 2.5f}, Vec3(2.0f));

  addLights(scene);
  addSparks(scene);
  addModels(scene);
  addCamera(scene);
}
