/*
 * Blends samples of several clips and writes the result to the transforms and component fields
 * under one root object. bind turns a clip's curves into entries that point by index at channels
 * shared by all clips; apply evaluates those curves into contributions on the channels, then
 * blends and writes each touched channel once. Channels are only appended, so the indices in
 * earlier bindings stay valid. Objects and components are looked up when a channel is first
 * written and cached until rebind.
 */
#include "platform/anim/pose_blender.h"

#include <algorithm>
#include <utility>

#include "platform/core/log.h"
#include "platform/core/transform.h"

namespace engine {

namespace {

// A property as (its group's first property, component within the group).
std::pair<CurveProperty, std::uint8_t> groupOf(CurveProperty p) {
  // The component is the distance from the group's first property, so this relies on the enum
  // order: members of a group are adjacent, and the groups follow the order of the tests below.
  // The value right after PositionX gives component 1.
  auto at = [p](CurveProperty first) {
    return std::pair{first,
                     static_cast<std::uint8_t>(static_cast<int>(p) - static_cast<int>(first))};
  };
  if (p <= CurveProperty::PositionZ) return at(CurveProperty::PositionX);
  if (p <= CurveProperty::EulerZ) return at(CurveProperty::EulerX);
  if (p <= CurveProperty::RotationW) return at(CurveProperty::RotationX);
  if (p <= CurveProperty::ScaleZ) return at(CurveProperty::ScaleX);
  return at(CurveProperty::Field);
}

}  // namespace

PoseBlender::Binding PoseBlender::bind(const AnimationClip& clip) {
  Binding binding;
  binding.entries.reserve(clip.curves().size());
  for (const ClipCurve& c : clip.curves()) {
    auto [group, component] = groupOf(c.property);
    std::uint32_t channel = channelFor(c.path, targetOf(group), c.field);
    binding.entries.push_back({channel, component, &c.curve});
  }
  return binding;
}

PoseBlender::Target PoseBlender::targetOf(CurveProperty group) {
  switch (group) {
    case CurveProperty::PositionX:
      return Target::Position;
    case CurveProperty::EulerX:
      return Target::Euler;
    case CurveProperty::RotationX:
      return Target::Rotation;
    case CurveProperty::ScaleX:
      return Target::Scale;
    default:
      return Target::Field;
  }
}

std::uint32_t PoseBlender::channelFor(const std::string& path, Target target, Name field) {
  // Clips that animate the same property of the same path get the same channel, which is what lets
  // their values blend. Euler and quaternion curves differ in target and so never share one.
  for (std::uint32_t i = 0; i < channels_.size(); ++i) {
    const Channel& c = channels_[i];
    if (c.target == target && c.field == field && c.path == path) return i;
  }
  Channel& c = channels_.emplace_back();
  c.path = path;
  c.target = target;
  c.field = field;
  return static_cast<std::uint32_t>(channels_.size() - 1);
}

void PoseBlender::rebind() {
  // The channels themselves stay, because existing bindings hold their indices. Clearing the flags
  // lets a missing path be reported again and drops angles that belonged to the previous object.
  for (Channel& c : channels_) {
    c.object.reset();
    c.component.reset();
    c.missingLogged = false;
    c.hasLastEuler = false;
  }
}

void PoseBlender::apply(GameObject& root, std::vector<Sample>& samples) {
  // layerWeights needs the highest layer first and equal layers side by side. Stability keeps the
  // caller's order within a layer, which decides the contribution whose hemisphere rotations
  // follow.
  std::stable_sort(samples.begin(), samples.end(),
                   [](const Sample& a, const Sample& b) { return a.layer > b.layer; });
  for (std::uint32_t si = 0; si < samples.size(); ++si) {
    const Sample& s = samples[si];
    if (s.weight <= 0.0f || !s.binding) continue;
    for (const Binding::Entry& e : s.binding->entries) {
      auto& list = channels_[e.channel].contributions;
      // An empty list means no sample has reached this channel during the call, so each index
      // enters touched_ once. This depends on the lists being cleared after writing.
      if (list.empty()) touched_.push_back(e.channel);
      // Samples are handled one after another, so looking at the last contribution is enough to
      // gather one sample's components in a single entry.
      if (list.empty() || list.back().sample != si) list.push_back({si, s.layer, s.weight});
      list.back().value[e.component] = e.curve->evaluate(s.time);
      list.back().mask |= static_cast<std::uint8_t>(1u << e.component);
    }
  }
  for (std::uint32_t index : touched_) {
    blendAndWrite(channels_[index], root);
    channels_[index].contributions.clear();
  }
  touched_.clear();
}

namespace {

// Share of each contribution that animates `bits`: layers from the top take their summed
// weight (scaled down if it exceeds what is left) and pass the remainder on. Returns the sum.
template <class List>
float layerWeights(const List& list, std::uint8_t bits, std::vector<float>& out) {
  out.assign(list.size(), 0.0f);
  float remaining = 1.0f;
  float total = 0.0f;
  for (std::size_t i = 0; i < list.size() && remaining > 0.0f;) {
    std::size_t end = i;
    float layerSum = 0.0f;
    for (; end < list.size() && list[end].layer == list[i].layer; ++end) {
      if (list[end].mask & bits) layerSum += list[end].weight;
    }
    // A layer that doesn't animate these bits sums to 0 and takes nothing, so the layers below
    // show through. For a layer of weight 0.25 over a base of weight 1, the top gets 0.25 and the
    // base is scaled to the remaining 0.75.
    if (layerSum > 0.0f) {
      float scale = layerSum > remaining ? remaining / layerSum : 1.0f;
      for (std::size_t k = i; k < end; ++k) {
        if (!(list[k].mask & bits)) continue;
        out[k] = list[k].weight * scale;
        total += out[k];
      }
      remaining -= std::min(layerSum, remaining);
    }
    i = end;
  }
  return total;
}

}  // namespace

void PoseBlender::blendAndWrite(Channel& channel, GameObject& root) {
  GameObject* object = resolveObject(channel, root);
  if (!object) return;
  auto& list = channel.contributions;
  std::array<float, 4> value{};
  std::uint8_t animated = 0;

  if (channel.target == Target::Rotation) {
    // Quaternions blend as a whole: fill unanimated parts from the current rotation and keep
    // every contribution in the first one's hemisphere so opposite signs do not cancel.
    Quat current = object->transform().localRotation();
    std::array<float, 4> now{current.x, current.y, current.z, current.w};
    for (Contribution& c : list) {
      for (int k = 0; k < 4; ++k) {
        if (!(c.mask & (1u << k))) c.value[k] = now[k];
      }
    }
    // The test in layerWeights is for any common bit, so 0xF counts every contribution, even one
    // that animates a single component.
    float total = layerWeights(list, 0xF, weights_);
    if (total <= 0.0f) return;
    const auto& first = list.front().value;
    for (std::size_t i = 0; i < list.size(); ++i) {
      const auto& v = list[i].value;
      float dot = v[0] * first[0] + v[1] * first[1] + v[2] * first[2] + v[3] * first[3];
      float w = dot < 0.0f ? -weights_[i] : weights_[i];
      // The sum isn't divided by the total here, since writeTransform normalises the quaternion
      // and so removes the common scale.
      for (int k = 0; k < 4; ++k) value[k] += v[k] * w;
    }
    writeTransform(channel, object->transform(), value, 0xF);
    return;
  }

  int dims = channel.target == Target::Field ? 1 : 3;
  // Each axis gets its own weights: a top layer that animates only x at full weight hides lower
  // layers on x but leaves them y and z.
  for (int k = 0; k < dims; ++k) {
    auto bit = static_cast<std::uint8_t>(1u << k);
    float total = layerWeights(list, bit, weights_);
    if (total <= 0.0f) continue;
    float sum = 0.0f;
    for (std::size_t i = 0; i < list.size(); ++i) sum += list[i].value[k] * weights_[i];
    // Dividing by the total makes weights below 1 harmless when nothing else animates the axis: a
    // lone value 10 at weight 0.5 gives 5 / 0.5 = 10.
    value[k] = sum / total;
    animated |= bit;
  }
  if (!animated) return;
  if (channel.target == Target::Field) {
    if (float* field = resolveField(channel, *object, root)) *field = value[0];
    return;
  }
  writeTransform(channel, object->transform(), value, animated);
}

void PoseBlender::writeTransform(Channel& channel, Transform& t, std::array<float, 4> value,
                                 std::uint8_t animated) {
  auto merge = [&](Vec3 v) {
    for (int k = 0; k < 3; ++k) {
      // Axes without a bit keep the value passed in, so a clip that moves only x doesn't reset y
      // and z.
      if (animated & (1u << k)) v[k] = value[k];
    }
    return v;
  };
  switch (channel.target) {
    case Target::Position: {
      Vec3 v = merge(t.localPosition());
      if (v != t.localPosition()) t.setLocalPosition(v);
      break;
    }
    case Target::Scale: {
      Vec3 v = merge(t.localScale());
      if (v != t.localScale()) t.setLocalScale(v);
      break;
    }
    case Target::Euler: {
      // Reading angles back from a quaternion may flip them (x past 90 degrees); reuse the
      // ones written last while nobody else has turned the transform.
      bool ours = channel.hasLastEuler && t.localRotation() == channel.lastRotation;
      Vec3 v = merge(ours ? channel.lastEuler : t.localEulerAngles());
      Quat q = euler(v);
      if (q != t.localRotation()) t.setLocalRotation(q);
      channel.lastEuler = v;
      // Read back instead of copying q, so the next comparison is with what the transform really
      // holds.
      channel.lastRotation = t.localRotation();
      channel.hasLastEuler = true;
      break;
    }
    case Target::Rotation: {
      // The channel stores x, y, z, w, but the constructor takes w first.
      Quat q = glm::normalize(Quat(value[3], value[0], value[1], value[2]));
      if (q != t.localRotation()) t.setLocalRotation(q);
      break;
    }
    case Target::Field:
      break;
  }
}

GameObject* PoseBlender::resolveObject(Channel& channel, GameObject& root) {
  if (GameObject* cached = channel.object.get()) return cached;
  Transform* t = channel.path.empty() ? &root.transform() : root.transform().find(channel.path);
  if (!t) {
    // The path is searched again on each write until it is found, so an object added later is
    // picked up; only the warning is held back.
    if (!channel.missingLogged) {
      logWarning(str("Animation of ", root.name(), ": no object at path \"", channel.path, "\""));
      channel.missingLogged = true;
    }
    return nullptr;
  }
  channel.object = &t->gameObject();
  return &t->gameObject();
}

float* PoseBlender::resolveField(Channel& channel, GameObject& object, GameObject& root) {
  Component* cached = channel.component.get();
  // The cached component counts only while it belongs to the object the channel now resolves to.
  // Otherwise the first component that has the field is taken.
  if (cached && &cached->gameObject() == &object) return cached->findField(channel.field);
  for (const auto& c : object.components()) {
    if (float* field = c->findField(channel.field)) {
      channel.component = c.get();
      return field;
    }
  }
  if (!channel.missingLogged) {
    logWarning(str("Animation of ", root.name(), ": no field \"", channel.field.text(),
                   "\" at path \"", channel.path, "\""));
    channel.missingLogged = true;
  }
  return nullptr;
}

}  // namespace engine
