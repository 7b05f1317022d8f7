// Every button of every scene, on every screen it can be reached on, does its job: a tap
// reaches it, its click calls something, and something changes.
#include <gtest/gtest.h>

#include <deque>
#include <functional>
#include <map>
#include <set>

#include "platform/core/log.h"
#include "platform/gui/button_press.h"
#include "platform/gui/gui_module.h"
#include "player/fps_player.h"
#include "tests/screens/game_run.h"

using engine::ScreenButton;
using engine::ScreenButtonKind;
using test::GameRun;

namespace {

// Where a walk begins: a scene loaded over some stored values, then brought somewhere.
struct Start {
  std::string name;
  std::string scene;
  std::vector<std::pair<std::string, int>> prefs;
  std::function<void(GameRun&)> then;
  int depth = 3;                    // taps followed from the start
  std::vector<std::string> offers;  // labels the walk must meet on the way
};

// A button is known by its object and its label; a screen by the buttons it offers.
std::string buttonId(const ScreenButton& b) {
  return b.name + " \"" + b.label + "\"";
}
std::string screenId(GameRun& run) {
  std::set<std::string> ids;
  for (const ScreenButton& b : run.buttons()) ids.insert(buttonId(b));
  std::string out = run.engine().activeScene().name();
  for (const std::string& id : ids) out += " | " + id;
  return out;
}

std::unique_ptr<GameRun> begin(const Start& start) {
  auto run = std::make_unique<GameRun>(1280, 720);
  for (const auto& [key, value] : start.prefs) run->set(key, value);
  run->load(start.scene);
  run->stepSeconds(1.2);
  if (start.then) start.then(*run);
  return run;
}

const ScreenButton* findById(const std::vector<ScreenButton>& buttons, const std::string& id) {
  for (const ScreenButton& b : buttons) {
    if (buttonId(b) == id) return &b;
  }
  return nullptr;
}

// Follows a path of taps from the start; false (with a failure) when one can't be made.
bool follow(GameRun& run, const std::vector<std::string>& path) {
  for (const std::string& id : path) {
    const std::vector<ScreenButton> shown = run.buttons();
    const ScreenButton* b = findById(shown, id);
    if (!b) {
      ADD_FAILURE() << id << " is gone on the way";
      return false;
    }
    engine::pressButton(run.engine(), *b);
    run.stepSeconds(0.5);
  }
  return true;
}

// Waits until nothing changes by itself between two frames, so a change after a tap is the
// tap's.
std::string settle(GameRun& run) {
  std::string before = run.snapshot();
  for (int i = 0; i < 20; ++i) {
    run.engine().step(2);
    std::string now = run.snapshot();
    if (now == before) return now;
    before = now;
  }
  return before;
}

struct Seen {
  bool reached = false;  // a tap reached it on some screen
  bool changed = false;  // and changed something there
};
struct Walk {
  int pressed = 0;
  std::set<std::string> screens;
  std::map<std::string, Seen> buttons;
};

void walk(const Start& start, Walk& w) {
  std::deque<std::vector<std::string>> paths{{}};
  while (!paths.empty()) {
    const std::vector<std::string> path = paths.front();
    paths.pop_front();
    std::vector<ScreenButton> offered;
    {
      auto run = begin(start);
      if (!follow(*run, path)) continue;
      if (!w.screens.insert(start.name + ": " + screenId(*run)).second) continue;
      offered = run->buttons();
    }
    for (const ScreenButton& listed : offered) {
      const std::string id = buttonId(listed);
      std::string where = start.name;
      for (const std::string& p : path) where += " > " + p;
      SCOPED_TRACE(where + " > " + id);
      auto run = begin(start);
      if (!follow(*run, path)) continue;
      const std::string before = settle(*run);
      const std::vector<ScreenButton> shown = run->buttons();
      const ScreenButton* b = findById(shown, id);
      ASSERT_NE(b, nullptr);
      const engine::PressResult r = engine::pressButton(run->engine(), *b);
      ++w.pressed;
      run->stepSeconds(0.5);  // panels that open with an animation
      const std::string after = run->snapshot();
      // A button that loads a scene goes with the old one, and its own count with it.
      const bool loaded = after.find(GameRun::kNewLoad) != std::string::npos;
      // A button under a panel opened later takes no tap; it must be reachable somewhere.
      const bool reached = r.reached || loaded;
      Seen& seen = w.buttons[id];
      seen.reached = seen.reached || reached;
      if (!reached) continue;
      if (b->kind == ScreenButtonKind::Retained) {
        if (!loaded) {
          EXPECT_GT(r.handlers, 0) << "its click calls nothing";
        }
        // Some taps change nothing by design (the tab already chosen, "back" at the first
        // gun); a button must change something on some screen.
        seen.changed = seen.changed || after != before;
      } else {
        seen.changed = true;  // touch controls drive the player, not the screens
      }
      // Taps that open something lead to screens of their own; three deep reaches every panel.
      // Another scene is walked from its own start.
      const bool sameScene = run->engine().activeScene().name() == start.scene;
      if (static_cast<int>(path.size()) < start.depth && b->kind != ScreenButtonKind::Touch &&
          sameScene) {
        std::vector<std::string> next = path;
        next.push_back(id);
        paths.push_back(next);
      }
    }
  }
}

}  // namespace

