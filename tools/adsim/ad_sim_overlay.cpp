/*
 * Draws the plugin's current ads with immediate-mode GUI calls and turns taps into calls on the
 * plugin. It keeps no ad state of its own: update advances the plugin's clock, and onGUI reads
 * natives, banner and full-screen ad afresh and draws them in that order. The plugin is held
 * weakly, so once it is gone both do nothing. Sizes are fractions of the screen, so the layout
 * follows a resize.
 */
#include "tools/adsim/ad_sim_overlay.h"

#include <cmath>
#include <string>

#include "platform/core/screen.h"
#include "platform/core/time.h"
#include "platform/gui/gui.h"
#include "platform/render/texture.h"
#include "tools/adsim/ad_sim_plugin.h"

namespace adsim {
namespace {

using engine::GUI;
using engine::Rect;

engine::GUIStyle textStyle(int size, engine::TextAnchor anchor, engine::Color color) {
  engine::GUIStyle s;
  s.fontSize = size;
  s.alignment = anchor;
  s.normal.textColor = color;
  s.wordWrap = true;
  return s;
}

// Tints the plain white texture through GUI::color, which is shared by all GUI drawing and so is
// put back afterwards.
void fill(const Rect& r, engine::Color color) {
  const engine::Color saved = GUI::color;
  GUI::color = color;
  GUI::drawTexture(r, engine::Texture::white());
  GUI::color = saved;
}

// A button drawn as a coloured box with a centred label.
bool button(const Rect& r, const std::string& label, engine::Color color) {
  fill(r, color);
  // The label takes 45% of the height but at least 16: a box 100 high gets 45, one 30 high gets 16
  // instead of 13.
  engine::GUIStyle style = textStyle(static_cast<int>(std::max(16.0f, r.height * 0.45f)),
                                     engine::TextAnchor::MiddleCenter, {1, 1, 1, 1});
  return GUI::button(r, label, style);
}

std::string titleOf(const ScreenAd& ad) {
  switch (ad.kind) {
    case AdKind::Splash:
      return "开屏广告";
    case AdKind::Periodic:
      return "定时插屏广告 106";
    case AdKind::Video:
      return "激励视频 " + ad.code;
    case AdKind::Page:
      if (ad.code == "907") return "应用商店评分页";
      if (ad.code == "911") return "隐私政策";
      if (ad.code == "904") return "适龄提示";
      if (ad.code == "902") return "更多游戏";
      // Page codes without a title of their own still show their number, so it is clear which
      // request opened them.
      return "内容页 " + ad.code;
    default:
      return "插屏广告 " + ad.code;
  }
}

engine::Color colourOf(AdKind kind) {
  switch (kind) {
    case AdKind::Splash:
      return {0.85f, 0.45f, 0.1f, 1};
    case AdKind::Video:
      return {0.45f, 0.2f, 0.65f, 1};
    case AdKind::Page:
      return {0.25f, 0.3f, 0.38f, 1};
    // Interstitial and periodic ads share this colour.
    default:
      return {0.2f, 0.42f, 0.7f, 1};
  }
}

std::string countdownText(const ScreenAd& ad) {
  // Rounded up, so 4.2 seconds left reads as 5 and the count reaches 0 only when the time is
  // really over.
  const int left = static_cast<int>(std::ceil(ad.secondsLeft()));
  if (ad.kind == AdKind::Video) {
    return ad.finished() ? "已看完，关闭即可领取奖励"
                         : "再看 " + std::to_string(left) + " 秒可获得奖励";
  }
  if (ad.kind == AdKind::Splash) return std::to_string(left) + " 秒后进入游戏";
  return ad.finished() ? "广告已播完" : std::to_string(left) + " 秒";
}

// An unfinished video says that closing it forfeits the reward, which matches what closeScreenAd
// does.
std::string closeLabel(const ScreenAd& ad) {
  if (ad.kind == AdKind::Video && !ad.finished()) return "关闭（无奖励）";
  if (ad.kind == AdKind::Splash) return "跳过";
  return ad.kind == AdKind::Page ? "返回" : "关闭";
}

}  // namespace

// Centred: margins of 15% left and right and 12% above and below. A 1000 by 1000 screen gives x
// 150, y 120, width 700 and height 760.
engine::Rect AdSimOverlay::cardRect() {
  const float w = static_cast<float>(engine::Screen::width());
  const float h = static_cast<float>(engine::Screen::height());
  return {w * 0.15f, h * 0.12f, w * 0.7f, h * 0.76f};
}

engine::Rect AdSimOverlay::closeRect(const ScreenAd& ad) {
  const Rect card = cardRect();
  const float unit = card.height / 10;
  // The no-reward label is longer and needs a wider button. With a card 760 high the unit is 76,
  // so the width is 334.4 while a video runs and 197.6 otherwise. The right edge stays put, so the
  // button shrinks from the left when the video finishes.
  const float width = unit * (ad.kind == AdKind::Video && !ad.finished() ? 4.4f : 2.6f);
  return {card.xMax() - width - unit * 0.3f, card.y + unit * 0.3f, width, unit};
}

void AdSimOverlay::update() {
  if (auto p = plugin.lock()) p->advance(engine::Time::unscaledDeltaTime());
}

void AdSimOverlay::onGUI() {
  // The locked pointer keeps the plugin alive until all three drawing calls are done.
  std::shared_ptr<AdSimPlugin> p = plugin.lock();
  if (!p) return;
  const int savedDepth = GUI::depth;
  GUI::depth = kDepth;
  drawNatives(*p);
  drawBanner(*p);
  drawScreenAd(*p);
  // GUI::depth is shared, so other GUI code must find it as it was.
  GUI::depth = savedDepth;
}

void AdSimOverlay::drawScreenAd(AdSimPlugin& p) {
  if (!p.screenAd()) return;
  // A copy, because closing the ad resets the optional that screenAd() refers to.
  const ScreenAd ad = *p.screenAd();
  const float w = static_cast<float>(engine::Screen::width());
  const float h = static_cast<float>(engine::Screen::height());
  // The ad covers the game: taps on the dimmed part go nowhere.
  GUI::depth = kDepth;
  fill({0, 0, w, h}, {0, 0, 0, 0.6f});
  engine::GUIStyle none;
  GUI::button({0, 0, w, h}, "", none);
  // One step lower, so the card and its close button lie above the full-screen button that
  // swallows taps.
  GUI::depth = kDepth - 1;
  const Rect card = cardRect();
  fill(card, colourOf(ad.kind));
  const float unit = card.height / 10;
  GUI::label(
      {card.x, card.y + unit * 3, card.width, unit * 1.6f}, titleOf(ad),
      textStyle(static_cast<int>(unit * 1.1f), engine::TextAnchor::MiddleCenter, {1, 1, 1, 1}));
  GUI::label({card.x, card.y + unit * 4.8f, card.width, unit},
             ad.kind == AdKind::Page ? "桌面模拟页面" : "桌面模拟广告",
             textStyle(static_cast<int>(unit * 0.55f), engine::TextAnchor::MiddleCenter,
                       {0.9f, 0.9f, 0.9f, 1}));
  // Pages have no length and so no countdown.
  if (ad.kind != AdKind::Page) {
    GUI::label(
        {card.x + unit * 0.4f, card.y + unit * 0.3f, card.width * 0.6f, unit}, countdownText(ad),
        textStyle(static_cast<int>(unit * 0.5f), engine::TextAnchor::MiddleLeft, {1, 1, 0.7f, 1}));
  }
  if (button(closeRect(ad), closeLabel(ad), {0.75f, 0.15f, 0.15f, 1})) p.closeScreenAd();
}

void AdSimOverlay::drawBanner(AdSimPlugin& p) {
  if (!p.banner()) return;
  const float w = static_cast<float>(engine::Screen::width());
  const float h = static_cast<float>(engine::Screen::height());
  // Whole pixels: a screen 1080 high gives 118.8, rounded to 119.
  const float bh = std::round(h * 0.11f);
  // Code 104 sits at the top edge, any other banner at the bottom.
  const bool top = *p.banner() == "104";
  const Rect strip{w * 0.2f, top ? 0 : h - bh, w * 0.6f, bh};
  fill(strip, {0.12f, 0.5f, 0.3f, 0.95f});
  GUI::label(
      strip, "横幅广告 " + *p.banner() + "（桌面模拟）",
      textStyle(static_cast<int>(bh * 0.32f), engine::TextAnchor::MiddleCenter, {1, 1, 1, 1}));
  const float side = bh * 0.4f;
  if (button({strip.xMax() - side - 4, strip.y + 4, side, side}, "X", {0.3f, 0.3f, 0.3f, 1})) {
    p.closeBanner();
  }
}

void AdSimOverlay::drawNatives(AdSimPlugin& p) {
  // A copy: closing one changes the map.
  const auto natives = p.natives();
  for (const auto& [code, r] : natives) {
    // The game chooses the size, so a minimum of 40 by 30 keeps even a zero-sized ad visible and
    // its close button within reach.
    const Rect rect{r.x, r.y, std::max(r.width, 40.0f), std::max(r.height, 30.0f)};
    fill(rect, {0.72f, 0.55f, 0.1f, 0.95f});
    GUI::label(rect, "原生广告 " + code,
               textStyle(static_cast<int>(std::min(rect.height * 0.3f, 28.0f)),
                         engine::TextAnchor::MiddleCenter, {1, 1, 1, 1}));
    // 30% of the height, at most 26: an ad 140 high gets 26 rather than 42, and the smallest, 30
    // high, gets 9.
    const float side = std::min(rect.height * 0.3f, 26.0f);
    if (button({rect.xMax() - side - 2, rect.y + 2, side, side}, "X", {0.3f, 0.3f, 0.3f, 1})) {
      // The code belongs to the copy, so it stays valid while closeNative erases the plugin's
      // entry and then records it.
      p.closeNative(code);
    }
  }
}

}  // namespace adsim
