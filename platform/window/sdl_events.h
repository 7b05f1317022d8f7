// Translation of one SDL event into the engine's raw input events (window pixels, top left).
#pragma once

#include <SDL2/SDL.h>

#include <string>
#include <vector>

#include "platform/input/input_event.h"

namespace engine {

// The key name as SDL gives it, lower-cased: "a", "space", "left shift", "escape", "up".
std::string keyName(SDL_Keycode key);

// Zero or more events for one SDL event; finger positions are scaled by the window size. Key
// repeats and the mouse events SDL makes up from touches give nothing.
std::vector<InputEvent> translateSdlEvent(const SDL_Event& event, int windowWidth,
                                          int windowHeight);

}  // namespace engine
