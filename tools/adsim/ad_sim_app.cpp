/*
 * Collects the ad options in one process-wide choice and acts on it once the command line has been
 * read. The option handlers fill the choice, installChosenPlugin builds and registers the plugin
 * from it, and the state dump reads the plugin's journal. An existing plugin is not rebuilt, so
 * options handled after the install don't reach it.
 */
#include "tools/adsim/ad_sim_app.h"

#include "platform/app/extra_options.h"
#include "platform/app/state_dump.h"
#include "platform/bridge/plugin_registry.h"
#include "platform/core/log.h"
#include "tools/adsim/ad_sim_plugin.h"

namespace adsim {
namespace {

struct Choice {
  bool sim = false;
  AdSimConfig config;
  std::shared_ptr<AdSimPlugin> plugin;
  bool dumpAdded = false;
};

Choice& choice() {
  static Choice c;
  return c;
}

}  // namespace

void addCommandLineOptions() {
  engine::addExtraOption({"--ads", "MODE",
                          "ad plugin: sim (the desktop stand-in) or none (a phone without it)",
                          [](const std::string& mode) -> std::string {
                            if (mode != "sim" && mode != "none") {
                              return "--ads needs sim or none, got '" + mode + "'";
                            }
                            // The last handler to run decides: none after --ads-config turns the
                            // plugin off again, though the loaded config is kept.
                            choice().sim = mode == "sim";
                            return {};
                          }});
  engine::addExtraOption({"--ads-config", "FILE",
                          "ad states and ad lengths of the stand-in (JSON); implies --ads=sim",
                          [](const std::string& path) -> std::string {
                            ConfigResult r = loadConfig(path);
                            // A failed load leaves the earlier config and choice as they were.
                            if (!r.config) return r.error;
                            choice().config = *r.config;
                            choice().sim = true;
                            return {};
                          }});
}

void installChosenPlugin() {
  Choice& c = choice();
  if (c.sim && !c.plugin) {
    c.plugin = std::make_shared<AdSimPlugin>(c.config);
    engine::PluginRegistry::add(kPluginClassName, c.plugin);
    engine::log("广告插件：桌面模拟");
  }
  // Added even when no plugin was chosen, and only once however often this runs.
  if (!c.dumpAdded) {
    c.dumpAdded = true;
    engine::addStateContributor([](engine::Engine&, engine::StateWriter& out) {
      // Looked up when the dump is written, not captured, so it follows a reset or a later
      // install. Without a plugin the section has the same four keys, with empty lists.
      std::shared_ptr<AdSimPlugin> p = activePlugin();
      out.set("", "ads",
              engine::JsonText{p ? p->journalJson()
                                 : R"({"plugin":"none","calls":[],)"
                                   R"("messages":[],"screen":[]})"});
    });
  }
}

std::shared_ptr<AdSimPlugin> activePlugin() {
  return choice().plugin;
}

void resetForTests() {
  if (choice().plugin) engine::PluginRegistry::remove(kPluginClassName);
  // The state contributor stays registered through a reset, so its flag must survive too, or the
  // next install would add a second one.
  const bool dumpAdded = choice().dumpAdded;
  choice() = Choice{};
  choice().dumpAdded = dumpAdded;
}

}  // namespace adsim
