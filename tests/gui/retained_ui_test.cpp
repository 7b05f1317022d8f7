/*
 * Builds canvases of anchored boxes and checks their corners, the handlers that taps reach and the
 * quads they draw. Box geometry counts y up from the bottom left, while input and quads count it
 * down from the top left; tapAt() flips the one into the other. A tap goes to the topmost element
 * that takes taps and from there to the button or toggle it belongs to, which calls its bindings
 * by name and its listeners directly. The fixture makes the canvas and the handlers first, because
 * the box and button helpers depend on them.
 */
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "platform/gui/canvas.h"
#include "platform/gui/gui.h"
#include "platform/gui/rect_transform.h"
#include "platform/gui/ui_button.h"
#include "platform/gui/ui_image.h"
#include "platform/gui/ui_text.h"
#include "platform/gui/ui_toggle.h"
#include "tests/gui/gui_fixture.h"
#include "tests/support/log_capture.h"

using engine::Canvas;
using engine::GameObject;
using engine::RectTransform;
using engine::UIButton;
using engine::UIImage;
using engine::Vec2;
using engine::Vec3;

namespace {

// A scene component whose handlers the buttons reach by name.
class MenuHandlers : public engine::Component {
 public:
  int plays = 0;
  // Holds each value received, so a test sees both how often and with what state it was called.
  std::vector<bool> musicValues;
  void PlayClick() { ++plays; }
  void SetMusic(bool on) { musicValues.push_back(on); }
  static void describe(engine::Methods<MenuHandlers>& m) {
    // The string is what a binding has to match. Renaming the method alone changes nothing for
    // bindings, but a changed string leaves them without a handler.
    m.message("PlayClick", &MenuHandlers::PlayClick);
    m.message("SetMusic", &MenuHandlers::SetMusic);
  }
};

class RetainedUi : public test::GuiFixture {
 protected:
  RetainedUi() {
    canvasObject = engine.createObject("Canvas");
    canvas = canvasObject->addComponent<Canvas>();
    handlers = engine.createObject("MenuController")->addComponent<MenuHandlers>();
  }

  // A box anchored at the canvas's bottom left: x, y of its bottom-left corner and its size,
  // in canvas units.
  GameObject* box(const char* name, float x, float y, float w, float h,
                  GameObject* parent = nullptr) {
    GameObject* go = engine.createObject(name, parent ? parent : canvasObject);
    RectTransform& rt = RectTransform::of(*go);
    // With both anchors and the pivot at zero, the anchored position is the bottom-left corner and
    // sizeDelta is the full size. For a child box the origin is its parent's corner, not the
    // canvas's.
    rt.anchorMin = rt.anchorMax = Vec2(0);
    rt.pivot = Vec2(0);
    rt.anchoredPosition = {x, y};
    rt.sizeDelta = {w, h};
    return go;
  }
  UIButton* button(const char* name, float x, float y, float w, float h,
                   GameObject* parent = nullptr) {
    GameObject* go = box(name, x, y, w, h, parent);
    // The image gives the button an area for a tap to land on.
    go->addComponent<UIImage>();
    auto* b = go->addComponent<UIButton>();
    // Every button from here counts in plays; tests that want another action clear the bindings
    // first.
    b->onClick.addBinding(&handlers->gameObject(), "PlayClick");
    return b;
  }
  // Taps a point given from the bottom left, as the UI's world is laid out.
  void tapAt(Vec2 bottomLeft) {
    // Lets boxes that were just created or changed take effect before the tap; the step after it
    // leaves time for the result.
    step();
    // Input counts from the top: on a 728 high screen, y 120 is sent as 608.
    tap({bottomLeft.x, static_cast<float>(engine::Screen::height()) - bottomLeft.y});
    step();
  }

  GameObject* canvasObject = nullptr;
  Canvas* canvas = nullptr;
  MenuHandlers* handlers = nullptr;
};

// Compares x and y within a hundredth of a unit; z is left out.
void expectNear(const Vec3& a, const Vec3& b) {
  EXPECT_NEAR(a.x, b.x, 0.01f);
  EXPECT_NEAR(a.y, b.y, 0.01f);
}

}  // namespace

