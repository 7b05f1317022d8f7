/*
 * Runs components' onGUI through whole frames and checks either the clicks they counted or the
 * quads left in gui->lastPass(). Matrix, colour, depth and enabled are static state that a draw
 * call picks up when it is made, so components set them just before the call they are meant for. A
 * button has to be shown by one step() before input is sent to it, and its click comes back as the
 * true result of GUI::button in a later pass. Screen points here count from the top left. The last
 * test has no engine at all and calls the GUI outside a pass.
 */
#include <gtest/gtest.h>

#include <glm/gtc/matrix_transform.hpp>
#include <optional>
#include <string>
#include <vector>

#include "platform/gui/gui.h"
#include "tests/gui/gui_fixture.h"
#include "tests/support/log_capture.h"

using engine::GUI;
using engine::InputEventType;
using engine::Mat4;
using engine::Rect;
using engine::Vec2;

namespace {

// An aggregate, so the tables may stop early: {r, -10} is an enabled button at depth -10 with no
// clicks yet.
struct ButtonSpec {
  Rect rect;
  int depth = 0;
  bool enabled = true;
  int clicks = 0;
};

// Draws its buttons every pass, each at its own depth, under one GUI matrix.
class ButtonBoard : public engine::Component {
 public:
  std::vector<ButtonSpec> buttons;
  Mat4 matrix{1.0f};

  void onGUI() override {
    Mat4 saved = GUI::matrix;
    GUI::matrix = matrix;
    // Taken by reference, so the click is counted in the stored spec that the test reads
    // afterwards.
    for (ButtonSpec& b : buttons) {
      GUI::depth = b.depth;
      GUI::enabled = b.enabled;
      if (GUI::button(b.rect, "OK")) ++b.clicks;
    }
    GUI::enabled = true;
    GUI::matrix = saved;
  }
};

// The HUD's pattern: a 1024 x 728 layout scaled to the screen, a picture and a label.
class ScaledHud : public engine::Component {
 public:
  engine::TexturePtr background = std::make_shared<engine::Texture>(8, 8);
  std::string text = "100 / 57.5";

  void onGUI() override {
    Mat4 saved = GUI::matrix;
    // The divisors are floats because an integer division would drop the fraction. A 2048 x 1456
    // screen gives a factor of 2 both ways, and 1024 x 728 leaves the layout as it is.
    GUI::matrix = glm::scale(Mat4(1.0f), engine::Vec3(engine::Screen::width() / 1024.0f,
                                                      engine::Screen::height() / 728.0f, 1));
    GUI::drawTexture({399, 633, 226, 84}, background);
    engine::GUIStyle style;
    style.fontSize = 20;
    GUI::label({472, 638, 100, 84}, text, style);
    GUI::matrix = saved;
  }
};

class ImmediateGui : public test::GuiFixture {
 protected:
  // The list is taken by value, so clicks add up in the component and the caller's table stays at
  // zero. Expects at least the fixture's engine to be running, and hands back a component that the
  // scene holds.
  ButtonBoard* board(std::vector<ButtonSpec> buttons) {
    auto* b = engine.createObject("board")->addComponent<ButtonBoard>();
    b->buttons = std::move(buttons);
    step();  // the first pass shows the buttons
    return b;
  }
};

// Finds the first quad drawn with exactly this texture object, or gives null, which callers assert
// against before reading corners.
const engine::Quad2D* quadWith(const engine::DrawList2D& list, const engine::TexturePtr& t) {
  for (const auto& q : list.quads()) {
    if (q.texture == t) return &q;
  }
  return nullptr;
}

}  // namespace

TEST_F(ImmediateGui, TapOnButtonClicksExactlyOnce) {
  ButtonBoard* b = board({{{100, 100, 200, 80}}});
  tap({150, 120});
  EXPECT_EQ(b->buttons[0].clicks, 1);
  // Further frames without input would expose a click that is reported again on later passes.
  step(5);
  EXPECT_EQ(b->buttons[0].clicks, 1);
}

TEST_F(ImmediateGui, MouseClickCountsLikeATap) {
  ButtonBoard* b = board({{{100, 100, 200, 80}}});
  engine::InputEvent down;
  down.type = InputEventType::MouseDown;
  down.x = 150;
  down.y = 120;
  input->push(down);
  // Puts the press and the release into separate frames.
  step();
  // Copied from the press so that the position, and whatever else identifies the pointer, stays
  // the same.
  engine::InputEvent up = down;
  up.type = InputEventType::MouseUp;
  input->push(up);
  step(3);
  EXPECT_EQ(b->buttons[0].clicks, 1);
}

