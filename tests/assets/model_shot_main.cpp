// Manual look at a model (not a test):
//   xvfb-run model_shot FILE OUT.png [--clip NAME SECONDS] [--yaw DEGREES] [--first-person]
//                       [--look X Y Z DISTANCE]
// frames the model from the front (or, first-person, from a camera at its origin) and saves
// one picture.
#include <cstdio>
#include <string>

#include "platform/anim/animation.h"
#include "platform/assets/model_prefab.h"
#include "platform/core/engine.h"
#include "platform/render/camera.h"
#include "platform/render/light.h"
#include "platform/render/mesh_renderer.h"
#include "platform/render/render_module.h"
#include "platform/render/render_settings.h"
#include "platform/render/skinned_mesh_renderer.h"
#include "platform/window/window_module.h"

using namespace engine;

namespace {

struct Shot {
  std::string file, out, clip;
  float seconds = 0, yaw = 0;
  bool firstPerson = false;
  bool aimed = false;  // look at `target` from `distance` instead of framing the whole model
  Vec3 target{0.0f};
  float distance = 1;
};

// The world box of every renderer under the root.
Bounds measure(GameObject& root) {
  // The limits start inside out, so the first sphere replaces both.
  Vec3 lo(1e9f), hi(-1e9f);
  auto grow = [&](Vec3 centre, float radius) {
    lo = glm::min(lo, centre - radius);
    hi = glm::max(hi, centre + radius);
  };
  for (MeshRenderer* r : root.getComponentsInChildren<MeshRenderer>()) {
    Vec4 s = r->worldBoundingSphere();
    // Uses 0.6 of the radius, which gives a tighter box than the whole sphere would: radius 1 at
    // the origin spans -0.6 to 0.6 on each axis.
    grow(Vec3(s), s.w * 0.6f);
  }
  for (SkinnedMeshRenderer* r : root.getComponentsInChildren<SkinnedMeshRenderer>()) {
    Vec4 s = r->worldBoundingSphere();
    grow(Vec3(s), s.w * 0.6f);
  }
  Bounds b;
  b.center = (lo + hi) * 0.5f;
  b.extents = (hi - lo) * 0.5f;
  return b;
}

void build(Scene& scene, const Shot& shot) {
  GameObject* model =
      scene.engine().instantiate(modelPrefab(shot.file), Vec3(0), euler(0, shot.yaw, 0));
  if (auto* animation = model->getComponent<Animation>()) {
    // Stopped first, so that without a playable clip the model isn't left animating. With one,
    // speed 0 holds the chosen time while the engine steps, and sample() applies the pose at once,
    // before the camera is placed.
    animation->stop();
    if (!shot.clip.empty() && animation->play(shot.clip)) {
      (*animation)[shot.clip]->speed = 0;
      (*animation)[shot.clip]->time = shot.seconds;
      animation->sample();
    }
  }
  GameObject* cam = scene.createObject("Main Camera");
  cam->setTag("MainCamera");
  auto* camera = cam->addComponent<Camera>();
  camera->backgroundColor = {0.45f, 0.55f, 0.70f, 1};
  // First-person wins over --look when both are given. The camera keeps its default place at the
  // origin, and the small near plane lets it show parts of the model very close to it.
  if (shot.firstPerson) {
    camera->nearClipPlane = 0.02f;
  } else if (shot.aimed) {
    cam->transform().setPosition(shot.target + Vec3(0, shot.distance * 0.2f, shot.distance));
    cam->transform().lookAt(shot.target);
  } else {
    Bounds b = measure(*model);
    // The largest half-size sets the distance, whichever axis it is on. With 1 the camera stands
    // 2.3 in front of the centre and 0.2 above it; the constant 0.3 keeps it from crowding a tiny
    // model.
    float size = std::max(b.extents.y, std::max(b.extents.x, b.extents.z));
    cam->transform().setPosition(b.center + Vec3(0, size * 0.2f, size * 2.0f + 0.3f));
    cam->transform().lookAt(b.center);
  }
  GameObject* sun = scene.createObject("Sun");
  sun->transform().setEulerAngles({45, 150, 0});
  auto* light = sun->addComponent<Light>();
  light->type = LightType::Directional;
  RenderSettings::ambientLight = {0.45f, 0.45f, 0.5f, 1};
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 3) {
    std::fprintf(
        stderr,
        "usage: model_shot FILE OUT.png [--clip NAME SECONDS] [--yaw DEG] [--first-person]\n");
    return 2;
  }
  // Filled by position, so the order of Shot's first six fields matters; the aiming fields keep
  // their defaults.
  Shot shot{argv[1], argv[2], "", 0, 0, false};
  // Each option checks that all its values are present before reading them. An unknown option, or
  // one short of values, is passed over without a message.
  for (int i = 3; i < argc; ++i) {
    std::string a = argv[i];
    if (a == "--clip" && i + 2 < argc) {
      shot.clip = argv[++i];
      shot.seconds = std::stof(argv[++i]);
    } else if (a == "--yaw" && i + 1 < argc) {
      shot.yaw = std::stof(argv[++i]);
    } else if (a == "--look" && i + 4 < argc) {
      shot.aimed = true;
      // Values are taken by position, so negative coordinates are not mistaken for options. The
      // index then skips all four, and the loop's own increment moves to the next option.
      shot.target = {std::stof(argv[i + 1]), std::stof(argv[i + 2]), std::stof(argv[i + 3])};
      shot.distance = std::stof(argv[i + 4]);
      i += 4;
    } else if (a == "--first-person") {
      shot.firstPerson = true;
    }
  }
  Engine engine;
  WindowConfig config;
  config.width = 640;
  config.height = 480;
  auto modules = addWindowedModules(engine, config);
  if (!modules) return 1;
  // The lambda holds shot by reference, which is sound because the scene is loaded below while
  // shot is still in scope.
  engine.registerScene("Shot", [&](Scene& scene) { build(scene, shot); });
  engine.loadSceneNow("Shot");
  engine.step(2);
  // The exit code is 0 only when the picture was saved, 1 when the window or the save failed, and
  // 2 for too few arguments.
  return modules->render->saveScreenshot(shot.out) ? 0 : 1;
}
