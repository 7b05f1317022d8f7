// Carries the player's rounded health from the read-out template to the HUD's mission record.
#pragma once

#include "platform/core/component.h"
#include "platform/core/mathf.h"

class HealthText : public engine::Component {
 public:
  float healthGui = 0;                  // the value to show, written by FPSPlayer
  engine::Color textColor{1, 1, 1, 1};  // the read-out's normal colour
  float horizontalOffset = 0.0425f;     // declared screen offsets (not applied)
  float verticalOffset = 0.075f;
  float fontScale = 0.032f;    // font size = screen height x this, rounded
  bool showNegativeHP = true;  // not used

  void awake() override;
  void update() override;

  float lastPassedOn() const { return oldHealthGui; }

 private:
  float oldHealthGui = -512;
};