TEST_F(ImmediateGui, PressAndReleaseMustBothBeInside) {
  // The button spans x 100 to 300 and y 100 to 180. The left and top edges belong to it, the right
  // edge does not: 100 + 200 = 300 is already outside.
  struct Case {
    const char* what;
    Vec2 from, to;
    int clicks;
  } cases[] = {
      {"inside", {110, 110}, {290, 170}, 1},
      {"slid off", {150, 120}, {400, 400}, 0},
      {"slid on", {400, 400}, {150, 120}, 0},
      {"right edge is outside", {300, 120}, {300, 120}, 0},
  };
  for (const Case& c : cases) {
    ButtonBoard* b = board({{{100, 100, 200, 80}}});
    drag(c.from, c.to);
    step();
    EXPECT_EQ(b->buttons[0].clicks, c.clicks) << c.what;
    // The next case puts its button in the same place, so this one must be gone before then or the
    // two would overlap.
    engine.destroy(&b->gameObject());
    step();
  }
}

TEST_F(ImmediateGui, OnlyTheTopmostOfOverlappingButtonsGetsTheTap) {
  const Rect r{100, 100, 200, 80};
  struct Case {
    const char* what;
    // The lower depth is on top, and equal depths go to the later call. In the last case the
    // button at -5 would win but is disabled, so the tap passes on to the one at -1.
    std::vector<ButtonSpec> buttons;
    // Expected counts, index for index with the buttons above.
    std::vector<int> clicks;
  } cases[] = {
      {"same depth: the later one lies on top", {{r}, {r}}, {0, 1}},
      {"lower depth wins whatever the order", {{r, -10}, {r, 0}}, {1, 0}},
      {"higher depth loses whatever the order", {{r, 0}, {r, 5}}, {1, 0}},
      {"a disabled one lets the one below have it", {{r, -1, true}, {r, -5, false}}, {1, 0}},
  };
  for (Case& c : cases) {
    ButtonBoard* b = board(c.buttons);
    // The centre of the shared rectangle, so the tap lies within both buttons.
    tap({200, 140});
    step();
    for (std::size_t i = 0; i < c.clicks.size(); ++i) {
      EXPECT_EQ(b->buttons[i].clicks, c.clicks[i]) << c.what << " #" << i;
    }
    engine.destroy(&b->gameObject());
    step();
  }
}

TEST_F(ImmediateGui, DisabledButtonIgnoresTaps) {
  ButtonBoard* b = board({{{100, 100, 200, 80}, 0, false}});
  // The same point clicks an enabled button in the first test, so the flag alone accounts for the
  // count of 0.
  tap({150, 120});
  step();
  EXPECT_EQ(b->buttons[0].clicks, 0);
}

TEST_F(ImmediateGui, ButtonThatStopsBeingDrawnGetsNoClick) {
  ButtonBoard* b = board({{{100, 100, 200, 80}}});
  touch(InputEventType::TouchBegin, {150, 120});
  step();
  b->setEnabled(false);  // the panel closes while the finger is down
  // Released at the point of the press, so position cannot be the reason for the missing click.
  touch(InputEventType::TouchEnd, {150, 120});
  step();
  // The button has to be drawn again before the check; a click held back from the release would
  // show up in this pass.
  b->setEnabled(true);
  step();
  EXPECT_EQ(b->buttons[0].clicks, 0);
}

