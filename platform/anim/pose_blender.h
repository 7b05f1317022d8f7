// Binds clip curves to the objects under one root and writes the layered, weighted blend there.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "platform/anim/animation_clip.h"
#include "platform/core/component.h"
#include "platform/core/game_object.h"
#include "platform/core/object.h"

namespace engine {

class PoseBlender {
 public:
  // The curves of one clip, pointed at this blender's channels. Valid while the clip lives.
  struct Binding {
    struct Entry {
      std::uint32_t channel;
      std::uint8_t component;  // 0..3 within the channel
      const AnimationCurve* curve;
    };
    std::vector<Entry> entries;
  };

  // One clip read at a time (clip seconds, already wrapped) on a layer with a weight (0..1).
  struct Sample {
    const Binding* binding;
    float time;
    int layer;
    float weight;
  };

  Binding bind(const AnimationClip& clip);

  // Higher layers take their weight first and pass the rest down; within a layer the weights
  // share what is left. Each property is blended over the samples that animate it, so a
  // property no sample animates keeps its value. `samples` is reordered.
  void apply(GameObject& root, std::vector<Sample>& samples);

  // Forgets the objects and components found for each path.
  void rebind();

 private:
  enum class Target : std::uint8_t { Position, Euler, Rotation, Scale, Field };

  struct Contribution {
    std::uint32_t sample;
    int layer;
    float weight;
    std::array<float, 4> value{};
    std::uint8_t mask = 0;  // bit per component the sample animates
  };

  struct Channel {
    std::string path;
    Target target = Target::Position;
    Name field;
    Ref<GameObject> object;
    Ref<Component> component;
    bool missingLogged = false;
    // The Euler angles last written, valid while the rotation is still the one they made.
    Vec3 lastEuler{0.0f};
    Quat lastRotation{1, 0, 0, 0};
    bool hasLastEuler = false;
    std::vector<Contribution> contributions;  // scratch, per apply()
  };

  static Target targetOf(CurveProperty group);
  std::uint32_t channelFor(const std::string& path, Target target, Name field);
  GameObject* resolveObject(Channel& channel, GameObject& root);
  float* resolveField(Channel& channel, GameObject& object, GameObject& root);
  void blendAndWrite(Channel& channel, GameObject& root);
  void writeTransform(Channel& channel, Transform& t, std::array<float, 4> value,
                      std::uint8_t animated);

  std::vector<Channel> channels_;
  std::vector<std::uint32_t> touched_;
  std::vector<float> weights_;  // scratch
};

}  // namespace engine
