// The touch kit on every screen: the stick and the round buttons keep their proportion to the
// screen, stay inside it and never overlap, in landscape and in portrait.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/gui/text_layout.h"
#include "platform/input/input.h"
#include "platform/touchkit/joystick.h"
#include "platform/touchkit/touch_button.h"
#include "platform/touchkit/touch_layout.h"
#include "tests/gui/gui_fixture.h"

using engine::Rect;
using engine::TouchItem;
using engine::TouchPlacement;
using engine::Vec2;

namespace {

struct ScreenSize {
  int width, height;
};
constexpr ScreenSize kScreens[] = {{640, 360}, {1280, 720}, {1024, 768}, {2400, 1080}, {720, 1280}};

// The battle's set on its 1024 x 728 reference: the stick bottom left, the fire button and its
// four neighbours bottom right.
struct Control {
  const char* name;
  TouchPlacement placement;
  float reach = 1;
};
const Control kBattleControls[] = {
    {"Joystick", {{0, 0}, {150, 150}, 175}, 1.7f}, {"FireButton", {{1, 0}, {-125, 225}, 150}},
    {"ZoomButton", {{1, 0}, {-280, 310}, 100}},    {"ReloadButton", {{1, 0}, {-320, 190}, 100}},
    {"SwitchButton", {{1, 0}, {-435, 80}, 100}},   {"JumpButton", {{1, 0}, {-245, 70}, 110}},
};

bool inside(const Rect& r, const Rect& area) {
  const float e = 1e-3f;
  return r.x >= area.x - e && r.y >= area.y - e && r.xMax() <= area.xMax() + e &&
         r.yMax() <= area.yMax() + e;
}

bool overlap(const Rect& a, const Rect& b) {
  return a.x < b.xMax() && b.x < a.xMax() && a.y < b.yMax() && b.y < a.yMax();
}

std::string sizeName(const ScreenSize& s) {
  return std::to_string(s.width) + "x" + std::to_string(s.height);
}

void expectInsideAndApart(const std::vector<Rect>& hits, const ScreenSize& s) {
  const Rect screen{0, 0, static_cast<float>(s.width), static_cast<float>(s.height)};
  for (std::size_t i = 0; i < hits.size(); ++i) {
    EXPECT_TRUE(inside(hits[i], screen)) << sizeName(s) << ": " << kBattleControls[i].name;
    for (std::size_t j = i + 1; j < hits.size(); ++j) {
      EXPECT_FALSE(overlap(hits[i], hits[j]))
          << sizeName(s) << ": " << kBattleControls[i].name << " and " << kBattleControls[j].name;
    }
  }
}

}  // namespace

TEST(TouchKitLayout, BattleControlsFitEverySizeKeepingTheirProportion) {
  engine::GuiScaler scaler;
  std::vector<TouchItem> items;
  for (const Control& c : kBattleControls) items.push_back({c.placement, c.reach});
  for (const ScreenSize& s : kScreens) {
    const Vec2 screen(static_cast<float>(s.width), static_cast<float>(s.height));
    engine::TouchKitLayout layout = layoutTouchKit(screen, scaler, 12, items);
    EXPECT_TRUE(layout.fits) << sizeName(s);
    ASSERT_EQ(layout.hits.size(), items.size());
    expectInsideAndApart(layout.hits, s);
    const float shorter = std::min(screen.x, screen.y);
    const float stickShare = layout.hits[0].width / shorter;  // the stick's zone
    if (s.width > s.height) {
      // Landscape: the same share of the screen's height at every size, and round.
      EXPECT_NEAR(stickShare, 175 * 1.7f / 728, 1e-4f) << sizeName(s);
    } else {
      // Portrait: the two corners' groups would meet; the kit shrinks evenly to make room.
      EXPECT_LT(stickShare, 175 * 1.7f / 728) << sizeName(s);
      EXPECT_GT(stickShare, 0.5f * 175 * 1.7f / 728) << sizeName(s);
    }
    EXPECT_FLOAT_EQ(layout.hits[1].width, layout.hits[1].height);
  }
}

