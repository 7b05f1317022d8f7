// Aim-down-sights presentation: the fields the player, walker and camera read (drawing later).
#pragma once

#include "platform/core/component.h"

// How the aim button works.
enum class zoomType { hold = 0, toggle = 1, both = 2 };

class Ironsights : public engine::Component {
 public:
  zoomType zoomMode = zoomType::both;
  bool reloading = false;      // the weapon reloads
  float sprintStrafeRoll = 2;  // camera roll (degrees) per unit of side input while sprinting
  float walkStrafeRoll = 1;    // ... while walking
  float jumpAmt = 0;           // landing dip handed to the weapon (written by CameraKick)
  bool cameraIdleBob = true;
  bool cameraSwimBob = true;
};
