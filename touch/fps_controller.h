// The scoped-rifle rig's view: turns the look input into yaw and pitch with scope sway, breath
// holding and recoil kick, bobs the camera and feeds the character motor.
#pragma once

#include "platform/core/component.h"
#include "platform/core/mathf.h"
#include "platform/core/object.h"

namespace engine {
class Camera;
}

namespace touch {

class CharacterMotor;

class FPSController : public engine::Component {
 public:
  engine::Ref<CharacterMotor> motor;      // own when not set
  engine::Vec2 mouseDirection{0, 0};      // look input this frame (touch pixels, y down)
  engine::Ref<engine::Camera> FPSCamera;  // own child camera when not set
  engine::Ref<engine::Camera> GunView;    // the camera that draws the rifle
  float sensitivityXMult = 1;
  float sensitivityYMult = 1;
  float sensitivityX = 15;
  float sensitivityY = 15;
  float minimumX = -360;  // degrees of yaw
  float maximumX = 360;
  float minimumY = -60;  // degrees of pitch
  float maximumY = 60;
  float delayMouse = 3;  // kept for scene data; nothing reads it
  float noiseX = 0.1f;   // sway strength, degrees
  float noiseY = 0.1f;
  bool Noise = false;   // scope sway on
  float rotationX = 0;  // yaw, degrees
  float rotationY = 0;  // pitch, degrees (up positive)
  float rotationXtemp = 0;
  float rotationYtemp = 0;
  engine::Quat originalRotation{1, 0, 0, 0};
  float noisedeltaX = 0;  // current sway, degrees per frame
  float noisedeltaY = 0;
  float stunY = 0;  // recoil pitch kick, degrees
  float breathHolderValtarget = 1;
  float breathHolderVal = 1;       // sway multiplier: below 1 while the breath is held
  engine::Vec3 direction{0.0f};    // last move input
  engine::Vec3 rotationDif{0.0f};  // change of the world Euler angles over the last frame
  engine::Vec3 positionDif{0.0f};
  engine::Vec3 lastRotation{0.0f};
  engine::Vec3 localCameraPositionTemp{0.0f};  // the camera's rest pose
  engine::Quat localCameraRotationTemp{1, 0, 0, 0};
  engine::Vec3 localCameraRotationOffset{0.0f};  // extra camera roll, pitch and yaw that fades

  static void describe(engine::Methods<FPSController>& m);

  void Move(const engine::Vec3& input);
  void Jump(bool jump);
  void Boost(float mult);
  void Aim(const engine::Vec2& look) { mouseDirection = look; }
  void Holdbreath(float val) { breathHolderValtarget = val; }
  void Stun(float val) { stunY = val; }
  void CameraForceRotation(const engine::Vec3& axis) { localCameraRotationOffset = axis; }
  void HideGun(bool visible);
  // Wraps once into -360..360, then clamps.
  static float ClampAngle(float angle, float min, float max);

  // Half the speed the motor's controller moves at, m/s: what bob and sway step by.
  float halfSpeed() const;

  void start() override;
  void update() override;
  void fixedUpdate() override;

 private:
  void turn();
  void sway();
};

}  // namespace touch
