// The kit's three joystick events (move start, move, move end): listeners subscribe by handler.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "platform/core/mathf.h"

namespace engine {

// What every joystick event carries: which stick and where its knob stands.
struct JoystickMove {
  std::string joystickName;
  Vec2 axis{0, 0};  // x right, y forward, each -1..1
};

// One event: handlers run in subscription order; a handler may subscribe or leave meanwhile.
class JoystickSignal {
 public:
  using Handler = std::function<void(const JoystickMove&)>;

  // A token > 0 to unsubscribe with.
  int subscribe(Handler handler);
  void unsubscribe(int token);
  void raise(const JoystickMove& move) const;
  std::size_t listenerCount() const { return handlers_.size(); }

 private:
  struct Entry {
    int token;
    Handler handler;
  };
  std::vector<Entry> handlers_;
  int nextToken_ = 1;
};

// Process-wide, like the sticks' own events on the phone: every stick raises through these.
class JoystickSignals {
 public:
  static JoystickSignal& moveStart();
  static JoystickSignal& move();
  static JoystickSignal& moveEnd();
};

}  // namespace engine
