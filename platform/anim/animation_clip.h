// A named set of curves on the transforms and float fields of an object and its descendants.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/anim/animation_curve.h"
#include "platform/core/name.h"

namespace engine {

// How time past the end of a clip is read.
enum class WrapMode : std::uint8_t {
  Default,  // whatever the playing component says (Once when it says nothing)
  Once,     // plays to the end, then stops and rewinds
  Clamp = Once,
  Loop,          // starts again from the beginning
  PingPong,      // runs back and forth
  ClampForever,  // holds the last pose and keeps playing
};

// What a curve drives on the transform at its path, or a named float field there.
enum class CurveProperty : std::uint8_t {
  // Local position.
  PositionX,
  PositionY,
  PositionZ,
  // Local rotation as Euler angles, degrees.
  EulerX,
  EulerY,
  EulerZ,
  // Local rotation as a quaternion.
  RotationX,
  RotationY,
  RotationZ,
  RotationW,
  // Local scale.
  ScaleX,
  ScaleY,
  ScaleZ,
  // A float field of a component, through its by-name table.
  Field,
};

// One curve of a clip. Path "" is the animated object itself, "a/b" a descendant.
struct ClipCurve {
  std::string path;
  CurveProperty property = CurveProperty::PositionX;
  Name field;  // only for CurveProperty::Field
  AnimationCurve curve;
};

class AnimationClip {
 public:
  explicit AnimationClip(std::string name, WrapMode wrapMode = WrapMode::Default)
      : name_(std::move(name)), wrapMode_(wrapMode) {}

  const std::string& name() const { return name_; }
  // Seconds: the latest key of any curve.
  float length() const { return length_; }
  WrapMode wrapMode() const { return wrapMode_; }
  void setWrapMode(WrapMode mode) { wrapMode_ = mode; }

  // Sets (or replaces) the curve of a transform property at a path.
  void setCurve(std::string_view path, CurveProperty property, AnimationCurve curve);
  // Sets (or replaces) the curve of a component's float field at a path: the first component
  // there whose by-name table has the field receives it.
  void setFieldCurve(std::string_view path, Name field, AnimationCurve curve);
  void clearCurves();

  const std::vector<ClipCurve>& curves() const { return curves_; }

 private:
  void put(ClipCurve curve);

  std::string name_;
  WrapMode wrapMode_;
  float length_ = 0.0f;
  std::vector<ClipCurve> curves_;
};

}  // namespace engine