TEST_F(ImmediateGui, MatrixScalesTheLayoutToTheScreen) {
  engine::Screen::setSize(2048, 1456);
  auto* hud = engine.createObject("hud")->addComponent<ScaledHud>();
  step();
  const engine::Quad2D* bg = quadWith(gui->lastPass(), hud->background);
  ASSERT_NE(bg, nullptr);
  // The layout's numbers doubled: 399 and 633 become 798 and 1266, and the far corner (625, 717)
  // becomes (1250, 1434).
  EXPECT_EQ(bg->corners[0], Vec2(798, 1266));
  EXPECT_EQ(bg->corners[2], Vec2(1250, 1434));
  EXPECT_EQ(overlay.quads().size(), gui->lastPass().quads().size());

  // The label's glyphs land inside its doubled rectangle and are twice as tall as unscaled.
  auto glyphHeight = [&] {
    float tallest = 0;
    for (const auto& q : gui->lastPass().quads()) {
      if (q.texture == hud->background) continue;
      // The label's corner (472, 638) doubles to (944, 1276); glyph quads may start up to 4 pixels
      // before it.
      EXPECT_GE(q.corners[0].x, 944.0f - 4);
      EXPECT_GE(q.corners[0].y, 1276.0f - 4);
      tallest = std::max(tallest, q.corners[2].y - q.corners[0].y);
    }
    return tallest;
  };
  // Measured before the screen changes size, because the next step() leaves a new pass in
  // lastPass().
  float doubled = glyphHeight();
  engine::Screen::setSize(1024, 728);
  step();
  float plain = 0;
  for (const auto& q : gui->lastPass().quads()) {
    if (q.texture != hud->background) plain = std::max(plain, q.corners[2].y - q.corners[0].y);
  }
  // Shows that some glyph was drawn and keeps the division below from dividing by zero.
  ASSERT_GT(plain, 0);
  EXPECT_NEAR(doubled / plain, 2.0f, 0.2f);
}

TEST_F(ImmediateGui, TapsFollowTheMatrix) {
  engine::Screen::setSize(2048, 1456);
  // Starts empty so that the matrix is in place before the button is first shown.
  ButtonBoard* b = board({});
  // On screen the button covers x 200 to 600 and y 200 to 400, so (150, 150) misses it and (550,
  // 350) hits it.
  b->matrix = glm::scale(Mat4(1.0f), engine::Vec3(2, 2, 1));
  b->buttons = {{{100, 100, 200, 100}}};
  step();
  tap({150, 150});  // inside the unscaled rectangle only
  tap({550, 350});  // inside the scaled one
  step();
  EXPECT_EQ(b->buttons[0].clicks, 1);
}

TEST_F(ImmediateGui, LowerDepthDrawsOnTop) {
  struct Painter : engine::Component {
    engine::TexturePtr front = std::make_shared<engine::Texture>(1, 1);
    engine::TexturePtr back = std::make_shared<engine::Texture>(1, 1);
    void onGUI() override {
      // The front picture is drawn first on purpose: call order alone would put it underneath, so
      // the depth has to reorder the two.
      GUI::depth = -3;
      GUI::drawTexture({0, 0, 10, 10}, front);
      GUI::depth = 4;
      GUI::drawTexture({0, 0, 10, 10}, back);
    }
  };
  auto* p = engine.createObject("painter")->addComponent<Painter>();
  step();
  const auto& quads = gui->lastPass().quads();
  ASSERT_EQ(quads.size(), 2u);
  // The list runs from back to front, so the picture that ends up on top is last.
  EXPECT_EQ(quads[0].texture, p->back);
  EXPECT_EQ(quads[1].texture, p->front);
}

TEST_F(ImmediateGui, DrawTextureScaleModes) {
  struct Painter : engine::Component {
    engine::TexturePtr wide = std::make_shared<engine::Texture>(200, 100);  // aspect 2
    engine::ScaleMode mode = engine::ScaleMode::StretchToFill;
    void onGUI() override { GUI::drawTexture({0, 0, 100, 100}, wide, mode); }
  };
  auto* p = engine.createObject("painter")->addComponent<Painter>();
  // The picture is twice as wide as high. Fitted into 100 x 100 it is 50 high, which leaves 25
  // above and below. Cropped, it would be 200 wide at full height, so the middle half shows, from
  // u 0.25 to 0.75.
  struct Case {
    engine::ScaleMode mode;
    Vec2 topLeft, bottomRight, uvTopLeft, uvBottomRight;
  } cases[] = {
      {engine::ScaleMode::StretchToFill, {0, 0}, {100, 100}, {0, 0}, {1, 1}},
      {engine::ScaleMode::ScaleToFit, {0, 25}, {100, 75}, {0, 0}, {1, 1}},
      {engine::ScaleMode::ScaleAndCrop, {0, 0}, {100, 100}, {0.25f, 0}, {0.75f, 1}},
  };
  for (const Case& c : cases) {
    p->mode = c.mode;
    step();
    ASSERT_EQ(gui->lastPass().quads().size(), 1u);
    // Fetched again after each step, since a reference from an earlier pass may no longer hold.
    // Corner and uv 0 are the top left, 2 the bottom right.
    const auto& q = gui->lastPass().quads()[0];
    EXPECT_EQ(q.corners[0], c.topLeft) << static_cast<int>(c.mode);
    EXPECT_EQ(q.corners[2], c.bottomRight) << static_cast<int>(c.mode);
    EXPECT_EQ(q.uv[0], c.uvTopLeft) << static_cast<int>(c.mode);
    EXPECT_EQ(q.uv[2], c.uvBottomRight) << static_cast<int>(c.mode);
  }
}

