/*
 * Turns held keys and mouse motion into the input a finger would give. update() first sets the
 * stick's push and extra look, then compares each image's keys with the state kept in imageHeld_
 * and sends a touch only on a change, then runs the key actions. onDisable() lets go of what is
 * still held. Slot i of imageHeld_ belongs to imageKeys[i] and also gives the finger id, so
 * entries must keep their places while a key is down.
 */
#include "platform/touchkit/desktop_controls.h"

#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/core/log.h"
#include "platform/core/screen.h"
#include "platform/gui/gui_element.h"
#include "platform/input/input.h"
#include "platform/input/input_module.h"
#include "platform/touchkit/joystick.h"

namespace engine {

namespace {

// Finger ids of the pressed images, far from the ids a window hands out.
constexpr int kFirstImageSource = -1000000;

}  // namespace

bool DesktopControls::anyHeld(const std::vector<std::string>& keys) {
  for (const auto& k : keys) {
    if (Input::getKey(k)) return true;
  }
  return false;
}

InputModule* DesktopControls::input() {
  InputModule* m = gameObject().engine().module<InputModule>();
  if (!m && !warned_) {
    warned_ = true;
    logWarning("DesktopControls: no input module, the images cannot be pressed");
  }
  return m;
}

void DesktopControls::update() {
  driveStick();
  pressImages();
  for (const KeyAction& a : keyActions) {
    if (a.action && Input::getKeyDown(a.key)) a.action();
  }
}

void DesktopControls::lateUpdate() {
  // The look component locks the pointer every frame it plays; a held key frees it after that.
  if (Input::getKey(freePointerKey)) {
    Cursor::setLockState(CursorLockMode::None);
    Cursor::setVisible(true);
  }
}

void DesktopControls::onDisable() {
  if (Joystick* stick = joystick.get()) stick->setPush({0, 0});
  for (std::size_t i = 0; i < imageHeld_.size(); ++i) {
    if (imageHeld_[i]) pushTouch(static_cast<int>(i), false);
  }
  imageHeld_.assign(imageHeld_.size(), false);
}

void DesktopControls::driveStick() {
  Joystick* stick = joystick.get();
  if (!stick) return;
  float y = 0;
  // Opposite keys add up: with the default reaches, running against back gives 1.0 - 0.49 = 0.51,
  // and walking against back gives 0.
  if (anyHeld(forwardKeys)) y += Input::getKey(runKey) ? runReach : walkReach;
  if (anyHeld(backKeys)) y -= backReach;
  float x = 0;
  if (anyHeld(turnRightKeys)) x += 1;
  if (anyHeld(turnLeftKeys)) x -= 1;
  // Sent every frame, zero included, because the stick keeps its last push until it gets another.
  stick->setPush({x, y});
  if (Cursor::lockState() == CursorLockMode::Locked && stick->isActiveAndEnabled()) {
    stick->addLook(Vec2(Input::getAxis("Mouse X"), Input::getAxis("Mouse Y")) * mouseLookScale);
  }
}

void DesktopControls::pressImages() {
  imageHeld_.resize(imageKeys.size(), false);
  for (std::size_t i = 0; i < imageKeys.size(); ++i) {
    bool down = anyHeld(imageKeys[i].keys);
    if (down == imageHeld_[i]) continue;
    GUIElement* image = imageKeys[i].image.get();
    // A key pressed while its image is hidden presses nothing; a release always lifts.
    if (down && (!image || !image->isActiveAndEnabled())) continue;
    // A skipped press leaves this false, so a key still held when its image appears presses it
    // then.
    imageHeld_[i] = down;
    pushTouch(static_cast<int>(i), down);
  }
}

void DesktopControls::pushTouch(int slot, bool down) {
  InputModule* m = input();
  if (!m) return;
  InputEvent e;
  e.type = down ? InputEventType::TouchBegin : InputEventType::TouchEnd;
  // Slot 3 gives -1000003 for both begin and end, so the release lifts the finger that pressed.
  e.finger = kFirstImageSource - slot;
  if (GUIElement* image = imageKeys[static_cast<std::size_t>(slot)].image.get()) {
    Rect r = image->screenRect();
    e.x = r.x + 0.5f * r.width;
    // Flips y to count from the top: on a 600 pixel screen, a rect at y 100 with height 50 gives
    // 600 - 125 = 475.
    e.y = static_cast<float>(Screen::height()) - (r.y + 0.5f * r.height);
  }
  m->push(e);
}

}  // namespace engine
