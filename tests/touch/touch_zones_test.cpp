// The touch zones of the rifle rig (look area, fire image, zoom button), the touch-event
// dispatch by message name and the small object behaviours of the touch front end.
#include <functional>
#include <map>
#include <string>
#include <utility>

#include "game/mission_record.h"
#include "game/stored_keys.h"
#include "platform/gui/button_press.h"
#include "platform/gui/gui_module.h"
#include "platform/gui/gui_texture.h"
#include "platform/input/input_module.h"
#include "platform/physics/box_collider.h"
#include "platform/prefs/player_prefs.h"
#include "tests/touch/touch_fixture.h"
#include "touch/auto_aim.h"
#include "touch/fps_controller.h"
#include "touch/fps_input_controller.h"
#include "touch/gui_texturescaling.h"
#include "touch/gun.h"
#include "touch/gun_handdle.h"
#include "touch/inert_behaviours.h"
#include "touch/null_parent.h"
#include "touch/rotate_me.h"
#include "touch/touch_logic.h"

using engine::PlayerPrefs;
using engine::Vec2;
using TouchZones = test::TouchTest;
using TouchDispatch = test::TouchTest;
using SmallBehaviours = test::TouchTest;

namespace {

constexpr const char* kTouchMessages[] = {
    "OnTouchBegan",         "OnTouchBeganAnyWhere", "OnTouchBegan3D",       "OnTouchMoved",
    "OnTouchMovedAnywhere", "OnTouchMoved3D",       "OnTouchStayed",        "OnTouchStayedAnywhere",
    "OnTouchStayed3D",      "OnTouchEnded",         "OnTouchEndedAnywhere", "OnTouchEnded3D"};

// Counts the touch messages its object hears, by name.
class Recorder : public engine::Component {
 public:
  static void describe(engine::Methods<Recorder>& m) { add(m, std::make_index_sequence<12>()); }
  template <std::size_t I>
  void heard() {
    ++count[kTouchMessages[I]];
  }
  std::map<std::string, int> count;
  void clear() { count.clear(); }

 private:
  template <std::size_t... I>
  static void add(engine::Methods<Recorder>& m, std::index_sequence<I...>) {
    (m.message(kTouchMessages[I], &Recorder::heard<I>), ...);
  }
};

}  // namespace

// On a 1280 x 720 screen the look area runs from x = 540 (100 pixels left of the centre) to
// past the right edge, the full height.
TEST_F(TouchZones, LookAreaStartsLeftOfTheCentre) {
  startRig();
  struct Case {
    float x;
    bool steers;
  };
  int finger = 1;
  for (const Case c : {Case{539, false}, Case{540, true}, Case{1279, true}, Case{100, false}}) {
    SCOPED_TRACE(c.x);
    ++finger;
    touchBegin(finger, c.x, 360);
    e->step();
    touchMove(finger, c.x, 300);  // straight up: a finger that stays on its column
    e->step();
    const Vec2 look = rig.view->mouseDirection;
    touchEnd(finger, c.x, 300);
    e->step(3);
    EXPECT_EQ(look, c.steers ? Vec2(0, -60) : Vec2(0, 0));
  }
  EXPECT_EQ(rig.controls->touchMove.AreaTouch.x, 540);
  EXPECT_EQ(rig.controls->touchMove.AreaTouch.xMax(), 1820);
  // A finger that slides in from outside steers from where it enters.
  touchBegin(9, 300, 360);
  e->step();
  touchMove(9, 600, 360);
  e->step();
  EXPECT_EQ(rig.view->mouseDirection, Vec2(0, 0));
  touchMove(9, 610, 360);
  e->step();
  EXPECT_EQ(rig.view->mouseDirection, Vec2(10, 0));
}

// A drag of 10 pixels in a frame steers by 10, then the resting finger glides 5, 2.5, ...;
// a finger that lands and rests steers nothing.
TEST_F(TouchZones, DragGlidesToAStop) {
  startRig();
  touchBegin(1, 900, 360);
  e->step();
  EXPECT_EQ(rig.view->mouseDirection, Vec2(0, 0));
  touchMove(1, 910, 360);
  e->step();
  for (float expected : {10.0f, 5.0f, 2.5f, 1.25f}) {
    EXPECT_FLOAT_EQ(rig.view->mouseDirection.x, expected);
    e->step();
  }
  touchEnd(1, 910, 360);
  e->step(2);
  EXPECT_EQ(rig.view->mouseDirection, Vec2(0, 0));
}

// With two fingers in the look area the step is the last finger's; a finger resting on the
// fire button neither cancels the other's drag nor throws the view by the gap between them.
TEST_F(TouchZones, TwoFingersTheLastMoverSteers) {
  startRig();
  touchBegin(1, 700, 300);
  touchBegin(2, 1000, 500);
  e->step();
  touchMove(1, 710, 300);
  touchMove(2, 1020, 500);
  e->step();
  EXPECT_EQ(rig.view->mouseDirection, Vec2(20, 0));
  touchEnd(1, 710, 300);
  touchEnd(2, 1020, 500);
  e->step(2);

  const engine::Rect fire = rig.fire->screenRect();
  const Vec2 onFire{fire.x + fire.width / 2, 720 - (fire.y + fire.height / 2)};
  touchBegin(3, 700, 300);
  e->step();
  touchBegin(4, onFire.x, onFire.y);  // lands last: the last in the list
  e->step();
  touchMove(3, 712, 300);
  e->step();
  EXPECT_EQ(rig.view->mouseDirection, Vec2(12, 0));
}

