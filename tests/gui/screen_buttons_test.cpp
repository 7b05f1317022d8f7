// The buttons on the screen as a player (or a script, or a test) finds them: listed with their
// labels and boxes, tapped by name, pressed one by one, and checked when the scene is built.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/app/state_dump.h"
#include "platform/core/scene.h"
#include "platform/gui/button_press.h"
#include "platform/gui/canvas.h"
#include "platform/gui/gui.h"
#include "platform/gui/gui_texture.h"
#include "platform/gui/rect_transform.h"
#include "platform/gui/ui_button.h"
#include "platform/gui/ui_image.h"
#include "platform/gui/ui_text.h"
#include "platform/gui/ui_toggle.h"
#include "platform/input/input_script.h"
#include "tests/gui/gui_fixture.h"
#include "tests/support/log_capture.h"

using engine::GameObject;
using engine::ScreenButton;
using engine::ScreenButtonKind;
using engine::Vec2;

namespace {

// Keeps the argument of each call in order, so a test can tell a binding that never arrived from
// one that arrived with the wrong value. The names given to message() are the strings that
// addBinding uses below.
class Settings : public engine::Component {
 public:
  std::vector<float> volumes;
  std::vector<bool> music;
  void SetVolume(float v) { volumes.push_back(v); }
  void SetMusic(bool on) { music.push_back(on); }
  static void describe(engine::Methods<Settings>& m) {
    m.message("SetVolume", &Settings::SetVolume);
    m.message("SetMusic", &Settings::SetMusic);
  }
};

// An immediate-mode menu: one button.
class PauseMenu : public engine::Component {
 public:
  // Goes up once for each frame in which the button call returns true, so one tap must count as
  // one click.
  int clicks = 0;
  void onGUI() override {
    if (engine::GUI::button({20, 20, 120, 50}, "暂停")) ++clicks;
  }
};

// A screen element that is a button, as the touch kit's round buttons are.
class RoundButton : public engine::GUITexture {
 public:
  // This label differs from the object's name, "FireButton", so the listing test can tell the two
  // apart.
  std::optional<std::string_view> buttonLabel() const override { return "开火"; }
};

// With both anchors and the pivot at zero, anchoredPosition is the distance from the parent's
// bottom-left corner to the box's own, and sizeDelta is the whole size. Positions here count
// upwards, while the listed boxes count down from the top.
GameObject* place(GameObject& parent, const char* name, Vec2 bottomLeft, Vec2 size) {
  GameObject* go = parent.engine().createObject(name, &parent);
  engine::RectTransform& rt = engine::RectTransform::of(*go);
  rt.anchorMin = rt.anchorMax = rt.pivot = Vec2(0);
  rt.anchoredPosition = bottomLeft;
  rt.sizeDelta = size;
  return go;
}

// Makes a 200x60 button whose object name and visible label differ: the label lives in a child
// text object. Returns the button so that the caller can chain a binding onto it.
engine::UIButton* button(GameObject& parent, const char* name, const char* label, Vec2 at) {
  GameObject* go = place(parent, name, at, {200, 60});
  go->addComponent<engine::UIImage>();
  auto* b = go->addComponent<engine::UIButton>();
  GameObject* text = place(*go, "Text", {0, 0}, {200, 60});
  auto* t = text->addComponent<engine::UIText>();
  t->text = label;
  // The text covers the whole button, so it is left out of hit testing and the image behind it
  // takes the press.
  t->raycastTarget = false;
  return b;
}

// A small settings screen: a panel, buttons with good and bad bindings, a toggle.
void buildSettings(engine::Scene& s) {
  Settings* settings = s.createObject("Settings")->addComponent<Settings>();
  GameObject* canvas = s.createObject("Canvas");
  canvas->addComponent<engine::Canvas>();
  GameObject* panel = place(*canvas, "Panel", {600, 400}, {300, 200});
  panel->addComponent<engine::UIImage>()->raycastTarget = false;
  GameObject* help = place(*canvas, "Help", {600, 100}, {300, 200});
  // Starts hidden, so that a working "Open" binding shows as a change.
  help->setActive(false);
  GameObject* target = &settings->gameObject();

  button(*canvas, "Open", "帮助", {20, 600})->onClick.addBinding(help, "SetActive", true);
  // The fault the check is for: a switch told nothing arrives as "off".
  button(*canvas, "Broken", "关闭", {20, 500})->onClick.addBinding(panel, "SetActive");
  // SetVolume takes a float and none is bound here, so the binding is reported at scene build and
  // its call is rejected.
  button(*canvas, "Volume", "音量", {20, 400})->onClick.addBinding(target, "SetVolume");
  // The same method with its argument bound; this is the one button that may add to volumes.
  button(*canvas, "Loud", "大声", {20, 300})->onClick.addBinding(target, "SetVolume", 1.0f);
  // The name is absent from Settings::describe, so the lookup by name has nothing to find.
  button(*canvas, "Missing", "缺失", {20, 200})->onClick.addBinding(target, "NoSuchMethod");
  GameObject* music = place(*canvas, "Music", {300, 600}, {60, 60});
  music->addComponent<engine::UIImage>();
  // A toggle's own state is the argument its bindings get.
  music->addComponent<engine::UIToggle>()->onValueChanged.addBinding(target, "SetMusic");
}

// The constructor only registers the builder; the objects exist once load() has run. Where a test
// creates its LogCapture matters: before load() it sees the messages of the scene build, after
// load() it sees only those of the presses.
class ScreenButtons : public test::GuiFixture {
 protected:
  ScreenButtons() { engine.registerScene("Settings", buildSettings); }

