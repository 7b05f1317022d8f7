// The frame's own rules: what one component's GUI pass may leave behind, what a steady screen
// lays out again, and what a headless run skips.
#include <gtest/gtest.h>

#include <functional>
#include <glm/gtc/matrix_transform.hpp>
#include <string>

#include "platform/gui/canvas.h"
#include "platform/gui/gui.h"
#include "platform/gui/gui_text.h"
#include "platform/gui/rect_transform.h"
#include "platform/gui/text_layout.h"
#include "platform/gui/ui_text.h"
#include "platform/render/render_module.h"
#include "tests/gui/gui_fixture.h"

using engine::GUI;
using engine::Mat4;
using engine::Rect;
using engine::Vec2;

namespace {

// Draws a picture, then leaves the GUI state changed, as a careless HUD would.
class Leaker : public engine::Component {
 public:
  // A texture object of its own is what quadWith() matches on, so this quad can be told apart from
  // the follower's.
  engine::TexturePtr picture = std::make_shared<engine::Texture>(1, 1);
  void onGUI() override {
    // Drawn before the state changes, so this quad itself has the default depth; what is set
    // afterwards can reach just the components that follow.
    GUI::drawTexture({0, 0, 10, 10}, picture);
    GUI::matrix = glm::scale(Mat4(1.0f), engine::Vec3(3, 3, 1));
    GUI::color = {1, 0, 0, 1};
    GUI::depth = 7;
    GUI::enabled = false;
  }
};

// Draws a picture and a button with whatever state its pass starts from.
class Follower : public engine::Component {
 public:
  engine::TexturePtr picture = std::make_shared<engine::Texture>(1, 1);
  int clicks = 0;
  void onGUI() override {
    GUI::drawTexture({20, 20, 10, 10}, picture);
    // A leaked enabled flag of false would keep this from returning true, and the count would stay
    // at 0.
    if (GUI::button({100, 100, 200, 80}, "OK")) ++clicks;
  }
};

class GuiFrame : public test::GuiFixture {};

// Returns the first quad that carries the texture, or null when there is none. The index is
// written on a match alone, so callers initialise it. The result points into the list's own
// storage and is to be read before the list changes.
const engine::Quad2D* quadWith(const engine::DrawList2D& list, const engine::TexturePtr& t,
                               std::size_t* index = nullptr) {
  for (std::size_t i = 0; i < list.quads().size(); ++i) {
    if (list.quads()[i].texture != t) continue;
    if (index) *index = i;
    return &list.quads()[i];
  }
  return nullptr;
}

}  // namespace

TEST_F(GuiFrame, EachComponentsPassStartsFromTheDefaults) {
  // The leaker is created first so that its pass comes before the follower's; in the other order
  // its leftovers would have nothing to spoil.
  auto* leaker = engine.createObject("leaker")->addComponent<Leaker>();
  auto* follower = engine.createObject("follower")->addComponent<Follower>();
  step(2);
  std::size_t leakerAt = 0, followerAt = 0;
  ASSERT_NE(quadWith(gui->lastPass(), leaker->picture, &leakerAt), nullptr);
  const engine::Quad2D* q = quadWith(gui->lastPass(), follower->picture, &followerAt);
  ASSERT_NE(q, nullptr);
  // With the leaked scale of 3 the corners would be (60, 60) and (90, 90).
  EXPECT_EQ(q->corners[0], Vec2(20, 20)) << "the matrix leaked";
  EXPECT_EQ(q->corners[2], Vec2(30, 30));
  EXPECT_EQ(q->color, engine::Color(1, 1, 1, 1)) << "the colour or the enabled flag leaked";
  // Same depth, call order: a leaked depth of 7 would put the follower's picture underneath.
  EXPECT_LT(leakerAt, followerAt) << "the depth leaked";
  // The tap lies in the button's 100 to 300 by 100 to 180. Scaled by 3 the button would start at
  // (300, 300), so a leaked matrix would lose this click too.
  tap({150, 120});
  EXPECT_EQ(follower->clicks, 1) << "the enabled flag leaked";
}

namespace {

// Each kind of text on screen, and a way to change each of its inputs.
struct TextScreen {
  // Has to run before the three change functions, which use the component it creates.
  std::function<void(engine::Engine&)> build;
  std::function<void()> changeText, changeSize, changePlace;
};

class ImmediateLabel : public engine::Component {
 public:
  std::string text = "100 / 100";
  int size = 20;
  Rect rect{472, 638, 100, 84};
  void onGUI() override {
    // The style is a new local on each pass, so an unchanged label can be recognised by its values
    // but not by the style's address.
    engine::GUIStyle style;
    style.fontSize = size;
    GUI::label(rect, text, style);
  }
};

}  // namespace

