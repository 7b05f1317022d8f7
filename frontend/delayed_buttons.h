// Buttons that call the menu controller's handlers by name a moment after the tap: the message
// goes to the scene object named "MenuController", which must be there to receive it.
#pragma once

#include <string>

#include "platform/core/component.h"

class CustomButton : public engine::Component {
 public:
  static constexpr const char* kReceiver = "MenuController";

  std::string functionname;
  float delay = 0;  // game seconds

  // The button's tap: "Delay" after `delay` seconds.
  void Click();
  void Delay();

  template <class T>
  static void describe(engine::Methods<T>& m) {
    m.message("Click", &T::Click);
    m.message("Delay", &T::Delay);
  }

 protected:
  // Sends one message to the receiver; false (one log line) when it is not there.
  static bool send(const std::string& method);
};

// The same, with a log line when it fires.
class CustemBtn2 : public CustomButton {
 public:
  void Delay();

  static void describe(engine::Methods<CustemBtn2>& m) {
    m.message("Click", &CustemBtn2::Click);
    m.message("Delay", &CustemBtn2::Delay);
  }
};

// Seven messages in one go, for the unlock handlers of maps and campaigns 2 to 8.
class custombtn3 : public engine::Component {
 public:
  std::string functionname_level2, functionname_level3, functionname_level4, functionname_level5,
      functionname_level6, functionname_level7, functionname_level8;
  float delay = 0;

  void Click();
  void Delay();

  static void describe(engine::Methods<custombtn3>& m) {
    m.message("Click", &custombtn3::Click);
    m.message("Delay", &custombtn3::Delay);
  }
};
