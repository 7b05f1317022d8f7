// Pressing a listed button as a finger would, for tests and tools that walk every button of a
// scene: a touch lands on the button's centre for one frame and lifts in the next.
//
//   for (const ScreenButton& b : gui.buttons()) {
//     PressResult r = pressButton(engine, b);
//     EXPECT_TRUE(r.reached) << b.name;            // nothing covers it
//     EXPECT_NE(r.handlers, 0) << b.name;          // its click calls something
//     engine.loadSceneNow(scene);                  // start over for the next one
//   }
#pragma once

#include "platform/gui/screen_button.h"

namespace engine {

class Engine;

struct PressResult {
  // The tap fired this very button: retained buttons and toggles clicked, immediate buttons
  // reported the click to their code, touch controls were under the finger (nothing else of
  // the GUI on top).
  bool reached = false;
  // Retained buttons: the bindings and listeners the click reached (0: it does nothing, a dead
  // button). -1 where the GUI cannot know (toggles, immediate buttons, touch controls).
  int handlers = -1;
};

// Steps the engine two frames. Needs the engine's input and GUI modules; without them nothing is
// pressed (one log line).
PressResult pressButton(Engine& engine, const ScreenButton& button);

}  // namespace engine