TEST_F(GuiFrame, TextIsLaidOutAgainOnlyWhenItsInputsChange) {
  // The lambdas capture these by reference; each is null until its screen's build has run.
  ImmediateLabel* label = nullptr;
  engine::UIText* uiText = nullptr;
  engine::GUIText* legacy = nullptr;
  const TextScreen screens[] = {
      {[&](engine::Engine& e) { label = e.createObject("hud")->addComponent<ImmediateLabel>(); },
       [&] { label->text = "100 / 57.5"; }, [&] { label->size = 24; },
       [&] { label->rect.x += 10; }},
      {[&](engine::Engine& e) {
         engine::GameObject* canvas = e.createObject("Canvas");
         canvas->addComponent<engine::Canvas>();
         engine::GameObject* go = e.createObject("Kills", canvas);
         engine::RectTransform::of(*go).sizeDelta = {200, 50};
         uiText = go->addComponent<engine::UIText>();
         uiText->text = "击杀 3";
       },
       [&] { uiText->text = "击杀 4"; }, [&] { uiText->fontSize = 30; },
       [&] {
         engine::RectTransform::of(uiText->gameObject()).sizeDelta = {260, 50};
       }},
      {[&](engine::Engine& e) {
         engine::GameObject* go = e.createObject("HealthGUI");
         // The position is a fraction of the screen: on 1024 pixels, 0.05 is 51.2 across.
         go->transform().setPosition({0.05f, 0.93f, 0});
         legacy = go->addComponent<engine::GUIText>();
         legacy->text = "100";
       },
       [&] { legacy->text = "99"; }, [&] { legacy->fontSize = 30; },
       [&] {
         // A move alone, with text and size untouched, is still expected to cost one layout, as
         // with the immediate label's shift of 10 pixels.
         legacy->transform().setPosition({0.1f, 0.93f, 0});
       }},
  };
  const char* kinds[] = {"immediate label", "retained text", "legacy text"};
  for (std::size_t i = 0; i < std::size(screens); ++i) {
    const TextScreen& s = screens[i];
    s.build(engine);
    // These frames take the first layouts, which would otherwise be counted against the steady
    // screen.
    step(2);
    // The counter is a running total, so the difference is what matters. Five frames tell one
    // layout per change from one per frame, which would give 5.
    auto layoutsOver = [&](int frames) {
      const std::uint64_t before = engine::textLayoutCount();
      step(frames);
      return engine::textLayoutCount() - before;
    };
    EXPECT_EQ(layoutsOver(5), 0u) << kinds[i] << ": a steady screen";
    s.changeText();
    EXPECT_EQ(layoutsOver(5), 1u) << kinds[i] << ": new text";
    s.changeSize();
    EXPECT_EQ(layoutsOver(5), 1u) << kinds[i] << ": new size";
    s.changePlace();
    EXPECT_EQ(layoutsOver(5), 1u) << kinds[i] << ": new box";
    // Clears the scene so that the next kind's counts include its own text and nothing from this
    // one.
    for (const auto& root : engine.activeScene().rootObjects()) engine.destroy(root);
    step();
  }
}

TEST_F(GuiFrame, HeadlessRunDrawsNothingButButtonsStillWork) {
  engine.addModule(engine::RenderModule::createHeadless(1024, 728));
  auto* label = engine.createObject("hud")->addComponent<ImmediateLabel>();
  auto* follower = engine.createObject("follower")->addComponent<Follower>();
  step(2);
  const std::uint64_t before = engine::textLayoutCount();
  // In a drawing run this change would cost one layout, as the test above shows; here the total
  // must stand still.
  label->text = "changed";
  step(3);
  EXPECT_EQ(engine::textLayoutCount(), before) << "text that only a picture shows";
  EXPECT_TRUE(gui->lastPass().empty());
  EXPECT_FALSE(gui->drawing());
  // The quad list is empty, yet the button's rectangle must still be known for this tap to land.
  tap({150, 120});
  EXPECT_EQ(follower->clicks, 1);
  EXPECT_EQ(gui->buttons().size(), 1u);
}
