// A retained-UI box that fills its parent (a canvas) less a margin on every side: panels
// anchored inside it stay clear of the screen's edges at every screen size.
#pragma once

#include "platform/core/component.h"

namespace engine {

class UISafeArea : public Component {
 public:
  float margin = 16;  // canvas units; the canvas scaler turns them into pixels

  // The box is set when it wakes and again before its first frame (so a margin set just after
  // adding it counts); apply() sets it again after a later change.
  void awake() override;
  void start() override;
  void apply();
};

}  // namespace engine
