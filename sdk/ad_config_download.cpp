/*
 * Holds the process-wide settings of the ad configuration download and connects them to the
 * command line, the frame loop and the state dump. The option callbacks fill the settings, so they
 * have to be registered before the command line is read. A module added by install then looks at
 * the settings as frames begin and asks the ad manager for one download. The state contributor
 * reads the manager's current configuration, not the settings' history, so it also shows a
 * configuration loaded another way.
 */
#include "sdk/ad_config_download.h"

#include <filesystem>
#include <fstream>
#include <memory>
#include <nlohmann/json.hpp>

#include "platform/app/extra_options.h"
#include "platform/app/state_dump.h"
#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/net/net_settings.h"
#include "platform/net/url_text.h"
#include "sdk/my_zentri_ads_manager.h"

#ifndef FPS_SDK_ADCONF_URL
#define FPS_SDK_ADCONF_URL ""
#endif

namespace {

struct DownloadSettings {
  std::string url = FPS_SDK_ADCONF_URL;
  int timeoutMs = AdConfigDownload::kDefaultTimeoutMs;
  // Set by --ad-config-url; setUrl changes the address without asking for a download at start.
  bool startDownload = false;
  // Belongs to the process rather than to one engine, as the contributor is registered globally.
  bool dumpAdded = false;
};

DownloadSettings& settings() {
  static DownloadSettings s;
  return s;
}

// On the first frame of a run that asked for it: the ad manager downloads once.
class StartDownload final : public engine::EngineModule {
 public:
  // The attempt is marked as used before the manager is looked up, so a null manager uses it up
  // too. Channel ids are taken when both are empty; one id already set keeps the pair as it is.
  void beginFrame(engine::Engine&) override {
    if (done_ || !AdConfigDownload::startDownload()) return;
    done_ = true;
    MyZentriAdsManager* manager = MyZentriAdsManager::Instance();
    if (!manager) return;
    if (manager->m_CPID.empty() && manager->m_AppID.empty()) manager->TakeChannelIds();
    manager->InitAdConfig();
  }

 private:
  bool done_ = false;
};

// Reports whether an address is set, not the address itself. Without a manager or a configuration
// the result stops at "loaded": false and has no ADList.
std::string dumpJson() {
  nlohmann::ordered_json doc{{"server", !AdConfigDownload::url().empty()}};
  MyAdsManager* manager = MyAdsManager::Instance;
  if (!manager || !manager->m_CurAdCfg) {
    doc["loaded"] = false;
    return doc.dump();
  }
  doc["loaded"] = true;
  nlohmann::ordered_json list = nlohmann::ordered_json::array();
  for (const ADItem& item : manager->m_CurAdCfg->ADList) {
    list.push_back({{"ID", item.ID}, {"AD", item.AD}, {"TI", item.TI}});
  }
  doc["ADList"] = list;
  return doc.dump();
}

// The error_code overload makes a bad path return false instead of throwing, and the file type
// test turns directories away before the stream is tried.
bool readable(const std::string& path) {
  std::error_code ec;
  return std::filesystem::is_regular_file(path, ec) && std::ifstream(path).good();
}

}  // namespace

std::string AdConfigDownload::url() {
  return settings().url;
}
void AdConfigDownload::setUrl(std::string url) {
  settings().url = std::move(url);
}
int AdConfigDownload::timeoutMs() {
  return settings().timeoutMs;
}
// Zero and negative values fall back to the default, so -5 gives 10000.
void AdConfigDownload::setTimeoutMs(int ms) {
  settings().timeoutMs = ms > 0 ? ms : kDefaultTimeoutMs;
}
bool AdConfigDownload::startDownload() {
  return settings().startDownload && !settings().url.empty();
}

// Keeps dumpAdded, because the registered contributor outlives the reset and a later install would
// add a second one.
void AdConfigDownload::resetForTests() {
  const bool dumpAdded = settings().dumpAdded;
  settings() = DownloadSettings{};
  settings().dumpAdded = dumpAdded;
}

void AdConfigDownload::addCommandLineOptions() {
  engine::addExtraOption(
      {"--ad-config-url", "URL",
       "download the ad configuration from this https address (\"/sdk/yyds\") at start",
       [](const std::string& url) -> std::string {
         if (!engine::net::isHttpsUrl(url)) return "--ad-config-url needs an https address";
         settings().url = url;
         settings().startDownload = true;
         return {};
       }});
  engine::addExtraOption({"--ca", "FILE",
                          "trust the certificates in this PEM file (a local server's own)",
                          [](const std::string& path) -> std::string {
                            if (!readable(path)) return "--ca: can't read '" + path + "'";
                            engine::net::NetSettings::setCaFile(path);
                            return {};
                          }});
  engine::addExtraOption({"--ad-config-timeout", "MS",
                          "milliseconds the configuration download may take (default 10000)",
                          [](const std::string& text) -> std::string {
                            char* end = nullptr;
                            const long ms = std::strtol(text.c_str(), &end, 10);
                            // "250ms" is refused because parsing stops at the "m". A number too
                            // big for long is clamped by strtol and fails the upper bound, so the
                            // cast to int below can't lose digits.
                            if (text.empty() || *end != '\0' || ms < 1 || ms > 600000) {
                              return "--ad-config-timeout needs 1..600000, got '" + text + "'";
                            }
                            settings().timeoutMs = static_cast<int>(ms);
                            return {};
                          }});
}

// Can be called again: the module is checked per engine, the contributor per process.
void AdConfigDownload::install(engine::Engine& engine) {
  if (!engine.module<StartDownload>()) engine.addModule(std::make_unique<StartDownload>());
  if (!settings().dumpAdded) {
    settings().dumpAdded = true;
    engine::addStateContributor([](engine::Engine&, engine::StateWriter& out) {
      out.set("", "adConfig", engine::JsonText{dumpJson()});
    });
  }
}
