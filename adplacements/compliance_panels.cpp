/*
 * Builds the health-advice, about and SDK demo panels as object trees, and the two scenes that
 * show them. Each builder creates its widgets, puts a controller component on the panel's root and
 * hands it the widgets it works with; buttons then reach that controller by sending a named
 * message to the root. Creation order matters in two ways: later siblings draw over earlier ones,
 * and a button can be bound to a panel only once that panel exists. The compliance panel brings
 * the about panel with it, on the same canvas.
 */
#include "adplacements/compliance_panels.h"

#include "adplacements/about_company_name.h"
#include "adplacements/panel_kit.h"
#include "adplacements/scroll_text.h"
#include "adplacements/sdk_demo.h"
#include "adplacements/set_default.h"
#include "platform/core/engine.h"
#include "platform/gui/rect_transform.h"
#include "platform/gui/ui_button.h"
#include "platform/gui/ui_image.h"
#include "platform/gui/ui_text.h"
#include "platform/gui/ui_toggle.h"
#include "sdk/channel_manager.h"
#include "sdk/my_zentri_ads_manager.h"

#ifndef FPS_PUBLISHER
// A CompanyName value, 1 to 12, that a build may define for itself; the default 1 picks the
// table's first row, whose texts lie in the folder "qcw".
#define FPS_PUBLISHER 1
#endif

using engine::Color;
using engine::GameObject;
using engine::TextAnchor;
using engine::Vec2;
using namespace placements_ui;

