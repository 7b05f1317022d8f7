// An engine on the virtual clock with the game's bridge, the ad manager, a scripted plugin and
// stored progress in memory; scenes are built per test.
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/engine.h"
#include "platform/prefs/prefs_store.h"
#include "platform/render/draw_list_2d.h"
#include "tests/sdk/fake_plugin.h"

class setKongTou;
class MySelfAdsManager;

namespace test {

// Stands in for the mission controller: counts the times it was told to re-read the guns.
class GunReader : public engine::Component {
 public:
  int reads = 0;
  void unlocksGuns() { ++reads; }
  static void describe(engine::Methods<GunReader>& m) {
    m.message("unlocksGuns", &GunReader::unlocksGuns);
  }
};

class PlacementsTest : public ::testing::Test {
 protected:
  static constexpr double kFrame = 0.02;

  PlacementsTest();
  ~PlacementsTest() override;

  void installPlugin();
  // Registers a scene under that name and loads it now, with its first frame.
  void load(const std::string& name, std::function<void(engine::Scene&)> build);
  void stepSeconds(double seconds);
  // The codes of the plugin requests made so far, and how often one was made.
  std::vector<std::string> requests() const { return plugin->requests(); }
  int requestsOf(const std::string& code) const { return plugin->count("QelCallIOS", code); }
  int get(const std::string& key) const;
  void set(const std::string& key, int value);

  // A battle of the ad panels only: the SDK starter (unless left out), the airdrop and rating
  // panels on a canvas named "Canvas", and a mission controller that counts its gun reads.
  void loadBattle(bool withStarter = true);
  setKongTou* kongTou() const;
  MySelfAdsManager* starter() const;
  GunReader* controller() const;

  std::shared_ptr<FakePlugin> plugin = std::make_shared<FakePlugin>();
  engine::PrefsStore store;
  engine::DrawList2D overlay;
  engine::Engine e{engine::EngineConfig{kFrame, false}};
};

// Back to the start values of every class-wide field the ad placements touch.
void resetPlacementStatics();

}  // namespace test
