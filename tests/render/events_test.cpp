/*
 * Checks how one SDL event becomes a list of engine input events. Each test fills an SDL_Event by
 * hand and passes it to translateSdlEvent together with a window width and height, so no window is
 * opened. An empty list means the event is dropped, which is the expected answer for key repeats,
 * mouse copies of touches and window moves. The size matters for fingers, whose positions arrive
 * as fractions of the window.
 */
#include <gtest/gtest.h>

#include "platform/window/sdl_events.h"

using namespace engine;

namespace {

// The event is zeroed first, so the fields a test does not set read as 0 and not as leftover stack
// bytes.
SDL_Event keyEvent(Uint32 type, SDL_Keycode key, Uint8 repeat = 0) {
  SDL_Event e{};
  e.type = type;
  e.key.keysym.sym = key;
  e.key.repeat = repeat;
  return e;
}

TEST(SdlEvents, KeyNamesAreLowerCaseSdlNames) {
  const std::pair<SDL_Keycode, const char*> cases[] = {
      {SDLK_w, "w"},           {SDLK_SPACE, "space"}, {SDLK_LSHIFT, "left shift"},
      {SDLK_ESCAPE, "escape"}, {SDLK_UP, "up"},       {SDLK_RETURN, "return"},
      {SDLK_1, "1"},
  };
  for (const auto& [key, name] : cases) {
    std::vector<InputEvent> out = translateSdlEvent(keyEvent(SDL_KEYDOWN, key), 100, 100);
    // A fatal assertion, because the lines after it index out[0] and must not run on an empty
    // list.
    ASSERT_EQ(out.size(), 1u) << name;
    EXPECT_EQ(out[0].type, InputEventType::KeyDown);
    EXPECT_EQ(out[0].key, name);
  }
  std::vector<InputEvent> up = translateSdlEvent(keyEvent(SDL_KEYUP, SDLK_a), 100, 100);
  ASSERT_EQ(up.size(), 1u);
  EXPECT_EQ(up[0].type, InputEventType::KeyUp);
}

TEST(SdlEvents, KeyRepeatsGiveNothing) {
  // Holding a key makes the system send further key-down events with repeat set; passing them on
  // would look like new presses.
  EXPECT_TRUE(translateSdlEvent(keyEvent(SDL_KEYDOWN, SDLK_w, 1), 100, 100).empty());
}

TEST(SdlEvents, MouseEventsCarryWindowPixelsAndButtons) {
  SDL_Event e{};
  e.type = SDL_MOUSEBUTTONDOWN;
  e.button.button = SDL_BUTTON_RIGHT;
  e.button.x = 12;
  e.button.y = 34;
  std::vector<InputEvent> out = translateSdlEvent(e, 640, 480);
  ASSERT_EQ(out.size(), 1u);
  EXPECT_EQ(out[0].type, InputEventType::MouseDown);
  EXPECT_EQ(out[0].button, MouseButton::Right);
  EXPECT_EQ(out[0].x, 12);
  EXPECT_EQ(out[0].y, 34);

  // A fresh event for each kind: SDL_Event is a union, so the button fields set above would show
  // through as motion fields.
  SDL_Event m{};
  m.type = SDL_MOUSEMOTION;
  m.motion.x = 5;
  m.motion.y = 6;
  m.motion.xrel = -3;
  m.motion.yrel = 4;
  out = translateSdlEvent(m, 640, 480);
  ASSERT_EQ(out.size(), 1u);
  EXPECT_EQ(out[0].type, InputEventType::MouseMove);
  // Relative motion keeps its sign and is not scaled by the window size.
  EXPECT_EQ(out[0].dx, -3);
  EXPECT_EQ(out[0].dy, 4);

  SDL_Event w{};
  w.type = SDL_MOUSEWHEEL;
  w.wheel.y = -2;
  out = translateSdlEvent(w, 640, 480);
  ASSERT_EQ(out.size(), 1u);
  // The wheel has no field of its own here; its vertical step arrives in dy.
  EXPECT_EQ(out[0].dy, -2);
}

// SDL copies every touch into a mouse event too; those copies would press the mouse twice.
TEST(SdlEvents, MouseCopiesOfTouchesAreDropped) {
  SDL_Event e{};
  e.type = SDL_MOUSEBUTTONDOWN;
  e.button.which = SDL_TOUCH_MOUSEID;
  EXPECT_TRUE(translateSdlEvent(e, 640, 480).empty());
  e.type = SDL_MOUSEMOTION;
  e.motion.which = SDL_TOUCH_MOUSEID;
  EXPECT_TRUE(translateSdlEvent(e, 640, 480).empty());
}

TEST(SdlEvents, FingersAreScaledToWindowPixels) {
  const std::pair<Uint32, InputEventType> cases[] = {
      {SDL_FINGERDOWN, InputEventType::TouchBegin},
      {SDL_FINGERMOTION, InputEventType::TouchMove},
      {SDL_FINGERUP, InputEventType::TouchEnd},
  };
  for (const auto& [type, expected] : cases) {
    SDL_Event e{};
    e.type = type;
    e.tfinger.fingerId = 3;
    // SDL gives finger positions as fractions from 0 to 1: 0.25 * 800 = 200 and 0.5 * 600 = 300.
    e.tfinger.x = 0.25f;
    e.tfinger.y = 0.5f;
    std::vector<InputEvent> out = translateSdlEvent(e, 800, 600);
    ASSERT_EQ(out.size(), 1u);
    EXPECT_EQ(out[0].type, expected);
    EXPECT_EQ(out[0].finger, 3);
    EXPECT_FLOAT_EQ(out[0].x, 200);
    EXPECT_FLOAT_EQ(out[0].y, 300);
  }
}

TEST(SdlEvents, WindowAndQuitEvents) {
  SDL_Event quit{};
  quit.type = SDL_QUIT;
  std::vector<InputEvent> out = translateSdlEvent(quit, 1, 1);
  ASSERT_EQ(out.size(), 1u);
  EXPECT_EQ(out[0].type, InputEventType::Quit);

  SDL_Event w{};
  w.type = SDL_WINDOWEVENT;
  w.window.event = SDL_WINDOWEVENT_SIZE_CHANGED;
  w.window.data1 = 300;
  w.window.data2 = 200;
  // The size passed in is 1 x 1, so the 300 x 200 expected below can only come from the event's
  // own data fields.
  out = translateSdlEvent(w, 1, 1);
  ASSERT_EQ(out.size(), 1u);
  EXPECT_EQ(out[0].type, InputEventType::Resized);
  EXPECT_EQ(out[0].x, 300);
  EXPECT_EQ(out[0].y, 200);

  w.window.event = SDL_WINDOWEVENT_FOCUS_LOST;
  out = translateSdlEvent(w, 1, 1);
  ASSERT_EQ(out.size(), 1u);
  EXPECT_EQ(out[0].type, InputEventType::FocusLost);
  w.window.event = SDL_WINDOWEVENT_MOVED;
  EXPECT_TRUE(translateSdlEvent(w, 1, 1).empty());
}

}  // namespace
