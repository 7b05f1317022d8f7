/*
 * Drives mouse and touch events through a headless engine and checks which mouse hooks a component
 * beside a box collider receives, and how many rays that costs. The fixture builds the input,
 * physics and tap modules, a main camera and one box, then pushes events one per frame. Hooks are
 * recorded as words in call order, so a single comparison checks both which ones ran and their
 * sequence. The ray tests count casts instead, because a cast is due only once a pointer is known
 * to exist.
 */
#include <gtest/gtest.h>

#include "platform/app/collider_taps.h"
#include "platform/core/screen.h"
#include "platform/input/input_module.h"
#include "platform/physics/box_collider.h"
#include "platform/physics/physics_world.h"
#include "platform/render/camera.h"
#include "platform/render/render_module.h"

using engine::InputEvent;
using engine::InputEventType;

namespace {

// Adds one word for each hook call and never clears the list, so an expectation covers everything
// since the fixture was built.
struct Tappable : engine::Component {
  std::vector<std::string> hooks;
  void onMouseEnter() override { hooks.push_back("enter"); }
  void onMouseExit() override { hooks.push_back("exit"); }
  void onMouseDown() override { hooks.push_back("down"); }
  void onMouseDrag() override { hooks.push_back("drag"); }
  void onMouseUp() override { hooks.push_back("up"); }
  void onMouseUpAsButton() override { hooks.push_back("button"); }
};

class ColliderTaps : public ::testing::Test {
 protected:
  // The box sits five units along +Z from the camera, in the middle of the 640 by 480 view, so the
  // pixel (320, 240) hits it and (10, 10) misses. The closing step runs one frame before a test
  // sends its first event.
  ColliderTaps() {
    engine::Screen::setSize(640, 480);
    e.addModule(engine::RenderModule::createHeadless(640, 480));
    input = e.addModule(std::make_unique<engine::InputModule>());
    e.addModule(std::make_unique<engine::PhysicsWorld>());
    taps = e.addModule(std::make_unique<engine::ColliderTapModule>());
    engine::GameObject* cam = e.createObject("Camera");
    cam->setTag("MainCamera");
    cam->addComponent<engine::Camera>();
    engine::GameObject* box = e.createObject("Box");
    box->transform().setPosition({0, 0, 5});
    box->addComponent<engine::BoxCollider>();
    target = box->addComponent<Tappable>();
    e.step();
  }
  // Every call runs a whole frame, so two events never share one. Tests that count rays must
  // include this frame.
  void mouse(InputEventType type, float x, float y) {
    InputEvent ev;
    ev.type = type;
    ev.x = x;
    ev.y = y;
    input->push(ev);
    e.step();
  }

  // The modules are handed over as unique_ptr, so the raw pointers below only borrow from the
  // engine and are valid no longer than it is.
  engine::Engine e;
  engine::InputModule* input = nullptr;
  engine::ColliderTapModule* taps = nullptr;
  Tappable* target = nullptr;
};

}  // namespace

TEST_F(ColliderTaps, TapOnTheBoxIsAButtonPress) {
  mouse(InputEventType::MouseMove, 320, 240);
  mouse(InputEventType::MouseDown, 320, 240);
  mouse(InputEventType::MouseUp, 320, 240);
  EXPECT_EQ(target->hooks, (std::vector<std::string>{"enter", "down", "up", "button"}));
}

TEST_F(ColliderTaps, ReleaseElsewhereIsNoButtonPress) {
  mouse(InputEventType::MouseMove, 320, 240);
  mouse(InputEventType::MouseDown, 320, 240);
  mouse(InputEventType::MouseMove, 10, 10);
  mouse(InputEventType::MouseUp, 10, 10);
  // The press stays with the box after the pointer leaves: it still gets drag and up, with exit
  // coming before drag in the same frame. Only "button" is missing, since that needs the release
  // to be over the box too.
  EXPECT_EQ(target->hooks, (std::vector<std::string>{"enter", "down", "exit", "drag", "up"}));
}

TEST_F(ColliderTaps, NoRayIsCastBeforeThereIsAPointer) {
  e.step(10);
  EXPECT_EQ(taps->raysCast(), 0u);  // headless, nothing has moved the mouse or touched
  mouse(InputEventType::MouseMove, 320, 240);
  e.step(2);
  // One ray for the frame inside mouse() and two for step(2) make three. The ten frames before the
  // move added none.
  EXPECT_EQ(taps->raysCast(), 3u);  // from then on, one a frame: hovers follow moving objects
  // The pointer rests on the box for all three frames, yet enter is reported once, on arrival.
  EXPECT_EQ(target->hooks, (std::vector<std::string>{"enter"}));
}

TEST_F(ColliderTaps, AClickOrATouchAtTheRestingCornerIsAPointerToo) {
  for (InputEventType type : {InputEventType::MouseDown, InputEventType::TouchBegin}) {
    SCOPED_TRACE(static_cast<int>(type));
    // A fresh engine for each event type starts the ray count at zero and has no pointer left over
    // from the previous round.
    engine::Engine other;
    other.addModule(engine::RenderModule::createHeadless(640, 480));
    auto* otherInput = other.addModule(std::make_unique<engine::InputModule>());
    other.addModule(std::make_unique<engine::PhysicsWorld>());
    auto* otherTaps = other.addModule(std::make_unique<engine::ColliderTapModule>());
    other.createObject("Camera")->setTag("MainCamera");
    other.find("Camera")->addComponent<engine::Camera>();
    other.step();
    // The position is left unset, so the event brings no movement away from where the pointer
    // starts. The press or touch alone must count as a pointer.
    InputEvent ev;
    ev.type = type;
    ev.finger = 1;
    otherInput->push(ev);
    other.step();
    EXPECT_EQ(otherTaps->raysCast(), 1u);
  }
}