TEST_F(RetainedUi, OverlayCornersAreScreenPixelsFromTheBottomLeft) {
  engine::Screen::setSize(1920, 1080);
  GameObject* icon = engine.createObject("icon", canvasObject);
  RectTransform& rt = RectTransform::of(*icon);
  rt.anchorMin = rt.anchorMax = Vec2(0);
  // The pivot is the top-left corner, so (100, 900) is the top of the box and its height of 120
  // reaches down to 780.
  rt.pivot = {0, 1};
  rt.anchoredPosition = {100, 900};
  rt.sizeDelta = {200, 120};
  auto c = rt.worldCorners();  // bottom-left, top-left, top-right, bottom-right
  expectNear(c[0], {100, 780, 0});
  expectNear(c[1], {100, 900, 0});
  expectNear(c[2], {300, 900, 0});
  expectNear(c[3], {300, 780, 0});
  // On an overlay canvas a world point already is a screen pixel, so the conversion keeps the
  // numbers.
  EXPECT_EQ(RectTransform::worldToScreenPoint(c[1]), Vec2(100, 900));
  EXPECT_EQ(rt.canvas(), canvas);
}

TEST_F(RetainedUi, ReferenceResolutionScalesTheCanvas) {
  struct Case {
    int screenW, screenH;
    // The match value blends the two ratios as powers. At 2048 x 728 the width ratio is 2 and the
    // height ratio 1; halfway gives 2^0.5 x 1^0.5 = 1.41421, not the average of 1.5.
    float match, scale;
  } cases[] = {
      {2048, 1456, 0.0f, 2.0f},  // twice the reference both ways
      {2048, 728, 0.0f, 2.0f},   // follow the width
      {2048, 728, 1.0f, 1.0f},   // follow the height
      {2048, 728, 0.5f, 1.41421f},
  };
  canvas->uiScaleMode = engine::CanvasScaleMode::ScaleWithScreenSize;
  canvas->referenceResolution = {1024, 728};
  GameObject* panel = box("panel", 10, 20, 100, 50);
  for (const Case& c : cases) {
    engine::Screen::setSize(c.screenW, c.screenH);
    canvas->matchWidthOrHeight = c.match;
    // Read without a step(), so the scale must follow the new screen size and match value at once.
    EXPECT_NEAR(canvas->computedScale(), c.scale, 1e-4f);
    auto corners = RectTransform::of(*panel).worldCorners();
    expectNear(corners[0], {10 * c.scale, 20 * c.scale, 0});
    // The far corner is (10 + 100, 20 + 50) in canvas units, then scaled.
    expectNear(corners[2], {110 * c.scale, 70 * c.scale, 0});
    Vec2 canvasSize = RectTransform::of(*canvasObject).size();
    // The canvas measures itself in its own units: 2048 pixels at scale 2 are 1024 units, at scale
    // 1 they are 2048.
    EXPECT_NEAR(canvasSize.x, c.screenW / c.scale, 0.01f);
  }
}

TEST_F(RetainedUi, StretchedAnchorsFollowTheParentBox) {
  GameObject* panel = box("panel", 100, 100, 400, 300);
  GameObject* inner = engine.createObject("inner", panel);
  RectTransform& rt = RectTransform::of(*inner);
  rt.anchorMin = {0, 0};
  rt.anchorMax = {1, 0.5f};
  // Added to the span between the anchors: 400 - 20 = 380 wide and half of 300, less 10, = 140
  // high. The box is centred in that span at (300, 175), which puts its corners at (110, 105) and
  // (490, 245).
  rt.sizeDelta = {-20, -10};
  EXPECT_EQ(rt.size(), Vec2(380, 140));
  auto c = rt.worldCorners();
  expectNear(c[0], {110, 105, 0});
  expectNear(c[2], {490, 245, 0});
  // The value is the final height and not an amount added to the anchors' 150.
  rt.setSizeWithCurrentAnchors(engine::RectAxis::Vertical, 60);
  EXPECT_FLOAT_EQ(rt.size().y, 60);
}

