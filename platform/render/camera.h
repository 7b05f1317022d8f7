// A view into the scene: projection, viewport, what it clears and which layers it draws.
#pragma once

#include <cstdint>
#include <vector>

#include "platform/core/component.h"
#include "platform/core/mathf.h"
#include "platform/render/draw_list_2d.h"
#include "platform/render/ray.h"
#include "platform/render/render_world.h"

namespace engine {

enum class CameraClearFlags {
  Skybox,      // the sky gradient of RenderSettings, and depth
  SolidColor,  // colour and depth
  Depth,       // depth only: draws over the cameras before it
  Nothing,
};

// Screen points are pixels from the BOTTOM left of the window; viewport points run 0..1 across
// the camera's own rectangle. A point's z is its distance in metres in front of the camera.
class Camera : public RenderListed<Camera> {
 public:
  float fieldOfView = 60.0f;     // vertical, degrees (clamped to 1..179)
  float nearClipPlane = 0.3f;    // metres
  float farClipPlane = 1000.0f;  // metres
  bool orthographic = false;
  float orthographicSize = 5.0f;  // half the view height in metres, when orthographic
  CameraClearFlags clearFlags = CameraClearFlags::SolidColor;
  Color backgroundColor{0.19f, 0.30f, 0.47f, 1.0f};
  float depth = 0;                  // cameras draw from low to high depth
  std::uint32_t cullingMask = ~0u;  // bit n set: draws objects on layer n
  Rect rect{0, 0, 1, 1};            // normalised viewport, from the bottom left

  static void describe(Methods<Camera>& m);

  // The viewport in pixels from the bottom left of the screen.
  Rect pixelRect() const;
  float aspect() const;  // width / height of the viewport

  Vec3 position() const;
  Quat rotation() const;
  // World to eye space in the GL convention (looking down -Z), and the GL projection.
  Mat4 worldToCameraMatrix() const;
  Mat4 projectionMatrix() const;
  Mat4 viewProjectionMatrix() const { return projectionMatrix() * worldToCameraMatrix(); }

  Vec3 worldToViewportPoint(const Vec3& world) const;
  Vec3 viewportToWorldPoint(const Vec3& viewport) const;
  Vec3 worldToScreenPoint(const Vec3& world) const;
  Vec3 screenToWorldPoint(const Vec3& screen) const;
  Vec3 screenToViewportPoint(const Vec3& screen) const;
  Vec3 viewportToScreenPoint(const Vec3& viewport) const;
  // From the near plane through the point; direction of unit length.
  Ray viewportPointToRay(const Vec3& viewport) const;
  Ray screenPointToRay(const Vec3& screen) const;

  bool drawsLayer(int layer) const { return (cullingMask >> (layer & 31)) & 1u; }

  // The first enabled camera on an active object tagged "MainCamera", or null.
  static Camera* main();  // of the running engine
  static Camera* main(Engine& engine);
  // Every enabled camera on an active object, in drawing order (depth, then enabling order).
  static std::vector<Camera*> allCameras();
  static std::vector<Camera*> allCameras(Engine& engine);

 private:
  float tanHalfFov() const;
};

}  // namespace engine