// A finger on the fire image shoots (the rifle's own rate decides), shows the pressed picture
// and stores "Shoot"; lifting it anywhere, even after sliding off, shows the released one.
TEST_F(TouchZones, FireImageShootsWhileTouched) {
  startRig();
  stepSeconds(0.3);
  const engine::Rect r = rig.fire->screenRect();
  const Vec2 on{r.x + r.width / 2, 720 - (r.y + r.height / 2)};
  touchBegin(1, on.x, on.y);
  e->step();
  EXPECT_EQ(rig.fire->texture, rig.controls->btn_Textures[1]);
  EXPECT_EQ(rig.gun->gunState, touch::Gun::kCooling) << "it fired";
  EXPECT_TRUE(::FPSInputController::firestatus);
  EXPECT_EQ(PlayerPrefs::getInt(keys::kShoot), 1);
  touchMove(1, 200, 600);  // off the image and out of the look area
  e->step();
  touchEnd(1, 200, 600);
  e->step();
  EXPECT_EQ(rig.fire->texture, rig.controls->btn_Textures[0]);
}

// While the HUD's game-over flag stands the fire image is hidden and nothing fires or turns;
// while a result or the pause stands the image keeps its picture and nothing fires, but the
// view still follows the finger.
TEST_F(TouchZones, HudFlagsHoldTheControlsBack) {
  struct Case {
    const char* flag;
    bool* value;
    bool looks;
  };
  const Case cases[] = {{"gameover", &::GUI_Controllerr::gameover, false},
                        {"missionfailed", &::GUI_Controllerr::missionfailed, true},
                        {"missionsuccess", &::GUI_Controllerr::missionsuccess, true},
                        {"pause", &::GUI_Controllerr::pause, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.flag);
    startRig();
    stepSeconds(0.3);
    *c.value = true;
    const engine::Rect r = rig.fire->screenRect();
    touchBegin(1, r.x + r.width / 2, 720 - (r.y + r.height / 2));
    touchBegin(2, 900, 360);
    e->step();
    touchMove(2, 930, 360);
    e->step();
    EXPECT_EQ(rig.gun->gunState, touch::Gun::kReady) << "no shot";
    EXPECT_NE(rig.fire->texture, rig.controls->btn_Textures[1]);
    EXPECT_EQ(rig.fire->enabled(), !(c.value == &::GUI_Controllerr::gameover));
    EXPECT_EQ(rig.view->mouseDirection.x != 0, c.looks);
    touchEnd(1, r.x + r.width / 2, 720 - (r.y + r.height / 2));
    touchEnd(2, 930, 360);
    e->step();
    *c.value = false;
    e->step(2);
    EXPECT_TRUE(rig.fire->enabled()) << "back once no finger is down";
    EXPECT_EQ(rig.view->mouseDirection, Vec2(0, 0));
  }
}

// The zoom button turns the scope on and goes one step further in (never past the last);
// pressed again, the scope goes off. It stores "Zoom", and it is not offered while the
// controls are shut.
TEST_F(TouchZones, ZoomButtonTogglesTheScope) {
  startRig();
  ASSERT_EQ(rig.gun->IndexZoom, 2);
  auto tapZoom = [this] {
    std::optional<engine::ScreenButton> b = gui->findButton("瞄准");
    ASSERT_TRUE(b.has_value());
    EXPECT_TRUE(engine::pressButton(*e, *b).reached);
  };
  tapZoom();
  EXPECT_TRUE(rig.gun->Zooming);
  EXPECT_EQ(rig.gun->IndexZoom, 3);
  EXPECT_EQ(PlayerPrefs::getInt(keys::kZoom), 1);
  tapZoom();
  EXPECT_FALSE(rig.gun->Zooming);
  EXPECT_EQ(rig.gun->IndexZoom, 3);
  ::GUI_Controllerr::gameover = true;
  e->step();
  EXPECT_FALSE(gui->findButton("瞄准").has_value());
}

// "Aim" is stored once fingers have moved in 25 frames (counted over the whole run).
TEST_F(TouchZones, AimStoredAfterTwentyFiveMovedFrames) {
  startRig();
  touchBegin(1, 100, 100);
  e->step();
  for (int i = 1; i <= 25; ++i) {
    EXPECT_EQ(PlayerPrefs::getInt(keys::kAim), 0) << "moved frames " << i - 1;
    touchMove(1, 100.0f + static_cast<float>(i), 100);
    e->step();
  }
  EXPECT_EQ(::FPSInputController::movingTime, 25);
  EXPECT_EQ(PlayerPrefs::getInt(keys::kAim), 1);
}

