/*
 * Keeps a list of handlers for each event and calls them when a stick raises it. A token from
 * subscribe() is what removes a handler again, and each accessor owns one shared signal, built on
 * first use.
 */
#include "platform/touchkit/joystick_signals.h"

#include <algorithm>

namespace engine {

int JoystickSignal::subscribe(Handler handler) {
  int token = nextToken_++;
  handlers_.push_back({token, std::move(handler)});
  return token;
}

void JoystickSignal::unsubscribe(int token) {
  std::erase_if(handlers_, [token](const Entry& e) { return e.token == token; });
}

void JoystickSignal::raise(const JoystickMove& move) const {
  // A copy: handlers may unsubscribe (their object destroyed) while the event runs.
  std::vector<Entry> current = handlers_;
  for (const Entry& e : current) {
    // Checked again before each call, as an earlier handler may have removed this one; a handler
    // added meanwhile waits for the next raise.
    bool live = std::any_of(handlers_.begin(), handlers_.end(),
                            [&](const Entry& h) { return h.token == e.token; });
    if (live) e.handler(move);
  }
}

JoystickSignal& JoystickSignals::moveStart() {
  static JoystickSignal signal;
  return signal;
}

JoystickSignal& JoystickSignals::move() {
  static JoystickSignal signal;
  return signal;
}

JoystickSignal& JoystickSignals::moveEnd() {
  static JoystickSignal signal;
  return signal;
}

}  // namespace engine
