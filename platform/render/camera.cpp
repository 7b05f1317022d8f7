/*
 * Converts points between world, viewport and screen space, builds the drawing matrices and finds
 * the active cameras. Screen conversions pass through viewport space, which is tied to the world
 * by the half extents of the view at a given depth. Results are worked out afresh from the fields,
 * the transform and the screen size.
 */
#include "platform/render/camera.h"

#include <algorithm>
#include <cmath>

#include <glm/gtc/matrix_transform.hpp>

#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/core/screen.h"

namespace engine {

void Camera::describe(Methods<Camera>& m) {
  m.field("fieldOfView", &Camera::fieldOfView);
  m.field("nearClipPlane", &Camera::nearClipPlane);
  m.field("farClipPlane", &Camera::farClipPlane);
  m.field("orthographicSize", &Camera::orthographicSize);
  m.field("depth", &Camera::depth);
}

// Clamps the edges rather than the size, so a rectangle hanging off the screen loses just the part
// outside: x -0.25 with width 0.5 on an 800 pixel wide screen gives x 0 and width 200.
Rect Camera::pixelRect() const {
  float w = static_cast<float>(Screen::width()), h = static_cast<float>(Screen::height());
  float x0 = std::clamp(rect.x, 0.0f, 1.0f), y0 = std::clamp(rect.y, 0.0f, 1.0f);
  float x1 = std::clamp(rect.x + rect.width, 0.0f, 1.0f);
  float y1 = std::clamp(rect.y + rect.height, 0.0f, 1.0f);
  return {x0 * w, y0 * h, std::max(x1 - x0, 0.0f) * w, std::max(y1 - y0, 0.0f) * h};
}

float Camera::aspect() const {
  Rect r = pixelRect();
  return r.height > 0 && r.width > 0 ? r.width / r.height : 1.0f;
}

Vec3 Camera::position() const {
  return transform().position();
}
Quat Camera::rotation() const {
  return transform().rotation();
}

float Camera::tanHalfFov() const {
  // Near 180 degrees the tangent would run off to infinity; 60 degrees gives about 0.577.
  return std::tan(std::clamp(fieldOfView, 1.0f, 179.0f) * 0.5f * mathf::kDeg2Rad);
}

Mat4 Camera::worldToCameraMatrix() const {
  // The camera looks down its +Z; GL's eye space looks down -Z, hence the flip.
  Mat4 cameraToWorld = glm::translate(Mat4(1.0f), position()) * glm::mat4_cast(rotation());
  return glm::scale(Mat4(1.0f), Vec3(1, 1, -1)) * glm::inverse(cameraToWorld);
}

Mat4 Camera::projectionMatrix() const {
  // The near plane stays above zero and the far plane beyond it, since the projection divides by
  // their difference.
  float n = std::max(nearClipPlane, 1e-4f), f = std::max(farClipPlane, n + 1e-3f);
  if (orthographic) {
    float h = orthographicSize, w = h * aspect();
    return glm::ortho(-w, w, -h, h, n, f);
  }
  return glm::perspective(2.0f * std::atan(tanHalfFov()), aspect(), n, f);
}

// Behind a perspective camera the half extents turn negative with z, so x and y come out mirrored
// and may still lie in 0..1; check z first.
Vec3 Camera::worldToViewportPoint(const Vec3& world) const {
  Vec3 local = glm::inverse(rotation()) * (world - position());
  float halfH = orthographic ? orthographicSize : tanHalfFov() * local.z;
  float halfW = halfH * aspect();
  // A perspective point level with the camera has no projection; the centre stands in for a
  // division by zero.
  if (std::abs(halfH) < 1e-12f) return {0.5f, 0.5f, local.z};
  return {0.5f + 0.5f * local.x / halfW, 0.5f + 0.5f * local.y / halfH, local.z};
}

// In perspective, z sets the size of the slice: at z = 0 every viewport point lands on the
// camera's position.
Vec3 Camera::viewportToWorldPoint(const Vec3& viewport) const {
  float halfH = orthographic ? orthographicSize : tanHalfFov() * viewport.z;
  float halfW = halfH * aspect();
  Vec3 local{(viewport.x * 2 - 1) * halfW, (viewport.y * 2 - 1) * halfH, viewport.z};
  return position() + rotation() * local;
}

Vec3 Camera::screenToViewportPoint(const Vec3& screen) const {
  Rect r = pixelRect();
  return {r.width > 0 ? (screen.x - r.x) / r.width : 0,
          r.height > 0 ? (screen.y - r.y) / r.height : 0, screen.z};
}

Vec3 Camera::viewportToScreenPoint(const Vec3& viewport) const {
  Rect r = pixelRect();
  return {r.x + viewport.x * r.width, r.y + viewport.y * r.height, viewport.z};
}

Vec3 Camera::worldToScreenPoint(const Vec3& world) const {
  return viewportToScreenPoint(worldToViewportPoint(world));
}

Vec3 Camera::screenToWorldPoint(const Vec3& screen) const {
  return viewportToWorldPoint(screenToViewportPoint(screen));
}

Ray Camera::viewportPointToRay(const Vec3& viewport) const {
  float n = std::max(nearClipPlane, 1e-4f);
  Vec3 origin = viewportToWorldPoint({viewport.x, viewport.y, n});
  // Perspective rays fan out from the camera, so a point one metre ahead gives the direction;
  // orthographic rays run parallel.
  Vec3 direction = orthographic ? rotation() * vec3::forward
                                : viewportToWorldPoint({viewport.x, viewport.y, 1.0f}) - position();
  return {origin, normalized(direction)};
}

Ray Camera::screenPointToRay(const Vec3& screen) const {
  return viewportPointToRay(screenToViewportPoint(screen));
}

Camera* Camera::main() {
  Engine* engine = Engine::current();
  return engine ? main(*engine) : nullptr;
}

Camera* Camera::main(Engine& engine) {
  for (Camera* c : RenderWorld::of(engine).items<Camera>()) {
    if (c->gameObject().activeInHierarchy() && c->compareTag("MainCamera")) return c;
  }
  return nullptr;
}

std::vector<Camera*> Camera::allCameras() {
  Engine* engine = Engine::current();
  return engine ? allCameras(*engine) : std::vector<Camera*>{};
}

std::vector<Camera*> Camera::allCameras(Engine& engine) {
  std::vector<Camera*> out;
  for (Camera* c : RenderWorld::of(engine).items<Camera>()) {
    if (c->gameObject().activeInHierarchy()) out.push_back(c);
  }
  // A stable sort keeps cameras of equal depth in list order.
  std::stable_sort(out.begin(), out.end(),
                   [](const Camera* a, const Camera* b) { return a->depth < b->depth; });
  return out;
}

}  // namespace engine
