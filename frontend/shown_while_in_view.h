// Keeps a panel's content switched off while the panel is animated out of view (shrunk to
// nothing or slid off the screen), so its buttons take no taps and are not offered for them.
#pragma once

#include "platform/core/component.h"
#include "platform/core/object.h"

namespace engine {
class GameObject;
}

class ShownWhileInView : public engine::Component {
 public:
  engine::Ref<engine::GameObject> content;
  float minScale = 0.02f;     // below it the panel counts as shrunk away
  float maxOffset = 1000.0f;  // canvas units off its place beyond which it counts as gone

  // After the animators have moved the panel this frame.
  void lateUpdate() override;
  void start() override { lateUpdate(); }

  bool inView() const;
};