TEST_F(RetainedUi, CodeMovingTheTransformMovesTheAnchoredPosition) {
  GameObject* panel = box("panel", 100, 100, 50, 50);
  RectTransform& rt = RectTransform::of(*panel);
  // The anchored position has to reach the transform first, or the local position read next would
  // not be the one to move from.
  step();
  Vec3 p = panel->transform().localPosition();
  // Moves by a difference because the local position need not have the same origin as the anchored
  // one: (100, 100) becomes (130, 90) either way.
  panel->transform().setLocalPosition(p + Vec3(30, -10, 0));
  step();
  EXPECT_EQ(rt.anchoredPosition, Vec2(130, 90));
  expectNear(rt.worldCorners()[0], {130, 90, 0});
}

TEST_F(RetainedUi, TapOnButtonCallsItsBindingAndListenersOnce) {
  UIButton* play = button("Play", 100, 100, 200, 80);
  int listened = 0;
  play->onClick.addListener([&] { ++listened; });
  tapAt({150, 120});
  // Extra frames would show a click that fires more than once.
  step(3);
  EXPECT_EQ(handlers->plays, 1);
  EXPECT_EQ(listened, 1);
}

TEST_F(RetainedUi, TapsThatMissOrSlideOffDoNothing) {
  button("Play", 100, 100, 200, 80);
  tapAt({50, 50});
  step();
  // drag() takes points from the top left, hence the subtraction. It starts on the button and ends
  // at (500, 500), outside it.
  drag({150, 728 - 120.0f}, {500, 728 - 500.0f});
  step();
  EXPECT_EQ(handlers->plays, 0);
}

TEST_F(RetainedUi, InactiveOrNonInteractableButtonsIgnoreTaps) {
  UIButton* play = button("Play", 100, 100, 200, 80);
  // Three separate reasons to ignore a tap follow: the button's flag, its own inactive object, and
  // an inactive parent.
  play->interactable = false;
  tapAt({150, 120});
  play->interactable = true;
  play->gameObject().setActive(false);
  tapAt({150, 120});
  canvasObject->setActive(false);
  // The button itself is active again here, so it is the canvas alone that keeps the tap away.
  play->gameObject().setActive(true);
  tapAt({150, 120});
  EXPECT_EQ(handlers->plays, 0);
  canvasObject->setActive(true);
  // The same tap now works, which shows that the earlier ones missed because of the switches and
  // not the position.
  tapAt({150, 120});
  EXPECT_EQ(handlers->plays, 1);
}

TEST_F(RetainedUi, FullScreenBlockerStopsTapsBelowIt) {
  button("Play", 100, 100, 200, 80);
  // Created after the button under the same parent, so it lies on top.
  GameObject* mask = engine.createObject("mask", canvasObject);
  RectTransform& rt = RectTransform::of(*mask);
  rt.anchorMin = Vec2(0);
  rt.anchorMax = Vec2(1);
  rt.sizeDelta = Vec2(0);
  mask->addComponent<UIImage>()->color = {0, 0, 0, 0};  // invisible, still in the way
  tapAt({150, 120});
  EXPECT_EQ(handlers->plays, 0);
  // With the mask switched off the same tap gets through, so the mask was the cause.
  mask->setActive(false);
  tapAt({150, 120});
  EXPECT_EQ(handlers->plays, 1);
}

TEST_F(RetainedUi, ImageThatTakesNoTapsLetsThemThrough) {
  button("Play", 100, 100, 200, 80);
  GameObject* glow = box("glow", 0, 0, 1024, 728);
  // Covers the whole screen and lies over the button; but for the flag below it would block the
  // tap like the mask in the test above.
  glow->addComponent<UIImage>()->raycastTarget = false;
  tapAt({150, 120});
  EXPECT_EQ(handlers->plays, 1);
}

