/*
 * Turns a single SDL event into engine input events by switching on its type and filling in one
 * InputEvent; finger and window events go through helpers of their own. An empty result means the
 * event is dropped, so a caller can simply loop over what it gets. Nothing is kept between calls,
 * and the window size needed for touches comes in as arguments.
 */
#include "platform/window/sdl_events.h"

#include <cctype>

namespace engine {

std::string keyName(SDL_Keycode key) {
  std::string name = SDL_GetKeyName(key);
  // std::tolower is undefined for negative values other than EOF, and bytes of a UTF-8 name can be
  // negative where char is signed, hence the cast first.
  for (char& c : name) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return name;
}

namespace {

MouseButton mouseButton(Uint8 sdlButton) {
  switch (sdlButton) {
    case SDL_BUTTON_RIGHT:
      return MouseButton::Right;
    case SDL_BUTTON_MIDDLE:
      return MouseButton::Middle;
    default:
      // Left is the fallback, so the side buttons X1 and X2 also report as Left.
      return MouseButton::Left;
  }
}

InputEvent finger(InputEventType type, const SDL_TouchFingerEvent& f, int w, int h) {
  InputEvent e;
  e.type = type;
  // SDL's finger ids are 64-bit; ids within a gesture stay distinct in the low bits.
  e.finger = static_cast<int>(f.fingerId);
  // SDL gives finger positions and movements as fractions of the window: at a width of 1280, an x
  // of 0.25 becomes 320 pixels.
  e.x = f.x * static_cast<float>(w);
  e.y = f.y * static_cast<float>(h);
  e.dx = f.dx * static_cast<float>(w);
  e.dy = f.dy * static_cast<float>(h);
  return e;
}

std::vector<InputEvent> windowEvent(const SDL_WindowEvent& w) {
  InputEvent e;
  switch (w.event) {
    case SDL_WINDOWEVENT_FOCUS_GAINED:
      e.type = InputEventType::FocusGained;
      return {e};
    case SDL_WINDOWEVENT_FOCUS_LOST:
      e.type = InputEventType::FocusLost;
      return {e};
    case SDL_WINDOWEVENT_SIZE_CHANGED:
      e.type = InputEventType::Resized;
      // This size is in SDL's window coordinates; Window::pumpEvents replaces it with the drawable
      // size before the sink sees the event.
      e.x = static_cast<float>(w.data1);
      e.y = static_cast<float>(w.data2);
      return {e};
    default:
      return {};
  }
}

}  // namespace

std::vector<InputEvent> translateSdlEvent(const SDL_Event& event, int windowWidth,
                                          int windowHeight) {
  InputEvent e;
  switch (event.type) {
    case SDL_QUIT:
      e.type = InputEventType::Quit;
      return {e};
    case SDL_KEYDOWN:
    case SDL_KEYUP:
      // SDL keeps sending key-down events while a key is held; dropping the repeats leaves one
      // KeyDown per press.
      if (event.key.repeat) return {};
      e.type = event.type == SDL_KEYDOWN ? InputEventType::KeyDown : InputEventType::KeyUp;
      e.key = keyName(event.key.keysym.sym);
      return {e};
    case SDL_TEXTINPUT:
      e.type = InputEventType::TextInput;
      e.text = event.text.text;
      return {e};
    case SDL_MOUSEMOTION:
      // Without this test one finger would act twice, as a touch and as a mouse.
      if (event.motion.which == SDL_TOUCH_MOUSEID) return {};
      e.type = InputEventType::MouseMove;
      e.x = static_cast<float>(event.motion.x);
      e.y = static_cast<float>(event.motion.y);
      e.dx = static_cast<float>(event.motion.xrel);
      e.dy = static_cast<float>(event.motion.yrel);
      return {e};
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP:
      if (event.button.which == SDL_TOUCH_MOUSEID) return {};
      e.type =
          event.type == SDL_MOUSEBUTTONDOWN ? InputEventType::MouseDown : InputEventType::MouseUp;
      e.button = mouseButton(event.button.button);
      e.x = static_cast<float>(event.button.x);
      e.y = static_cast<float>(event.button.y);
      return {e};
    case SDL_MOUSEWHEEL:
      if (event.wheel.which == SDL_TOUCH_MOUSEID) return {};
      e.type = InputEventType::MouseWheel;
      e.dx = static_cast<float>(event.wheel.x);
      e.dy = static_cast<float>(event.wheel.y);
      return {e};
    case SDL_FINGERDOWN:
      return {finger(InputEventType::TouchBegin, event.tfinger, windowWidth, windowHeight)};
    case SDL_FINGERMOTION:
      return {finger(InputEventType::TouchMove, event.tfinger, windowWidth, windowHeight)};
    case SDL_FINGERUP:
      return {finger(InputEventType::TouchEnd, event.tfinger, windowWidth, windowHeight)};
    case SDL_WINDOWEVENT:
      return windowEvent(event.window);
    default:
      return {};
  }
}

}  // namespace engine
