// Scaling a layout made for one screen to every other: one scale for both axes, a safe area.
#include <gtest/gtest.h>

#include "platform/core/screen.h"
#include "platform/gui/canvas.h"
#include "platform/gui/gui_scaler.h"
#include "platform/gui/rect_transform.h"
#include "platform/gui/ui_safe_area.h"
#include "tests/gui/gui_fixture.h"

using engine::GuiScaler;
using engine::Rect;
using engine::ScreenMatchMode;
using engine::Vec2;

namespace {

struct ScreenSize {
  int width, height;
};
// The sizes a phone build meets: small and large landscape, a 4:3 tablet, a tall phone held
// sideways, and portrait.
constexpr ScreenSize kScreens[] = {{640, 360}, {1280, 720}, {1024, 768}, {2400, 1080}, {720, 1280}};

bool inside(const Rect& r, const Rect& area) {
  const float e = 1e-3f;
  return r.x >= area.x - e && r.y >= area.y - e && r.xMax() <= area.xMax() + e &&
         r.yMax() <= area.yMax() + e;
}

}  // namespace

TEST(GuiScaler, ScreenScaleByEachMatchMode) {
  const Vec2 reference{1024, 728};
  struct Case {
    Vec2 screen;
    ScreenMatchMode mode;
    float match;
    float scale;
  } cases[] = {
      {{2048, 1456}, ScreenMatchMode::ShorterSide, 0, 2},
      {{720, 1280}, ScreenMatchMode::ShorterSide, 0, 720.0f / 728},  // portrait: its width
      {{2400, 1080}, ScreenMatchMode::ShorterSide, 0, 1080.0f / 728},
      {{2048, 728}, ScreenMatchMode::MatchWidthOrHeight, 0, 2},
      {{2048, 728}, ScreenMatchMode::MatchWidthOrHeight, 1, 1},
      {{2048, 728}, ScreenMatchMode::MatchWidthOrHeight, 0.5f, 1.41421f},  // halfway in log
      {{2048, 728}, ScreenMatchMode::Expand, 0, 1},
      {{2048, 728}, ScreenMatchMode::Shrink, 0, 2},
      {{0, 728}, ScreenMatchMode::ShorterSide, 0, 1},  // no screen yet
  };
  for (const Case& c : cases) {
    EXPECT_NEAR(engine::screenScale(c.screen, reference, c.mode, c.match), c.scale, 1e-4f)
        << c.screen.x << "x" << c.screen.y << " mode " << static_cast<int>(c.mode);
  }
}

TEST(GuiScaler, MatrixIsUniformAndPlacedBoxesStayInTheSafeArea) {
  GuiScaler hud;
  for (const ScreenSize& s : kScreens) {
    engine::Screen::setSize(s.width, s.height);
    const engine::Mat4 m = hud.matrix();
    EXPECT_FLOAT_EQ(m[0][0], m[1][1]) << s.width << "x" << s.height;
    const Vec2 size = hud.size();
    EXPECT_NEAR(size.x * hud.scale(), static_cast<float>(s.width), 0.01f);
    const Rect safe = hud.safeArea();
    EXPECT_FLOAT_EQ(safe.x, hud.safeMargin);
    // The HUD's plates, anchored to the corners and edges, and one too wide to fit.
    const Rect boxes[] = {
        hud.place({0.5f, 1}, {0, -10}, {226, 84}),  // health plate, bottom centre
        hud.place({1, 0.5f}, {0, 0}, {140, 50}),    // ammunition, right middle
        hud.place({0, 0}, {-50, -50}, {100, 52}),   // pushed past the corner
        hud.place({0.5f, 0.5f}, {0, 0}, {5000, 40}),
    };
    for (const Rect& b : boxes) {
      if (b.width <= safe.width) {
        EXPECT_TRUE(inside(b, safe)) << s.width << "x" << s.height << " box at " << b.x;
      } else {
        EXPECT_FLOAT_EQ(b.x, safe.x);  // too wide: its left edge stays on the screen
      }
    }
    // A square stays square on the screen.
    const Rect square = hud.toScreen(hud.place({0.5f, 0.5f}, {0, 0}, {100, 100}));
    EXPECT_FLOAT_EQ(square.width, square.height);
  }
  engine::Screen::setSize(1280, 720);
}

class CanvasScaler : public test::GuiFixture {};

TEST_F(CanvasScaler, ShorterSideKeepsPanelsWholeInPortraitAndSafeAreaKeepsThemOffTheEdges) {
  engine::GameObject* canvasObject = engine.createObject("Canvas");
  auto* canvas = canvasObject->addComponent<engine::Canvas>();
  canvas->uiScaleMode = engine::CanvasScaleMode::ScaleWithScreenSize;
  canvas->referenceResolution = {1024, 728};
  canvas->screenMatchMode = ScreenMatchMode::ShorterSide;
  engine::GameObject* safe = engine.createObject("Safe", canvasObject);
  safe->addComponent<engine::UISafeArea>()->margin = 20;
  engine::GameObject* panel = engine.createObject("Panel", safe);
  engine::RectTransform& rt = engine::RectTransform::of(*panel);
  rt.anchorMin = rt.anchorMax = {1, 0};  // the bottom-right corner of the safe area
  rt.pivot = {1, 0};
  rt.sizeDelta = {300, 200};
  for (const ScreenSize& s : kScreens) {
    engine::Screen::setSize(s.width, s.height);
    step();
    const float scale = canvas->computedScale();
    EXPECT_NEAR(scale, std::min(s.width, s.height) / 728.0f, 1e-4f);
    const auto corners = rt.worldCorners();  // screen pixels from the bottom left
    EXPECT_NEAR(corners[3].x, s.width - 20 * scale, 0.05f) << s.width << "x" << s.height;
    EXPECT_NEAR(corners[3].y, 20 * scale, 0.05f);
    EXPECT_NEAR(corners[2].x - corners[0].x, 300 * scale, 0.05f);  // the same shape everywhere
    EXPECT_NEAR(corners[2].y - corners[0].y, 200 * scale, 0.05f);
  }
}
