// The main menu ("MainMenu"): the title, coins and kills, play, guns, settings, more games and
// rating; then the map page and the level page with the campaign tabs and the 16-level grids.
#include "adplacements/ad_panels.h"
#include "adplacements/banner_clearance.h"
#include "frontend/bgmusic.h"
#include "frontend/menu_controller.h"
#include "frontend/menu_controller1.h"
#include "frontend/menu_toast.h"
#include "frontend/store_pages.h"
#include "frontend/tab_highlighters.h"
#include "frontend/texture_controller.h"
#include "game/prefs.h"
#include "platform/audio/audio_source.h"
#include "platform/core/engine.h"
#include "platform/gui/ui_button.h"
#include "platform/gui/ui_image.h"
#include "platform/gui/ui_text.h"
#include "scenes/game_scenes.h"
#include "scenes/menu_art.h"
#include "scenes/menu_scenes.h"
#include "scenes/menu_ui.h"

using engine::GameObject;
using engine::Vec2;
using scenes::menu_art::Icon;
using namespace scenes::menu_ui;

namespace scenes {
namespace menu {

// Puts the counters in the top right corner and stores their text objects in the controller, which
// must exist by now. Offsets are measured to a chip's centre: coins at -100 span -200 to 0, kills
// at -312 span -412 to -212, leaving a gap of 12. Without withKills, killtext is left as it was.
void buildReadouts(GameObject& safe, MenuController1& controller, bool withKills) {
  const Vec2 chip{200, 60};
  auto readout = [&](const char* name, float x, Icon kind) {
    engine::UIImage* bg =
        image(safe, name, at({1, 1}, {x, -chip.y * 0.5f}, chip),
              panelSprite(chip, {0.1f, 0.12f, 0.16f, 0.85f}, {0.05f, 0.06f, 0.08f, 0.85f}, 28));
    // Decoration must not take taps meant for buttons, hence raycastTarget off here and on the
    // icon.
    bg->raycastTarget = false;
    GameObject& go = bg->gameObject();
    image(go, std::string(name) + "Icon", at({0, 0.5f}, {32, 0}, {46, 46}), menu_art::icon(kind))
        ->raycastTarget = false;
    return text(go, std::string(name) + "Text", "0", 30, at({0.5f, 0.5f}, {24, 0}, {130, 50}),
                engine::TextAnchor::MiddleCenter, {1, 0.95f, 0.8f, 1});
  };
  controller.cashtext = readout("Coins", -chip.x * 0.5f, Icon::Coin);
  if (withKills) controller.killtext = readout("Kills", -chip.x * 1.5f - 12, Icon::Target);
}

// The toast is returned switched off, with its MenuToast already attached, so whoever wants the
// message shown has to activate the object. The message text gets the whole panel as its box.
GameObject* buildToast(GameObject& parent, const std::string& name, const std::string& message,
                       const Vec2& offset) {
  const Vec2 size{420, 84};
  engine::UIImage* bg =
      image(parent, name, at({0.5f, 0.5f}, offset, size),
            panelSprite(size, {0.75f, 0.18f, 0.16f, 0.95f}, {0.5f, 0.08f, 0.08f, 0.95f}, 20));
  bg->raycastTarget = false;
  text(bg->gameObject(), name + "Text", message, 32, at({0.5f, 0.5f}, {0, 0}, size));
  bg->gameObject().addComponent<MenuToast>();
  bg->gameObject().setActive(false);
  return &bg->gameObject();
}

GameObject* buildBackButton(GameObject& parent, const std::string& name) {
  return &iconButton(parent, name, "返回", at({0, 1}, {80, -32}, {160, 64}), Style::Dark, 30,
                     menu_art::icon(Icon::Back))
              ->gameObject();
}

// Both covers hang on the canvas rather than the safe area, so they also reach the screen's edges.
// They start inactive and are handed to the controller as m_myMask and mask. The canvas and
// controller in parts must be set before this call.
void buildCovers(MenuParts& parts) {
  MenuController1& c = *parts.controller;
  GameObject* cover = fill(*parts.canvas, "LoadingCover");
  cover->addComponent<engine::UIImage>()->color = {0.03f, 0.04f, 0.06f, 0.94f};
  text(*cover, "LoadingText", "加载中...", 44, at({0.5f, 0.5f}, {0, 0}, {600, 80}));
  cover->setActive(false);
  c.m_myMask = cover;
  GameObject* blocker = fill(*parts.canvas, "Mask");
  // Alpha 0.01 is practically invisible. Unlike the decorative images, this one keeps its
  // raycastTarget setting, as it is there to catch taps.
  blocker->addComponent<engine::UIImage>()->color = {0, 0, 0, 0.01f};
  blocker->setActive(false);
  c.mask = blocker;
}

namespace {

void buildTitle(GameObject& page) {
  GameObject* title = node(page, "Title", at({0.5f, 1}, {0, -190}, {900, 220}));
  // The first box serves a wide screen, the second a portrait one, where the title sits lower and
  // is narrower.
  orient(*title, at({0.5f, 1}, {0, -175}, {900, 220}), at({0.5f, 1}, {0, -300}, {700, 240}));
  shadowedText(*title, "TitleText", kTitle, 104, at({0.5f, 0.5f}, {0, 22}, {860, 130}),
               {1, 0.86f, 0.45f, 1});
  text(*title, "Subtitle", "特种部队 · 反恐突击", 32, at({0.5f, 0.5f}, {0, -72}, {700, 50}),
       engine::TextAnchor::MiddleCenter, {0.92f, 0.92f, 0.95f, 1});
}

// A main-page button with the highlight its tab shows while in front.
template <class Highlighter>
GameObject* tabButton(GameObject& parent, const char* name, const char* label, const Box& box,
                      Style style, MenuParts& parts) {
  engine::UIButton* b = button(parent, name, label, box, style, 38);
  GameObject& go = b->gameObject();
  // The glow is 28 larger than the button, so it sticks out 14 on each side. It starts with the
  // clear sprite and so shows nothing until its highlighter changes that.
  engine::UIImage* glow =
      image(go, std::string(name) + "Glow", at({0.5f, 0.5f}, {0, 0}, box.size + Vec2(28, 28)),
            menu_art::clear());
  glow->raycastTarget = false;
  auto* h = glow->gameObject().addComponent<Highlighter>();
  h->activetexture =
      menu_art::glowFrame(static_cast<int>(box.size.x + 28), static_cast<int>(box.size.y + 28),
                          {1, 0.85f, 0.4f, 0.9f}, 26);
  h->normaltexture = menu_art::clear();
  auto* tab = go.addComponent<TextureController>();
  tab->btnClick = parts.click;
  // Same size and style as the button above, so swapping textures does not change the button's
  // look. A new size or style has to reach both.
  tab->normalTex = buttonSprite(box.size, style);
  tab->hoverTex = hoverSprite(box.size, style);
  // The source is there for clicks and must stay silent when the scene starts.
  go.addComponent<engine::AudioSource>()->playOnAwake = false;
  return &go;
}

}  // namespace

// Reads safe, controller, controllerObject and click from parts, and fills in mainPage, playTab
// and settingsTab, which wirePages uses later. Object names matter too: buildMainMenuScene looks
// up MoreGames, RateUs and MainButtons/GunsBtn by them.
void buildMainPage(MenuParts& parts) {
  GameObject* page = fill(*parts.safe, "MainGui");
  parts.mainPage = page;
  parts.controller->mainGui = page;
  buildTitle(*page);
  GameObject* column = node(*page, "MainButtons", at({0.5f, 0.5f}, {0, -120}, {420, 330}));
  orient(*column, at({0.5f, 0.5f}, {0, -118}, {420, 330}), at({0.5f, 0.5f}, {0, -60}, {420, 330}));
  GameObject* ctl = parts.controllerObject;
  parts.playTab = tabButton<playActive>(*column, "PlayBtn", "开始游戏",
                                        at({0.5f, 1}, {0, -50}, {400, 100}), Style::Primary, parts);
  engine::UIButton& play = *parts.playTab->getComponent<engine::UIButton>();
  // One tap sends both messages to the controller object.
  bind(play, ctl, "ShowGamePlay");
  bind(play, ctl, "UnlockMaps");
  button(*column, "GunsBtn", "枪械商店", at({0.5f, 1}, {0, -168}, {340, 84}), Style::Secondary, 36,
         ctl, "showWeapons");
  parts.settingsTab = tabButton<settingactive>(
      *column, "Settings", "设置", at({0.5f, 1}, {0, -278}, {340, 84}), Style::Secondary, parts);
  // This message goes to the tab's own object, where its TextureController sits, and not to the
  // menu controller.
  bind(*parts.settingsTab->getComponent<engine::UIButton>(), parts.settingsTab, "PlayButton");
  iconButton(*page, "MoreGames", "更多游戏", at({0, 0}, {110, 36}, {220, 72}), Style::Dark, 30,
             menu_art::icon(Icon::Games), ctl, "More");
  iconButton(*page, "RateUs", "评价", at({1, 0}, {-90, 36}, {180, 72}), Style::Dark, 30,
             menu_art::icon(Icon::Star), ctl, "Rate");
}

// Connects the pages with each other, which is why it runs after they are built: it dereferences
// the tabs and the close, back and select buttons, and copies the settings and campaign pointers
// as they are now. A page builder moved behind this call would leave null pointers here.
void wirePages(MenuParts& parts) {
  GameObject* ctl = parts.controllerObject;
  for (GameObject* tabObject : {parts.playTab, parts.settingsTab}) {
    auto* tab = tabObject->getComponent<TextureController>();
    tab->Settingobject = parts.settings;
    tab->compaign1Levels = parts.campaigns[0];
    tab->compaign2Levels = parts.campaigns[1];
    tab->compaign3Levels = parts.campaigns[2];
  }
  // Closing the settings brings the play tab back to the front.
  bind(*parts.settingsClose, parts.playTab, "PlayButton");
  // Back from the map page: the main page and its settings panel again.
  bind(*parts.mapBack, parts.mapPage, "SetActive", false);
  bind(*parts.mapBack, parts.mainPage, "SetActive", true);
  bind(*parts.mapBack, parts.settings, "SetActive", true);
  bind(*parts.mapBack, ctl, "ButtonClick");
  // Going forward and back are mirror images: one page is switched on, the other off, and the
  // controller plays its part through ButtonClick. ToLevel is sent on the way forward alone.
  bind(*parts.mapSelect, parts.levelPage, "SetActive", true);
  bind(*parts.mapSelect, parts.mapPage, "SetActive", false);
  bind(*parts.mapSelect, ctl, "ToLevel");
  bind(*parts.mapSelect, ctl, "ButtonClick");
  bind(*parts.levelBack, parts.levelPage, "SetActive", false);
  bind(*parts.levelBack, parts.mapPage, "SetActive", true);
  bind(*parts.levelBack, ctl, "ButtonClick");
}

namespace {

// Reads parts.click, so the clip must be found first, and stores the controller and its object in
// parts for the builders that follow.
MenuController1* buildController(engine::Scene& scene, MenuParts& parts) {
  GameObject* go = scene.createObject("MenuController");
  auto* c = go->addComponent<MenuController1>();
  go->addComponent<MenuController>();
  go->addComponent<engine::AudioSource>()->playOnAwake = false;
  c->btnClick = parts.click;
  c->rateUrl = store_pages::rateUrl();
  c->moreUrl = store_pages::moreGamesUrl();
  parts.controllerObject = go;
  parts.controller = c;
  return c;
}

void buildMusic(engine::Scene& scene, MenuParts& parts) {
  GameObject* music = scene.createObject("MenuMusic");
  auto* source = music->addComponent<engine::AudioSource>();
  source->clip = engine::AudioClip::find("music_menu");
  source->loop = true;
  source->volume = 0.5f;
  music->setActive(false);  // the music switch turns it on when "music" is 1
  parts.music = music;
  // The looping player of the key nothing writes; silent unless "Music" is set from outside.
  GameObject* loop = scene.createObject("LoopMusic");
  loop->addComponent<engine::AudioSource>()->playOnAwake = false;
  // Shares the clip found above instead of looking it up again.
  loop->addComponent<bgmusic>()->bgmusicaud = source->clip;
}

}  // namespace
}  // namespace menu

// The order of the steps matters. The click clip comes before the controller that copies it, the
// canvas before the safe area, the safe area before the pages, and the pages before wirePages. The
// ad slot and the name lookups at the end need the finished main page.
void buildMainMenuScene(engine::Scene& scene) {
  using namespace menu;
  scene.createObject("Prefs")->addComponent<Prefs>();
  MenuParts parts;
  parts.click = engine::AudioClip::find("ui_click");
  buildController(scene, parts);
  buildMusic(scene, parts);
  parts.canvas = canvas(scene, "Canvas", 0);
  // Added to the canvas before the safe area and outside it, so the picture lies behind the pages
  // and fills the margins too.
  image(*parts.canvas, "Backdrop", at({0.5f, 0.5f}, {0, 0}, {1280, 1280}), menu_art::backdrop())
      ->raycastTarget = false;
  parts.safe = safeArea(*parts.canvas);
  buildMainPage(parts);
  buildMapPage(parts);
  buildLevelPage(parts);
  buildReadouts(*parts.safe, *parts.controller, true);
  buildSettingsPanel(parts);
  buildCovers(parts);
  wirePages(parts);
  // The page's native ad: left of the buttons, or under them on a portrait screen.
  const Box nativeWide = at({0, 0.5f}, {190, -90}, {320, 180});
  // The wide box serves both as the starting place and as the wide-screen choice for orient.
  GameObject* nativeSlot = node(*parts.mainPage, "MenuNative", nativeWide);
  orient(*nativeSlot, nativeWide, at({0.5f, 0}, {0, 315}, {380, 140}));
  placements::buildMenuNative(*nativeSlot);
  placements::buildBannerWidget(scene);
  // The corner buttons step up where the bottom banner reaches them (a portrait screen).
  for (const char* corner : {"MoreGames", "RateUs"}) {
    // A corner button that is not found is skipped. Both are direct children of the page, while
    // the guns button below needs a path through MainButtons.
    if (engine::Transform* t = parts.mainPage->transform().find(corner)) {
      t->gameObject().addComponent<BannerClearance>();
    }
  }
  if (engine::Transform* guns = parts.mainPage->transform().find("MainButtons/GunsBtn")) {
    placements::wireGunScreenInterstitial(guns->gameObject());
  }
}

}  // namespace scenes