TEST_F(RetainedUi, ChildTextOfAButtonPassesTheTapToTheButton) {
  UIButton* play = button("Play", 100, 100, 200, 80);
  // Fills the button exactly, so the tap meets the text first and must be handed up to the parent.
  GameObject* label = box("label", 0, 0, 200, 80, &play->gameObject());
  label->addComponent<engine::UIText>()->text = "开始";
  tapAt({150, 120});
  EXPECT_EQ(handlers->plays, 1);
}

TEST_F(RetainedUi, HigherSortOrderCanvasIsOnTop) {
  UIButton* below = button("below", 100, 100, 200, 80);
  GameObject* topObject = engine.createObject("TopCanvas");
  topObject->addComponent<Canvas>()->sortingOrder = 5;
  // With orders left at 0 and 5 the second canvas would win; 10 against 5 turns that round.
  canvas->sortingOrder = 10;  // the first canvas now lies over the second
  UIButton* above = button("above", 100, 100, 200, 80, topObject);
  int aboveClicks = 0;
  // Removes the helper's PlayClick binding, so plays counts the lower button alone.
  above->onClick.bindings.clear();
  above->onClick.addListener([&] { ++aboveClicks; });
  tapAt({150, 120});
  EXPECT_EQ(handlers->plays, 1);
  EXPECT_EQ(aboveClicks, 0);
  canvas->sortingOrder = 0;
  tapAt({150, 120});
  EXPECT_EQ(aboveClicks, 1);
  EXPECT_EQ(handlers->plays, 1);
  (void)below;
}

TEST_F(RetainedUi, ImmediateButtonOverTheUiTakesTheTapAlone) {
  struct Overlay : engine::Component {
    int clicks = 0;
    void onGUI() override {
      // The same screen area as the button below, given from the top: y 100 to 180 from the bottom
      // is 548 to 628.
      if (engine::GUI::button({100, 728 - 180.0f, 200, 80}, "x")) ++clicks;
    }
  };
  button("Play", 100, 100, 200, 80);
  auto* over = engine.createObject("overlay")->addComponent<Overlay>();
  tapAt({150, 120});
  EXPECT_EQ(over->clicks, 1);
  EXPECT_EQ(handlers->plays, 0);
}

TEST_F(RetainedUi, ToggleFlipsAndTellsItsBindingsTheNewState) {
  GameObject* go = box("music", 100, 100, 60, 60);
  go->addComponent<UIImage>();
  GameObject* mark = box("mark", 0, 0, 60, 60, go);
  auto* check = mark->addComponent<UIImage>();
  // The mark covers the whole toggle, so it is kept out of the way of taps.
  check->raycastTarget = false;
  auto* toggle = go->addComponent<engine::UIToggle>();
  toggle->graphic = check;
  toggle->onValueChanged.addBinding(&handlers->gameObject(), "SetMusic");
  std::vector<bool> heard;
  toggle->onValueChanged.addListener([&](bool on) { heard.push_back(on); });
  // The toggle starts on without being set, which is why the first value reported is false.
  ASSERT_TRUE(toggle->isOn());
  tapAt({120, 120});
  EXPECT_FALSE(toggle->isOn());
  // The off state shows as a transparent tint on the mark.
  EXPECT_EQ(check->tint.a, 0.0f);
  tapAt({120, 120});
  EXPECT_TRUE(toggle->isOn());
  EXPECT_EQ(handlers->musicValues, (std::vector<bool>{false, true}));
  EXPECT_EQ(heard, (std::vector<bool>{false, true}));
  // Turns it off in silence, so the next call asks for the state it already has. Neither adds to
  // the two values heard.
  toggle->setIsOnWithoutNotify(false);
  toggle->setIsOn(false);  // no change, no call
  EXPECT_EQ(heard.size(), 2u);
}