namespace placements {
namespace {

const Color kCardTop{0.13f, 0.15f, 0.2f, 1};
const Color kCardBottom{0.08f, 0.09f, 0.12f, 1};
const Color kSoft{0.78f, 0.8f, 0.86f, 1};

// Adds one more call to a button, for those that need two or whose target is built after them. The
// method is named by text, so the compiler does not catch a misspelling.
void bind(engine::UIButton& b, GameObject* target, const char* method,
          const engine::Value& argument = {}) {
  b.onClick.addBinding(target, method, argument);
}

// A scene opened on its own (`fps --scene Compliance`) still shows the channel's texts: the
// settings are asked for once when nothing has loaded them yet.
class ChannelSettingsLoader : public engine::Component {
 public:
  void awake() override {
    if (ChannelManager::m_CurChannelCfg) return;
    // Without a manager instance nothing is requested, and the scene goes on without channel
    // settings.
    if (MyZentriAdsManager* ads = MyZentriAdsManager::Instance()) {
      ads->InitAPPConfig("", "", Demo::kLogoHeight, Demo::kLogoWidth, nullptr, nullptr);
    }
  }
};

// Has to be the first thing built on its canvas, or it would cover what was built before it.
void buildBackdrop(GameObject& canvas) {
  GameObject* bg = fill(canvas, "Backdrop");
  auto* image = bg->addComponent<engine::UIImage>();
  image->sprite = roundedSprite(64, 64, {0.1f, 0.16f, 0.22f, 1}, {0.03f, 0.05f, 0.08f, 1}, 0,
                                {0.1f, 0.16f, 0.22f, 1});
}

// One agreement column of the about panel: a title, the scroll area and its arrows.
engine::UIText* buildAgreementColumn(GameObject& panel, const char* name, const char* title,
                                     float x, engine::RectTransform*& content) {
  GameObject* column = node(panel, name, Box{{0.5f, 0.5f}, {x, -30}, {520, 470}});
  text(*column, std::string(name) + "Title", title, 28, Box{{0.5f, 1}, {0, -22}, {520, 44}},
       TextAnchor::MiddleCenter, {1, 0.86f, 0.45f, 1})
      ->fontStyle = engine::FontStyle::Bold;
  engine::UIImage* box =
      card(*column, std::string(name) + "Content", Box{{0.5f, 1}, {0, -250}, {520, 400}},
           {0.06f, 0.07f, 0.09f, 1}, {0.05f, 0.06f, 0.08f, 1}, 12);
  // ChangeSize later gives this box the label's height plus 20, which matches the sizes set here:
  // a label of 380 in a box of 400.
  content = &box->rectTransform();
  engine::UIText* label =
      text(box->gameObject(), std::string(name) + "Text", "", 20,
           Box{{0.5f, 0.5f}, {-18, 0}, {440, 380}}, TextAnchor::UpperLeft, kSoft);
  label->raycastTarget = true;  // the text is where a drag starts
  auto* scroll = label->gameObject().addComponent<ScrollText>();
  scroll->label = label;
  // The arrows are children of the box, but ScrollText sits on the label's object, so that is
  // where their messages go.
  GameObject* scroller = &label->gameObject();
  button(box->gameObject(), std::string(name) + "Up", "▲", Box{{1, 1}, {-28, -34}, {44, 52}},
         Style::Dark, 22, scroller, "ScrollUp");
  button(box->gameObject(), std::string(name) + "Down", "▼", Box{{1, 0}, {-28, 34}, {44, 52}},
         Style::Dark, 22, scroller, "ScrollDown");
  return label;
}

}  // namespace

// Returns the root, which is left active, and also creates the hidden about panel on the same
// canvas; a caller that built an about panel as well would end up with two.
GameObject* buildCompliancePanel(GameObject& canvas) {
  GameObject* root = fill(canvas, "CompliancePanel");
  root->addComponent<engine::UIImage>()->color = {0, 0, 0, 0.55f};  // nothing below takes taps
  engine::UIImage* panel =
      card(*root, "Panel", Box{{0.5f, 0.5f}, {0, 0}, {1000, 660}}, kCardTop, kCardBottom, 24);
  GameObject& p = panel->gameObject();
  text(p, "Title", "健康游戏忠告", 42, Box{{0.5f, 1}, {0, -44}, {900, 56}},
       TextAnchor::MiddleCenter, {1, 0.86f, 0.45f, 1})
      ->fontStyle = engine::FontStyle::Bold;
  text(p, "Advice", kHealthAdvice, 28, Box{{0.5f, 1}, {0, -158}, {900, 150}});
  engine::UIText* copyright = text(p, "Copyright", "", 22, Box{{0.5f, 1}, {0, -288}, {900, 90}},
                                   TextAnchor::MiddleCenter, kSoft);
  engine::UIToggle* toggle =
      tickBox(p, "AgreeToggle", kAgreementLine, Box{{0.5f, 0}, {0, 212}, {560, 44}}, 24);

  // Sits on the root because the buttons below, and the scene's gun button, send their messages to
  // that object.
  auto* ctl = root->addComponent<setDefault>();
  ctl->m_JkggText = copyright;
  ctl->m_curToggle = toggle;

  GameObject* row = node(p, "Links", Box{{0.5f, 0}, {0, 142}, {700, 60}});
  button(*row, "AgeNotice", "适龄提示", Box{{0.5f, 0.5f}, {-230, 0}, {200, 56}}, Style::Dark, 24,
         root, "showShiLin");
  button(*row, "Privacy", "隐私政策", Box{{0.5f, 0.5f}, {0, 0}, {200, 56}}, Style::Dark, 24, root,
         "YSXY");
  // Made without a target: the about panel it opens is built at the end of this function and bound
  // there.
  engine::UIButton* about =
      button(*row, "About", "关于我们", Box{{0.5f, 0.5f}, {230, 0}, {200, 56}}, Style::Dark, 24);
  // Only some channels have a more-games page: its button keeps a corner of its own.
  ctl->m_GDJC = &button(p, "MoreGames", "更多精彩", Box{{1, 1}, {-100, -48}, {160, 52}},
                        Style::Secondary, 22, root, "moreGame")
                     ->gameObject();
  // Hidden as built; it appears only if the object behind m_GDJC is switched on later.
  ctl->m_GDJC->setActive(false);

  // Hiding the panel hides the age notice too (its disable sends "905").
  button(p, "Enter", "进入游戏", Box{{0.5f, 0}, {0, 56}, {320, 72}}, Style::Primary, 32, root,
         "SetActive", false);
  // Over the way on while the box is off: a tap there only shows the reminder.
  engine::UIButton* blocked = button(p, "EnterWithTip", "", Box{{0.5f, 0}, {0, 56}, {320, 72}},
                                     Style::Link, 24, root, "setToggleTip");
  ctl->m_btnYSXYwithTip = &blocked->gameObject();
  engine::UIImage* tip = card(p, "AgreeTip", Box{{0.5f, 0}, {0, 272}, {640, 56}},
                              {0.75f, 0.18f, 0.16f, 0.97f}, {0.5f, 0.08f, 0.08f, 0.97f}, 16);
  tip->raycastTarget = false;
  text(tip->gameObject(), "AgreeTipText", kAgreementTip, 24, Box{{0.5f, 0.5f}, {0, 0}, {620, 56}});
  ctl->m_tipYSXY = &tip->gameObject();
  tip->gameObject().setActive(false);

  // Built after the compliance root, so that it draws over it when opened.
  GameObject* aboutPanel = buildAboutPanel(canvas);
  bind(*about, aboutPanel, "SetActive", true);
  // Showing the panel does not touch AboutCompanyName::isOpen, so the flag needs this second
  // binding.
  bind(*about, aboutPanel, "OpenBool");
  return root;
}

// The root carries both the dim layer and AboutCompanyName, so one SetActive shows or hides the
// whole panel.
GameObject* buildAboutPanel(GameObject& canvas) {
  GameObject* root = fill(canvas, "AboutPanel");
  root->addComponent<engine::UIImage>()->color = {0, 0, 0, 0.6f};
  engine::UIImage* panel =
      card(*root, "Panel", Box{{0.5f, 0.5f}, {0, 0}, {1160, 660}}, kCardTop, kCardBottom, 24);
  GameObject& p = panel->gameObject();
  text(p, "Title", "关于我们", 38, Box{{0.5f, 1}, {0, -40}, {600, 56}}, TextAnchor::MiddleCenter,
       {1, 0.86f, 0.45f, 1})
      ->fontStyle = engine::FontStyle::Bold;
  engine::UIText* company = text(p, "Company", "", 24, Box{{0.5f, 1}, {0, -86}, {900, 36}},
                                 TextAnchor::MiddleCenter, kSoft);
  auto* about = root->addComponent<AboutCompanyName>();
  about->company = company;
  // The cast checks nothing: for a number outside 1 to 12 companyInfo returns null, and the panel
  // then shows no name and loads no texts.
  about->companyName = static_cast<CompanyName>(FPS_PUBLISHER);
  // Raw pointers, since the column builder hands its box back through a pointer reference, which
  // the component's Ref fields cannot bind to.
  engine::RectTransform* yhRect = nullptr;
  engine::RectTransform* ysRect = nullptr;
  // Offsets of -286 and 286 put the columns 572 apart; at a width of 520 each, that leaves a gap
  // of 52.
  about->yh = buildAgreementColumn(p, "UserAgreement", "用户协议", -286, yhRect);
  about->ys = buildAgreementColumn(p, "PrivacyPolicy", "隐私政策", 286, ysRect);
  about->_yhRect = yhRect;
  about->_ysRect = ysRect;
  about->mask = root;
  about->textFolder = kAgreementFolder;
  engine::UIButton* close = button(p, "Close", "关闭", Box{{1, 1}, {-80, -40}, {120, 56}},
                                   Style::Secondary, 26, root, "HideBool");
  // HideBool only schedules the clearing of isOpen, so hiding the panel takes a binding of its
  // own.
  bind(*close, root, "SetActive", false);
  // Starting inactive puts off AboutCompanyName::start, and with it the reading of both texts,
  // until the panel is first opened.
  root->setActive(false);
  return root;
}

// Unlike the about panel, this one is active from the start and has no dim layer behind its card.
GameObject* buildDemoPanel(GameObject& canvas) {
  GameObject* root = fill(canvas, "SdkDemoPanel");
  engine::UIImage* panel =
      card(*root, "Panel", Box{{0.5f, 0.5f}, {0, 0}, {1160, 640}}, kCardTop, kCardBottom, 24);
  GameObject& p = panel->gameObject();
  text(p, "Title", "SDK 演示", 38, Box{{0.5f, 1}, {0, -40}, {600, 56}}, TextAnchor::MiddleCenter,
       {1, 0.86f, 0.45f, 1})
      ->fontStyle = engine::FontStyle::Bold;

  GameObject* left = node(p, "Channel", Box{{0, 0.5f}, {300, -30}, {540, 520}});
  engine::UIImage* logo = card(*left, "GameLogo", Box{{0.5f, 1}, {0, -60}, {200, 100}},
                               {0.2f, 0.22f, 0.28f, 1}, {0.15f, 0.16f, 0.2f, 1}, 10);
  engine::UIText* name = text(*left, "GameName", "", 28, Box{{0.5f, 1}, {0, -138}, {520, 40}});
  engine::UIImage* age = card(*left, "AgeImage", Box{{0, 1}, {73, -252}, {126, 164}},
                              {0.2f, 0.22f, 0.28f, 1}, {0.15f, 0.16f, 0.2f, 1}, 10);
  engine::UIText* ageInfo = text(*left, "AgeInfo", "", 20, Box{{0, 1}, {345, -252}, {370, 164}},
                                 TextAnchor::MiddleLeft, kSoft);
  engine::UIText* copyright = text(*left, "Copyright", "", 20, Box{{0.5f, 0}, {0, 66}, {520, 120}},
                                   TextAnchor::MiddleCenter, kSoft);

  // Demo receives the channel widgets here and the ad widgets further down, once they exist; the
  // ad buttons name the root as target because Demo is on it.
  auto* demo = root->addComponent<Demo>();
  demo->m_GameLogo = logo;
  demo->m_GameName = name;
  demo->m_AgeImage = age;
  demo->m_AgeInfo = ageInfo;
  demo->m_BQ = copyright;

  // Mirrors the channel half: on the 1160 wide card the halves span 30 to 570 and 590 to 1130.
  GameObject* right = node(p, "Ads", Box{{1, 0.5f}, {-300, -30}, {540, 520}});
  button(*right, "Interstitial", "插屏广告", Box{{0.5f, 1}, {0, -50}, {300, 64}}, Style::Secondary,
         28, root, "CreatInsertAd");
  engine::UIButton* video =
      button(*right, "Video", "激励视频", Box{{0.5f, 1}, {0, -130}, {300, 64}}, Style::Primary, 28,
             root, "CreatVideo");
  demo->m_VideoIcon = &card(video->gameObject(), "VideoIcon", Box{{1, 1}, {-8, -8}, {28, 28}},
                            {0.95f, 0.3f, 0.25f, 1}, {0.75f, 0.15f, 0.12f, 1}, 14)
                           ->gameObject();
  // The icon lies over the button's corner, so it must let taps through to the button.
  demo->m_VideoIcon->getComponent<engine::UIImage>()->raycastTarget = false;
  button(*right, "Native", "原生广告", Box{{0.5f, 1}, {0, -210}, {300, 64}}, Style::Secondary, 28,
         root, "CreatNativeAd");
  engine::UIImage* icon = card(*right, "NativeIcon", Box{{0.5f, 0}, {0, 140}, {460, 150}},
                               {0.1f, 0.11f, 0.14f, 1}, {0.08f, 0.09f, 0.11f, 1}, 12);
  icon->raycastTarget = false;
  text(icon->gameObject(), "NativeIconText", "原生广告位", 22, Box{{0.5f, 0.5f}, {0, 0}, {300, 40}},
       TextAnchor::MiddleCenter, {0.5f, 0.52f, 0.58f, 1});
  demo->m_NativeIcon = &icon->gameObject();
  // Gets no binding here; Demo is only given the object.
  demo->m_Info =
      &button(*right, "NativeInfo", "查看详情", Box{{0.5f, 0}, {0, 28}, {200, 48}}, Style::Dark, 22)
           ->gameObject();
  return root;
}

void buildComplianceScene(engine::Scene& scene) {
  scene.createObject("ChannelSettings")->addComponent<ChannelSettingsLoader>();
  GameObject* canvas = placements_ui::canvas(scene, "Canvas", 20);
  buildBackdrop(*canvas);
  // Behind the panel: the way back to it and the gun screen's interstitial.
  GameObject* panel = nullptr;
  // Comes before the panel so that the panel covers it. The panel's full-size image takes the
  // taps, which leaves these buttons out of reach until it is hidden.
  GameObject* menu = node(*canvas, "Menu", Box{{0.5f, 0.5f}, {0, 0}, {600, 300}});
  engine::UIButton* reopen = button(*menu, "Reopen", "健康游戏忠告",
                                    Box{{0.5f, 0.5f}, {0, 60}, {360, 72}}, Style::Secondary, 30);
  engine::UIButton* guns =
      button(*menu, "Guns", "枪械商店", Box{{0.5f, 0.5f}, {0, -40}, {360, 72}}, Style::Primary, 30);
  panel = buildCompliancePanel(*canvas);
  // Both bindings wait until here because they need the panel's root, which keeps existing while
  // hidden and can be shown again.
  bind(*reopen, panel, "SetActive", true);
  bind(*guns, panel, "showInterShop");
}

void buildSdkDemoScene(engine::Scene& scene) {
  GameObject* canvas = placements_ui::canvas(scene, "Canvas", 20);
  buildBackdrop(*canvas);
  buildDemoPanel(*canvas);
}

// Hands over the builder functions without calling them, so no scene objects are created here.
void registerComplianceScenes(engine::Engine& engine) {
  engine.registerScene(kComplianceScene, buildComplianceScene);
  engine.registerScene(kSdkDemoScene, buildSdkDemoScene);
}

}  // namespace placements
