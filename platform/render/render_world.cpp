#include "platform/render/render_world.h"

#include "platform/core/engine.h"

namespace engine {

RenderWorld& RenderWorld::of(Engine& engine) {
  return engine.moduleState<RenderWorld>();
}

RenderWorld& RenderWorld::current() {
  if (Engine* e = Engine::current()) return of(*e);
  static RenderWorld* none = new RenderWorld();  // never written to: nothing lists itself here
  return *none;
}

}  // namespace engine
