// The battle's screens at every supported size: nothing covers anything else, everything is on
// the screen and every text fits its box.
#include <gtest/gtest.h>

#include "battle/game_controller.h"
#include "battle/gui_controller.h"
#include "platform/core/game_object.h"
#include "platform/core/log.h"
#include "platform/core/screen.h"
#include "platform/gui/font.h"
#include "platform/gui/gui_texture.h"
#include "platform/gui/rect_transform.h"
#include "platform/gui/text_layout.h"
#include "platform/gui/ui_button.h"
#include "platform/gui/ui_text.h"
#include "platform/render/camera.h"
#include "platform/touchkit/joystick.h"
#include "platform/touchkit/touch_button.h"
#include "player/fps_player.h"
#include "tests/screens/game_run.h"

using engine::GameObject;
using engine::Rect;
using test::GameRun;
using test::NamedRect;

namespace {

struct ScreenSize {
  int width, height;
};
// Wide 16:9 at two sizes, 4:3, 20:9 and an upright 9:16.
constexpr ScreenSize kSizes[] = {{640, 360}, {1280, 720}, {1024, 768}, {2400, 1080}, {720, 1280}};

enum class Shown { Hud, Pause, Success, Double, Failure, Revive };
// A null panel sends the case to checkHud; a name sends it to checkPanel.
struct Case {
  Shown shown;
  const char* name;
  const char* panel;  // the panel on top; none for the HUD
};
constexpr Case kCases[] = {{Shown::Hud, "hud", nullptr},
                           {Shown::Pause, "pause", "PausePanel"},
                           {Shown::Success, "success", "SuccessPanel"},
                           {Shown::Double, "double reward", "DoublePanel"},
                           {Shown::Failure, "failure", "FailPanel"},
                           {Shown::Revive, "revive", "RelivePanel"}};

// A fresh battle brought to one of its screens, as a player gets there.
void reach(GameRun& run, Shown shown) {
  if (shown == Shown::Success || shown == Shown::Double) {
    run.set("RelivePlayerOk", 1);  // a revived battle that already has its kills
    run.set("RecivesPlayerKillNum", 99);
  }
  run.load("GamePlay1");
  // Success needs no tap after this: its panel must have opened by itself within these seconds,
  // and Double taps a button offered by then.
  run.stepSeconds(2.5);
  switch (shown) {
    case Shown::Pause:
      // A failed ASSERT leaves only this function, so the caller has to look at HasFatalFailure
      // before it goes on.
      ASSERT_TRUE(run.tap("暂停"));
      break;
    case Shown::Double:
      ASSERT_TRUE(run.tap("双倍奖励"));
      break;
    case Shown::Failure:
    case Shown::Revive:
      run.player()->ApplyDamage(150);
      run.stepSeconds(4);  // the death fade, then the failure panel
      if (shown == Shown::Revive) {
        ASSERT_TRUE(run.tap("复活"));
      }
      break;
    default:
      break;
  }
  // Gives whatever the last tap opened a moment to appear before it is measured.
  run.stepSeconds(0.1);
}

// The height is subtracted too, because the origin moves from the rectangle's bottom edge to its
// top edge: on a screen 720 high, y = 20 with height 100 becomes 720 - 20 - 100 = 600.
Rect bottomLeftToTopLeft(const Rect& r) {
  return {r.x, static_cast<float>(engine::Screen::height()) - r.y - r.height, r.width, r.height};
}

Rect screen() {
  return {0, 0, static_cast<float>(engine::Screen::width()),
          static_cast<float>(engine::Screen::height())};
}

Rect minimapRect(GameRun& run) {
  auto* cam = run.find("MiniMapCamera")->getComponent<engine::Camera>();
  const Rect s = screen();
  const Rect v = cam->rect;  // fractions from the bottom left
  // The fractions become pixels first and are flipped after, since the flip works in pixels: x =
  // 0.75 on a screen 1280 wide is 960.
  return bottomLeftToTopLeft(
      {v.x * s.width, v.y * s.height, v.width * s.width, v.height * s.height});
}

// What a player sees while the battle runs, each thing once.
std::vector<NamedRect> hudPieces(GameRun& run) {
  std::vector<NamedRect> out;
  GameObject* controls = run.find("TouchControls");
  for (engine::GUIElement* e : controls->getComponentsInChildren<engine::GUIElement>()) {
    // Other GUI elements under the controls are passed over; only what a finger can use is
    // measured.
    if (dynamic_cast<engine::TouchButton*>(e) || dynamic_cast<engine::Joystick*>(e)) {
      out.push_back({e->gameObject().name(), bottomLeftToTopLeft(e->screenRect())});
    }
  }
  // Rectangles from uiRect go in as they are, while those from screenRect are flipped, so that the
  // whole list shares one top-left origin.
  out.push_back({"PauseButton", run.uiRect(*run.find("PauseButton"))});
  out.push_back({"KillBar", run.uiRect(*run.find("KillBar"))});
  // The kill feed shows for a moment after each kill.
  GameController* gc = run.engine().findObjectOfType<GameController>();
  // Reached through the controller's pointer, so its place is kept free even while it shows
  // nothing.
  out.push_back({"KillFeed", run.uiRect(gc->m_deadNameWithAI->gameObject())});
  out.push_back({"Minimap", minimapRect(run)});
  const std::vector<Rect> plates = run.hud()->hudScreenRects();
  // The plates are told apart by position alone: health first, ammo second. A change of order in
  // hudScreenRects would swap the names in failure messages.
  out.push_back({"HealthPlate", plates.at(0)});
  out.push_back({"AmmoPlate", plates.at(1)});
  auto* cross = run.player()->CrosshairGuiObjInstance->getComponent<engine::GUITexture>();
  out.push_back({"Crosshair", bottomLeftToTopLeft(cross->screenRect())});
  return out;
}

void expectApart(const std::vector<NamedRect>& pieces) {
  for (std::size_t i = 0; i < pieces.size(); ++i) {
    // Starting at i + 1 compares each pair once and no piece with itself; four pieces make six
    // comparisons.
    for (std::size_t j = i + 1; j < pieces.size(); ++j) {
      EXPECT_FALSE(test::overlap(pieces[i].rect, pieces[j].rect))
          << pieces[i].name << " " << test::describe(pieces[i].rect) << " covers " << pieces[j].name
          << " " << test::describe(pieces[j].rect);
    }
  }
}

void expectWithin(const std::vector<NamedRect>& pieces, const Rect& area, const char* areaName) {
  for (const NamedRect& p : pieces) {
    EXPECT_TRUE(test::inside(p.rect, area)) << p.name << " " << test::describe(p.rect) << " leaves "
                                            << areaName << " " << test::describe(area);
  }
}

// Every text of the tree fits its own box (canvas units), its lines whole.
void expectTextsFit(GameObject& root) {
  for (engine::UIText* t : root.getComponentsInChildren<engine::UIText>()) {
    if (t->text.empty()) continue;
    // The box and the preferred size are both in canvas units, so no screen scale enters; the half
    // unit below absorbs rounding.
    const engine::Vec2 box = engine::RectTransform::of(t->gameObject()).size();
    EXPECT_LE(t->preferredWidth(), box.x + 0.5f)
        << t->gameObject().name() << " \"" << t->text << "\" is wider than its box";
    EXPECT_LE(t->preferredHeight(), box.y + 0.5f)
        << t->gameObject().name() << " \"" << t->text << "\" is taller than its box";
  }
}

std::vector<NamedRect> childRects(GameRun& run, GameObject& panel) {
  std::vector<NamedRect> out;
  // Direct children only: a label lying on its own button would otherwise count as an overlap.
  // Hidden children are left out, as they cover nothing.
  for (engine::Transform* c : panel.transform().children()) {
    GameObject& child = c->gameObject();
    if (child.activeSelf()) out.push_back({child.name(), run.uiRect(child)});
  }
  return out;
}

// The widest read-outs fit their plates (GUI units, as the HUD lays them out).
void expectReadoutsFit(GUI_Controller& hud) {
  const GUI_Controller::HudLayout l = hud.hudLayout();
  struct Readout {
    const char* text;
    // A reference into the HUD, so a Readout must not outlive it.
    const engine::GUIStyle& style;
    Rect box;
  };
  const Readout readouts[] = {{"100 / 100", hud.textstyle, l.healthLabel},
                              {"100 / 999", hud.bulletstyle, l.ammoLabel}};
  for (const Readout& r : readouts) {
    engine::TextSettings settings;
    // Only the font size is taken from the style; the other settings stay at their defaults.
    settings.fontSize = r.style.fontSize;
    const engine::TextLayout laid =
        engine::layoutText(engine::Font::defaultFont().get(), r.text, r.box, settings);
    EXPECT_LE(laid.block.width, r.box.width) << r.text << " is wider than its plate";
    EXPECT_LE(laid.block.height, r.box.height) << r.text << " is taller than its plate";
  }
}

void checkHud(GameRun& run) {
  const std::vector<NamedRect> pieces = hudPieces(run);
  expectWithin(pieces, screen(), "the screen");
  expectApart(pieces);
  expectReadoutsFit(*run.hud());
  GameController* gc = run.engine().findObjectOfType<GameController>();
  // The feed needs a text before the fit check, which skips empty ones; this one has two lines, so
  // it tries the height as well as the width.
  gc->m_deadNameWithAI->text = "成功击败敌人\n  狙击手";
  expectTextsFit(*run.find("KillBar"));
  expectTextsFit(gc->m_deadNameWithAI->gameObject());
}

void checkPanel(GameRun& run, const char* name) {
  GameObject* panel = run.find(name);
  // A hidden panel is not found, so this also proves that the panel is open, and it guards the
  // dereference below.
  ASSERT_NE(panel, nullptr) << name << " is not open";
  const Rect box = run.uiRect(*panel);
  EXPECT_TRUE(test::inside(box, screen())) << name << " " << test::describe(box);
  const std::vector<NamedRect> parts = childRects(run, *panel);
  // The parts are held against the panel here and against each other next; the panel is not in the
  // list, since it would overlap all of them.
  expectWithin(parts, box, name);
  expectApart(parts);
  expectTextsFit(*panel);
  // What stays on the screen beside it: the kill bar, the minimap and the reward toast.
  run.hud()->showTip("恭喜您获得双倍奖励");
  // Measured only after showTip, so the toast is up and carries its message when its rectangle and
  // text are checked.
  GameObject& tip = *run.hud()->tip;
  std::vector<NamedRect> around = {{name, box},
                                   {"KillBar", run.uiRect(*run.find("KillBar"))},
                                   {"Minimap", minimapRect(run)},
                                   {"Tip", run.uiRect(tip)}};
  expectApart(around);
  expectTextsFit(tip);
  // No touch control and no pause button are offered over it.
  for (const engine::ScreenButton& b : run.buttons()) {
    EXPECT_NE(b.kind, engine::ScreenButtonKind::Touch) << b.name << " is offered over " << name;
    EXPECT_NE(b.name, "PauseButton") << "pause is offered over " << name;
  }
}

}  // namespace

