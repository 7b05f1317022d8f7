// The plugin's messages as the engine delivers them to the bridge ("SDKCallQel",
// "SDKCallQelNew", "ThreadGetState"), mixed with the game's own ad requests and the channel
// settings query, on one engine that lives across inputs like the game's does.
//
// An input is records separated by zero bytes; a record's first byte says what it is.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/bridge/bridge_module.h"
#include "platform/bridge/plugin_messages.h"
#include "platform/bridge/plugin_registry.h"
#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/prefs/player_prefs.h"
#include "platform/prefs/prefs_store.h"
#include "sdk/my_zentri_ads_manager.h"
#include "sdk/sdk_services.h"
#include "sdk/zentri_call_sdk.h"

namespace {

// Answers every query with the text the input gave last.
class FuzzPlugin : public engine::PluginClass {
 public:
  std::string answer = "1,30";
  std::string channel = "{}";
  engine::PluginResult callStatic(const std::string& method,
                                  const std::vector<std::string>& args) override {
    if (method == "QelCallIOSBackString") return engine::PluginResult::ofText(answer);
    if (method == "QelCallIOSBackAppIdCpId") return engine::PluginResult::ofText(channel);
    // Posts back a state for the id in the first argument. The answer goes in unescaped, so a
    // quote in it makes malformed JSON for the receiver to cope with. With id 7 and the default
    // answer the text is {"id":"7","state":"1,30"}.
    if (method == "getAndRe" && !args.empty()) {
      engine::PluginMessages::post({ZentriCallSDK::kObjectName, "ThreadGetState",
                                    R"({"id":")" + args[0] + R"(","state":")" + answer + "\"}"});
    }
    return engine::PluginResult::none();
  }
};

struct World {
  engine::PrefsStore store;
  engine::Engine engine{engine::EngineConfig{0.02, false}};
  std::shared_ptr<FuzzPlugin> plugin = std::make_shared<FuzzPlugin>();

  // The store and the plugin are set before the bridge object and the ads manager are first asked
  // for, so what those read or call on creation already reaches them.
  World() {
    engine::PlayerPrefs::setStore(&store);
    engine::PluginRegistry::add(ZentriCallSDK::kPluginClassName, plugin);
    engine.addModule(std::make_unique<engine::BridgeModule>());
    engine.registerScene("Empty", [](engine::Scene&) {});
    engine.loadSceneNow("Empty");
    SdkServices::showDialog = [](const std::string&) {};
    ZentriCallSDK::Get();
    MyZentriAdsManager::Instance();
  }
};

// Set in LLVMFuzzerInitialize before the first input. Its state carries over from input to input,
// so a crash may need the earlier inputs to show again.
World* world = nullptr;

// The byte wraps around the 14 ids, so every value gives a listed placement: 15 % 14 is 1, which
// picks 51.
MyAdID placement(std::uint8_t b) {
  static const int kIds[] = {50, 51, 96, 113, 114, 118, 121, 122, 123, 131, 133, 160, 200, 902};
  return static_cast<MyAdID>(kIds[b % (sizeof kIds / sizeof kIds[0])]);
}

// The kind is taken modulo ten, so printable bytes select actions too: '2' is 50 and posts
// SDKCallQel, while '0' is 48 and lands in case 8.
void play(std::uint8_t kind, const std::string& text) {
  MyZentriAdsManager* ads = MyZentriAdsManager::Instance();
  switch (kind % 10) {
    case 0:
      engine::PluginMessages::post({ZentriCallSDK::kObjectName, "SDKCallQel", text});
      break;
    case 1:
      engine::PluginMessages::post({ZentriCallSDK::kObjectName, "SDKCallQelNew", text});
      break;
    case 2:
      engine::PluginMessages::post({ZentriCallSDK::kObjectName, "ThreadGetState", text});
      break;
    case 3:
      world->plugin->answer = text;
      break;
    case 4:
      if (ads) ads->ShowAVideo(placement(text.empty() ? 0 : text[0]), [] {});
      break;
    case 5:
      if (ads) ads->ShowInsertAd(placement(text.empty() ? 0 : text[0]), 0.5f, [] {});
      break;
    case 6:
      // The text's length alone decides: 5 bytes show type 5 % 3 = 2 and, being odd, close the
      // banner again.
      if (ads) ads->ShowBanner(static_cast<BannerType>(text.size() % 3));
      if (ads && text.size() % 2) ads->CloseBanner();
      break;
    case 7:
      // Set before InitAPPConfig, so a channel query made during that call gets this text.
      world->plugin->channel = text;
      if (ads) ads->InitAPPConfig("", "", 100, 200, nullptr, nullptr);
      break;
    case 8:
      if (ads) ads->StartFiftyAdShow();
      ZentriCallSDK::bZentriEDITOR = !text.empty() && (text[0] & 1) != 0;
      break;
    default:
      // Steps by 1 to 8 according to the length: 10 bytes give 1 + 10 % 8 = 3.
      world->engine.step(1 + static_cast<int>(text.size() % 8));
      break;
  }
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  engine::setLogSink([](engine::LogLevel, std::string_view) {});
  world = new World();  // lives for the process, as the game's bridge does
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::size_t start = 0;
  int records = 0;
  // The count includes empty records, so a run of zero bytes uses up the 64 as well; the limit
  // bounds the work for one input.
  while (start < size && records++ < 64) {
    std::size_t end = start;
    while (end < size && data[end] != 0) ++end;
    if (end > start) {
      // The kind byte is left out of the text, so a record of one byte plays with an empty text.
      play(data[start],
           std::string(reinterpret_cast<const char*>(data) + start + 1, end - start - 1));
    }
    start = end + 1;
  }
  // Every input ends with a step, even an empty one, so the engine runs once more after the last
  // record.
  world->engine.step(1);
  return 0;
}