namespace {

class TouchKit : public test::GuiFixture {
 protected:
  TouchKit() {
    engine::GameObject* root = engine.createObject("TouchControls");
    layout = root->addComponent<engine::TouchLayout>();
    for (const Control& c : kBattleControls) {
      engine::GameObject* go = engine.createObject(c.name, root);
      if (std::string(c.name) == "Joystick") {
        stick = go->addComponent<engine::Joystick>();
        stick->placement = c.placement;
        stick->zoneScale = c.reach;
        continue;
      }
      auto* b = go->addComponent<engine::TouchButton>();
      b->placement = c.placement;
      b->label = std::string(c.name).substr(0, 4);
      buttons.push_back(b);
    }
  }
  std::vector<Rect> hits() const {
    std::vector<Rect> out{stick->screenRect()};
    for (const engine::TouchButton* b : buttons) out.push_back(b->screenRect());
    return out;
  }

  engine::TouchLayout* layout = nullptr;
  engine::Joystick* stick = nullptr;
  std::vector<engine::TouchButton*> buttons;
};

}  // namespace

TEST_F(TouchKit, PlacedControlsFollowTheScreenAndTakeTapsWhereTheyAreDrawn) {
  for (const ScreenSize& s : kScreens) {
    engine::Screen::setSize(s.width, s.height);
    step();
    expectInsideAndApart(hits(), s);
    // The stick's base and zone are one circle scaled: travel over zone stays the kit's ratio.
    EXPECT_NEAR(stick->screenRect().width / 2, stick->travelPixels() * stick->zoneScale, 1e-3f);
    EXPECT_NEAR(stick->travelPixels(), 175 * 0.5f * layout->scale(), 1e-3f) << sizeName(s);
    // A finger on the fire button's drawn centre lands on it (window pixels from the top left).
    const Rect fire = buttons[0]->screenRect();
    const Vec2 centre{fire.x + fire.width / 2, fire.y + fire.height / 2};
    EXPECT_TRUE(buttons[0]->hitTest(centre));
    std::optional<engine::ScreenButton> listed = gui->findButton("Fire");
    ASSERT_TRUE(listed) << sizeName(s);
    EXPECT_EQ(listed->kind, engine::ScreenButtonKind::Touch);
    EXPECT_NEAR(listed->centre().x, centre.x, 1e-3f);
    EXPECT_NEAR(listed->centre().y, s.height - centre.y, 1e-3f);
    // And a finger landing on the stick's centre takes the stick.
    const Vec2 c = stick->centre();
    touch(engine::InputEventType::TouchBegin, {c.x, s.height - c.y}, 7);
    step();
    EXPECT_TRUE(stick->held()) << sizeName(s);
    touch(engine::InputEventType::TouchEnd, {c.x, s.height - c.y}, 7);
    step();
    EXPECT_FALSE(stick->held());
  }
}

TEST_F(TouchKit, ASteadyScreenLaysOutNothingAgain) {
  step(2);
  const float scale = layout->scale();
  const std::uint64_t before = engine::textLayoutCount();
  step(5);
  EXPECT_EQ(engine::textLayoutCount(), before) << "the buttons' labels";
  EXPECT_FLOAT_EQ(layout->scale(), scale);
  engine::Screen::setSize(640, 360);
  step();
  EXPECT_EQ(engine::textLayoutCount(), before + buttons.size()) << "a new size: once each";
  EXPECT_NEAR(layout->scale(), 360.0f / 728, 1e-5f);
}

TEST_F(TouchKit, AControlWithoutALayoutPlacesItselfInTheSafeArea) {
  engine::GameObject* loose = engine.createObject("Loose");
  auto* b = loose->addComponent<engine::TouchButton>();
  b->placement = TouchPlacement{{1, 1}, {0, 0}, 100};  // the top-right corner itself
  engine::Screen::setSize(1280, 720);
  const float scale = 720.0f / 728;
  const Rect r = b->screenRect();
  EXPECT_NEAR(r.xMax(), 1280 - 16 * scale, 1e-3f);
  EXPECT_NEAR(r.yMax(), 720 - 16 * scale, 1e-3f);
  EXPECT_NEAR(r.width, 100 * scale, 1e-3f);
}