TEST_F(ImmediateGui, ColourTintsAndStyleColoursText) {
  struct Painter : engine::Component {
    void onGUI() override {
      GUI::color = {1, 0, 0.5f, 0.5f};
      engine::GUIStyle style;
      // Multiplied channel by channel with the tint: 0.5 x 1, 1 x 0, 1 x 0.5 and 1 x 0.5 give the
      // expected (0.5, 0, 0.5, 0.5).
      style.normal.textColor = {0.5f, 1, 1, 1};
      GUI::label({0, 0, 200, 50}, "士兵", style);
      GUI::color = {1, 1, 1, 1};
    }
  };
  engine.createObject("painter")->addComponent<Painter>();
  step();
  // Two characters, one quad each.
  ASSERT_EQ(gui->lastPass().quads().size(), 2u);
  for (const auto& q : gui->lastPass().quads())
    EXPECT_EQ(q.color, engine::Color(0.5f, 0, 0.5f, 0.5f));
}

TEST_F(ImmediateGui, ClippedLabelKeepsInkInsideItsRectangle) {
  struct Painter : engine::Component {
    void onGUI() override {
      engine::GUIStyle style;
      style.fontSize = 30;
      style.clipping = engine::TextClipping::Clip;
      // The rectangle ends at (55, 30). Text of size 30 is taller than its 20 pixels and ten
      // characters are far wider than 45, so glyphs have to be cut on both axes.
      GUI::label({10, 10, 45, 20}, "真正的士兵永不放弃。", style);
    }
  };
  engine.createObject("painter")->addComponent<Painter>();
  step();
  // Without this the loop would also pass on a label that drew nothing.
  ASSERT_FALSE(gui->lastPass().quads().empty());
  for (const auto& q : gui->lastPass().quads()) {
    EXPECT_GE(q.corners[0].x, 10.0f);
    EXPECT_GE(q.corners[0].y, 10.0f);
    EXPECT_LE(q.corners[2].x, 55.0f);
    EXPECT_LE(q.corners[2].y, 30.0f);
  }
}

TEST_F(ImmediateGui, DepthBelongsToTheComponentThatSetsIt) {
  // Stands in for the engine, which tells the module whose onGUI is about to run.
  struct Panel : engine::Component {
    engine::GuiModule* gui = nullptr;
    // Empty means the panel leaves the depth as it finds it, which is how a depth of -10 set by
    // another component could show through.
    std::optional<int> depth;
    int clicks = 0;
    void onGUI() override {
      // Comes before the depth is set: announcing the component is what must bring the depth back
      // to its default.
      gui->componentGui(gameObject().engine(), *this);
      if (depth) GUI::depth = *depth;
      if (GUI::button({100, 100, 200, 80}, "x")) ++clicks;
    }
  };
  auto* ad = engine.createObject("ad mock")->addComponent<Panel>();
  auto* hud = engine.createObject("hud")->addComponent<Panel>();
  // onGUI dereferences this pointer, so it is set before the first step().
  ad->gui = hud->gui = gui;
  ad->depth = -10;  // on top of everything, though it draws first
  step();
  tap({150, 120});
  step();
  // Both buttons share one rectangle. At equal depths the hud would win by drawing later, so this
  // click proves that -10 stayed with the panel that set it.
  EXPECT_EQ(ad->clicks, 1);
  EXPECT_EQ(hud->clicks, 0);
}

TEST(ImmediateGuiOutsidePass, CallsDrawNothingAndDontCrash) {
  test::LogCapture logs;
  EXPECT_FALSE(GUI::button({0, 0, 10, 10}, "x"));
  // There is no result to check; returning normally is what the test asks for.
  GUI::label({0, 0, 10, 10}, "x");
}
