// Carries the current weapon's magazine and reserve counts from the read-out template to the
// HUD's mission record (magzenebullets, totalbullets), which the HUD draws.
#pragma once

#include "platform/core/component.h"
#include "platform/core/mathf.h"

class AmmoText : public engine::Component {
 public:
  static constexpr int kUnset = -512;  // no value passed on yet

  int ammoGui = 0;                      // magazine count to show, written by the weapon
  int ammoGui2 = 0;                     // reserve count to show
  engine::Color textColor{1, 1, 1, 1};  // not applied
  float horizontalOffset = 0.46f, verticalOffset = 0.075f;
  float horizontalOffsetAmt = 0.78f, verticalOffsetAmt = 0.1f;  // not applied further
  float fontScale = 0.032f;  // font size = screen height x this, rounded

  void onEnable() override;
  void update() override;

  int lastPassedOn() const { return oldAmmo; }

 private:
  int oldAmmo = kUnset, oldAmmo2 = kUnset;
};
