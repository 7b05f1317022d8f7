// The input module: queues raw events, turns them into each frame's keys, mouse and touches.
//
// Events pushed during a frame take effect at the next frame's start. A control (a key, a mouse
// button, a finger) changes at most once a frame; a later change waits for the next frame, so a
// click or a tap that arrives within one frame is still seen down, then up. The mouse also acts
// as touch finger 0 while its left button is held; real fingers get ids 1, 2, ... in order of
// landing, reused once free.
//
// A `Tap` event (a scripted `tap NAME` line) asks the tap targets for the centre of the button
// named so at that moment and lands a finger there for one frame; with no such button it logs
// one line and counts a missed tap.
#pragma once

#include <functional>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/engine.h"
#include "platform/input/control_states.h"
#include "platform/input/input.h"
#include "platform/input/input_event.h"
#include "platform/input/input_script.h"
#include "platform/input/scripted_input.h"
#include "platform/input/touch_tracker.h"
#include "platform/input/virtual_axes.h"

namespace engine {

class InputModule final : public EngineModule {
 public:
  static constexpr int kMouseFingerId = 0;
  // The source id of the finger that scripted taps land, far from the ids a window hands out.
  static constexpr int kTapSource = -2000000;

  // Finds where a tap on the button with this label or name lands (window pixels from the top
  // left); none when no such button is on the screen. The GUI sets it.
  using TapTargets = std::function<std::optional<Vec2>(std::string_view text)>;

  // Queues a raw event (window pixels from the top left) for the next frame.
  void push(const InputEvent& event);

  // Plays a script: each event is pushed once the engine's unscaled time reaches its time.
  void play(std::vector<ScriptedEvent> events);
  // Loads and plays a script file; the error (nothing played) when it cannot be read or parsed.
  std::optional<InputScriptError> loadScript(const std::string& path);
  bool scriptFinished() const { return script_.finished(); }

  void setTapTargets(TapTargets targets) { tapTargets_ = std::move(targets); }
  // Taps that found no button so far (a scripted run that missed one ends with an error).
  int missedTaps() const { return missedTaps_; }

  // Sees the events that join each frame (from the window, a script, a bot or the program's
  // own controls), with that frame's unscaled time, before any of them takes effect.
  using Recorder = std::function<void(double time, const std::vector<InputEvent>& events)>;
  void setRecorder(Recorder recorder) { recorder_ = std::move(recorder); }

  void beginFrame(Engine& engine) override;

  // This frame's state (what the Input facade reports). Positions from the bottom left.
  const std::vector<Touch>& touches() const { return touches_.touches(); }
  bool key(std::string_view name) const;
  bool keyDown(std::string_view name) const;
  bool keyUp(std::string_view name) const;
  bool mouseButton(int button) const;
  bool mouseButtonDown(int button) const;
  bool mouseButtonUp(int button) const;
  Vec2 mousePosition() const;
  Vec2 mouseMotion() const { return mouseMotion_; }  // this frame, window pixels (y down)
  Vec2 scrollDelta() const { return wheel_; }        // this frame, wheel steps
  const std::string& textInput() const { return text_; }
  bool focused() const { return focused_; }

  // Named axes and buttons; an unknown name reads 0 / false and logs once.
  float axis(std::string_view name);
  float axisRaw(std::string_view name);
  bool button(std::string_view name);
  bool buttonDown(std::string_view name);
  bool buttonUp(std::string_view name);

  // Cursor wishes of the game; the window applies them.
  CursorLockMode lockState() const { return lockState_; }
  void setLockState(CursorLockMode mode) { lockState_ = mode; }
  bool cursorVisible() const { return cursorVisible_; }
  void setCursorVisible(bool visible) { cursorVisible_ = visible; }

 private:
  // Events that must wait for the next frame block later events of the same control.
  std::string channelOf(const InputEvent& event) const;
  bool apply(const InputEvent& event, std::vector<InputEvent>& followUps);
  bool applyMouse(const InputEvent& event);
  bool applyTouch(const InputEvent& event);
  void applyTap(const InputEvent& event, std::vector<InputEvent>& followUps);
  void releaseEverything(std::vector<InputEvent>& followUps) const;
  void startFrame();
  void applyQueued();
  const VirtualAxis* namedAxis(std::string_view name);

  std::vector<InputEvent> queued_;
  std::vector<InputEvent> deferred_;  // kept back from the last frame, in order
  ScriptedInput script_;
  double now_ = 0;

  ControlStates controls_;  // keys and "mouse N" buttons
  TouchTracker touches_;
  VirtualAxes axes_;
  Vec2 mouse_{0, 0};  // window pixels from the top left
  Vec2 mouseMotion_{0, 0};
  Vec2 wheel_{0, 0};
  std::string text_;
  bool focused_ = true;
  std::set<std::string, std::less<>> unknownNames_;

  TapTargets tapTargets_;
  int missedTaps_ = 0;
  Recorder recorder_;

  CursorLockMode lockState_ = CursorLockMode::None;
  bool cursorVisible_ = true;
};

}  // namespace engine
