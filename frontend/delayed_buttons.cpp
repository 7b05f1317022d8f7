/*
 * Holds a tap for the set delay, then finds the receiver by name and sends it the configured
 * messages. The lookup happens when the delay ends, so the receiver has to exist then, not at the
 * tap. Without it nothing is sent and one line is logged.
 */
#include "frontend/delayed_buttons.h"

#include "platform/core/engine.h"
#include "platform/core/log.h"

void CustomButton::Click() {
  invoke("Delay", delay);
}

void CustomButton::Delay() {
  send(functionname);
}

bool CustomButton::send(const std::string& method) {
  engine::GameObject* receiver = engine::find(kReceiver);
  if (!receiver) {
    engine::logWarning(
        engine::str("Delayed button: no \"", kReceiver, "\" to call \"", method, "\" on"));
    return false;
  }
  receiver->sendMessage(engine::Name(method));
  return true;
}

// Delay() is not virtual; the timer reaches this one through the name that describe() registers.
void CustemBtn2::Delay() {
  engine::log("Delay Function Called");
  CustomButton::Delay();
}

void custombtn3::Click() {
  invoke("Delay", delay);
}

void custombtn3::Delay() {
  engine::GameObject* receiver = engine::find(CustomButton::kReceiver);
  if (!receiver) {
    engine::logWarning("custombtn3: no \"MenuController\" to send its messages to");
    return;
  }
  // One lookup serves all seven messages, which go out in the order 2 to 8.
  for (const std::string* name :
       {&functionname_level2, &functionname_level3, &functionname_level4, &functionname_level5,
        &functionname_level6, &functionname_level7, &functionname_level8}) {
    receiver->sendMessage(engine::Name(*name));
  }
}