  void load() {
    engine.loadSceneNow("Settings");
    step();
  }
  // Gives the first object with that name, or null. The scene keeps ownership, so the pointer is
  // good only while the object lives.
  GameObject* find(const char* name) {
    for (const auto& o : engine.activeScene().objects()) {
      if (o->name() == name) return o.get();
    }
    return nullptr;
  }
  // Needs load() first, since it uses the result of find() directly.
  Settings* settings() { return find("Settings")->getComponent<Settings>(); }
  // Plays a script the way `--input` does.
  void play(const char* script) {
    engine::InputScript parsed = engine::parseInputScript(script);
    // A failed ASSERT leaves only this helper: the test is marked as failed and goes on with no
    // script playing.
    ASSERT_TRUE(parsed.ok()) << parsed.error->message;
    input->play(std::move(parsed.events));
  }
};

}  // namespace

TEST_F(ScreenButtons, SceneBuildLogsEveryBindingThatCannotWork) {
  // Must exist before load(), because the faults are logged while the scene is built.
  test::LogCapture logs;
  load();
  EXPECT_EQ(logs.lines.size(), 3u);
  EXPECT_TRUE(logs.contains("\"Canvas/Broken\": \"SetActive\" on \"Panel\" needs an argument"));
  EXPECT_TRUE(logs.contains("\"Canvas/Volume\": \"SetVolume\" on \"Settings\" needs an argument"));
  EXPECT_TRUE(logs.contains("\"Canvas/Missing\": no method \"NoSuchMethod\""));
}

TEST_F(ScreenButtons, ARejectedBindingCallsNothingAndGoodOnesWork) {
  load();
  // Labels and object names are mixed on purpose: "关闭" is the label of "Broken", while "Volume"
  // and "Music" are object names.
  play("0.1 tap 关闭\n0.2 tap Volume\n0.3 tap 大声\n0.4 tap 帮助\n0.5 tap Music\n");
  // Created after load(), so the three messages of the scene build are not counted below.
  test::LogCapture logs;
  // At 60 frames a second, 40 frames cover about 0.67 s, which is past the last tap at 0.5 s.
  step(40);
  EXPECT_TRUE(find("Panel")->activeSelf()) << "a bare SetActive closed the panel";
  // Two buttons aim at SetVolume, but only "大声" carries a value, so a single 1.0 is recorded.
  EXPECT_EQ(settings()->volumes, std::vector<float>{1.0f});
  EXPECT_TRUE(find("Help")->activeSelf());
  // One tap passes false, so the toggle starts switched on.
  EXPECT_EQ(settings()->music, std::vector<bool>{false});
  EXPECT_EQ(logs.lines.size(), 2u);  // one for each rejected call
  EXPECT_EQ(input->missedTaps(), 0);
}

TEST_F(ScreenButtons, ListsEveryKindTopMostFirstWithLabelsAndBoxes) {
  load();
  engine.createObject("PauseMenu")->addComponent<PauseMenu>();
  GameObject* fire = engine.createObject("FireButton");
  fire->transform().setPosition({1, 0, 0});
  fire->transform().setLocalScale({0, 0, 1});
  // With x and y scale at zero, the inset alone sets the box, measured from the bottom-right
  // corner that position (1, 0) picks. Its left edge is 1024 - 200 = 824 and its top is 150 + 150
  // = 300 above the bottom, so y from the top is 728 - 300 = 428.
  fire->addComponent<RoundButton>()->pixelInset = {-200, 150, 150, 150};
  // Hidden and switched-off buttons are not there to tap.
  find("Loud")->setActive(false);
  find("Missing")->getComponent<engine::UIButton>()->interactable = false;
  step();
  std::vector<ScreenButton> buttons = gui->buttons();
  std::vector<std::string> names;
  for (const ScreenButton& b : buttons) names.push_back(b.name);
  // The immediate button comes first and the touch button last. Between them the canvas buttons
  // run in reverse order of creation, as later siblings are drawn over earlier ones; "Loud" and
  // "Missing" drop out.
  EXPECT_EQ(names, (std::vector<std::string>{"PauseMenu", "Music", "Volume", "Broken", "Open",
                                             "FireButton"}));
  ASSERT_EQ(buttons.size(), 6u);
  EXPECT_EQ(buttons[0].kind, ScreenButtonKind::Immediate);
  EXPECT_EQ(buttons[0].label, "暂停");
  EXPECT_EQ(buttons[2].kind, ScreenButtonKind::Retained);
  EXPECT_EQ(buttons[2].label, "音量");
  EXPECT_EQ(buttons[5].kind, ScreenButtonKind::Touch);
  EXPECT_EQ(buttons[5].label, "开火");
  // Boxes in window pixels from the top left, as taps are given.
  const engine::Rect open = buttons[4].rect;
  EXPECT_FLOAT_EQ(open.x, 20);
  // The box's bottom edge is 600 above the bottom of the screen and it is 60 high, so its top lies
  // 68 below the top of the screen.
  EXPECT_FLOAT_EQ(open.y, 728 - 600 - 60);
  EXPECT_FLOAT_EQ(open.width, 200);
  const engine::Rect fireBox = buttons[5].rect;
  EXPECT_FLOAT_EQ(fireBox.x, 1024 - 200);
  EXPECT_FLOAT_EQ(fireBox.y, 728 - 300);
  EXPECT_EQ(gui->findButton("帮助")->name, "Open");
  EXPECT_EQ(gui->findButton("Open")->label, "帮助");
  EXPECT_FALSE(gui->findButton("大声")) << "an inactive button";
}

