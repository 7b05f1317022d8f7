// Test support for the scoped-rifle rig: a headless engine with every module the rig uses, a
// small rig scene built to order (a rifle with short clips of its own), or the real "Sniper"
// range; fingers landed, moved and lifted in window pixels; one fixed step a frame.
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/core/text_format.h"
#include "platform/prefs/prefs_store.h"

namespace engine {
class AudioModule;
class GuiModule;
class InputModule;
class GUITexture;
}  // namespace engine

namespace touch {
class FPSController;
class FPSInputController;
class Gun;
class GunHanddle;
}  // namespace touch

namespace test {

// The rig of a test scene: one rack with the rifles asked for, the view, the touch controls.
struct TestRig {
  engine::GameObject* root = nullptr;
  touch::FPSController* view = nullptr;
  touch::GunHanddle* rack = nullptr;
  touch::FPSInputController* controls = nullptr;
  touch::Gun* gun = nullptr;  // the first rifle
  engine::GUITexture* fire = nullptr;
};

struct RigSetup {
  int rifles = 1;
  bool withClips = true;  // idle and shoot clips, and bolt (1 s) and reload (1 s) clips
  std::function<void(touch::Gun&)> tune = nullptr;  // each rifle, before the scene wakes
  std::function<void(engine::Scene&)> extra = nullptr;
};

class TouchTest : public ::testing::Test {
 public:
  static constexpr double kStep = 0.02;  // s: frame and fixed step alike
  static constexpr float kBoltSeconds = 1.0f;

  static int framesFor(double seconds) { return static_cast<int>(seconds / kStep + 0.5); }

 protected:
  TouchTest();
  ~TouchTest() override;

  // Builds and loads a scene with the rig standing on a floor, then runs one frame. "Gun" is
  // 1 and "FX" 1 unless a test stores otherwise.
  void startRig(const RigSetup& setup = {});
  // Loads one of the game's own scenes and runs one frame.
  void loadGameScene(const std::string& name);
  void stepSeconds(double seconds);

  // Fingers in window pixels from the top left; they take effect at the next frame.
  void touchBegin(int finger, float x, float y);
  void touchMove(int finger, float x, float y);
  void touchEnd(int finger, float x, float y);
  // A finger down on the centre of an element, held for `frames` frames, then lifted.
  void press(const engine::GUITexture& image, int frames = 1);
  void key(const std::string& name, bool down);

  int plays(const std::string& clip) const;
  int countNamed(const std::string& name) const;

  engine::PrefsStore store;
  std::unique_ptr<engine::Engine> e;
  engine::InputModule* input = nullptr;
  engine::GuiModule* gui = nullptr;
  engine::AudioModule* audio = nullptr;
  TestRig rig;
};

// Resets every class-wide field the rig and its counters share.
void resetRigStatics();

}  // namespace test
