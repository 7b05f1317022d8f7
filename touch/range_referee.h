// The rules of the sniper range: the kill counter's target within the time limit wins (the
// counter's routine reports it), running out of time loses; a win pays earnings once and
// raises the level reached.
#pragma once

#include "platform/core/component.h"
#include "platform/core/object.h"

namespace engine {
class AudioClip;
class AudioSource;
}  // namespace engine

namespace touch {

class DragonCounter;
class GUI_Controllerr;

class RangeReferee : public engine::Component {
 public:
  engine::Ref<DragonCounter> counter;
  engine::Ref<GUI_Controllerr> hud;
  engine::Ref<engine::AudioSource> jingles;
  engine::AudioClip* successSound = nullptr;
  engine::AudioClip* failureSound = nullptr;
  float timeLimit = 120;  // seconds
  int reward = 200;       // earnings for a win

  enum class Outcome { Running, Won, Lost };
  Outcome outcome() const { return outcome_; }
  // The level this run plays: one past the level reached.
  int level() const;

  void start() override;
  void update() override;

 private:
  void win();
  void lose();
  void jingle(engine::AudioClip* clip);

  Outcome outcome_ = Outcome::Running;
  bool completionAsked_ = false;
};

}  // namespace touch
