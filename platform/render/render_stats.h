// What the renderer drew in the last frame (for tests and the benchmark).
#pragma once

namespace engine {

struct RenderStats {
  int cameras = 0;
  int drawCalls = 0;            // every glDraw* call, shadow pass and overlay included
  int instances = 0;            // mesh instances drawn by the cameras (not the shadow pass)
  int triangles = 0;            // by the cameras
  int skinnedInstances = 0;     // of the instances, those skinned on the GPU
  int shadowCasters = 0;        // drawn into the shadow map
  int shadowCastersCulled = 0;  // left out: outside the light's view
  int particles = 0;
  int overlayQuads = 0;
};

}  // namespace engine
