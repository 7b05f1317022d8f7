// Manual check: renders the demo scene for a few frames and saves a PNG to look at.
// Run under xvfb-run: demo_shot OUT.png [frames] [width] [height]
#include <cstdio>
#include <cstdlib>

#include "platform/core/engine.h"
#include "platform/render/render_module.h"
#include "platform/window/window_module.h"
#include "scenes/demo/demo_scene.h"

int main(int argc, char** argv) {
  if (argc < 2) {
    std::fprintf(stderr, "usage: demo_shot OUT.png [frames] [width] [height]\n");
    return 2;
  }
  int frames = argc > 2 ? std::atoi(argv[2]) : 30;
  engine::WindowConfig config;
  config.width = argc > 3 ? std::atoi(argv[3]) : 1280;
  config.height = argc > 4 ? std::atoi(argv[4]) : 720;
  config.vsync = false;
  engine::Engine engine;
  auto modules = engine::addWindowedModules(engine, config);
  if (!modules) return 1;
  engine::RenderModule* render = modules->render;
  engine.registerScene("Demo", buildDemoScene);
  engine.loadSceneNow("Demo");
  engine.step(frames);
  const engine::RenderStats& s = render->stats();
  std::printf("draw calls %d, instances %d, triangles %d, shadow casters %d, particles %d\n",
              s.drawCalls, s.instances, s.triangles, s.shadowCasters, s.particles);
  return render->saveScreenshot(argv[1]) ? 0 : 1;
}
