#include "platform/window/window.h"

#include <SDL2/SDL.h>

#include "platform/core/log.h"
#include "platform/core/screen.h"
#include "platform/window/sdl_events.h"

namespace engine {

namespace {
bool initVideo() {
  // Mouse clicks must not come back as touches; the input module turns touches into taps itself.
  SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
  return SDL_InitSubSystem(SDL_INIT_VIDEO) == 0;
}

// OpenGL 3.3 core on the desktop, OpenGL ES 3.0 on phones; the shaders suit both.
void requestContext() {
#ifdef __ANDROID__
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
#else
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
#endif
  SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
  SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
  SDL_GL_SetAttribute(SDL_GL_RED_SIZE, 8);
  SDL_GL_SetAttribute(SDL_GL_GREEN_SIZE, 8);
  SDL_GL_SetAttribute(SDL_GL_BLUE_SIZE, 8);
}
}  // namespace

std::unique_ptr<Window> Window::open(const WindowConfig& config) {
  if (!initVideo()) {
    logError(str("Window couldn't be opened: ", SDL_GetError()));
    return nullptr;
  }
  requestContext();
  Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_SHOWN;
  if (config.resizable) flags |= SDL_WINDOW_RESIZABLE;
  if (config.fullscreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
  std::unique_ptr<Window> w(new Window());
  w->window_ = SDL_CreateWindow(config.title.c_str(), SDL_WINDOWPOS_CENTERED,
                                SDL_WINDOWPOS_CENTERED, config.width, config.height, flags);
  if (!w->window_) {
    logError(str("Window couldn't be opened: ", SDL_GetError()));
    return nullptr;
  }
  w->context_ = SDL_GL_CreateContext(w->window_);
  if (!w->context_) {
    logError(str("OpenGL context couldn't be made: ", SDL_GetError()));
    return nullptr;
  }
  SDL_GL_MakeCurrent(w->window_, w->context_);
  w->setVsync(config.vsync);
  int dw = 0, dh = 0;
  SDL_GL_GetDrawableSize(w->window_, &dw, &dh);
  w->resized(dw, dh);
  return w;
}

Window::~Window() {
  if (context_) SDL_GL_DeleteContext(static_cast<SDL_GLContext>(context_));
  if (window_) SDL_DestroyWindow(window_);
  // SDL's video layer stays up until the process ends: shutting it down unloads the X and GL
  // libraries, whose leftovers the leak checker can then no longer name (or suppress).
}

void Window::resized(int width, int height) {
  width_ = width > 0 ? width : 1;
  height_ = height > 0 ? height : 1;
  Screen::setSize(width_, height_);
}

void Window::pumpEvents() {
  SDL_Event event;
  while (SDL_PollEvent(&event)) {
    for (InputEvent& e : translateSdlEvent(event, width_, height_)) {
      if (e.type == InputEventType::Resized) {
        int dw = 0, dh = 0;
        SDL_GL_GetDrawableSize(window_, &dw, &dh);
        resized(dw, dh);
        e.x = static_cast<float>(width_);
        e.y = static_cast<float>(height_);
      } else if (e.type == InputEventType::FocusGained || e.type == InputEventType::FocusLost) {
        focused_ = e.type == InputEventType::FocusGained;
      }
      if (sink_) sink_(e);
    }
  }
}

void Window::applyCursor(CursorLockMode mode, bool visible) {
  if (cursorApplied_ && mode == cursorMode_ && visible == cursorVisible_) return;
  cursorApplied_ = true;
  cursorMode_ = mode;
  cursorVisible_ = visible;
  SDL_SetRelativeMouseMode(mode == CursorLockMode::Locked ? SDL_TRUE : SDL_FALSE);
  SDL_SetWindowGrab(window_, mode == CursorLockMode::Confined ? SDL_TRUE : SDL_FALSE);
  // Relative mode hides the cursor by itself; visibility matters for the other modes.
  SDL_ShowCursor(visible ? SDL_ENABLE : SDL_DISABLE);
}

void Window::swapBuffers() {
  SDL_GL_SwapWindow(window_);
}

bool Window::setVsync(bool on) {
  if (!on) return SDL_GL_SetSwapInterval(0) == 0;
  // Adaptive sync first, plain vsync when the driver has no adaptive mode.
  return SDL_GL_SetSwapInterval(-1) == 0 || SDL_GL_SetSwapInterval(1) == 0;
}

void Window::setSize(int width, int height) {
  SDL_SetWindowSize(window_, width, height);
  int dw = 0, dh = 0;
  SDL_GL_GetDrawableSize(window_, &dw, &dh);
  resized(dw, dh);
}

}  // namespace engine
