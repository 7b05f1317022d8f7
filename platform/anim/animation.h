// Clip animation on an object: clips held by name, each with a playback state, blended by layer.
#pragma once

#include <memory>
#include <vector>

#include "platform/anim/animation_clip.h"
#include "platform/anim/animation_state.h"
#include "platform/anim/pose_blender.h"
#include "platform/core/component.h"

namespace engine {

// Which other states a play or cross-fade stops.
enum class PlayMode { StopSameLayer, StopAll };

// Kept for scene data; this engine animates whether or not the object is on screen.
enum class AnimationCullingType { AlwaysAnimate, BasedOnRenderers };

class Animation : public Component {
 public:
  // After the game's own updates, so a clip started this frame already shows, and before the
  // late updates that read the pose.
  static constexpr int kExecutionOrder = 10000;

  bool playAutomatically = true;  // play the default clip when the component starts
  AnimationCullingType cullingType = AnimationCullingType::AlwaysAnimate;

  // Clips. A clip is shared and must not change once added. Adding under a taken name
  // replaces that state's clip.
  void addClip(std::shared_ptr<const AnimationClip> clip, Name name = {});
  void addClip(AnimationClip clip, Name name = {});
  void removeClip(Name name);
  const AnimationClip* getClip(Name name) const;  // null when absent, silently
  int clipCount() const { return static_cast<int>(states_.size()); }
  // The default clip (added if new), played by play() without a name and by playAutomatically.
  void setClip(std::shared_ptr<const AnimationClip> clip);
  const AnimationClip* clip() const;

  // Sets the wrap mode of every state, and of states added later whose clip says Default.
  void setWrapMode(WrapMode mode);
  WrapMode wrapMode() const { return wrapMode_; }

  // Starts a clip at full weight at once, stopping the others of its layer (or all). A clip
  // already playing is not rewound. False (and one log line) when there is no such clip.
  bool play(PlayMode mode = PlayMode::StopSameLayer);
  bool play(Name name, PlayMode mode = PlayMode::StopSameLayer);
  // Fades the clip in and the others of its layer (or all) out over fadeLength seconds; the
  // faded-out ones then stop.
  void crossFade(Name name, float fadeLength = 0.3f, PlayMode mode = PlayMode::StopSameLayer);
  // Fades the clip's weight towards targetWeight over fadeLength seconds, leaving the others.
  void blend(Name name, float targetWeight = 1.0f, float fadeLength = 0.3f);
  // Stopping also rewinds.
  void stop();
  void stop(Name name);
  void rewind();
  void rewind(Name name);
  // Writes the pose of the current times now, without advancing them.
  void sample();

  bool isPlaying() const;
  bool isPlaying(Name name) const;  // false for an unknown name, silently

  // The state of a clip; an unknown name logs one line and gives null.
  AnimationState* operator[](Name name);
  // The same without the log line, for asking whether a clip exists.
  AnimationState* state(Name name) const;
  const std::vector<std::unique_ptr<AnimationState>>& states() const { return states_; }

  // Looks the animated paths up again (after children were renamed or moved).
  void rebind() { blender_.rebind(); }

  void start() override;
  void update() override;

 private:
  AnimationState* require(Name name, const char* operation);
  WrapMode effectiveWrap(const AnimationState& s) const;
  void advance(float deltaTime);
  void evaluate();
  void stopOthers(const AnimationState& keep, PlayMode mode);

  std::vector<std::unique_ptr<AnimationState>> states_;
  Name defaultClip_;
  WrapMode wrapMode_ = WrapMode::Default;
  PoseBlender blender_;
  std::vector<PoseBlender::Sample> samples_;  // scratch
};

}  // namespace engine
