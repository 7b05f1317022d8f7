// The desktop stand-in of the phone's ad plugin: it speaks the plugin's protocol, keeps ad
// states from its configuration, shows ads as on-screen overlays a person closes or watches
// to the end, and sends the closes and rewards back as the plugin does. It also keeps a record
// of everything it was asked and everything it sent.
#pragma once

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/bridge/plugin_class.h"
#include "platform/core/object.h"
#include "tools/adsim/ad_sim_config.h"

namespace engine {
class GameObject;
}

namespace adsim {

enum class AdKind { None, Splash, Interstitial, Periodic, Video, Page, Native, Banner };

// What a request code shows.
AdKind kindOf(const std::string& code);

// The full-screen ad on screen: one at a time.
struct ScreenAd {
  std::string code;
  AdKind kind = AdKind::None;
  double length = 0;   // seconds until it is watched to the end
  double elapsed = 0;  // unscaled seconds shown so far
  bool finished() const { return elapsed >= length; }
  double secondsLeft() const { return length > elapsed ? length - elapsed : 0; }
};

// A native ad where the game placed it (screen pixels from the top left).
struct NativeAdShown {
  float x = 0, y = 0, width = 0, height = 0;
};

struct JournalCall {
  double time = 0;      // game time
  double realTime = 0;  // unscaled time
  std::string method;
  std::vector<std::string> args;
  std::string answer;
};

struct JournalMessage {
  double time = 0;
  double realTime = 0;
  std::string method;
  std::string text;
};

// "shown", "waiting", "closed", "rewarded", "refused", "busy" with the ad's code.
struct JournalScreen {
  double time = 0;
  double realTime = 0;
  std::string event;
  std::string code;
};

class AdSimPlugin : public engine::PluginClass, public std::enable_shared_from_this<AdSimPlugin> {
 public:
  explicit AdSimPlugin(AdSimConfig config);
  ~AdSimPlugin() override;

  engine::PluginResult callStatic(const std::string& method,
                                  const std::vector<std::string>& args) override;

  // What is on screen, for the overlay and for tests.
  const std::optional<ScreenAd>& screenAd() const { return screenAd_; }
  std::size_t waitingCount() const { return waiting_.size(); }
  static constexpr std::size_t kMaxWaiting = 3;
  const std::optional<std::string>& banner() const { return banner_; }
  const std::map<std::string, NativeAdShown>& natives() const { return natives_; }

  // Counts the full-screen ad down; the splash (and, with autoClose, every ad) ends itself.
  void advance(double unscaledSeconds);
  // A person's close buttons.
  void closeScreenAd();
  void closeBanner();
  void closeNative(const std::string& code);

  const std::vector<JournalCall>& calls() const { return calls_; }
  const std::vector<JournalMessage>& messages() const { return messages_; }
  const std::vector<JournalScreen>& screenEvents() const { return screen_; }
  // The whole record as one JSON object: {"plugin", "calls", "messages", "screen"}.
  std::string journalJson() const;

  const AdSimConfig& config() const { return config_; }

 private:
  void request(const std::string& code, const std::vector<std::string>& args);
  void show(const std::string& code, AdKind kind);
  void present(ScreenAd ad);
  void post(const std::string& method, const std::string& text);
  void note(const std::string& event, const std::string& code);
  void showNative(const std::string& code, const std::string& placement);
  void ensureOverlay();

  AdSimConfig config_;
  std::optional<ScreenAd> screenAd_;
  std::vector<ScreenAd> waiting_;  // full-screen ads asked for while another is up
  std::optional<std::string> banner_;
  std::map<std::string, NativeAdShown> natives_;
  std::vector<JournalCall> calls_;
  std::vector<JournalMessage> messages_;
  std::vector<JournalScreen> screen_;
  engine::Ref<engine::GameObject> overlay_;
};

}  // namespace adsim
