// Holds the scoped-rifle rig's score, cleared when the object is created.
#pragma once

#include "game/mission_record.h"
#include "platform/core/component.h"

namespace touch {

class GUI_Score : public engine::Component, public ::GUI_Score {
 public:
  void awake() override;
};

}  // namespace touch
