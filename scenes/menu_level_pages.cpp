// The map page and the level page of the main menu: the maps, the campaign tabs with their
// sliding level panels, the 16-level grids, the start button and the play-freely offer.
#include <memory>
#include <string>

#include "frontend/campaign_animations.h"
#include "frontend/campaign_tabs.h"
#include "frontend/campaign_unlock.h"
#include "frontend/level_button.h"
#include "frontend/level_selection.h"
#include "frontend/menu_controller1.h"
#include "frontend/shown_while_in_view.h"
#include "platform/anim/animator.h"
#include "platform/audio/audio_source.h"
#include "platform/core/engine.h"
#include "platform/gui/rect_transform.h"
#include "platform/gui/ui_button.h"
#include "platform/gui/ui_image.h"
#include "platform/gui/ui_text.h"
#include "scenes/menu_art.h"
#include "scenes/menu_scenes.h"
#include "scenes/menu_ui.h"
#include "touch/range_entrance.h"

using engine::AnimationClip;
using engine::AnimationCurve;
using engine::CurveProperty;
using engine::GameObject;
using engine::Vec2;
using scenes::menu_art::Icon;
using namespace scenes::menu_ui;

namespace scenes::menu {
namespace {

constexpr float kAway = 1600;  // canvas units: off the screen in either orientation
// Slots sit 122 apart across and 100 apart down, which leaves gaps of 12 and 8 units. The lock box
// (110 x 92) and the glow (134 x 116) are painted from literal sizes in buildGrid, so change those
// along with this or their corners stretch.
const Vec2 kSlot{110, 92};
const Vec2 kPanel{520, 480};

// ---- map page -------------------------------------------------------------------------------

struct MapLook {
  const char* name;
  // Shown to the player, while name only prefixes the names of the card's objects.
  const char* title;
};
// The index here is also the index given to mapPreview and the card's place in the controller's
// Levels, so the order matters.
constexpr MapLook kMaps[3] = {{"Map1", "丛林基地"}, {"Map2", "沙漠小镇"}, {"Map3", "雪山要塞"}};

// Only the landscape box's size is used to paint the card, so the portrait box must have the same
// size. Children are placed from the card's top or bottom edge: the picture covers 14 to 194 units
// below the top, and the title is centred 126 above the bottom.
GameObject* mapCard(GameObject& row, int map, const Box& landscape, const Box& portrait) {
  const Vec2 size = landscape.size;
  engine::UIImage* card =
      image(row, kMaps[map].name, landscape,
            panelSprite(size, {0.15f, 0.18f, 0.24f, 0.95f}, {0.08f, 0.09f, 0.12f, 0.95f}, 20));
  // The card's background takes no taps; the buttons laid on it do.
  card->raycastTarget = false;
  GameObject& go = card->gameObject();
  orient(go, landscape, portrait);
  image(go, std::string(kMaps[map].name) + "Picture", at({0.5f, 1}, {0, -104}, {320, 180}),
        menu_art::mapPreview(map))
      ->raycastTarget = false;
  text(go, std::string(kMaps[map].name) + "Title", kMaps[map].title, 34,
       at({0.5f, 0}, {0, 126}, {300, 50}));
  return &go;
}

// A card's cover while it cannot be chosen: greyed, with a lock.
void lockedCover(GameObject& card, const std::string& note) {
  // A child of the card and the same 340 x 380 size, added after the picture and title so that it
  // is drawn over them.
  engine::UIImage* cover =
      image(card, card.name() + "Cover", at({0.5f, 0.5f}, {0, 0}, {340, 380}),
            menu_art::roundedBox(340, 380, {0.1f, 0.1f, 0.12f, 0.72f}, {0.05f, 0.05f, 0.06f, 0.8f},
                                 20, {1, 1, 1, 0.1f}, 2));
  cover->raycastTarget = false;
  // The lock over the picture, the note where the select button would be.
  image(cover->gameObject(), card.name() + "Lock", at({0.5f, 1}, {0, -104}, {96, 96}),
        menu_art::icon(Icon::Lock))
      ->raycastTarget = false;
  text(cover->gameObject(), card.name() + "Note", note, 32, at({0.5f, 0}, {0, 50}, {300, 50}),
       engine::TextAnchor::MiddleCenter, {0.9f, 0.9f, 0.9f, 1});
}

}  // namespace

// Needs the safe area, the controller and its object already set in parts. It fills in the
// controller's map fields and hands the select and back buttons out through parts; the select
// button gets no handler here.
void buildMapPage(MenuParts& parts) {
  MenuController1& c = *parts.controller;
  GameObject* ctl = parts.controllerObject;
  GameObject* page = fill(*parts.safe, "MapPage");
  parts.mapPage = page;
  c.levelGui = page;
  // On a narrow screen the title goes below the back button and the read-outs.
  GameObject* title = node(*page, "MapHeading", at({0.5f, 1}, {0, -32}, {400, 64}));
  orient(*title, at({0.5f, 1}, {0, -32}, {400, 64}), at({0.5f, 1}, {0, -112}, {400, 64}));
  shadowedText(*title, "MapTitle", "选择地图", 44, at({0.5f, 0.5f}, {0, 0}, {400, 64}));
  parts.mapBack = buildBackButton(*page, "MapBack")->getComponent<engine::UIButton>();

  GameObject* row = node(*page, "MapCards", at({0.5f, 0.5f}, {0, -30}, {1120, 380}));
  // Three cards stacked 392 apart span 2 * 392 + 380 = 1164 units, and the scale of 0.86 brings
  // that down to about 1001. Side by side they span 2 * 370 + 340 = 1080.
  Box tall = at({0.5f, 0.5f}, {0, -70}, {340, 1160});
  tall.scale = 0.86f;
  orient(*row, at({0.5f, 0.5f}, {0, -30}, {1120, 380}), tall);
  const Vec2 card{340, 380};
  for (int map = 0; map < 3; ++map) {
    // Maps 0, 1 and 2 get x = -370, 0, 370 in landscape and y = 392, 0, -392 in portrait, so the
    // first map is leftmost or on top.
    GameObject* go = mapCard(*row, map, at({0.5f, 0.5f}, {(map - 1) * 370.0f, 0}, card),
                             at({0.5f, 0.5f}, {0, (1 - map) * 392.0f}, card));
    c.Levels.emplace_back(go);
    // Maps 1 and 2 are covered whatever the player's progress, and only the first card receives
    // buttons below.
    if (map > 0) lockedCover(*go, "即将开放");
  }
  // The chosen map's buttons: select when open, else the lock and the video offer.
  GameObject& first = *c.Levels.front();
  engine::UIButton* select =
      button(first, "MapSelect", "进入", at({0.5f, 0}, {0, 50}, {220, 70}), Style::Primary, 34);
  c.selectButton = &select->gameObject();
  // Lies in the same place as the select button, so only one of the two may be active at a time.
  // The page starts with select shown and this one off.
  engine::UIButton* watch =
      iconButton(first, "MapWatch", "看视频解锁", at({0.5f, 0}, {0, 50}, {280, 70}),
                 Style::Secondary, 28, menu_art::icon(Icon::Video), ctl, "UnlokMapReward");
  c.watchButton = &watch->gameObject();
  // The video badge the SDK's switch may hide.
  if (engine::Transform* badge = watch->gameObject().transform().find("MapWatchIcon")) {
    // Found by its name, the button's name plus "Icon". If no such child exists, the controller's
    // field is left as it was.
    c.m_videoImage = &badge->gameObject();
  }
  watch->gameObject().setActive(false);
  engine::UIImage* lock =
      image(first, "MapLock", at({1, 1}, {-40, -40}, {64, 64}), menu_art::icon(Icon::Lock));
  lock->raycastTarget = false;
  c.lockButton = &lock->gameObject();
  lock->gameObject().setActive(false);
  parts.mapSelect = select;
  // Switched off only once everything is built, so the page waits hidden until it is opened.
  page->setActive(false);
}

namespace {

// ---- level page -----------------------------------------------------------------------------

std::shared_ptr<const AnimationClip> slideClip(const std::string& name, AnimationCurve curve) {
  // ClampForever holds the last key after the clip ends, so a panel that has slid in stays in. The
  // empty path aims the curve at the animated object itself, and only x is driven, leaving y to
  // the layout.
  auto clip = std::make_shared<AnimationClip>(name, engine::WrapMode::ClampForever);
  clip->setCurve("", CurveProperty::PositionX, std::move(curve));
  return clip;
}

// Waits off to the right, slides in, slides back out.
std::shared_ptr<engine::AnimatorController> slideMotion(int campaign) {
  const std::string n = std::to_string(campaign);
  auto c = std::make_shared<engine::AnimatorController>();
  // No transitions are added between the three states, so a panel keeps its state until something
  // plays another by name. The names are built with this spelling, such as "Compaign2incoming",
  // and must match what is played.
  c->addState(
      "Compaign" + n + "Idle",
      slideClip("Compaign" + n + "Idle", AnimationCurve::constant({{0, kAway}, {0.1f, kAway}})), 1,
      false);
  c->addState("Compaign" + n + "incoming",
              slideClip("Compaign" + n + "incoming", AnimationCurve::easeInOut(0, kAway, 0.35f, 0)),
              1, false);
  // Starts from x = 0, so playing it on a panel that is not in place makes the panel jump to the
  // centre first.
  c->addState("Compaign" + n + "outgoing",
              slideClip("Compaign" + n + "outgoing", AnimationCurve::easeInOut(0, 0, 0.3f, kAway)),
              1, false);
  c->baseLayer().defaultState = "Compaign" + n + "Idle";
  return c;
}

// The lists run in parallel: entry k - 1 of each belongs to level k of this campaign.
struct Grid {
  level_grid::Slots locked, unlocked, selected;
  std::vector<LevelButton*> buttons;
};

// 16 slots, 4 by 4: the level button (the open look) with its highlight, and the lock over it.
Grid buildGrid(GameObject& content, int campaign, GameObject* controller) {
  Grid g;
  const std::string c = "C" + std::to_string(campaign);
  // Counts from 1 because k is both the label and the level's num.
  for (int k = 1; k <= level_grid::kSlots; ++k) {
    const int col = (k - 1) % 4, row = (k - 1) / 4;
    // Centres the 4 by 4 block and lowers it by 26 to clear the heading. Level 6 has col 1 and row
    // 1, giving x = -0.5 * 122 = -61 and y = 0.5 * 100 - 26 = 24.
    const Vec2 centre{(col - 1.5f) * 122.0f, (1.5f - row) * 100.0f - 26};
    const std::string n = std::to_string(k);
    // Holds the button and the lock as siblings, so either can be switched without affecting the
    // other.
    GameObject* slot = node(content, c + "Slot" + n, at({0.5f, 0.5f}, centre, kSlot));
    engine::UIButton* b =
        button(*slot, c + "Level" + n, n, at({0.5f, 0.5f}, {0, 0}, kSlot), Style::Secondary, 40);
    GameObject& open = b->gameObject();
    auto* level = open.addComponent<LevelButton>();
    level->num = k;
    // The target is the button's own object, where the LevelButton sits. The controller is bound
    // as a second handler, and a null controller leaves just this one.
    bind(*b, &open, "Click");
    if (controller) bind(*b, controller, "ButtonClick");
    // A child of the button, so it disappears along with it. It reaches 12 units beyond each side
    // and must not catch taps meant for the button.
    engine::UIImage* chosen =
        image(open, c + "Chosen" + n, at({0.5f, 0.5f}, {0, 0}, kSlot + Vec2(24, 24)),
              menu_art::glowFrame(134, 116, {1, 0.85f, 0.35f, 1}, 24));
    chosen->raycastTarget = false;
    chosen->gameObject().setActive(false);
    level->select = &chosen->gameObject();
    // Drawn over the button and in the way of its taps.
    engine::UIImage* lock =
        image(*slot, c + "Lock" + n, at({0.5f, 0.5f}, {0, 0}, kSlot),
              menu_art::roundedBox(110, 92, {0.32f, 0.33f, 0.36f, 0.97f},
                                   {0.2f, 0.21f, 0.23f, 0.97f}, 18, {1, 1, 1, 0.15f}, 2));
    image(lock->gameObject(), c + "LockIcon" + n, at({0.5f, 0.5f}, {0, 0}, {54, 54}),
          menu_art::icon(Icon::Lock))
        ->raycastTarget = false;
    // Both looks are still active at this point, with the lock on top; which one shows is left to
    // the component that receives these lists.
    g.unlocked.emplace_back(&open);
    g.locked.emplace_back(&lock->gameObject());
    g.selected.emplace_back(&chosen->gameObject());
    g.buttons.push_back(level);
  }
  return g;
}

// All the panels share the centre of the same parent, so they lie on top of each other unless
// moved away.
GameObject* levelPanel(GameObject& parent, int campaign, const char* heading) {
  const std::string name = "Campaign" + std::to_string(campaign) + "Levels";
  engine::UIImage* bg =
      image(parent, name, at({0.5f, 0.5f}, {0, 0}, kPanel),
            panelSprite(kPanel, {0.14f, 0.17f, 0.23f, 0.97f}, {0.07f, 0.08f, 0.11f, 0.97f}, 22));
  text(bg->gameObject(), name + "Heading", heading, 30, at({0.5f, 1}, {0, -24}, {400, 40}),
       engine::TextAnchor::MiddleCenter, {1, 0.86f, 0.45f, 1});
  return &bg->gameObject();
}

// The background and heading belong to the panel; the level grid goes into content.
struct Sliding {
  GameObject* panel;
  GameObject* content;  // switched off while the panel is away
};

// Campaigns 2 and 3 lie to the right until their tab slides them in.
Sliding slidingPanel(GameObject& parent, int campaign, const char* heading) {
  GameObject* panel = levelPanel(parent, campaign, heading);
  // Away from the first frame on, so nothing of it is offered for taps before its slide runs.
  engine::RectTransform::of(*panel).anchoredPosition.x = kAway;
  auto* anim = panel->addComponent<engine::Animator>();
  anim->setController(slideMotion(campaign));
  anim->keepAnimatorStateOnDisable = true;  // leaving the page keeps the campaign in front
  GameObject* content = fill(*panel, panel->name() + "Content");
  content->setActive(false);
  // Sits on the panel, which stays active, rather than on the content it switches. The limit is
  // half the slide: the resting x of 1600 is beyond 800, and 0 is within it.
  auto* view = panel->addComponent<ShownWhileInView>();
  view->content = content;
  view->maxOffset = kAway * 0.5f;
  return {panel, content};
}

// Copies the panel pointers out of parts, so parts.campaigns must be filled before the first call.
// Index runs from 1 to 4, giving x = -252, -84, 84 and 252, which with a width of 160 exactly
// fills the 664 wide row.
template <class Tab>
Tab* addTab(GameObject& row, MenuParts& parts, int index, const char* label, bool lockable) {
  const Vec2 size{160, 64};
  const std::string name = "Tab" + std::to_string(index);
  engine::UIButton* b = button(
      row, name, label, at({0.5f, 0.5f}, {(index - 2.5f) * 168.0f, 0}, size), Style::Dark, 28);
  GameObject& go = b->gameObject();
  auto* tab = go.addComponent<Tab>();
  tab->normalTex = buttonSprite(size, Style::Dark);
  tab->hoverTex = buttonSprite(size, Style::Primary);
  // Checked at compile time, so a tab type without a LockedTex member still builds. The box is
  // painted at the tab's own size.
  if constexpr (requires { tab->LockedTex; }) {
    if (lockable) tab->LockedTex = menu_art::lockedBox(160, 64);
  }
  tab->compaign1Levels = parts.campaigns[0];
  tab->compaign2Levels = parts.campaigns[1];
  tab->compaign3Levels = parts.campaigns[2];
  tab->btnClick = parts.click;
  // Keeps the tab's sound source from playing by itself when the page opens.
  go.addComponent<engine::AudioSource>()->playOnAwake = false;
  bind(*b, &go, "Tap");
  return tab;
}

// Both buttons call the object that holds the LevelSelection, so that must exist first. In
// landscape the box ends 40 units left of the level panel; in portrait it starts 45 below it.
GameObject* buildPlayFreely(GameObject& page, LevelSelection& grid) {
  const Vec2 size{270, 250};
  engine::UIImage* bg =
      image(page, "PlayFreely", at({0.5f, 0.5f}, {0, 0}, size),
            panelSprite(size, {0.5f, 0.3f, 0.12f, 0.97f}, {0.3f, 0.15f, 0.05f, 0.97f}, 22));
  GameObject& go = bg->gameObject();
  orient(go, at({0.5f, 0.5f}, {-435, -56}, size), at({0.5f, 1}, {-150, -870}, size));
  text(go, "PlayFreelyTitle", "畅玩全部关卡", 32, at({0.5f, 1}, {0, -36}, {250, 46}),
       engine::TextAnchor::MiddleCenter, {1, 0.9f, 0.55f, 1});
  text(go, "PlayFreelyText", "一键打开战役一\n全部16关", 26, at({0.5f, 0.5f}, {0, 8}, {240, 84}));
  GameObject* grid_ = &grid.gameObject();
  button(go, "PlayFreelyGet", "免费领取", at({0.5f, 0}, {0, 44}, {200, 64}), Style::Gold, 30, grid_,
         "GetPlayFreely");
  iconButton(go, "PlayFreelyClose", "", at({1, 1}, {-8, -8}, {52, 52}), Style::Danger, 20,
             menu_art::icon(Icon::Close), grid_, "ClosePlayFreely");
  return &go;
}

}  // namespace

// The order matters: panels come first because the tabs copy their pointers, and the grids must
// exist before their highlights are merged into one selection.
void buildLevelPage(MenuParts& parts) {
  MenuController1& c = *parts.controller;
  GameObject* ctl = parts.controllerObject;
  GameObject* page = fill(*parts.safe, "LevelPage");
  parts.levelPage = page;
  page->addComponent<LevelAnimationLoader>();

  GameObject* tabs = node(*page, "CampaignTabs", at({0.5f, 1}, {0, -120}, {664, 64}));
  orient(*tabs, at({0.5f, 1}, {0, -120}, {664, 64}), at({0.5f, 1}, {0, -180}, {664, 64}));
  GameObject* panels = node(*page, "Campaigns", at({0.5f, 0.5f}, {0, -70}, kPanel));
  // The position is the panel's centre, so half its height is added to fix the top edge at 160 or
  // 220. The tabs end at 152 or 212, which leaves 8 units between them in both orientations.
  orient(*panels, at({0.5f, 1}, {0, -(160 + kPanel.y * 0.5f)}, kPanel),
         at({0.5f, 1}, {0, -(220 + kPanel.y * 0.5f)}, kPanel));

  // Campaign 1 has no slide and stays in the centre; the other two come in over it. Its grid
  // therefore goes straight onto the panel.
  GameObject* first = levelPanel(*panels, 1, "战役一 · 丛林突袭");
  first->addComponent<compaign1Animation>();
  auto* selection = first->addComponent<LevelSelection>();
  const Sliding second = slidingPanel(*panels, 2, "战役二 · 沙漠风暴");
  second.panel->addComponent<compaign2Animation>();
  auto* grid2 = second.panel->addComponent<Campaign2_Unlock>();
  const Sliding third = slidingPanel(*panels, 3, "战役三 · 雪原要塞");
  third.panel->addComponent<compaign3Animation>();
  auto* grid3 = third.panel->addComponent<Campaign3_Unlock>();
  parts.campaigns[0] = first;
  parts.campaigns[1] = second.panel;
  parts.campaigns[2] = third.panel;

  Grid g1 = buildGrid(*first, 1, ctl);
  Grid g2 = buildGrid(*second.content, 2, ctl);
  Grid g3 = buildGrid(*third.content, 3, ctl);
  selection->locked = g1.locked;
  selection->unlocked = g1.unlocked;
  grid2->locked = g2.locked;
  grid2->unlocked = g2.unlocked;
  grid3->locked = g3.locked;
  grid3->unlocked = g3.unlocked;
  // One chosen level across the page: every button clears every grid's highlight.
  for (const Grid* g : {&g1, &g2, &g3}) {
    // Appends in campaign order, so with 16 slots a grid, level 1 of campaign 2 is entry 16 here.
    // The locked and unlocked lists stay separate for each campaign.
    selection->selected.insert(selection->selected.end(), g->selected.begin(), g->selected.end());
    for (LevelButton* b : g->buttons) b->levelselect = selection;
  }

  addTab<Compaign1Controller>(*tabs, parts, 1, "战役一", false);
  auto* tab2 = addTab<Compaign2Controller>(*tabs, parts, 2, "战役二", true);
  tab2->levels = second.panel;
  // Made before tabs 3 and 4 because both share this one toast.
  GameObject* hint = buildToast(*page, "CampaignLockedTip", "战役二通关后解锁", {0, 40});
  addTab<Compaign3Controller>(*tabs, parts, 3, "战役三", true)->lockedHint = hint;
  addTab<Compaign4Controller>(*tabs, parts, 4, "战役四", true)->lockedHint = hint;

  // The zero position only fills the argument; the real places for both orientations are set just
  // below.
  engine::UIButton* start =
      iconButton(*page, "StartBattle", "开始", at({0.5f, 0.5f}, {0, 0}, {240, 96}), Style::Primary,
                 42, nullptr, ctl, "ShowLoading");
  orient(start->gameObject(), at({0.5f, 0.5f}, {430, -56}, {240, 96}),
         at({0.5f, 1}, {150, -870}, {240, 96}));
  // The way to the sniper range, below the start button.
  GameObject* range = engine::createObject("SniperRangeDoor", page);
  range->addComponent<touch::RangeEntrance>();
  engine::UIButton* toRange =
      button(*page, "SniperRange", "狙击靶场", at({0.5f, 0.5f}, {0, 0}, {240, 80}),
             Style::Secondary, 32, range, "OpenRange");
  orient(toRange->gameObject(), at({0.5f, 0.5f}, {430, -180}, {240, 80}),
         at({0.5f, 1}, {150, -990}, {240, 80}));
  // The controller and the selection hold the same object, so either can show or hide the offer.
  c.playFreely = buildPlayFreely(*page, *selection);
  selection->playFreely = c.playFreely;
  c.chooseLevelTip = buildToast(*page, "ChooseLevelTip", "请先选择关卡", {0, 40});

  parts.levelBack = buildBackButton(*page, "LevelBack")->getComponent<engine::UIButton>();
  page->setActive(false);
}

}  // namespace scenes::menu
