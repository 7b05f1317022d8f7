// glTF animations into engine clips: one curve per component of translation, rotation and scale.
#include <tiny_gltf.h>

#include <cmath>
#include <map>

#include "platform/assets/gltf_parts.h"

namespace engine::gltf {
namespace {

enum class Interp { Linear, Step, Cubic };

// Linear rotation keys further apart than this get slerped keys between them: the engine blends
// quaternions component by component, which only stays close to a slerp over small angles.
constexpr float kMaxLinearStepRadians = 0.35f;

// LINEAR is the glTF default, so a sampler that names no mode gets it. Names are compared exactly,
// in capitals.
Interp interpolationOf(const std::string& name) {
  if (name.empty() || name == "LINEAR") return Interp::Linear;
  if (name == "STEP") return Interp::Step;
  if (name == "CUBICSPLINE") return Interp::Cubic;
  throw ImportError("unknown interpolation " + name);
}

// Key values (and cubic tangents) of one sampler, already mirrored into engine axes.
struct Track {
  // Seconds, never decreasing and at least one, as readTimes makes sure.
  std::vector<float> times;
  std::vector<Vec4> values;  // rotation as (x, y, z, w); translation and scale use x, y, z
  // One entry per key when interp is Cubic, otherwise empty.
  std::vector<Vec4> inTangents, outTangents;  // cubic only
  int width = 3;
  Interp interp = Interp::Linear;
};

// A mirror in X flips the x of a position. A rotation keeps x and w but flips y and z, because its
// sense turns around: a quarter turn about Y, (0, 0.707, 0, 0.707), becomes (0, -0.707, 0, 0.707),
// the quarter turn back. Scale has no side and stays. Tangents go through here too, since the sign
// changes hold for them just the same.
Vec4 mirrorValue(Vec4 v, const std::string& path) {
  if (path == "translation") return {-v.x, v.y, v.z, 0};
  if (path == "rotation") return {v.x, -v.y, -v.z, v.w};
  return v;
}

// Two keys may share a time, so 0, 0.5, 0.5, 1 passes, but 0, 0.5, 0.4 throws. The first key is
// sure to exist, which subdivideRotations relies on.
std::vector<float> readTimes(const tinygltf::Model& file, int accessor) {
  std::vector<float> times = readFloats(file, accessor, 1);
  if (times.empty()) throw ImportError("a sampler without keys");
  for (std::size_t i = 0; i < times.size(); ++i) {
    if (times[i] < 0 || (i > 0 && times[i] < times[i - 1])) {
      throw ImportError("key times that run backwards");
    }
  }
  return times;
}

Track readTrack(const tinygltf::Model& file, const tinygltf::AnimationSampler& s,
                const std::string& path) {
  Track t;
  t.interp = interpolationOf(s.interpolation);
  t.width = path == "rotation" ? 4 : 3;
  t.times = readTimes(file, s.input);
  std::vector<float> flat = readFloats(file, s.output, t.width);
  // A cubic sampler stores three elements a key: in-tangent, value, out-tangent. Ten cubic
  // rotation keys thus need 10 * 3 * 4 = 120 numbers. The exact match lets the lambda below index
  // without a test.
  std::size_t perKey = t.interp == Interp::Cubic ? 3 : 1;
  if (flat.size() != t.times.size() * perKey * static_cast<std::size_t>(t.width)) {
    throw ImportError("a sampler whose values and times differ in number");
  }
  auto at = [&](std::size_t element) {
    Vec4 v(0.0f);
    for (int c = 0; c < t.width; ++c) v[c] = flat[element * static_cast<std::size_t>(t.width) + c];
    return mirrorValue(v, path);
  };
  for (std::size_t k = 0; k < t.times.size(); ++k) {
    if (t.interp == Interp::Cubic) {
      // Key 2 of a cubic track, for example, reads elements 6, 7 and 8.
      t.inTangents.push_back(at(k * 3));
      t.values.push_back(at(k * 3 + 1));
      t.outTangents.push_back(at(k * 3 + 2));
    } else {
      t.values.push_back(at(k));
    }
  }
  return t;
}

Quat toQuat(const Vec4& v) {
  // The quaternion constructor takes w first, while the vectors here keep it last as in the file.
  return Quat(v.w, v.x, v.y, v.z);
}
Vec4 toVec4(const Quat& q) {
  return Vec4(q.x, q.y, q.z, q.w);
}

// Each key in the hemisphere of the one before, so component-wise blending takes the short way.
void keepHemisphere(Track& t) {
  // A quaternion and its negative are the same rotation, so flipping changes no pose. Keys are
  // taken front to back because each is compared with its neighbour after that one may have been
  // flipped itself.
  for (std::size_t k = 1; k < t.values.size(); ++k) {
    if (glm::dot(t.values[k], t.values[k - 1]) >= 0.0f) continue;
    t.values[k] = -t.values[k];
    if (t.interp == Interp::Cubic) {
      // The slope of a negated curve is negated too; without this the curve would bulge the wrong
      // way.
      t.inTangents[k] = -t.inTangents[k];
      t.outTangents[k] = -t.outTangents[k];
    }
  }
}

// Rebuilds the track with extra keys where neighbours lie too far apart. Step tracks hold their
// value and cubic ones have their own curve, so both are left as they are.
void subdivideRotations(Track& t) {
  if (t.interp != Interp::Linear) return;
  Track out = t;
  out.times = {t.times[0]};
  out.values = {t.values[0]};
  for (std::size_t k = 1; k < t.values.size(); ++k) {
    Quat a = glm::normalize(toQuat(t.values[k - 1]));
    Quat b = glm::normalize(toQuat(t.values[k]));
    // Rounding can push the dot product of two unit quaternions just above 1, where acos gives
    // NaN; min prevents that.
    float angle = 2.0f * std::acos(std::min(1.0f, std::abs(glm::dot(a, b))));
    // A quarter turn is 1.571 / 0.35 = 4.49, so 5 steps: 4 new keys, 18 degrees apart. Equal keys
    // give 0 steps and no new key. The largest angle, a half turn, gives 9.
    int steps = std::min(32, static_cast<int>(std::ceil(angle / kMaxLinearStepRadians)));
    for (int s = 1; s < steps; ++s) {
      float f = static_cast<float>(s) / static_cast<float>(steps);
      // The same fraction moves time and rotation, so the turn keeps an even speed between the two
      // keys.
      out.times.push_back(t.times[k - 1] + (t.times[k] - t.times[k - 1]) * f);
      out.values.push_back(toVec4(glm::slerp(a, b, f)));
    }
    out.times.push_back(t.times[k]);
    out.values.push_back(t.values[k]);
  }
  t = std::move(out);
}

// Picks one number out of each key, since the engine's curves hold plain floats. component must be
// below the track's width.
AnimationCurve curveOf(const Track& t, int component) {
  std::vector<Keyframe> keys(t.times.size());
  for (std::size_t k = 0; k < keys.size(); ++k) {
    keys[k].time = t.times[k];
    keys[k].value = t.values[k][component];
    if (t.interp == Interp::Cubic) {
      keys[k].inTangent = t.inTangents[k][component];
      keys[k].outTangent = t.outTangents[k][component];
    }
  }
  CurveInterpolation mode = t.interp == Interp::Linear ? CurveInterpolation::Linear
                            : t.interp == Interp::Step ? CurveInterpolation::Constant
                                                       : CurveInterpolation::Smooth;
  return AnimationCurve(std::move(keys), mode);
}

// addChannel has let only three paths through, so what is left here is scale.
CurveProperty firstProperty(const std::string& path) {
  if (path == "translation") return CurveProperty::PositionX;
  if (path == "rotation") return CurveProperty::RotationX;
  return CurveProperty::ScaleX;
}

// Looping or not, from the file's extras ("wrapMode": "loop" and so on); Default otherwise.
WrapMode wrapModeOf(const tinygltf::Value& extras) {
  // No extras, a value that is not a string or an unknown word all give Default. Case counts:
  // "Loop" is not "loop".
  if (!extras.IsObject() || !extras.Has("wrapMode")) return WrapMode::Default;
  const tinygltf::Value& v = extras.Get("wrapMode");
  if (!v.IsString()) return WrapMode::Default;
  static const std::map<std::string, WrapMode> modes = {{"loop", WrapMode::Loop},
                                                        {"once", WrapMode::Once},
                                                        {"pingpong", WrapMode::PingPong},
                                                        {"clampforever", WrapMode::ClampForever}};
  auto it = modes.find(v.Get<std::string>());
  return it == modes.end() ? WrapMode::Default : it->second;
}

std::string uniqueClipName(const tinygltf::Animation& a, std::size_t index, const Model& out) {
  std::string name = a.name.empty() ? "clip" + std::to_string(index) : a.name;
  // Compares with the clips converted so far, so convertClips has to add each clip before it names
  // the next. If clips 0 and 2 are both called "run", the second becomes "run_2".
  for (const auto& clip : out.clips) {
    if (clip->name() == name) return name + "_" + std::to_string(index);
  }
  return name;
}

void addChannel(const tinygltf::Model& file, const tinygltf::Animation& a,
                const tinygltf::AnimationChannel& ch, const Model& out, AnimationClip& clip) {
  // Morph weights and extensions' targets are not drawn here: their channels are left out.
  if (ch.target_path != "translation" && ch.target_path != "rotation" &&
      ch.target_path != "scale") {
    return;
  }
  if (ch.target_node < 0) return;  // aimed at an extension's target: nothing of ours
  if (ch.target_node >= static_cast<int>(out.nodes.size())) {
    throw ImportError("a channel names a node that does not exist");
  }
  if (ch.sampler < 0 || ch.sampler >= static_cast<int>(a.samplers.size())) {
    throw ImportError("a channel names no sampler");
  }
  const ModelNode& node = out.nodes[static_cast<std::size_t>(ch.target_node)];
  // assignPaths gives a path only to nodes reached from the roots, so nodes and roots must be
  // converted before clips.
  if (node.path.empty()) return;  // not in the scene
  Track t = readTrack(file, a.samplers[static_cast<std::size_t>(ch.sampler)], ch.target_path);
  if (ch.target_path == "rotation") {
    // Signs have to agree before keys are added. Slerp takes the short way by itself, so its keys
    // would run toward the negated end key and the curve would jump at the key itself.
    keepHemisphere(t);
    subdivideRotations(t);
  }
  // Counts on the enumerators of one property following each other in the order x, y, z and, for
  // rotation, w.
  auto first = static_cast<int>(firstProperty(ch.target_path));
  for (int c = 0; c < t.width; ++c) {
    clip.setCurve(node.path, static_cast<CurveProperty>(first + c), curveOf(t, c));
  }
}

}  // namespace

void convertClips(const tinygltf::Model& file, Model& out) {
  for (std::size_t i = 0; i < file.animations.size(); ++i) {
    const tinygltf::Animation& a = file.animations[i];
    // Made outside the try block so that the handler can put the clip's name before the message.
    auto clip = std::make_shared<AnimationClip>(uniqueClipName(a, i, out), wrapModeOf(a.extras));
    try {
      for (const tinygltf::AnimationChannel& ch : a.channels) addChannel(file, a, ch, out, *clip);
    } catch (const ImportError& e) {
      throw ImportError("animation " + clip->name() + ": " + e.what());
    }
    out.clips.push_back(std::move(clip));
  }
}

}  // namespace engine::gltf
