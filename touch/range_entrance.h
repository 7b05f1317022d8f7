// The way into the sniper range from a menu: a button bound to "OpenRange" loads its scene.
#pragma once

#include <string>

#include "platform/core/component.h"

namespace touch {

inline constexpr const char* kSniperScene = "Sniper";

class RangeEntrance : public engine::Component {
 public:
  std::string scene = kSniperScene;

  static void describe(engine::Methods<RangeEntrance>& m);

  void OpenRange();
};

}  // namespace touch
