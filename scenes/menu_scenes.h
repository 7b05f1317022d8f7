// The pieces the two menu scenes are built from (main menu pages, settings panel, shop stand).
#pragma once

#include <string>

#include "platform/core/mathf.h"

namespace engine {
class AudioClip;
class GameObject;
class Scene;
class UIButton;
class UIText;
}  // namespace engine

class MenuController1;

namespace scenes::menu {

inline constexpr const char* kTitle = "火线突击";

// What the pages of the main menu hand each other while the scene is built.
struct MenuParts {
  engine::GameObject* canvas = nullptr;
  engine::GameObject* safe = nullptr;  // the canvas less its margin
  engine::GameObject* controllerObject = nullptr;
  MenuController1* controller = nullptr;
  engine::GameObject* mainPage = nullptr;
  engine::GameObject* mapPage = nullptr;
  engine::GameObject* levelPage = nullptr;
  engine::GameObject* settings = nullptr;  // on the canvas itself, over the safe area
  // Buttons that lead from one page to another, bound once every page exists.
  engine::UIButton* settingsClose = nullptr;
  engine::UIButton* mapBack = nullptr;
  engine::UIButton* mapSelect = nullptr;
  engine::UIButton* levelBack = nullptr;
  engine::GameObject* playTab = nullptr;      // "PlayBtn"
  engine::GameObject* settingsTab = nullptr;  // "Settings"
  engine::GameObject* campaigns[3] = {};      // the three campaigns' level panels
  engine::GameObject* music = nullptr;        // the menu's music object
  engine::AudioClip* click = nullptr;
};

// The coin (and, in the menu, kill) read-outs at the top right of the safe area.
void buildReadouts(engine::GameObject& safe, MenuController1& controller, bool withKills);
// A toast that shows a short text and goes away by itself; starts hidden.
engine::GameObject* buildToast(engine::GameObject& parent, const std::string& name,
                               const std::string& text, const engine::Vec2& offset);
// A back button at the top left of the safe area.
engine::GameObject* buildBackButton(engine::GameObject& parent, const std::string& name);
// The loading cover and the input blocker, over everything else.
void buildCovers(MenuParts& parts);

void buildMainPage(MenuParts& parts);
void buildMapPage(MenuParts& parts);
void buildLevelPage(MenuParts& parts);
// Must come after the safe area, so it draws over everything in it.
void buildSettingsPanel(MenuParts& parts);
// The bindings between the pages, and what the tabs and the controller point at.
void wirePages(MenuParts& parts);

}  // namespace scenes::menu
