/*
 * Stores each pose relative to the parent and derives the world pose on demand. Local setters end
 * in markChanged(), which marks the whole subtree stale, and localToWorldMatrix() rebuilds a stale
 * matrix when it is next read. World setters convert their argument into the parent's space and
 * then use the local setters. setParent() writes the local fields directly, so it has to mark the
 * change itself. The parent pointer and the parent's child list must change together.
 */
#include "platform/core/transform.h"

#include <algorithm>

#include <glm/gtc/matrix_transform.hpp>

#include "platform/core/game_object.h"
#include "platform/core/log.h"

namespace engine {

void Transform::markChanged() {
  hasChanged = true;
  worldDirty_ = true;
  ++changeStamp_;
  // Descends even into children that are already dirty, because their hasChanged and changeStamp_
  // must record this change too.
  for (Transform* child : children_) child->markChanged();
}

void Transform::setLocalPosition(const Vec3& p) {
  localPosition_ = p;
  markChanged();
}

void Transform::setLocalRotation(const Quat& q) {
  // Normalizing stops rounding errors from building up over repeated rotate() calls.
  localRotation_ = glm::normalize(q);
  markChanged();
}

void Transform::setLocalScale(const Vec3& s) {
  localScale_ = s;
  markChanged();
}

Vec3 Transform::localEulerAngles() const { return engine::eulerAngles(localRotation_); }
void Transform::setLocalEulerAngles(const Vec3& degrees) { setLocalRotation(euler(degrees)); }

const Mat4& Transform::localToWorldMatrix() const {
  if (worldDirty_) {
    // Scale applies first, then rotation, then position: with scale 2, a 90 degree turn about z
    // and position (5, 0, 0), the point (1, 0, 0) lands on (5, 2, 0).
    Mat4 local = glm::translate(Mat4(1.0f), localPosition_) * glm::mat4_cast(localRotation_) *
                 glm::scale(Mat4(1.0f), localScale_);
    // Reading the parent's matrix also refreshes its ancestors, so a clean transform never sits
    // below a dirty one.
    world_ = parent_ ? parent_->localToWorldMatrix() * local : local;
    worldDirty_ = false;
  }
  return world_;
}

Mat4 Transform::worldToLocalMatrix() const { return glm::inverse(localToWorldMatrix()); }

Vec3 Transform::position() const { return Vec3(localToWorldMatrix()[3]); }

void Transform::setPosition(const Vec3& p) {
  setLocalPosition(parent_ ? parent_->inverseTransformPoint(p) : p);
}

Quat Transform::rotation() const {
  // Combines the quaternions up the chain instead of reading the matrix, where scale is mixed in.
  return parent_ ? glm::normalize(parent_->rotation() * localRotation_) : localRotation_;
}

void Transform::setRotation(const Quat& q) {
  // Solves parent rotation * local rotation = q for the local one.
  setLocalRotation(parent_ ? glm::inverse(parent_->rotation()) * q : q);
}

Vec3 Transform::eulerAngles() const { return engine::eulerAngles(rotation()); }
void Transform::setEulerAngles(const Vec3& degrees) { setRotation(euler(degrees)); }

Vec3 Transform::lossyScale() const {
  // Multiplies per axis and ignores rotations, so it is only approximate when a turned child sits
  // under an unevenly scaled parent.
  return parent_ ? parent_->lossyScale() * localScale_ : localScale_;
}

Vec3 Transform::transformPoint(const Vec3& p) const {
  // A fourth component of 1 lets the matrix's translation act; the vector versions pass 0 to leave
  // it out.
  return Vec3(localToWorldMatrix() * Vec4(p, 1.0f));
}

Vec3 Transform::inverseTransformPoint(const Vec3& p) const {
  return Vec3(worldToLocalMatrix() * Vec4(p, 1.0f));
}

Vec3 Transform::transformDirection(const Vec3& d) const { return rotation() * d; }
Vec3 Transform::inverseTransformDirection(const Vec3& d) const {
  return glm::inverse(rotation()) * d;
}
Vec3 Transform::transformVector(const Vec3& v) const {
  return Vec3(localToWorldMatrix() * Vec4(v, 0.0f));
}
Vec3 Transform::inverseTransformVector(const Vec3& v) const {
  return Vec3(worldToLocalMatrix() * Vec4(v, 0.0f));
}

void Transform::translate(const Vec3& delta, Space space) {
  // In Self space the delta is turned but not scaled, so its length stays in world units.
  setPosition(position() + (space == Space::Self ? transformDirection(delta) : delta));
}

void Transform::rotate(const Vec3& eulerDegrees, Space space) {
  Quat q = euler(eulerDegrees);
  if (space == Space::Self) {
    // Multiplying on the right turns about the object's own axes; on the left, as below, about the
    // world's.
    setLocalRotation(localRotation_ * q);
  } else {
    setRotation(q * rotation());
  }
}

void Transform::rotate(const Vec3& axis, float degrees, Space space) {
  if (space == Space::Self) {
    setLocalRotation(localRotation_ * angleAxis(degrees, axis));
  } else {
    setRotation(angleAxis(degrees, axis) * rotation());
  }
}

void Transform::rotateAround(const Vec3& point, const Vec3& axis, float degrees) {
  Quat q = angleAxis(degrees, axis);
  // Turning the offset and then the object by the same rotation keeps the same side towards the
  // point.
  setPosition(point + q * (position() - point));
  setRotation(q * rotation());
}

void Transform::lookAt(const Vec3& worldPoint, const Vec3& worldUp) {
  Vec3 direction = worldPoint - position();
  // The length is squared: a target nearer than 1e-6 units gives no usable direction, so the
  // rotation stays.
  if (sqrMagnitude(direction) < 1e-12f) return;
  setRotation(lookRotation(direction, worldUp));
}

bool Transform::isChildOf(const Transform* ancestor) const {
  // The walk starts at this transform itself, so setParent() refuses both itself and its
  // descendants with one test.
  for (const Transform* t = this; t; t = t->parent_) {
    if (t == ancestor) return true;
  }
  return false;
}

void Transform::removeChild(Transform* child) {
  children_.erase(std::remove(children_.begin(), children_.end(), child), children_.end());
}

void Transform::setParent(Transform* parent, bool worldPositionStays) {
  if (parent == parent_) return;
  if (parent && parent->isChildOf(this)) {
    logError(str("Cannot parent \"", owner_->name(), "\" under its own child"));
    return;
  }
  // World pose and active state are read before the links change; afterwards they would be worked
  // out under the new parent.
  Vec3 worldPosition = position();
  Quat worldRotation = rotation();
  Vec3 worldScale = lossyScale();
  bool wasActive = owner_->activeInHierarchy();
  if (parent_) parent_->removeChild(this);
  parent_ = parent;
  if (parent_) parent_->children_.push_back(this);
  if (worldPositionStays) {
    Vec3 parentScale = parent_ ? parent_->lossyScale() : Vec3(1.0f);
    // The floor avoids dividing by zero and the sign carries mirroring over: world scale 6 under
    // parent scale -2 gives 6 / 2 * -1 = -3, and -3 * -2 is 6 again.
    localScale_ = worldScale / glm::max(glm::abs(parentScale), Vec3(1e-6f)) * glm::sign(parentScale);
    localRotation_ = parent_ ? glm::normalize(glm::inverse(parent_->rotation()) * worldRotation)
                             : worldRotation;
    localPosition_ = parent_ ? parent_->inverseTransformPoint(worldPosition) : worldPosition;
  }
  markChanged();
  // Comes last, when links and pose are final.
  owner_->parentChanged(wasActive);
}

Transform* Transform::root() {
  Transform* t = this;
  while (t->parent_) t = t->parent_;
  return t;
}

Transform* Transform::child(int index) const {
  if (index < 0 || index >= childCount()) return nullptr;
  return children_[index];
}

// Each pass matches one name among the direct children, the first match winning: "Arm/Hand" finds
// Arm, then Hand below it. A name without a match ends the walk with null, and so does an empty
// path.
Transform* Transform::find(std::string_view path) const {
  const Transform* current = this;
  while (!path.empty() && current) {
    std::size_t slash = path.find('/');
    std::string_view part = path.substr(0, slash);
    const Transform* next = nullptr;
    for (Transform* c : current->children_) {
      if (c->owner_->name() == part) {
        next = c;
        break;
      }
    }
    current = next;
    path = slash == std::string_view::npos ? std::string_view() : path.substr(slash + 1);
  }
  return const_cast<Transform*>(current == this ? nullptr : current);
}

int Transform::siblingIndex() const {
  if (!parent_) return 0;
  auto it = std::find(parent_->children_.begin(), parent_->children_.end(), this);
  return static_cast<int>(it - parent_->children_.begin());
}

void Transform::setSiblingIndex(int index) {
  if (!parent_) return;
  auto& siblings = parent_->children_;
  siblings.erase(std::find(siblings.begin(), siblings.end(), this));
  // Clamped after the removal, so size() means the last place: among 4 siblings, index 9 becomes
  // 3.
  index = std::clamp(index, 0, static_cast<int>(siblings.size()));
  siblings.insert(siblings.begin() + index, this);
}

// Each setParent(nullptr) takes the child out of children_, which ends the loop; the children keep
// their world pose.
void Transform::detachChildren() {
  while (!children_.empty()) children_.back()->setParent(nullptr);
}

}  // namespace engine

