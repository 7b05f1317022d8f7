// Position, rotation and scale of a game object, local to its parent, with the world pose derived.
#pragma once

#include <string_view>
#include <vector>

#include "platform/core/mathf.h"

namespace engine {

class GameObject;

enum class Space { Self, World };

class Transform {
 public:
  explicit Transform(GameObject& owner) : owner_(&owner) {}
  Transform(const Transform&) = delete;
  Transform& operator=(const Transform&) = delete;

  GameObject& gameObject() const { return *owner_; }

  // Local pose, relative to the parent.
  const Vec3& localPosition() const { return localPosition_; }
  void setLocalPosition(const Vec3& p);
  const Quat& localRotation() const { return localRotation_; }
  void setLocalRotation(const Quat& q);
  const Vec3& localScale() const { return localScale_; }
  void setLocalScale(const Vec3& s);
  Vec3 localEulerAngles() const;  // degrees, 0..360
  void setLocalEulerAngles(const Vec3& degrees);

  // World pose.
  Vec3 position() const;
  void setPosition(const Vec3& p);
  Quat rotation() const;
  void setRotation(const Quat& q);
  Vec3 eulerAngles() const;  // degrees, 0..360
  void setEulerAngles(const Vec3& degrees);
  Vec3 lossyScale() const;
  const Mat4& localToWorldMatrix() const;
  Mat4 worldToLocalMatrix() const;

  Vec3 forward() const { return rotation() * vec3::forward; }
  Vec3 right() const { return rotation() * vec3::right; }
  Vec3 up() const { return rotation() * vec3::up; }
  void setForward(const Vec3& direction) { setRotation(lookRotation(direction)); }

  Vec3 transformPoint(const Vec3& localPoint) const;
  Vec3 inverseTransformPoint(const Vec3& worldPoint) const;
  Vec3 transformDirection(const Vec3& localDirection) const;  // rotation only
  Vec3 inverseTransformDirection(const Vec3& worldDirection) const;
  Vec3 transformVector(const Vec3& localVector) const;  // rotation and scale
  Vec3 inverseTransformVector(const Vec3& worldVector) const;

  void translate(const Vec3& delta, Space space = Space::Self);
  void rotate(const Vec3& eulerDegrees, Space space = Space::Self);
  void rotate(const Vec3& axis, float degrees, Space space = Space::Self);
  void rotateAround(const Vec3& point, const Vec3& axis, float degrees);
  void lookAt(const Vec3& worldPoint, const Vec3& worldUp = vec3::up);

  // Hierarchy.
  Transform* parent() const { return parent_; }
  // Keeps the world pose by default; a parent in its own subtree is refused with a log line.
  void setParent(Transform* parent, bool worldPositionStays = true);
  Transform* root();
  int childCount() const { return static_cast<int>(children_.size()); }
  Transform* child(int index) const;
  const std::vector<Transform*>& children() const { return children_; }
  // A direct child by name, or a path of names separated by '/'.
  Transform* find(std::string_view path) const;
  bool isChildOf(const Transform* ancestor) const;
  int siblingIndex() const;
  void setSiblingIndex(int index);
  void detachChildren();

  // Set by every change of this transform or an ancestor; cleared by whoever watches it.
  bool hasChanged = true;
  // Counts changes of the world pose; lets physics skip bodies that did not move.
  unsigned changeStamp() const { return changeStamp_; }

 private:
  friend class Engine;
  void markChanged();
  void removeChild(Transform* child);

  GameObject* owner_;
  Transform* parent_ = nullptr;
  std::vector<Transform*> children_;
  Vec3 localPosition_{0.0f};
  Quat localRotation_{1, 0, 0, 0};
  Vec3 localScale_{1.0f};
  mutable Mat4 world_{1.0f};
  mutable bool worldDirty_ = true;
  unsigned changeStamp_ = 0;
};

}  // namespace engine
