// A pop-up target board of the range: a hit knocks it flat (a kill for the rifle rig, more
// points the farther it stands), and it stands up again a few seconds later.
#pragma once

#include "platform/core/component.h"
#include "platform/core/mathf.h"

namespace engine {
class AudioClip;
}

namespace touch {

class RangeTarget : public engine::Component {
 public:
  float upAgainSeconds = 6;  // lying flat
  float turnSeconds = 0.25f;
  int score = 50;  // plus one per metre from the shooter
  engine::AudioClip* hitSound = nullptr;

  static void describe(engine::Methods<RangeTarget>& m);

  void ApplyDamage(float damage);
  bool down() const { return down_; }

  void start() override;
  void update() override;

 private:
  void setColliders(bool on);

  bool down_ = false;
  float downFor_ = 0;
  float tilt_ = 0;  // 0 standing .. 1 flat
  engine::Quat standing_{1, 0, 0, 0};
};

}  // namespace touch