TEST(BattleLayout, NothingOverlapsAndEverythingFitsAtEverySize) {
  for (const ScreenSize& size : kSizes) {
    for (const Case& c : kCases) {
      SCOPED_TRACE(engine::str(size.width, "x", size.height, " ", c.name));
      // Each of the 30 combinations gets a fresh battle, so no panel, preference or damage set up
      // for one case has to be undone for the next.
      GameRun run(size.width, size.height);
      reach(run, c.shown);
      // Stops the whole test when a screen was not reached, as checks on the wrong screen would
      // only add misleading failures.
      if (HasFatalFailure()) return;
      if (c.panel) {
        checkPanel(run, c.panel);
      } else {
        checkHud(run);
      }
    }
  }
}

// The read-outs keep their shape: one scale for both axes, twice the layout on a screen twice
// the layout's size.
TEST(BattleLayout, TheHudScalesUniformly) {
  std::vector<Rect> atLayoutSize;
  {
    GameRun run(1024, 728);
    run.load("GamePlay1");
    // Copied out, because the run ends with this block, before the larger one starts.
    atLayoutSize = run.hud()->hudScreenRects();
  }
  GameRun run(2048, 1456);
  run.load("GamePlay1");
  const std::vector<Rect> doubled = run.hud()->hudScreenRects();
  // Must hold before the loop, which indexes both lists by the same i.
  ASSERT_EQ(doubled.size(), atLayoutSize.size());
  for (std::size_t i = 0; i < doubled.size(); ++i) {
    EXPECT_FLOAT_EQ(doubled[i].x, 2 * atLayoutSize[i].x);
    EXPECT_FLOAT_EQ(doubled[i].y, 2 * atLayoutSize[i].y);
    EXPECT_FLOAT_EQ(doubled[i].width, 2 * atLayoutSize[i].width);
    EXPECT_FLOAT_EQ(doubled[i].height, 2 * atLayoutSize[i].height);
  }
  for (const ScreenSize& size : kSizes) {
    GameRun wide(size.width, size.height);
    wide.load("GamePlay1");
    // These shapes differ from the layout's: 2400x1080 is about 2.34 times its width but 1.48
    // times its height, and the two axes must still share one scale.
    EXPECT_FLOAT_EQ(wide.hud()->scale.x, wide.hud()->scale.y) << size.width << "x" << size.height;
  }
}