// One walk per start, so they run side by side. "GamePlay2" .. "GamePlay5" are built as
// "GamePlay1" is: their first screen is enough. "Startup" moves on to the menu by itself.
std::vector<Start> walkStarts() {
  auto die = [](GameRun& run) {
    run.player()->ApplyDamage(150);
    run.stepSeconds(4);  // the death fade, then the failure panel
  };
  const std::vector<std::pair<std::string, int>> won = {{"RelivePlayerOk", 1},
                                                        {"RecivesPlayerKillNum", 99}};
  std::vector<Start> starts = {
      {"Startup", "Startup", {}, {}, 0, {}},
      {"MainMenu", "MainMenu", {}, {}, 3, {"开始游戏"}},
      {"Shop", "Shop", {}, {}, 3, {}},
      {"Demo", "Demo", {}, {}, 3, {}},
      {"Sniper", "Sniper", {}, {}, 3, {}},
      {"WeaponRange", "WeaponRange", {}, {}, 3, {}},
      {"GamePlay1", "GamePlay1", {}, {}, 3, {"暂停", "继续游戏", "重新开始", "返回菜单"}},
      {"WonGamePlay1", "GamePlay1", won, {}, 2, {"下一关", "双倍奖励", "领取双倍", "关闭"}},
      {"LostGamePlay1", "GamePlay1", {}, die, 2, {"复活", "立即复活", "放弃", "重新开始"}},
  };
  for (int i = 2; i <= 5; ++i) {
    const std::string scene = "GamePlay" + std::to_string(i);
    starts.push_back({scene, scene, {}, {}, 0, {"暂停"}});
  }
  return starts;
}

class EveryButton : public ::testing::TestWithParam<Start> {};

TEST_P(EveryButton, DoesItsJobOnEveryScreen) {
  const Start& start = GetParam();
  Walk w;
  walk(start, w);
  for (const auto& [id, seen] : w.buttons) {
    EXPECT_TRUE(seen.reached) << id << " is never reachable";
    EXPECT_TRUE(!seen.reached || seen.changed) << id << " never changes anything";
  }
  std::string screens;
  for (const std::string& s : w.screens) screens += s + "\n";
  for (const std::string& label : start.offers) {
    EXPECT_NE(screens.find("\"" + label + "\""), std::string::npos)
        << label << " was never offered:\n"
        << screens;
  }
}

INSTANTIATE_TEST_SUITE_P(Walks, EveryButton, ::testing::ValuesIn(walkStarts()),
                         [](const auto& info) { return info.param.name; });

// A scene added to the game gets a walk of its own.
TEST(EveryButtonWalk, CoversEveryScene) {
  std::set<std::string> walked;
  for (const Start& s : walkStarts()) walked.insert(s.scene);
  GameRun run(1280, 720);
  for (const std::string& scene : run.engine().sceneNames()) {
    EXPECT_TRUE(walked.contains(scene)) << "no walk starts in " << scene;
  }
}
