/*
 * Turns queued raw events into one frame's state. beginFrame adds due script events to the queue,
 * shows the queue to the recorder, clears the last frame's edges, and applies the events in order
 * before touches and axes are brought up to date. An event that is refused because its control
 * already changed goes to deferred_ and leads the next frame's batch. Applying one event can also
 * produce follow-ups, which take effect right behind it. The query methods then read the result.
 */
#include "platform/input/input_module.h"

#include "platform/core/log.h"
#include "platform/core/screen.h"
#include "platform/input/key_names.h"

namespace engine {
namespace {

constexpr int kMouseButtons = 3;
constexpr int kMouseSource = TouchTracker::kMouseSource;

bool isMouseEvent(InputEventType t) {
  return t == InputEventType::MouseMove || t == InputEventType::MouseDown ||
         t == InputEventType::MouseUp || t == InputEventType::MouseWheel;
}

bool isTouchEvent(InputEventType t) {
  return t == InputEventType::TouchBegin || t == InputEventType::TouchMove ||
         t == InputEventType::TouchEnd || t == InputEventType::TouchCancel;
}

}  // namespace

void InputModule::push(const InputEvent& event) {
  queued_.push_back(event);
}

// Replaces the script that is playing; its events not yet released are dropped.
void InputModule::play(std::vector<ScriptedEvent> events) {
  script_ = ScriptedInput(std::move(events));
}

std::optional<InputScriptError> InputModule::loadScript(const std::string& path) {
  InputScript script = loadInputScript(path);
  // Returning before play() leaves a script that is already running untouched.
  if (script.error) return script.error;
  play(std::move(script.events));
  return std::nullopt;
}

void InputModule::beginFrame(Engine& engine) {
  now_ = engine.time().unscaledTime;
  // Script events enter the queue before the recorder looks, so they are recorded like the
  // window's. The recorder gets queued_ and not deferred_, so an event held over several frames is
  // recorded once, in the frame it joined.
  script_.release(now_, [this](const InputEvent& e) { push(e); });
  if (recorder_ && !queued_.empty()) recorder_(now_, queued_);
  startFrame();
  applyQueued();
  touches_.finishFrame(now_, Screen::height());
  // Axes come last because they read the controls, motion and wheel that applyQueued() has just
  // settled.
  axes_.update(controls_, mouseMotion_, wheel_,
               static_cast<float>(engine.time().unscaledDeltaTime));
}

void InputModule::startFrame() {
  controls_.startFrame();
  touches_.startFrame();
  mouseMotion_ = Vec2(0, 0);
  wheel_ = Vec2(0, 0);
  text_.clear();
}

void InputModule::applyQueued() {
  // Held-back events are older than the queued ones, so they go first.
  std::vector<InputEvent> batch = std::move(deferred_);
  deferred_.clear();
  batch.insert(batch.end(), queued_.begin(), queued_.end());
  queued_.clear();
  // Channels with a refused event this frame. For "w" down, up, down in one batch, the first down
  // applies, the up is refused and blocks "key w", and the second down waits behind it. The next
  // frame applies the up, the one after that the second down.
  std::set<std::string> blocked;
  for (std::size_t i = 0; i < batch.size(); ++i) {
    // A copy, since the insert below can reallocate batch and the deferring branch moves the event
    // away.
    InputEvent event = batch[i];
    std::string channel = channelOf(event);
    std::vector<InputEvent> followUps;
    // A blocked channel is tested first, so apply() never runs for an event that must wait. When
    // apply() refuses, the event comes back whole next frame, so a refusal must leave no partial
    // change behind.
    if (blocked.contains(channel) || !apply(event, followUps)) {
      blocked.insert(channel);
      deferred_.push_back(std::move(event));
      continue;
    }
    // Inserted directly after their cause, so the releases from a focus loss run before any later
    // press in the same batch.
    batch.insert(batch.begin() + static_cast<std::ptrdiff_t>(i) + 1, followUps.begin(),
                 followUps.end());
  }
}

// All mouse events share one channel: a button change that waits also holds back later moves and
// wheel steps, which keeps clicks at their own positions. Each key and each finger waits alone.
std::string InputModule::channelOf(const InputEvent& event) const {
  if (event.type == InputEventType::KeyDown || event.type == InputEventType::KeyUp) {
    return "key " + lowerKeyName(event.key);
  }
  if (isMouseEvent(event.type)) return "mouse";
  if (isTouchEvent(event.type)) return str("finger ", event.finger);
  if (event.type == InputEventType::Tap) return "tap";
  return "window";
}

bool InputModule::apply(const InputEvent& event, std::vector<InputEvent>& followUps) {
  switch (event.type) {
    case InputEventType::KeyDown:
      return controls_.press(lowerKeyName(event.key));
    case InputEventType::KeyUp:
      return controls_.release(lowerKeyName(event.key));
    case InputEventType::TextInput:
      text_ += event.text;
      return true;
    case InputEventType::FocusLost:
      focused_ = false;
      releaseEverything(followUps);
      return true;
    case InputEventType::FocusGained:
      focused_ = true;
      return true;
    case InputEventType::Resized:
    case InputEventType::Quit:
      return true;  // the window's business
    case InputEventType::Tap:
      applyTap(event, followUps);
      return true;
    default:
      break;
  }
  if (isMouseEvent(event.type)) return applyMouse(event);
  return applyTouch(event);
}

bool InputModule::applyMouse(const InputEvent& event) {
  Vec2 at(event.x, event.y);
  int button = static_cast<int>(event.button);
  bool left = event.button == MouseButton::Left;
  switch (event.type) {
    case InputEventType::MouseMove:
      // Relative motion shifts the last known position; otherwise the event's position replaces
      // it. Motion is summed either way, so several moves in a frame add up.
      mouse_ = event.relative ? mouse_ + Vec2(event.dx, event.dy) : at;
      mouseMotion_ += Vec2(event.dx, event.dy);
      if (controls_.held(mouseButtonKey(0))) touches_.move(kMouseSource, mouse_);
      return true;
    case InputEventType::MouseDown:
      // The press is tried before mouse_ changes, so a refused click does not move the pointer
      // early.
      if (!controls_.press(mouseButtonKey(button))) return false;
      mouse_ = at;
      // Only the left button drives the mouse's touch; right and middle change controls_ alone.
      if (left) touches_.begin(kMouseSource, mouse_, now_);
      return true;
    case InputEventType::MouseUp:
      if (!controls_.release(mouseButtonKey(button))) return false;
      mouse_ = at;
      if (left) touches_.end(kMouseSource, mouse_, false);
      return true;
    default:  // wheel
      wheel_ += Vec2(event.dx, event.dy);
      return true;
  }
}

bool InputModule::applyTouch(const InputEvent& event) {
  Vec2 at(event.x, event.y);
  switch (event.type) {
    case InputEventType::TouchBegin:
      return touches_.begin(event.finger, at, now_);
    case InputEventType::TouchMove:
      return touches_.move(event.finger, at);
    case InputEventType::TouchEnd:
      return touches_.end(event.finger, at, false);
    default:  // cancel
      return touches_.end(event.finger, at, true);
  }
}

void InputModule::applyTap(const InputEvent& event, std::vector<InputEvent>& followUps) {
  // The target is looked up when the tap is applied, not when it was pushed, so it reflects the
  // buttons shown at that moment.
  std::optional<Vec2> at = tapTargets_ ? tapTargets_(event.text) : std::nullopt;
  if (!at) {
    ++missedTaps_;
    logWarning(str("Input: tap \"", event.text, "\": no button with that label or name is shown"));
    return;
  }
  // Down now, up in the next frame: a finger changes once a frame.
  InputEvent touch;
  // These touches go out as follow-ups and not through push(), so the recorder sees only the Tap
  // and a replay does not land the finger twice.
  touch.finger = kTapSource;
  touch.x = at->x;
  touch.y = at->y;
  touch.type = InputEventType::TouchBegin;
  followUps.push_back(touch);
  touch.type = InputEventType::TouchEnd;
  followUps.push_back(touch);
}

// Focus loss: whatever is held gets its release, as if the player had let go.
void InputModule::releaseEverything(std::vector<InputEvent>& followUps) const {
  for (const std::string& name : controls_.heldControls()) {
    // Mouse buttons share the held set but need a MouseUp, made below: a KeyUp would release the
    // button without ending its touch.
    if (name.starts_with("mouse ")) continue;
    InputEvent up;
    up.type = InputEventType::KeyUp;
    up.key = name;
    followUps.push_back(up);
  }
  for (int b = 0; b < kMouseButtons; ++b) {
    if (!controls_.held(mouseButtonKey(b))) continue;
    InputEvent up;
    up.type = InputEventType::MouseUp;
    up.button = static_cast<MouseButton>(b);
    up.x = mouse_.x;
    up.y = mouse_.y;
    followUps.push_back(up);
  }
  for (int source : touches_.activeSources()) {
    // The mouse's touch is ended by the left button's MouseUp above.
    if (source == kMouseSource) continue;
    InputEvent cancel;
    cancel.type = InputEventType::TouchCancel;
    cancel.finger = source;
    followUps.push_back(cancel);
  }
}

// Queries lower the name the same way apply() does when storing it, so both sides use one
// spelling.
bool InputModule::key(std::string_view name) const {
  return controls_.held(lowerKeyName(name));
}
bool InputModule::keyDown(std::string_view name) const {
  return controls_.pressed(lowerKeyName(name));
}
bool InputModule::keyUp(std::string_view name) const {
  return controls_.released(lowerKeyName(name));
}
bool InputModule::mouseButton(int button) const {
  return controls_.held(mouseButtonKey(button));
}
bool InputModule::mouseButtonDown(int button) const {
  return controls_.pressed(mouseButtonKey(button));
}
bool InputModule::mouseButtonUp(int button) const {
  return controls_.released(mouseButtonKey(button));
}

Vec2 InputModule::mousePosition() const {
  // Flips y from top-left to bottom-left origin: at height 720, a stored y of 100 reads 620.
  return Vec2(mouse_.x, static_cast<float>(Screen::height()) - mouse_.y);
}

const VirtualAxis* InputModule::namedAxis(std::string_view name) {
  const VirtualAxis* axis = axes_.find(name);
  // emplace reports true only for a name not seen before, which limits the warning to one per name
  // for the module's life.
  if (!axis && unknownNames_.emplace(name).second) {
    logWarning(str("Input: no axis or button named \"", name, "\""));
  }
  return axis;
}

float InputModule::axis(std::string_view name) {
  const VirtualAxis* a = namedAxis(name);
  return a ? a->value : 0.0f;
}
float InputModule::axisRaw(std::string_view name) {
  const VirtualAxis* a = namedAxis(name);
  return a ? a->raw : 0.0f;
}
bool InputModule::button(std::string_view name) {
  const VirtualAxis* a = namedAxis(name);
  return a && a->held;
}
bool InputModule::buttonDown(std::string_view name) {
  const VirtualAxis* a = namedAxis(name);
  // The edge comes from the axis's own two flags, not from the pressed set in controls_.
  return a && a->held && !a->wasHeld;
}
bool InputModule::buttonUp(std::string_view name) {
  const VirtualAxis* a = namedAxis(name);
  return a && !a->held && a->wasHeld;
}

}  // namespace engine