// Each phase of a touch is told by name: to the own object when the touch is on its screen
// image, to the own object always, and to the object the touch's ray hits; a cancelled touch
// tells nobody.
TEST_F(TouchDispatch, EachPhaseIsToldByName) {
  Recorder* pad = nullptr;
  Recorder* crate = nullptr;
  startRig({.extra = [&](engine::Scene& s) {
    engine::GameObject* padObject = s.createObject("Pad");
    padObject->transform().setLocalScale({0, 0, 1});
    padObject->addComponent<engine::GUITexture>()->pixelInset = {540, 260, 200, 200};
    padObject->addComponent<touch::TouchLogic>();
    pad = padObject->addComponent<Recorder>();
    engine::GameObject* box = s.createObject("Crate");
    box->transform().setPosition({0, 1.5f, 12});
    box->addComponent<engine::BoxCollider>()->setSize({3, 3, 1});
    crate = box->addComponent<Recorder>();
  }});
  struct Step {
    const char* phase;
    std::function<void()> finger;
  };
  const Step steps[] = {
      {"Began", [this] { touchBegin(1, 640, 360); }},
      {"Moved", [this] { touchMove(1, 645, 360); }},
      {"Stayed", [] {}},
      {"Ended", [this] { touchEnd(1, 645, 360); }},
  };
  for (const Step& step : steps) {
    SCOPED_TRACE(step.phase);
    pad->clear();
    crate->clear();
    step.finger();
    e->step();
    const std::string name = std::string("OnTouch") + step.phase;
    const std::string anywhere =
        name + (std::string(step.phase) == "Began" ? "AnyWhere" : "Anywhere");
    EXPECT_EQ(pad->count[name], 1);
    EXPECT_EQ(pad->count[anywhere], 1);
    EXPECT_EQ(crate->count[name + "3D"], 1);
    EXPECT_EQ(pad->count.size(), 2u);
    EXPECT_EQ(crate->count.size(), 1u);
  }
  // Off the image and off the crate: only the own object hears it, and a cancel is silent.
  pad->clear();
  crate->clear();
  touchBegin(2, 60, 60);
  e->step();
  EXPECT_EQ(pad->count["OnTouchBeganAnyWhere"], 1);
  EXPECT_EQ(pad->count.size(), 1u);
  EXPECT_TRUE(crate->count.empty());
  pad->clear();
  engine::InputEvent cancel;
  cancel.type = engine::InputEventType::TouchCancel;
  cancel.finger = 2;
  input->push(cancel);
  e->step();
  EXPECT_TRUE(pad->count.empty());
  EXPECT_EQ(touch::TouchLogic::messagesFor(engine::TouchPhase::Canceled).anywhere, nullptr);
}

// The small behaviours: one keeps only its pitch, one turns about a degree a second, one leaves
// its parent where it stands, one keeps a picture's size in step with the screen height; the
// inert ones do nothing at all.
TEST_F(SmallBehaviours, DoWhatTheirNamesSay) {
  engine::GameObject *aim = nullptr, *turner = nullptr, *child = nullptr;
  engine::GUITexture* picture = nullptr;
  startRig({.extra = [&](engine::Scene& s) {
    aim = s.createObject("Aim");
    aim->transform().setLocalEulerAngles({10, 30, 5});
    aim->addComponent<touch::autoAim>();
    turner = s.createObject("Turner");
    turner->addComponent<touch::rotateMe>();
    engine::GameObject* parent = s.createObject("Parent");
    parent->transform().setPosition({1, 0, 0});
    child = s.createObject("Child", parent);
    child->transform().setPosition({5, 2, 0});
    child->addComponent<touch::nullParent>();
    engine::GameObject* pictureObject = s.createObject("Picture");
    pictureObject->transform().setLocalScale({0, 0, 1});
    picture = pictureObject->addComponent<engine::GUITexture>();
    picture->pixelInset = {30, 40, 100, 50};
    pictureObject->addComponent<touch::guiTexturescaling>();
    engine::GameObject* inert = s.createObject("Inert");
    inert->addComponent<touch::AutomaticFire>();
    inert->addComponent<touch::Camera_Rotation>();
    inert->addComponent<touch::call>();
  }});
  stepSeconds(2);
  const engine::Vec3 e1 = aim->transform().localEulerAngles();
  EXPECT_NEAR(e1.x, 10, 1e-3f);
  EXPECT_NEAR(e1.y, 0, 1e-3f);
  EXPECT_NEAR(e1.z, 0, 1e-3f);
  const float yaw = turner->transform().eulerAngles().y;
  EXPECT_GT(yaw, 2.0f);
  EXPECT_LT(yaw, 2.2f);
  EXPECT_EQ(child->transform().parent(), nullptr);
  EXPECT_LT(engine::distance(child->transform().position(), {5, 2, 0}), 1e-4f);
  // 720 pixels high: 1.2 times its size on a 600-pixel screen, from the inset's origin.
  EXPECT_FLOAT_EQ(picture->pixelInset.width, 120);
  EXPECT_FLOAT_EQ(picture->pixelInset.height, 60);
  EXPECT_FLOAT_EQ(picture->pixelInset.x, 0);
}
