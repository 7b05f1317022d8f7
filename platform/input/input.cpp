/*
 * Answers static input and cursor calls by forwarding them to the input module of the current
 * engine. The module is looked up on every call and nothing is cached here. With no engine or no
 * module, reads return neutral values and setters do nothing, so callers need no check of their
 * own.
 */
#include "platform/input/input.h"

#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/input/input_module.h"

namespace engine {
namespace {

InputModule* module() {
  Engine* engine = Engine::current();
  return engine ? engine->module<InputModule>() : nullptr;
}

// touches() returns a reference, so its fallback must outlive the call; a static empty list does.
const std::vector<Touch>& noTouches() {
  static const std::vector<Touch> none;
  return none;
}

}  // namespace

int Input::touchCount() {
  return static_cast<int>(touches().size());
}

// The index is a place in this frame's list, not a fingerId. The result is a copy, so it can be
// kept.
Touch Input::getTouch(int index) {
  const std::vector<Touch>& all = touches();
  if (index < 0 || index >= static_cast<int>(all.size())) {
    logWarning(str("Input.GetTouch: no touch at index ", index, " (", all.size(), " touches)"));
    return Touch{};
  }
  return all[static_cast<std::size_t>(index)];
}

const std::vector<Touch>& Input::touches() {
  InputModule* m = module();
  return m ? m->touches() : noTouches();
}

bool Input::getKey(std::string_view key) {
  InputModule* m = module();
  return m && m->key(key);
}
bool Input::getKeyDown(std::string_view key) {
  InputModule* m = module();
  return m && m->keyDown(key);
}
bool Input::getKeyUp(std::string_view key) {
  InputModule* m = module();
  return m && m->keyUp(key);
}

// The module updates axes once in beginFrame, so repeated reads within a frame agree.
float Input::getAxis(std::string_view name) {
  InputModule* m = module();
  return m ? m->axis(name) : 0.0f;
}
float Input::getAxisRaw(std::string_view name) {
  InputModule* m = module();
  return m ? m->axisRaw(name) : 0.0f;
}
bool Input::getButton(std::string_view name) {
  InputModule* m = module();
  return m && m->button(name);
}
bool Input::getButtonDown(std::string_view name) {
  InputModule* m = module();
  return m && m->buttonDown(name);
}
bool Input::getButtonUp(std::string_view name) {
  InputModule* m = module();
  return m && m->buttonUp(name);
}

bool Input::getMouseButton(int button) {
  InputModule* m = module();
  return m && m->mouseButton(button);
}
bool Input::getMouseButtonDown(int button) {
  InputModule* m = module();
  return m && m->mouseButtonDown(button);
}
bool Input::getMouseButtonUp(int button) {
  InputModule* m = module();
  return m && m->mouseButtonUp(button);
}
Vec2 Input::mousePosition() {
  InputModule* m = module();
  return m ? m->mousePosition() : Vec2(0, 0);
}
Vec2 Input::mouseScrollDelta() {
  InputModule* m = module();
  return m ? m->scrollDelta() : Vec2(0, 0);
}

CursorLockMode Cursor::lockState() {
  InputModule* m = module();
  return m ? m->lockState() : CursorLockMode::None;
}
// Without a module the wish is dropped, not remembered: lockState() still reads None afterwards.
void Cursor::setLockState(CursorLockMode mode) {
  if (InputModule* m = module()) m->setLockState(mode);
}
// True is also the module's own starting value, so the answer is the same before the game sets
// anything.
bool Cursor::visible() {
  InputModule* m = module();
  return m ? m->cursorVisible() : true;
}
void Cursor::setVisible(bool visible) {
  if (InputModule* m = module()) m->setCursorVisible(visible);
}

}  // namespace engine