TEST_F(ScreenButtons, TapByNameLandsOnTheButtonShownAtThatMoment) {
  load();
  auto* menu = engine.createObject("PauseMenu")->addComponent<PauseMenu>();
  play("0.1 tap 暂停\n0.2 tap 帮助\n0.3 tap Nowhere\n");
  test::LogCapture logs;
  step(40);
  EXPECT_EQ(menu->clicks, 1);
  EXPECT_TRUE(find("Help")->activeSelf());
  // "Nowhere" matches no label or name, so the tap is counted as missed and logged once.
  EXPECT_EQ(input->missedTaps(), 1);
  ASSERT_EQ(logs.lines.size(), 1u);
  EXPECT_TRUE(logs.contains("tap \"Nowhere\""));
}

TEST_F(ScreenButtons, PressingEachButtonSaysWhetherItReachedAnything) {
  load();
  engine.createObject("PauseMenu")->addComponent<PauseMenu>();
  // A dialog on a higher canvas covers the "Loud" button.
  GameObject* top = engine.createObject("Dialog");
  top->addComponent<engine::Canvas>()->sortingOrder = 5;
  // Spans x 0 to 400 and y 280 to 370, which takes in "Loud" (20 to 220, 300 to 360) but stays
  // clear of "Missing", ending at 260, and "Volume", starting at 400.
  place(*top, "Blocker", {0, 280}, {400, 90})->addComponent<engine::UIImage>();
  step();
  struct Expect {
    const char* name;
    bool reached;
    // The number of bindings that ran: 0 when the only one was rejected, 1 when it worked. The
    // immediate button, the toggle and the covered button give -1, as no count is known for them.
    int handlers;
  } expected[] = {
      {"PauseMenu", true, -1}, {"Music", true, -1}, {"Missing", true, 0}, {"Loud", false, -1},
      {"Volume", true, 0},     {"Broken", true, 0}, {"Open", true, 1},
  };
  test::LogCapture logs;
  for (const Expect& e : expected) {
    // Looked up anew for each press, because an earlier press may have changed the screen.
    std::optional<ScreenButton> b = gui->findButton(e.name);
    ASSERT_TRUE(b) << e.name;
    engine::PressResult r = engine::pressButton(engine, *b);
    EXPECT_EQ(r.reached, e.reached) << e.name;
    EXPECT_EQ(r.handlers, e.handlers) << e.name;
  }
}

TEST_F(ScreenButtons, StateDumpListsTheButtonsAReplayCanTap) {
  load();
  engine.createObject("PauseMenu")->addComponent<PauseMenu>();
  step();
  const nlohmann::json dump = nlohmann::json::parse(engine::dumpStateJson(engine));
  ASSERT_TRUE(dump.contains("buttons"));
  const nlohmann::json& buttons = dump["buttons"];
  // The dump must list the same buttons as gui->buttons(), or a replay written from it could name
  // one that cannot be tapped.
  ASSERT_EQ(buttons.size(), gui->buttons().size());
  EXPECT_EQ(buttons[0]["kind"], "immediate");
  EXPECT_EQ(buttons[0]["name"], "PauseMenu");
  EXPECT_EQ(buttons[0]["label"], "暂停");
  EXPECT_EQ(buttons[0]["rect"], nlohmann::json::array({20, 20, 120, 50}));
  auto open = std::find_if(buttons.begin(), buttons.end(),
                           [](const nlohmann::json& b) { return b["name"] == "Open"; });
  // Has to stop the test here, as the lines below dereference the iterator.
  ASSERT_NE(open, buttons.end());
  EXPECT_EQ((*open)["kind"], "retained");
  EXPECT_EQ((*open)["label"], "帮助");
  EXPECT_EQ((*open)["rect"], nlohmann::json::array({20, 728 - 660, 200, 60}));
}