TEST_F(RetainedUi, BrokenBindingsLogOneLineEach) {
  UIButton* play = button("Play", 100, 100, 200, 80);
  // Together with the helper's working binding this makes three: one good, one with an unknown
  // name, and one whose target is destroyed below.
  play->onClick.addBinding(&handlers->gameObject(), "NoSuchHandler");
  GameObject* gone = engine.createObject("gone");
  play->onClick.addBinding(gone, "PlayClick");
  engine.destroy(gone);
  step();
  // Starts after the object is gone, so the lines counted come from the tap onwards.
  test::LogCapture logs;
  tapAt({150, 120});
  // The working binding still runs although others in the list fail.
  EXPECT_EQ(handlers->plays, 1);
  EXPECT_EQ(logs.lines.size(), 2u);
  EXPECT_TRUE(logs.contains("NoSuchHandler"));
}

TEST_F(RetainedUi, SetActiveBindingSwitchesTheTarget) {
  UIButton* close = button("Close", 100, 100, 200, 80);
  GameObject* panel = engine.createObject("panel");
  close->onClick.bindings.clear();
  // The panel has no component with such a handler; the name reaches the object itself, and false
  // is the argument passed along.
  close->onClick.addBinding(panel, "SetActive", false);
  tapAt({150, 120});
  EXPECT_FALSE(panel->activeSelf());
}

TEST_F(RetainedUi, DrawsImagesAndTextInsideTheirBoxes) {
  auto picture = std::make_shared<engine::Texture>(64, 32);
  GameObject* go = box("icon", 100, 100, 200, 80);
  auto* image = go->addComponent<UIImage>();
  // 32 of the picture's 64 columns and its full height, so u ends at 0.5 and v at 1.
  image->sprite = engine::Sprite::create(picture, {0, 0, 32, 32});  // the left half
  GameObject* label = box("label", 0, 0, 200, 80, go);
  auto* text = label->addComponent<engine::UIText>();
  text->text = "真正的士兵永不放弃。";
  text->fontSize = 16;
  step();
  const auto& quads = gui->lastPass().quads();
  ASSERT_EQ(quads.size(), 11u);  // the picture, then ten glyphs over it
  EXPECT_EQ(quads[0].texture, picture);
  // The box covers y 100 to 180 from the bottom, so its top edge is at 548 from the top.
  EXPECT_EQ(quads[0].corners[0], Vec2(100, 728 - 180));
  EXPECT_EQ(quads[0].corners[2], Vec2(300, 728 - 100));
  EXPECT_EQ(quads[0].uv[2], Vec2(0.5f, 1));
  for (std::size_t i = 1; i < quads.size(); ++i) {
    // Glyph quads may pass the box's edges by one pixel.
    EXPECT_GE(quads[i].corners[0].x, 99.0f);
    EXPECT_LE(quads[i].corners[2].x, 301.0f);
    EXPECT_GE(quads[i].corners[0].y, 728 - 181.0f);
  }
  // The text wraps inside a narrow box instead of running out of it.
  RectTransform::of(*label).sizeDelta = {40, 80};
  // A width of 40 holds two characters of size 16 to a line, so ten need about five lines, well
  // over the two asked for here.
  EXPECT_GT(text->preferredHeight(), 2 * 16.0f);
}

TEST_F(RetainedUi, FilledImageShowsPartOfItsSprite) {
  auto picture = std::make_shared<engine::Texture>(10, 10);
  GameObject* go = box("bar", 0, 0, 100, 20);
  auto* image = go->addComponent<UIImage>();
  image->sprite = engine::Sprite::create(picture);
  image->type = engine::ImageType::Filled;
  image->fillAmount = 0.25f;
  step();
  ASSERT_EQ(gui->lastPass().quads().size(), 1u);
  const auto& q = gui->lastPass().quads()[0];
  // A quarter of the 100 wide box. The texture range below ends at a quarter as well, so the
  // sprite is cut off and not squeezed.
  EXPECT_EQ(q.corners[2].x, 25.0f);
  EXPECT_EQ(q.uv[2].x, 0.25f);
}
