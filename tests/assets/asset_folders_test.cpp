// A modder's folder comes first; a file it lacks falls back to the built-in one, then to the
// placeholder.
#include <gtest/gtest.h>

#include <filesystem>

#include "platform/assets/asset_folders.h"
#include "platform/assets/model_cache.h"
#include "platform/core/assets.h"
#include "tests/assets/gltf_fixture.h"
#include "tests/support/log_capture.h"

using namespace engine;

namespace {

// Points the asset lookup at a scratch folder for as long as the object lives. That setting and
// the shared model cache outlast a single test, so the destructor puts both back; otherwise later
// tests would go on finding these files.
struct ModFolder {
  std::string dir = test::scratchDir();
  ModFolder() {
    std::filesystem::create_directories(dir + "/models");
    setModAssetFolder(dir);
    // Models loaded earlier would be answered from the cache under the same name, without looking
    // in the new folder.
    ModelCache::shared().clear();
  }
  ~ModFolder() {
    setModAssetFolder("");
    ModelCache::shared().clear();
  }
};

}  // namespace

TEST(AssetFolders, ModdersCopyReplacesTheBuiltInFile) {
  ModFolder mod;
  test::writeGlb(test::tinySkinnedModel(), mod.dir + "/models/soldier.glb");
  // Checks the path lookup by itself first, so a failure tells whether the search or the loading
  // went wrong.
  EXPECT_EQ(findAssetFile("models/soldier.glb"), mod.dir + "/models/soldier.glb");
  ModelPtr model = loadModel("models/soldier.glb");
  ASSERT_FALSE(model->placeholder);
  EXPECT_NE(model->findNode("Armature/Bone1"), nullptr);  // the modder's, not the soldier
}

TEST(AssetFolders, FileTheModderLacksComesFromTheBuiltInFolder) {
  ModFolder mod;
  // The mod folder has a models directory but no crate in it, so the fallback is decided per file,
  // not per folder.
  EXPECT_EQ(findAssetFile("models/crate.glb"), assetPath("models/crate.glb"));
  ModelPtr model = loadModel("models/crate.glb");
  EXPECT_FALSE(model->placeholder);
  EXPECT_NE(model->findNode("Crate"), nullptr);
}

TEST(AssetFolders, FileMissingEverywhereGivesThePlaceholder) {
  ModFolder mod;
  // Capture must start before the load, because the line is written while loading.
  test::LogCapture log;
  ModelPtr model = loadModel("models/no_such_thing.glb");
  EXPECT_TRUE(model->placeholder);
  ASSERT_EQ(log.lines.size(), 1u);
  EXPECT_NE(log.lines[0].find("no_such_thing.glb"), std::string::npos);
}
