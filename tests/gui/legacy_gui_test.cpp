/*
 * Checks pictures and texts that are placed by their object's transform, through hit tests, drawn
 * quads and the mouse hooks a tap sends. The transform's x and y are fractions of the screen,
 * while insets and offsets are pixels added to them. Hit tests count y up from the bottom, whereas
 * quads and taps count it down from the top, so expected corners are flipped about the screen
 * height of 728. A hit test works without a frame having run; drawing and taps need a step()
 * first.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/gui/canvas.h"
#include "platform/gui/gui_text.h"
#include "platform/gui/gui_texture.h"
#include "platform/gui/rect_transform.h"
#include "platform/gui/ui_image.h"
#include "tests/gui/gui_fixture.h"

using engine::GameObject;
using engine::GUIText;
using engine::GUITexture;
using engine::Rect;
using engine::Vec2;
using engine::Vec3;

namespace {

// Notes the tap hooks its object receives.
class TapNotes : public engine::Component {
 public:
  // Kept in order of arrival, so a test can check the sequence as well as which hooks came.
  std::vector<std::string> notes;
  void onMouseDown() override { notes.push_back("down"); }
  void onMouseUp() override { notes.push_back("up"); }
  void onMouseUpAsButton() override { notes.push_back("button"); }
};

class LegacyGui : public test::GuiFixture {
 protected:
  // Creates an object with a picture but runs no frame, so a caller can still change it before it
  // is first drawn. The z of the position sets the drawing order.
  GUITexture* picture(Vec3 position, Vec3 scale, Rect inset) {
    GameObject* go = engine.createObject("button");
    go->transform().setPosition(position);
    go->transform().setLocalScale(scale);
    auto* t = go->addComponent<GUITexture>();
    t->pixelInset = inset;
    t->texture = std::make_shared<engine::Texture>(4, 4);
    return t;
  }
};

}  // namespace

TEST_F(LegacyGui, TextureHitTestUsesPositionScaleAndPixelInset) {
  // The crosshair covers x 512 - 16 = 496 to 528 and y 348 to 380. The corner button starts at x
  // 1024 - 150 = 874 and covers y 20 to 140.
  struct Case {
    const char* what;
    // The scale adds a fraction of the screen, centred on the position: 0.5 of 1024 is 512 pixels,
    // from x 256 to 768.
    Vec3 position, scale;
    // Added to the scaled box: x -10 with width 10 moves the left edge from 256 to 246 and leaves
    // the right edge at 768, so x 250 is now inside.
    Rect inset;
    Vec2 point;  // pixels from the bottom left
    bool hit;
  } cases[] = {
      {"centred crosshair, centre",
       {0.5f, 0.5f, 0},
       {0, 0, 1},
       {-16, -16, 32, 32},
       {512, 364},
       true},
      {"left edge is in", {0.5f, 0.5f, 0}, {0, 0, 1}, {-16, -16, 32, 32}, {496, 348}, true},
      {"right edge is out", {0.5f, 0.5f, 0}, {0, 0, 1}, {-16, -16, 32, 32}, {528, 364}, false},
      {"just left of it", {0.5f, 0.5f, 0}, {0, 0, 1}, {-16, -16, 32, 32}, {495.9f, 364}, false},
      {"corner button, in", {1, 0, 0}, {0, 0, 1}, {-150, 20, 120, 120}, {880, 30}, true},
      {"corner button, below it", {1, 0, 0}, {0, 0, 1}, {-150, 20, 120, 120}, {880, 19}, false},
      {"corner button, y counts up", {1, 0, 0}, {0, 0, 1}, {-150, 20, 120, 120}, {880, 700}, false},
      {"scale covers half the screen", {0.5f, 0.5f, 0}, {0.5f, 0.5f, 1}, {}, {260, 190}, true},
      {"scale leaves the rest", {0.5f, 0.5f, 0}, {0.5f, 0.5f, 1}, {}, {250, 190}, false},
      {"scale plus inset", {0.5f, 0.5f, 0}, {0.5f, 0.5f, 1}, {-10, 0, 10, 0}, {250, 190}, true},
  };
  for (const Case& c : cases) {
    GUITexture* t = picture(c.position, c.scale, c.inset);
    // Asked before any step(), so the answer has to come from the current fields and not from a
    // drawn frame.
    EXPECT_EQ(t->hitTest(c.point), c.hit) << c.what;
    engine.destroy(&t->gameObject());
    step();
  }
}

TEST_F(LegacyGui, HiddenTextureIsNotHit) {
  GUITexture* t = picture({0.5f, 0.5f, 0}, {0, 0, 1}, {-16, -16, 32, 32});
  t->gameObject().setActive(false);
  EXPECT_FALSE(t->hitTest({512, 364}));
  // Made active again so that the second check depends on the component's own flag alone.
  t->gameObject().setActive(true);
  t->setEnabled(false);
  EXPECT_FALSE(t->hitTest({512, 364}));
}

TEST_F(LegacyGui, TexturesDrawFromTheTopLeftWithDoubledColour) {
  GUITexture* low = picture({0, 0, 0}, {0, 0, 1}, {10, 20, 100, 50});
  GUITexture* high = picture({0, 0, 5}, {0, 0, 1}, {0, 0, 8, 8});
  // In spite of its name, this picture is now in front: z 9 against 5. It was also created first,
  // so creation order would give the opposite result.
  low->gameObject().transform().setPosition({0, 0, 9});  // the higher z draws later, on top
  high->color = {0.5f, 0.5f, 0.5f, 0.25f};
  step();
  const auto& quads = gui->lastPass().quads();
  ASSERT_EQ(quads.size(), 2u);
  EXPECT_EQ(quads[0].texture, high->texture);
  // Each channel counts double: 0.5 becomes 1 and an alpha of 0.25 becomes 0.5.
  EXPECT_EQ(quads[0].color, engine::Color(1, 1, 1, 0.5f));
  EXPECT_EQ(quads[1].texture, low->texture);
  // The inset covers y 20 to 70 from the bottom, which is 658 to 708 from the top.
  EXPECT_EQ(quads[1].corners[0], Vec2(10, 728 - 70));
  EXPECT_EQ(quads[1].corners[2], Vec2(110, 728 - 20));
}

TEST_F(LegacyGui, TextHitTestCoversItsText) {
  GameObject* go = engine.createObject("health");
  go->transform().setPosition({0.5f, 0.5f, 0});
  auto* text = go->addComponent<GUIText>();
  text->text = "血包数：3";
  text->anchor = engine::TextAnchor::MiddleCenter;
  text->fontSize = 24;
  Rect r = text->screenRect();
  EXPECT_NEAR(r.x + r.width / 2, 512.0f, 1.0f);
  EXPECT_NEAR(r.y + r.height / 2, 364.0f, 1.0f);
  // Five characters at size 24 must be wider than four full ones, 96 pixels.
  EXPECT_GT(r.width, 24 * 4.0f);
  EXPECT_TRUE(text->hitTest({512, 364}));
  // One line of size 24 reaches roughly 12 pixels from its centre, so 40 above is clear of it.
  EXPECT_FALSE(text->hitTest({512, 364 + 40}));
  // The offset counts up from the bottom, moving the centre from y 364 to 464.
  text->pixelOffset = {0, 100};
  EXPECT_TRUE(text->hitTest({512, 464}));
  step();
  EXPECT_EQ(gui->lastPass().quads().size(), 5u);  // one quad per visible character
}

TEST_F(LegacyGui, TapOnATextureSendsTheMouseHooksToItsObject) {
  GUITexture* t = picture({0.5f, 0.5f, 0}, {0, 0, 1}, {-50, -50, 100, 100});
  auto* notes = t->gameObject().addComponent<TapNotes>();
  step();
  // The exact centre has the same y counted from either edge, so no flip is needed.
  tap({512, 364});
  step();
  EXPECT_EQ(notes->notes, (std::vector<std::string>{"down", "up", "button"}));
  notes->notes.clear();
  // The picture covers 462 to 562 across, so the release is outside. The object that was pressed
  // still hears "up", but "button" needs the release on it too.
  drag({512, 364}, {10, 10});
  EXPECT_EQ(notes->notes, (std::vector<std::string>{"down", "up"}));
}

TEST_F(LegacyGui, UiOverATextureTakesTheTap) {
  GUITexture* t = picture({0.5f, 0.5f, 0}, {0, 0, 1}, {-50, -50, 100, 100});
  auto* notes = t->gameObject().addComponent<TapNotes>();
  GameObject* canvas = engine.createObject("Canvas");
  canvas->addComponent<engine::Canvas>();
  GameObject* mask = engine.createObject("mask", canvas);
  engine::RectTransform& rt = engine::RectTransform::of(*mask);
  // Anchors from 0 to 1 with no extra size stretch the mask over the whole canvas, and so over the
  // picture's centre.
  rt.anchorMin = Vec2(0);
  rt.anchorMax = Vec2(1);
  rt.sizeDelta = Vec2(0);
  mask->addComponent<engine::UIImage>();
  step();
  tap({512, 364});
  EXPECT_TRUE(notes->notes.empty());
  EXPECT_TRUE(gui->isPointerOverGui({512, 364}));
}
