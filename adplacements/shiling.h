// What is left of the age-notice ad widget: its buttons do nothing.
#pragma once

#include "platform/core/component.h"

class shiling : public engine::Component {
 public:
  void OpenAD() {}
  void CloseAD() {}

  static void describe(engine::Methods<shiling>& m) {
    m.message("OpenAD", &shiling::OpenAD);
    m.message("CloseAD", &shiling::CloseAD);
  }
};
