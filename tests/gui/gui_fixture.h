// Test support: an engine with input and GUI modules, and scripted taps in window pixels.
#pragma once

#include <gtest/gtest.h>

#include <memory>

#include "platform/core/engine.h"
#include "platform/core/screen.h"
#include "platform/gui/gui_module.h"
#include "platform/input/input_module.h"
#include "platform/render/draw_list_2d.h"

namespace test {

class GuiFixture : public ::testing::Test {
 protected:
  GuiFixture() {
    engine::Screen::setSize(1024, 728);
    input = engine.addModule(std::make_unique<engine::InputModule>());
    gui = engine.addModule(std::make_unique<engine::GuiModule>(&overlay));
  }
  ~GuiFixture() override { engine::Screen::setSize(1280, 720); }

  // Positions are window pixels from the top left, as the window reports them.
  void touch(engine::InputEventType type, engine::Vec2 at, int finger = 1) {
    engine::InputEvent e;
    e.type = type;
    e.finger = finger;
    e.x = at.x;
    e.y = at.y;
    input->push(e);
  }
  // One frame to see the finger land, one to see it lift.
  void tap(engine::Vec2 at) { drag(at, at); }
  void drag(engine::Vec2 from, engine::Vec2 to) {
    touch(engine::InputEventType::TouchBegin, from);
    step();
    touch(engine::InputEventType::TouchMove, to);
    touch(engine::InputEventType::TouchEnd, to);
    step();
  }
  void step(int frames = 1) {
    for (int i = 0; i < frames; ++i) {
      overlay.clear();  // the renderer's part: it clears the overlay once drawn
      engine.step();
    }
  }

  engine::Engine engine;
  engine::DrawList2D overlay;
  engine::InputModule* input = nullptr;
  engine::GuiModule* gui = nullptr;
};

}  // namespace test
