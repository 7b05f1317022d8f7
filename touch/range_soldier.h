// A soldier walking his beat far down the range: hit points, a patrol between two points with
// a rest at each end, and a fall when shot dead that counts a kill for the rifle rig.
#pragma once

#include <string>

#include "platform/core/component.h"
#include "platform/core/mathf.h"

namespace engine {
class AudioClip;
}

namespace touch {

class RangeSoldier : public engine::Component {
 public:
  static constexpr float kFallSeconds = 0.7f;
  static constexpr float kBodyStaysSeconds = 5.0f;

  float hitPoints = 150;
  engine::Vec3 pointA{0.0f};  // the beat, on the ground
  engine::Vec3 pointB{0.0f};
  float walkSpeed = 1.4f;    // m/s
  float restSeconds = 2.5f;  // at each end
  int killScore = 150;
  int headshotBonus = 150;
  engine::AudioClip* deathSound = nullptr;
  std::string idleClip = "idle";
  std::string walkClip = "walk";

  static void describe(engine::Methods<RangeSoldier>& m);

  void ApplyDamage(float damage);
  bool dead() const { return dead_; }

  void start() override;
  void update() override;

 private:
  void patrol(float dt);
  void fall(float dt);
  void playClip(const std::string& clip);

  bool dead_ = false;
  bool toB_ = true;
  float resting_ = 0;
  float fallen_ = 0;  // seconds into the fall
  engine::Quat standing_{1, 0, 0, 0};
};

}  // namespace touch
