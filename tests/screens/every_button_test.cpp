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

struct Walk {
  int pressed = 0;
  std::set<std::string> screens;
  std::map<std::string, bool> reached;  // button -> a tap reached it on some screen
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
      const std::string after = run->snapshot();
      // A button that loads a scene goes with the old one, and its own count with it.
      const bool loaded = after.find(GameRun::kNewLoad) != std::string::npos;
      // A button under a panel opened later takes no tap; it must be reachable somewhere.
      const bool reached = r.reached || loaded;
      w.reached[id] = w.reached[id] || reached;
      if (!reached) continue;
      if (b->kind == ScreenButtonKind::Retained) {
        if (!loaded) {
          EXPECT_GT(r.handlers, 0) << "its click calls nothing";
        }
        EXPECT_TRUE(after != before) << "it changes nothing";
      }
      // Taps that open something lead to screens of their own; three deep reaches every panel.
      if (path.size() < 3 && b->kind != ScreenButtonKind::Touch) {
        std::vector<std::string> next = path;
        next.push_back(id);
        paths.push_back(next);
      }
    }
  }
}

}  // namespace

TEST(EveryButton, DoesItsJobOnEveryScreen) {
  std::vector<Start> starts;
  {
    GameRun names(1280, 720);
    for (const std::string& scene : names.engine().sceneNames())
      starts.push_back({scene, scene, {}, {}});
  }
  // The battle's other ends: a won level and a lost one.
  starts.push_back(
      {"won GamePlay1", "GamePlay1", {{"RelivePlayerOk", 1}, {"RecivesPlayerKillNum", 99}}, {}});
  starts.push_back({"lost GamePlay1", "GamePlay1", {}, [](GameRun& run) {
                      run.player()->ApplyDamage(150);
                      run.stepSeconds(4);
                    }});
  Walk w;
  for (const Start& start : starts) walk(start, w);
  for (const auto& [id, reached] : w.reached) EXPECT_TRUE(reached) << id << " is never reachable";
  // The walk saw the battle's panels and pressed their buttons.
  EXPECT_GE(w.pressed, 30);
  std::string seen;
  for (const std::string& s : w.screens) seen += s + "\n";
  for (const char* label : {"继续游戏", "双倍奖励", "领取双倍", "立即复活", "放弃", "开始游戏"}) {
    EXPECT_NE(seen.find(label), std::string::npos) << label << " was never offered:\n" << seen;
  }
}
