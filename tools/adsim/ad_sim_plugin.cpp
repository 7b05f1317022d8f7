/*
 * Answers the game's plugin calls, tracks which ads are up and journals calls, messages and screen
 * events. Calls enter through callStatic; request sorts show codes by kind and changes the screen
 * state, which the overlay reads. The overlay in turn calls advance and the close methods, and
 * closeScreenAd reports the outcome to the game through post. One full-screen ad is up at a time
 * and others queue behind it, while banner and native ads are independent of that queue.
 */
#include "tools/adsim/ad_sim_plugin.h"

#include <algorithm>
#include <nlohmann/json.hpp>

#include "platform/bridge/plugin_messages.h"
#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "tools/adsim/ad_sim_overlay.h"

namespace adsim {
namespace {

constexpr const char* kBridgeObject = "ZentriCallSDK";

bool inRange(int v, int lo, int hi) {
  return v >= lo && v <= hi;
}

// Game time and unscaled time for the journal, or zeros when no engine is running, so the plugin
// can be used without one.
std::pair<double, double> clockNow() {
  engine::Engine* e = engine::Engine::current();
  if (!e) return {0, 0};
  return {e->time().time, e->time().unscaledTime};
}

// The first field of a state text, and its second (the interval), "0" when missing.
std::pair<std::string, std::string> stateFields(const std::string& s) {
  const std::size_t comma = s.find(',');
  // "1" gives "1" and "0"; "1,30,5" gives "1" and "30", since anything after a second comma is
  // dropped.
  if (comma == std::string::npos) return {s, "0"};
  const std::size_t next = s.find(',', comma + 1);
  return {s.substr(0, comma),
          s.substr(comma + 1, next == std::string::npos ? next : next - comma - 1)};
}

// A missing key or a value that isn't a number gives the fallback, so a partly filled placement
// still works.
float number(const nlohmann::json& j, const char* key, float fallback) {
  auto it = j.find(key);
  return it != j.end() && it->is_number() ? it->get<float>() : fallback;
}

}  // namespace

AdKind kindOf(const std::string& code) {
  int id = 0;
  try {
    std::size_t used = 0;
    id = std::stoi(code, &used);
    // stoi stops at the first character that isn't a digit, so "106_203_1" would pass as 106
    // without this check.
    if (used != code.size()) return AdKind::None;
  } catch (const std::exception&) {
    // Reached for text without a leading number, the empty text included, and for numbers too
    // large for an int.
    return AdKind::None;
  }
  if (id == 103) return AdKind::Splash;
  if (id == 106) return AdKind::Periodic;
  if (id == 104 || id == 126) return AdKind::Banner;
  if (inRange(id, 50, 96)) return AdKind::Video;
  if (id == 113 || id == 114 || inRange(id, 118, 125) || id == 131 || id == 132 || id == 133 ||
      inRange(id, 160, 175)) {
    return AdKind::Interstitial;
  }
  if (inRange(id, 200, 230)) return AdKind::Native;
  if (id == 902 || id == 903 || id == 904 || id == 907 || id == 911 || id == 1007 || id == 1008) {
    return AdKind::Page;
  }
  return AdKind::None;
}

AdSimPlugin::AdSimPlugin(AdSimConfig config) : config_(std::move(config)) {}

AdSimPlugin::~AdSimPlugin() = default;

// The overlay is ensured first, so whatever this call shows can be drawn. The time is taken on
// entry, before any message the call causes.
engine::PluginResult AdSimPlugin::callStatic(const std::string& method,
                                             const std::vector<std::string>& args) {
  ensureOverlay();
  const auto [time, real] = clockNow();
  JournalCall call{time, real, method, args, {}};
  const std::string code = args.empty() ? "" : args[0];
  engine::PluginResult result;
  if (method == "QelCallIOS") {
    // Recorded before the request runs, and no answer is added: results of a show request come
    // back later as messages.
    calls_.push_back(call);
    request(code, args);
    return result;
  }
  if (method == "QelCallIOSBackString") {
    result = engine::PluginResult::ofText(config_.stateOf(code));
    call.answer = result.text;
  } else if (method == "getAndRe") {
    // The real answer goes out as a message and the returned text is empty. A state of "1,30" is
    // sent as state "1" with timeInterval "30".
    const auto [state, interval] = stateFields(config_.stateOf(code));
    nlohmann::ordered_json answer{{"id", code},
                                  {"state", state},
                                  {"timeInterval", interval},
                                  {"totalClickTime", "0"},
                                  {"act", "0"}};
    post("ThreadGetState", answer.dump());
    result = engine::PluginResult::ofText("");
  } else if (method == "getGameProgress") {
    result = engine::PluginResult::none();
  } else if (method == "QelCallIOSBackAppIdCpId") {
    result = engine::PluginResult::ofText(config_.channelJson);
    call.answer = "(channel settings)";  // the record never holds the ids
  } else if (method == "QelCallIOSBackAppIdCpIdArray") {
    result = engine::PluginResult::ofTexts({});
  } else {
    // An unknown method is still journalled, so a dump shows what the game tried to call.
    result = engine::PluginResult::failure("no method " + method + " in the desktop ad plugin");
    call.answer = "(no such method)";
  }
  calls_.push_back(std::move(call));
  return result;
}

// The control codes 800, 112, 906 and 905 are handled first; kindOf gives None for them, so
// further down they would be ignored.
void AdSimPlugin::request(const std::string& code, const std::vector<std::string>& args) {
  if (code == "800") {
    if (!config_.start.empty()) post("SDKCallQel", config_.start);
    return;
  }
  if (code == "112") {
    if (banner_) note("closed", *banner_);
    banner_.reset();
    return;
  }
  if (code == "906") {
    // Each ad is recorded before the map is cleared, since the codes are its keys.
    for (const auto& [shown, rect] : natives_) note("closed", shown);
    natives_.clear();
    return;
  }
  if (code == "905") {
    // Closes the ad on screen only if it is the 904 page, so a 905 can't end another ad by
    // mistake.
    if (screenAd_ && screenAd_->code == "904") closeScreenAd();
    return;
  }
  const AdKind kind = kindOf(code);
  switch (kind) {
    case AdKind::None:
      return;  // "500" and the like: nothing to show
    case AdKind::Banner:
      if (!config_.available(code)) return note("refused", code);
      // Asking again for the banner already up records nothing. A refused request leaves the
      // current banner in place.
      if (banner_ != code) note("shown", code);
      banner_ = code;
      return;
    case AdKind::Native:
      if (!config_.available(code)) return note("refused", code);
      showNative(code, args.size() > 1 ? args[1] : "");
      return;
    default:
      show(code, kind);
  }
}

// Shows the ad at once, queues it or turns it down. Pages skip the availability check, as the ad
// states don't apply to them.
void AdSimPlugin::show(const std::string& code, AdKind kind) {
  if (kind != AdKind::Page && !config_.available(code)) return note("refused", code);
  double length = config_.interstitialSeconds;
  if (kind == AdKind::Video) length = config_.videoSeconds;
  if (kind == AdKind::Splash) length = config_.splashSeconds;
  // A page counts as finished from the start and stays until it is closed.
  if (kind == AdKind::Page) length = 0;
  ScreenAd ad{code, kind, length, 0};
  if (!screenAd_) return present(ad);
  // One full-screen ad at a time: a few more wait their turn, the same ad is not queued twice.
  const bool queued =
      screenAd_->code == code || std::any_of(waiting_.begin(), waiting_.end(),
                                             [&](const ScreenAd& w) { return w.code == code; });
  // With one ad up and three waiting, a fifth code is recorded as busy and dropped. A code already
  // up or waiting is dropped the same way.
  if (queued || waiting_.size() >= kMaxWaiting) return note("busy", code);
  waiting_.push_back(ad);
  note("waiting", code);
}

void AdSimPlugin::present(ScreenAd ad) {
  screenAd_ = ad;
  note("shown", ad.code);
  // Sent when the ad really appears, not when it is queued, so the game hears of the start at the
  // right moment.
  if (ad.kind == AdKind::Periodic) post("SDKCallQelNew", "106_203_1");
}

// placement is JSON with x, y, width and height. Text that isn't an object, including the empty
// text, keeps the default rectangle.
void AdSimPlugin::showNative(const std::string& code, const std::string& placement) {
  NativeAdShown rect{40, 40, 360, 140};
  nlohmann::json j = nlohmann::json::parse(placement, nullptr, false);
  if (j.is_object()) {
    rect = {number(j, "x", rect.x), number(j, "y", rect.y), number(j, "width", rect.width),
            number(j, "height", rect.height)};
  }
  // A repeated request moves or resizes the ad without recording it as shown again.
  if (!natives_.contains(code)) note("shown", code);
  natives_[code] = rect;
}

void AdSimPlugin::advance(double unscaledSeconds) {
  if (!screenAd_) return;
  screenAd_->elapsed += unscaledSeconds;
  if (!screenAd_->finished()) return;
  // Pages have length 0 and so are always finished; the length test keeps autoClose from shutting
  // them on the first step.
  if (screenAd_->kind == AdKind::Splash || (config_.autoClose && screenAd_->length > 0)) {
    closeScreenAd();
  }
}

void AdSimPlugin::closeScreenAd() {
  if (!screenAd_) return;
  // Copied and cleared first, so no ad counts as showing while its result is recorded and sent.
  const ScreenAd ad = *screenAd_;
  screenAd_.reset();
  note("closed", ad.code);
  switch (ad.kind) {
    case AdKind::Interstitial:
      // Sent whether or not the time was up: closing 113 gives "113|0".
      post("SDKCallQel", ad.code + "|0");
      break;
    case AdKind::Periodic:
      // Ending 2 means watched to the end, 3 closed early.
      post("SDKCallQelNew", ad.finished() ? "106_203_2" : "106_203_3");
      break;
    case AdKind::Video:
      // Closed before the end: no reward, and nothing to tell the game.
      if (ad.finished()) {
        note("rewarded", ad.code);
        // A finished video 50 gives "50|1"; the game gets this message only after a full view.
        post("SDKCallQel", ad.code + "|1");
      }
      break;
    case AdKind::Page:
      if (ad.code == "907") post("SDKCallQel", "151");  // back from the store's rating page
      break;
    default:
      break;
  }
  // The next ad starts after the closed one's messages are out, so the game receives them in
  // order. It begins with elapsed at 0, as waiting time doesn't count.
  if (!waiting_.empty()) {
    ScreenAd next = waiting_.front();
    waiting_.erase(waiting_.begin());
    present(next);
  }
}

void AdSimPlugin::closeBanner() {
  if (!banner_) return;
  note("closed", *banner_);
  banner_.reset();
}

void AdSimPlugin::closeNative(const std::string& code) {
  // erase returns how many entries it removed, so closing an ad that isn't up records nothing.
  if (natives_.erase(code) > 0) note("closed", code);
}

// Journals the message, then hands it to the bridge addressed to kBridgeObject. Messages to the
// game go through here, which keeps the journal complete.
void AdSimPlugin::post(const std::string& method, const std::string& text) {
  const auto [time, real] = clockNow();
  messages_.push_back({time, real, method, text});
  engine::PluginMessages::post({kBridgeObject, method, text});
}

void AdSimPlugin::note(const std::string& event, const std::string& code) {
  const auto [time, real] = clockNow();
  screen_.push_back({time, real, event, code});
  engine::log("[广告模拟] " + event + " " + code);
}

void AdSimPlugin::ensureOverlay() {
  // The reference turns false if the object is destroyed, and the next call then makes a new
  // overlay. Without an engine the attempt is simply repeated on the next call.
  if (overlay_) return;
  engine::Engine* e = engine::Engine::current();
  if (!e) return;
  engine::GameObject* go = e->createObject("AdPluginSim");
  e->dontDestroyOnLoad(go);
  // The plugin must be owned by a shared_ptr, or this weak pointer is empty and the overlay draws
  // nothing.
  go->addComponent<AdSimOverlay>()->plugin = weak_from_this();
  overlay_ = go;
}

// Uses ordered JSON so keys keep the order written here, which keeps dumps easy to compare.
std::string AdSimPlugin::journalJson() const {
  nlohmann::ordered_json calls = nlohmann::ordered_json::array();
  for (const JournalCall& c : calls_) {
    nlohmann::ordered_json entry{{"time", c.time}, {"realTime", c.realTime}, {"method", c.method}};
    // The first argument is split off as the code: a call with "200" and a placement gives code
    // "200" and one entry in args.
    entry["code"] = c.args.empty() ? "" : c.args[0];
    entry["args"] = c.args.size() > 1 ? std::vector<std::string>(c.args.begin() + 1, c.args.end())
                                      : std::vector<std::string>{};
    if (!c.answer.empty()) entry["answer"] = c.answer;
    calls.push_back(entry);
  }
  nlohmann::ordered_json messages = nlohmann::ordered_json::array();
  for (const JournalMessage& m : messages_) {
    messages.push_back(
        {{"time", m.time}, {"realTime", m.realTime}, {"method", m.method}, {"text", m.text}});
  }
  nlohmann::ordered_json screen = nlohmann::ordered_json::array();
  for (const JournalScreen& s : screen_) {
    screen.push_back(
        {{"time", s.time}, {"realTime", s.realTime}, {"event", s.event}, {"code", s.code}});
  }
  nlohmann::ordered_json doc{
      {"plugin", "sim"}, {"calls", calls}, {"messages", messages}, {"screen", screen}};
  return doc.dump();
}

}  // namespace adsim
