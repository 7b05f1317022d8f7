// Places and turns the main camera after all updates: follows the body (smoothed, with lean and
// bob offsets), returns the camera's rotation to neutral after kicks, applies the bob angles, the
// camera clips' turn rates, the lean and strafe roll, and runs the landing dip.
#pragma once

#include "platform/core/component.h"
#include "platform/core/mathf.h"
#include "platform/core/object.h"

namespace engine {
class GameObject;
}

class FPSPlayer;
class FPSRigidBodyWalker;
class Ironsights;
class WorldRecenter;

class CameraKick : public engine::Component {
 public:
  static constexpr float kRecenterSnap = 0.3f;      // s of snapping after a world shift
  static constexpr float kPlatformSmooth = 0.025f;  // s, smooth time while riding a platform

  engine::Ref<engine::GameObject> gun, playerObj, weaponObj;
  engine::Ref<FPSRigidBodyWalker> FPSWalkerComponent;
  engine::Ref<Ironsights> IronsightsComponent;
  engine::Ref<FPSPlayer> FPSPlayerComponent;
  engine::Ref<WorldRecenter> WorldRecenterComponent;

  // Turn rates driven by the camera's own clips (degrees per 1/75 s); 0 when none plays.
  float CameraYawAmt = 0, CameraPitchAmt = 0, CameraRollAmt = 0;
  engine::Vec3 bobAngles{0, 0, 0};  // pitch, yaw, roll of the bob, degrees
  float returnSpeed = 4;            // 32 in a level's first second
  bool landState = false;
  float landStartTime = 0, landElapsedTime = 0;  // s
  float landTime = 0.35f;                        // s, length of the landing dip
  float landAmt = 20;                            // dip rate
  float landValue = 0;
  float gunDown = 0;                       // dip handed to the weapon
  float dampOriginX = 0, dampOriginY = 0;  // bob offsets, m (the vertical one holds the stance)
  engine::Vec3 tempLerpPos{0, 0, 0};
  engine::Vec3 dampVel{0, 0, 0};
  float camSmoothSpeed = 0.075f;  // s, smooth time of the body follow
  float lerpSpeedAmt = 0;
  engine::Vec3 targetPos{0, 0, 0};
  float strafeRollAmt = 0;
  bool leanState = false;  // not used

  void awake() override;
  void lateUpdate() override;

  // The clips drive the three turn rates by name.
  static void describe(engine::Methods<CameraKick>& m);

 private:
  void followBody(float dt);
  void turnCamera(float dt);
  void landingDip(float dt);
  engine::GameObject* lookObject() const;
};
