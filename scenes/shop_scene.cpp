// The gun shop ("Shop"): the four guns turning on a stand, paged with arrows, each with its name,
// price and the buy, video, select and locked states; coins at the top and a toast for too few.
#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "frontend/gun_turntable.h"
#include "frontend/menu_controller1.h"
#include "frontend/store_pages.h"
#include "game/prefs.h"
#include "game/sound_rule.h"
#include "platform/anim/animation.h"
#include "platform/assets/model_prefab.h"
#include "platform/audio/audio_source.h"
#include "platform/core/engine.h"
#include "platform/gui/canvas.h"
#include "platform/gui/ui_button.h"
#include "platform/gui/ui_image.h"
#include "platform/gui/ui_text.h"
#include "platform/render/camera.h"
#include "platform/render/light.h"
#include "platform/render/mesh_renderer.h"
#include "platform/render/render_settings.h"
#include "scenes/game_scenes.h"
#include "scenes/menu_art.h"
#include "scenes/menu_scenes.h"
#include "scenes/menu_ui.h"

using engine::GameObject;
using engine::Vec2;
using engine::Vec3;
using scenes::menu_art::Icon;
using namespace scenes::menu_ui;

namespace scenes {
namespace {

// The row number ties the page together: row i becomes GunModel(i + 1) on the stand, GunCard(i +
// 1) below it and entry i of the controller's prices. A fifth gun therefore needs the array size
// and the loops that count to 4 changed as well.
struct ShopGun {
  const char* model;  // under the asset folder
  const char* title;
  const char* note;
  const char* price;  // decimal text, as the scene gives prices
};

// Gun 1 is always owned; the battle's gun objects follow the same order.
constexpr ShopGun kGuns[4] = {
    {"models/pistol.glb", "P-1 手枪", "轻便可靠，新兵的第一把枪", "0"},
    {"models/assault_rifle.glb", "AR-7 突击步枪", "全自动射击，攻守兼备", "800"},
    {"models/shotgun.glb", "SG-3 霰弹枪", "近距离威力巨大", "1500"},
    {"models/sniper_rifle.glb", "SR-9 狙击步枪", "远距离一击制敌", "2500"},
};

// These two bands are shared by the dark strips, the turntable's free area, the arrows' height,
// the locked sign and the toast, so a change here moves them together.
constexpr float kTopBand = 100;     // canvas units above the stand: the top bar
constexpr float kBottomBand = 250;  // below it: the gun's name, price and buttons
constexpr float kGunLength = 1.0f;  // metres every gun is scaled to along its barrel

// The meshes of a model as one box in the space of `root`.
bool meshBounds(GameObject& root, Vec3& lo, Vec3& hi) {
  // The box starts inside out, low at 1e9 and high at -1e9, so the first corner replaces both
  // ends. When no mesh is found it stays that way and false is returned; the caller must not use
  // lo and hi then.
  bool any = false;
  lo = Vec3(1e9f);
  hi = Vec3(-1e9f);
  // Going through world space and back into the root's space cancels the root's own place and
  // turn, so the box comes out the same wherever the root stands.
  const engine::Mat4 toRoot = glm::inverse(root.transform().localToWorldMatrix());
  for (engine::MeshRenderer* r : root.getComponentsInChildren<engine::MeshRenderer>()) {
    const engine::Mesh* mesh = r->mesh();
    if (!mesh) continue;
    const engine::Bounds& b = mesh->bounds();
    const engine::Mat4 m = toRoot * r->transform().localToWorldMatrix();
    for (int i = 0; i < 8; ++i) {
      // The three low bits of i pick the sign on each axis: i = 5 (binary 101) is the corner at
      // +x, -y, +z. All eight are needed because a turned mesh can have any of them as its
      // extreme.
      const Vec3 corner =
          b.center + b.extents * Vec3(i & 1 ? 1 : -1, i & 2 ? 1 : -1, i & 4 ? 1 : -1);
      const Vec3 p = Vec3(m * engine::Vec4(corner, 1));
      lo = glm::min(lo, p);
      hi = glm::max(hi, p);
      any = true;
    }
  }
  return any;
}

// A gun from the art, without the arms that hold it in the battle, centred on its pivot and
// scaled to one length, lying side on to the camera. `fit`: the room it needs as it turns.
GameObject* gunModel(engine::Scene& scene, GameObject& stand, int index, Vec2& fit) {
  // Two nested objects split the work: the holder carries the quarter turn, scale and centring,
  // and the pivot stays free to be turned about the gun's middle without upsetting them.
  GameObject* pivot =
      scene.createObject(std::string("GunModel") + std::to_string(index + 1), &stand);
  GameObject* holder = scene.createObject("Holder", pivot);
  GameObject* model = engine::instantiateModel(scene.engine(), kGuns[index].model, Vec3(0),
                                               engine::kIdentity, holder);
  // On the stand the gun holds still: none of its battle clips plays.
  if (auto* clips = model ? model->getComponent<engine::Animation>() : nullptr) {
    clips->playAutomatically = false;
    clips->stop();
  }
  if (engine::Transform* arms = model ? model->transform().find("Arms") : nullptr) {
    arms->gameObject().setActive(false);
  }
  // The forearms are looked up by their full path under the model. Each lookup may find nothing,
  // so a gun without these bones goes through unchanged.
  for (const char* bone : {"Rig/Weapon/RightForearm", "Rig/Weapon/LeftForearm"}) {
    if (engine::Transform* t = model ? model->transform().find(bone) : nullptr) {
      t->gameObject().setActive(false);
    }
  }
  // The barrel runs along +Z: turn it across the view, then centre and size it.
  holder->transform().setLocalRotation(engine::euler(0, 90, 0));
  // The measuring has to happen here, after the quarter turn but before the holder is scaled or
  // moved, since the sums below take the box as unscaled.
  Vec3 lo, hi;
  if (model && meshBounds(*pivot, lo, hi)) {
    const Vec3 size = hi - lo;
    // The floor of 0.01 m keeps the division below finite for a model with no size.
    const float length = std::max({size.x, size.y, size.z, 0.01f});
    const float scale = kGunLength / length;
    holder->transform().setLocalScale(Vec3(scale));
    // Scale applies before position, so the centre must be scaled too. With x from -0.2 to 0.6 and
    // a scale of 1.25, the middle 0.2 lands at 0.25 and the holder moves by -0.25, which brings it
    // to 0.
    holder->transform().setLocalPosition(-(lo + hi) * 0.5f * scale);
    // While the gun turns about the vertical, its box is never wider than the diagonal of its
    // floor plan; 8% and 15% are spare room. A gun of 0.8 x 0.2 x 0.1 m has scale 1.25 and needs
    // about 1.09 m by 0.29 m.
    fit = Vec2(std::hypot(size.x, size.z) * 1.08f, size.y * 1.15f) * scale;
  } else {
    fit = Vec2(1, 1);
  }
  pivot->transform().setLocalRotation(engine::euler(0, -25, 0));
  return pivot;
}

// Call this after buildCards, because the turntable takes its cards from the controller's list,
// and after the canvas has been made, because it also holds on to that.
void buildStand(engine::Scene& scene, GameObject& canvasObject, MenuController1& c,
                std::vector<GameObject*>& models) {
  engine::RenderSettings::ambientLight = {0.4f, 0.42f, 0.47f, 1};
  engine::RenderSettings::skyZenithColor = {0.12f, 0.16f, 0.24f, 1};
  engine::RenderSettings::skyHorizonColor = {0.34f, 0.4f, 0.5f, 1};
  engine::RenderSettings::skyGroundColor = {0.2f, 0.21f, 0.25f, 1};
  engine::RenderSettings::skySunSize = 0;
  GameObject* backCam = scene.createObject("BackdropCamera");
  auto* back = backCam->addComponent<engine::Camera>();
  // The lower depth puts this camera before the shop camera, and its empty culling mask means that
  // it draws no objects, just a plain dark background.
  back->depth = -1;
  back->backgroundColor = {0.05f, 0.06f, 0.09f, 1};
  back->cullingMask = 0;
  GameObject* camObject = scene.createObject("ShopCamera");
  camObject->setTag("MainCamera");
  auto* cam = camObject->addComponent<engine::Camera>();
  cam->fieldOfView = 35;
  cam->nearClipPlane = 0.05f;
  cam->farClipPlane = 50;
  cam->clearFlags = engine::CameraClearFlags::Skybox;
  camObject->transform().setPosition({0, 0, -2.5f});
  GameObject* sun = scene.createObject("ShopLight");
  auto* light = sun->addComponent<engine::Light>();
  light->type = engine::LightType::Directional;
  light->intensity = 1.05f;
  light->color = {1, 0.96f, 0.9f, 1};
  sun->transform().setRotation(engine::euler(35, -30, 0));

  GameObject* stand = scene.createObject("GunStand");
  auto* turntable = stand->addComponent<GunTurntable>();
  turntable->camera = cam;
  turntable->canvas = canvasObject.getComponent<engine::Canvas>();
  turntable->bandTop = kTopBand;
  turntable->bandBottom = kBottomBand;
  turntable->bandSides = 120;
  for (int i = 0; i < 4; ++i) {
    // gunModel fills this on both of its paths, with 1 x 1 for a model that didn't load. The fits,
    // models and cards must stay in the same order, as an index has to mean the same gun in each
    // list.
    Vec2 fit;
    GameObject* m = gunModel(scene, *stand, i, fit);
    turntable->fits.push_back(fit);
    models.push_back(m);
    turntable->models.emplace_back(m);
  }
  for (const auto& card : c.waponsList) turntable->cards.push_back(card);
}

// The handler is passed as text, here and for the other buttons, so the compiler won't notice when
// a method of the controller is renamed and these strings are not.
void buildTopBar(GameObject& safe, MenuController1& c, GameObject* ctl) {
  iconButton(safe, "ShopBack", "返回", at({0, 1}, {80, -32}, {160, 64}), Style::Dark, 30,
             menu_art::icon(Icon::Back), ctl, "hideWeapons");
  shadowedText(safe, "ShopTitle", "枪械商店", 44, at({0.5f, 1}, {0, -32}, {360, 64}));
  menu::buildReadouts(safe, c, false);
}

void buildCards(GameObject& safe, MenuController1& c) {
  for (int i = 0; i < 4; ++i) {
    GameObject* card = node(safe, std::string("GunCard") + std::to_string(i + 1),
                            at({0.5f, 0}, {0, 175}, {700, 90}));
    text(*card, card->name() + "Title", kGuns[i].title, 40, at({0.5f, 1}, {0, -22}, {700, 50}),
         engine::TextAnchor::MiddleCenter, {1, 0.88f, 0.5f, 1})
        ->fontStyle = engine::FontStyle::Bold;
    text(*card, card->name() + "Note", kGuns[i].note, 28, at({0.5f, 0}, {0, 18}, {700, 40}),
         engine::TextAnchor::MiddleCenter, {0.85f, 0.88f, 0.92f, 1});
    // gunIndex counts from 0 here. Just the card that matches it starts visible, and the
    // controller must already exist with its index set before the cards are built.
    card->setActive(i == c.gunIndex);
    c.waponsList.emplace_back(card);
    c.prices.emplace_back(kGuns[i].price);
  }
}

// Buy and video stand side by side: centres 165 either side of the middle and 300 wide, they run
// from 15 to 315 and leave a gap of 30. Select covers -150 to 150 and so overlaps both; it is an
// alternative to the pair, not a third button beside it.
void buildButtons(GameObject& safe, MenuController1& c, GameObject* ctl) {
  const Vec2 size{300, 84};
  engine::UIButton* buy = button(safe, "BuyGun", "", at({0.5f, 0}, {165, 60}, size), Style::Primary,
                                 34, ctl, "unlockGunshere");
  GameObject& buyObject = buy->gameObject();
  text(buyObject, "BuyText", "购买", 36, at({0, 0.5f}, {70, 0}, {120, 70}))->fontStyle =
      engine::FontStyle::Bold;
  // The coin lies on top of the button, so it must not take part in hit tests, or a press on the
  // picture would miss the button beneath. The video badge below follows the same rule.
  image(buyObject, "BuyCoin", at({0.5f, 0.5f}, {4, 0}, {44, 44}), menu_art::icon(Icon::Coin))
      ->raycastTarget = false;
  c.price = text(buyObject, "Price", kGuns[0].price, 34, at({1, 0.5f}, {-66, 0}, {120, 70}),
                 engine::TextAnchor::MiddleCenter, {1, 0.95f, 0.75f, 1});
  c.buyGun = &buyObject;

  engine::UIButton* video =
      iconButton(safe, "VideoUnlock", "看视频解锁", at({0.5f, 0}, {-165, 60}, size),
                 Style::Secondary, 32, nullptr, ctl, "videoWithUnlockGun");
  engine::UIImage* badge = image(video->gameObject(), "VideoBadge", at({0, 1}, {18, -14}, {64, 64}),
                                 menu_art::icon(Icon::Video));
  badge->raycastTarget = false;
  c.m_videobutton = &video->gameObject();
  c.m_videoImage = &badge->gameObject();

  engine::UIButton* select =
      iconButton(safe, "SelectGun", "选择", at({0.5f, 0}, {0, 60}, size), Style::Gold, 36,
                 menu_art::icon(Icon::Check), ctl, "SelectedGun");
  c.selectGun = &select->gameObject();

  // Hung from the top band, so its centre lies 100 + 20 = 120 units under the upper edge and
  // follows if the bar's height changes.
  GameObject* lock = node(safe, "GunLocked", at({0, 1}, {110, -(kTopBand + 20)}, {200, 60}));
  image(*lock, "GunLockedIcon", at({0, 0.5f}, {28, 0}, {52, 52}), menu_art::icon(Icon::Lock))
      ->raycastTarget = false;
  text(*lock, "GunLockedText", "未拥有", 32, at({0, 0.5f}, {112, 0}, {120, 50}),
       engine::TextAnchor::MiddleLeft, {0.95f, 0.85f, 0.6f, 1});
  c.lockGun = lock;
}

void buildArrows(GameObject& safe, GameObject* ctl) {
  // The stand's band is centred (kBottomBand - kTopBand) / 2 above the screen's middle.
  const float y = (kBottomBand - kTopBand) * 0.5f;
  // On a canvas H units high the free band runs from 250 to H - 100. Its middle is H / 2 + 75, and
  // 75 is the y used here.
  iconButton(safe, "PrevGun", "", at({0, 0.5f}, {56, y}, {96, 120}), Style::Dark, 20,
             menu_art::icon(Icon::ArrowLeft), ctl, "BackFunction");
  iconButton(safe, "NextGun", "", at({1, 0.5f}, {-56, y}, {96, 120}), Style::Dark, 20,
             menu_art::icon(Icon::ArrowRight), ctl, "NextFunction");
}

}  // namespace

void buildShopScene(engine::Scene& scene) {
  scene.createObject("Prefs")->addComponent<Prefs>();
  GameObject* ctl = scene.createObject("MenuController");
  auto* c = ctl->addComponent<MenuController1>();
  // The source sits silent until it is asked to play; otherwise the scene would open with a sound.
  ctl->addComponent<engine::AudioSource>()->playOnAwake = false;
  c->btnClick = engine::AudioClip::find("ui_click");
  c->rateUrl = store_pages::rateUrl();
  c->moreUrl = store_pages::moreGamesUrl();
  GameObject* music = scene.createObject("MenuMusic");
  auto* source = music->addComponent<engine::AudioSource>();
  source->clip = engine::AudioClip::find("music_menu");
  source->loop = true;
  source->volume = 0.5f;
  // The switch acts on the whole object, so with music turned off its source begins inactive.
  music->setActive(SoundRule::musicOn());

  GameObject* canvasObject = canvas(scene, "Canvas", 0);
  // Darker strips behind the top bar and the buttons, around the stand's band.
  image(*canvasObject, "TopStrip", at({0.5f, 1}, {0, -kTopBand * 0.5f}, {4000, kTopBand}), nullptr,
        {0.02f, 0.03f, 0.05f, 0.6f})
      ->raycastTarget = false;
  image(*canvasObject, "BottomStrip", at({0.5f, 0}, {0, kBottomBand * 0.5f}, {4000, kBottomBand}),
        nullptr, {0.02f, 0.03f, 0.05f, 0.6f})
      ->raycastTarget = false;
  // The strips belong to the full canvas, and at 4000 units they reach past its sides, while the
  // controls go inside the safe area, clear of notches and rounded corners.
  GameObject* safe = safeArea(*canvasObject);
  buildTopBar(*safe, *c, ctl);
  buildCards(*safe, *c);
  buildButtons(*safe, *c, ctl);
  buildArrows(*safe, ctl);
  // Over the lower edge of the stand, clear of the gun.
  c->tip = menu::buildToast(*safe, "NotEnoughCoins", "金币不足", {0, 0});
  // Replaces the position given to buildToast. The box is 84 high, so its lower edge is 56 - 42 =
  // 14 units above the line kBottomBand - kMargin.
  placeBox(*c->tip, at({0.5f, 0}, {0, kBottomBand - kMargin + 56}, {420, 84}));
  std::vector<GameObject*> models;
  buildStand(scene, *canvasObject, *c, models);
}

}  // namespace scenes
