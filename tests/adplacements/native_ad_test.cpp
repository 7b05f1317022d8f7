// The native-ad widget: where the ad goes on screen, its refresh in real time, its close; and
// the banner widget.
#include <nlohmann/json.hpp>

#include "adplacements/banner_band.h"
#include "adplacements/banner_clearance.h"
#include "adplacements/my_zentri_call_sdk.h"
#include "adplacements/native_ad_ctl.h"
#include "adplacements/start_show_my_banner.h"
#include "platform/core/screen.h"
#include "platform/core/time.h"
#include "platform/gui/canvas.h"
#include "platform/gui/rect_transform.h"
#include "platform/gui/ui_image.h"
#include "sdk/my_zentri_ads_manager.h"
#include "sdk/zentri_call_sdk.h"
#include "tests/adplacements/placements_fixture.h"

namespace test {
namespace {

// The JSON arguments of every request of that native placement, in order.
std::vector<std::vector<std::string>> placementsOf(const FakePlugin& p, const std::string& code) {
  // Matches on the method name first, so the arguments are read only from "QelCallIOS" calls. Each
  // entry holds two JSON strings: index 0 is the rectangle of the ad, index 1 its button. The
  // number of entries is the number of placements sent so far, which is what the refresh tests
  // count.
  std::vector<std::vector<std::string>> out;
  for (const FakePlugin::Call& c : p.calls) {
    if (c.method == "QelCallIOS" && c.args[0] == code) out.push_back({c.args[1], c.args[2]});
  }
  return out;
}

// A box on `canvas` whose top-left corner sits at screen point (x, y), pixels from the bottom.
engine::GameObject* box(engine::GameObject& canvas, const std::string& name, float x, float y,
                        float w, float h) {
  engine::GameObject* go = canvas.scene()->createObject(name, &canvas);
  engine::RectTransform& rt = engine::RectTransform::of(*go);
  // Both anchors sit at the canvas's bottom-left corner and the pivot is the box's top-left, so
  // anchoredPosition is that corner itself and the box grows downwards. With y = 900 and h = 150
  // it covers heights 750 to 900.
  rt.anchorMin = rt.anchorMax = {0, 0};
  rt.pivot = {0, 1};
  rt.anchoredPosition = {x, y};
  rt.sizeDelta = {w, h};
  return go;
}

engine::GameObject* canvasOf(engine::Scene& s, const std::string& name,
                             engine::CanvasRenderMode mode) {
  engine::GameObject* go = s.createObject(name);
  go->addComponent<engine::Canvas>()->renderMode = mode;
  engine::RectTransform::of(*go);
  return go;
}

class NativeAd : public PlacementsTest {
 protected:
  // The fixture and the registry share one plugin object, so a test can still set its `states`
  // after this, as long as it does so before the widget asks for them.
  NativeAd() { installPlugin(); }
  // A scene with one widget of placement 200 over a 300 x 150 picture at (100, 900).
  NativeAdCtl* loadWidget(bool repeat, bool withButton = false) {
    // m_AdID keeps its default here, which is why the tests script and look up placement "200".
    // The returned pointer belongs to the scene and is good only until another one is loaded.
    load("Screen", [repeat, withButton](engine::Scene& s) {
      engine::GameObject* canvas =
          canvasOf(s, "Canvas", engine::CanvasRenderMode::ScreenSpaceOverlay);
      engine::GameObject* icon = box(*canvas, "Icon", 100, 900, 300, 150);
      engine::GameObject* info = nullptr;
      if (withButton) {
        info = box(*canvas, "Info", 360, 890, 30, 20);
        auto* image = info->addComponent<engine::UIImage>();
        image->sprite = std::make_shared<engine::Sprite>();
        image->sprite->name = "native_info";
      }
      engine::GameObject* holder = s.createObject("Widget");
      // Inactive while its fields are filled, so that the widget is first enabled with its
      // picture, button and repeat flag in place.
      holder->setActive(false);
      auto* ctl = holder->addComponent<NativeAdCtl>();
      ctl->m_AdImage = icon;
      ctl->m_AdButton = info;
      ctl->bRepeatShow = repeat;
      ctl->m_SceneName = "GamePlay";
      holder->setActive(true);
    });
    return e.find("Widget")->getComponent<NativeAdCtl>();
  }
};

// Boxes are measured from the bottom of the screen and the plugin is told distances from the top.
// On a screen 1080 high the picture's top edge at 900 becomes y = 180, and the button's at 890
// becomes 190. The button's name comes from its sprite, not from the object "Info".
TEST_F(NativeAd, PlacedOverItsPictureInScreenPixelsFromTheTop) {
  engine::Screen::setSize(1920, 1080);
  plugin->states["200"] = "1";
  loadWidget(false, true);
  const auto sent = placementsOf(*plugin, "200");
  ASSERT_EQ(sent.size(), 1u);
  const nlohmann::json ad = nlohmann::json::parse(sent[0][0]);
  EXPECT_EQ(ad["x"], 100);
  EXPECT_EQ(ad["y"], 180);
  EXPECT_EQ(ad["width"], 300);
  EXPECT_EQ(ad["height"], 150);
  EXPECT_EQ(ad["alpha"], 1);
  EXPECT_EQ(ad["scene_name"], "GamePlay");
  const nlohmann::json button = nlohmann::json::parse(sent[0][1]);
  EXPECT_EQ(button["btn_x"], 360);
  EXPECT_EQ(button["btn_y"], 190);
  EXPECT_EQ(button["btn_width"], 30);
  EXPECT_EQ(button["btn_name"], "native_info");
  EXPECT_EQ(button["btn_isscale"], false);
}

// Four widgets share one canvas, each with its own placement, so the requests of one can't be
// mistaken for another's. "3" and an empty state are refused just like "0".
TEST_F(NativeAd, ShownOnlyOnStateOne) {
  const std::pair<MyAdID, std::string> cases[] = {{MyAdID::Native_201, "3"},
                                                  {MyAdID::Native_202, "0"},
                                                  {MyAdID::Native_203, ""},
                                                  {MyAdID::Native_204, "1"}};
  for (const auto& [id, state] : cases) plugin->states[adCode(id)] = state;
  load("Screen", [&](engine::Scene& s) {
    engine::GameObject* canvas =
        canvasOf(s, "Canvas", engine::CanvasRenderMode::ScreenSpaceOverlay);
    for (const auto& [id, state] : cases) {
      auto* ctl = s.createObject("Widget" + adCode(id))->addComponent<NativeAdCtl>();
      ctl->m_AdID = id;
      ctl->m_AdImage = box(*canvas, "Icon" + adCode(id), 10, 400, 100, 50);
    }
  });
  for (const auto& [id, state] : cases) {
    EXPECT_EQ(placementsOf(*plugin, adCode(id)).size(), state == "1" ? 1u : 0u)
        << "state \"" << state << "\"";
  }
}

// The three widgets share placement "200", so they are told apart by enabling them one at a time:
// after the nth, the newest request must be its own. The pictures stand 400 pixels apart, giving x
// = 100, 500 and 900, so a request for the wrong picture would show.
TEST_F(NativeAd, EachCanvasKindPlacesTheAdOverItsOwnPicture) {
  engine::Screen::setSize(1920, 1080);
  plugin->states["200"] = "1";
  std::vector<engine::Ref<engine::GameObject>> widgets;
  load("Screens", [&widgets](engine::Scene& s) {
    int n = 0;
    for (auto mode :
         {engine::CanvasRenderMode::ScreenSpaceOverlay, engine::CanvasRenderMode::WorldSpace,
          engine::CanvasRenderMode::ScreenSpaceCamera}) {
      engine::GameObject* canvas = canvasOf(s, "Canvas" + std::to_string(n), mode);
      engine::GameObject* icon = box(*canvas, "Icon", 100.0f + 400 * n, 900, 300, 150);
      engine::GameObject* holder = s.createObject("Widget" + std::to_string(n));
      // Kept inactive past the load, so that nothing is sent until the loop below enables this
      // widget.
      holder->setActive(false);
      holder->addComponent<NativeAdCtl>()->m_AdImage = icon;
      widgets.emplace_back(holder);
      ++n;
    }
  });
  for (int n = 0; n < 3; ++n) {
    ASSERT_NE(widgets[n].get(), nullptr);
    widgets[n]->setActive(true);
    const auto sent = placementsOf(*plugin, "200");
    ASSERT_EQ(sent.size(), static_cast<std::size_t>(n + 1));
    EXPECT_EQ(nlohmann::json::parse(sent.back()[0])["x"], 100 + 400 * n) << "canvas " << n;
    EXPECT_EQ(nlohmann::json::parse(sent.back()[0])["y"], 180);
  }
}

// The state is "1", so a widget with a proper picture would send a request. The picture here is a
// plain object with no canvas above it, which leaves no screen rectangle to send.
TEST_F(NativeAd, APictureOffAnyCanvasSendsNothing) {
  plugin->states["200"] = "1";
  load("Loose", [](engine::Scene& s) {
    engine::GameObject* notUi = s.createObject("NotUi");
    s.createObject("Widget")->addComponent<NativeAdCtl>()->m_AdImage = notUi;
  });
  EXPECT_TRUE(placementsOf(*plugin, "200").empty());
}

struct RefreshCase {
  const char* name;
  std::string state;
  double interval;  // seconds between placements; 0: never placed
};

class NativeRefresh : public NativeAd, public ::testing::WithParamInterface<RefreshCase> {};

// For "1,30" the ad is placed at load, not again by 29.9 s, a second time by 30.1 s and a third by
// 60.1 s. The time scale is zero throughout, so a loop that waited in game time would never send
// the second one. With state "0" the loop keeps running at the default interval but places
// nothing.
TEST_P(NativeRefresh, AgainEveryIntervalOfRealTimeAlsoWhilePaused) {
  const RefreshCase& c = GetParam();
  plugin->states["200"] = c.state;
  NativeAdCtl* widget = loadWidget(true);
  EXPECT_TRUE(widget->refreshing()) << "a state without a usable interval still refreshes";
  engine::Time::setTimeScale(0);
  // The number of placements expected per round, 1 or 0. Multiplying it by 2 and 3 below lets one
  // body check both the placed and the never placed cases.
  const std::size_t atOnce = c.interval > 0 ? 1 : 0;
  EXPECT_EQ(placementsOf(*plugin, "200").size(), atOnce);
  const double wait = c.interval > 0 ? c.interval : NativeAdCtl::kDefaultRepeatSeconds;
  EXPECT_EQ(widget->m_RepeatInterval, wait);
  // Stops 0.1 s short, five frames, and the next step goes 0.1 s past. This margin absorbs the
  // frame already spent in the load.
  stepSeconds(wait - 0.1);
  EXPECT_EQ(placementsOf(*plugin, "200").size(), atOnce);
  stepSeconds(0.2);
  EXPECT_EQ(placementsOf(*plugin, "200").size(), 2 * atOnce);
  stepSeconds(wait);
  EXPECT_EQ(placementsOf(*plugin, "200").size(), 3 * atOnce);
}

// A second field that is zero, absent or not a number gives 15 seconds, so a bad answer can't
// cause a placement every frame.
INSTANTIATE_TEST_SUITE_P(NativeAd, NativeRefresh,
                         ::testing::Values(RefreshCase{"Thirty", "1,30", 30},
                                           RefreshCase{"ZeroKeeps15", "1,0", 15},
                                           RefreshCase{"NoSecondField", "1", 15},
                                           RefreshCase{"NotANumber", "1,soon", 15},
                                           RefreshCase{"NoPluginAnswer", "0", 0}),
                         [](const auto& info) { return std::string(info.param.name); });

// The two extra calls neither send a request at once nor start a second timer: after 30.1 s there
// are two placements, where three loops would have sent more. The 60 s after closing would have
// held two further rounds.
TEST_F(NativeAd, ShowingAgainWhileRefreshingKeepsOneLoop) {
  plugin->states["200"] = "1,30";
  NativeAdCtl* widget = loadWidget(true);
  widget->showNative();
  widget->showNative();
  stepSeconds(30.1);
  EXPECT_EQ(placementsOf(*plugin, "200").size(), 2u) << "once at the start, once 30 s later";
  widget->CloseNative();
  EXPECT_FALSE(widget->refreshing());
  stepSeconds(60);
  EXPECT_EQ(placementsOf(*plugin, "200").size(), 2u) << "closing stops the loop";
}

// "906" is the close request. It goes out on disabling even though state "0" never let an ad be
// placed, so closing doesn't depend on the widget remembering a placement. Enabling starts the
// loop afresh, so one widget can be switched off and on repeatedly.
TEST_F(NativeAd, DisablingTheWidgetClosesTheAdEvenWhenNoneWasShown) {
  plugin->states["200"] = "0";
  NativeAdCtl* widget = loadWidget(true);
  EXPECT_EQ(requestsOf("906"), 0);
  widget->gameObject().setActive(false);
  EXPECT_EQ(requestsOf("906"), 1);
  EXPECT_FALSE(widget->refreshing());
  widget->gameObject().setActive(true);
  EXPECT_TRUE(widget->refreshing()) << "enabled again: refreshing again";
}

struct BannerCase {
  const char* name;
  std::string state;  // of the bottom banner "126"
  float interval;
};

class BannerWidget : public NativeAd, public ::testing::WithParamInterface<BannerCase> {};

// m_BannerOpened reads the other way round from its name: false while banners are on, true once
// they are off. Enabling the component also takes the second field of the banner's state as the
// update interval, so "1,45" gives 45. Disabling it sends "112" once.
TEST_P(BannerWidget, SwitchesTheBottomBannerOnThenOff) {
  const BannerCase& c = GetParam();
  plugin->states["126"] = c.state;
  load("Menu",
       [](engine::Scene& s) { s.createObject("Banner")->addComponent<startShowMyBanner>(); });
  EXPECT_FALSE(ZentriCallSDK::m_BannerOpened) << "banners on";
  EXPECT_EQ(ZentriCallSDK::m_BannerState, BannerType::Bottom);
  EXPECT_EQ(ZentriCallSDK::updateInterval, c.interval);
  e.find("Banner")->setActive(false);
  EXPECT_TRUE(ZentriCallSDK::m_BannerOpened) << "banners off";
  EXPECT_EQ(requestsOf("112"), 1);
}

// A state without its second field, or with text there, falls back to the retry time.
INSTANTIATE_TEST_SUITE_P(
    NativeAd, BannerWidget,
    ::testing::Values(BannerCase{"Interval", "1,45", 45},
                      BannerCase{"NoSecondField", "1", ZentriCallSDK::kBannerRetrySeconds},
                      BannerCase{"NotANumber", "1,x", ZentriCallSDK::kBannerRetrySeconds}),
    [](const auto& info) { return std::string(info.param.name); });

// Both boxes reach from height 10 to 60, but one starts at x = 600 and the other at x = 10,
// outside the banner's width. Only the first may move: its bottom edge goes to 12 above the band's
// top, and returns to 10 when the banner closes. The expected height is read from the band itself,
// so the test doesn't depend on the banner's size.
TEST_F(NativeAd, WhatTheBottomBannerWouldCoverStepsUpWhileBannersAreOn) {
  std::vector<engine::Ref<engine::GameObject>> boxes;
  load("Menu", [&boxes](engine::Scene& s) {
    engine::GameObject* canvas =
        canvasOf(s, "Canvas", engine::CanvasRenderMode::ScreenSpaceOverlay);
    boxes.emplace_back(box(*canvas, "UnderTheBanner", 600, 60, 100, 50));
    boxes.emplace_back(box(*canvas, "BesideIt", 10, 60, 100, 50));
    for (auto& b : boxes) b->addComponent<BannerClearance>();
  });
  // Corner 0 is at the bottom of the box. Its height is read anew on each call, since the
  // clearance moves the box between frames.
  auto bottomOf = [&](int i) {
    return boxes[i]->getComponent<engine::RectTransform>()->worldCorners()[0].y;
  };
  e.step();
  EXPECT_FLOAT_EQ(bottomOf(0), 10) << "banners off: in its place";
  MyZentriAdsManager::Instance()->ShowBanner(BannerType::Bottom);
  // Clearance is applied during a frame, so each change of the banner needs a step before the
  // boxes are measured.
  e.step();
  ASSERT_EQ(placements::bannerBands().size(), 1u);
  EXPECT_FLOAT_EQ(bottomOf(0), placements::bannerBands()[0].yMax() + 12);
  EXPECT_FLOAT_EQ(bottomOf(1), 10) << "clear of the banner's width: stays";
  MyZentriAdsManager::Instance()->CloseBanner();
  e.step();
  EXPECT_FLOAT_EQ(bottomOf(0), 10) << "banners off again: back";
}

}  // namespace
}  // namespace test
