// Pictures by file: read once with mipmaps and repeat; a bad one is named once and shows a checker.
#include <gtest/gtest.h>

#include <fstream>

#include "platform/assets/asset_folders.h"
#include "platform/assets/texture_cache.h"
#include "tests/assets/gltf_fixture.h"
#include "tests/support/log_capture.h"

using namespace engine;

TEST(TextureCache, GeneratedPictureLoadsOnceReadyToTile) {
  // Empties the cache so that an earlier test's load can't stand in for this one.
  clearTextureCache();
  test::LogCapture log;
  TexturePtr brick = loadTexture("textures/brick.png");
  ASSERT_NE(brick, nullptr);
  EXPECT_EQ(brick->width(), 256);
  EXPECT_TRUE(brick->repeat);
  EXPECT_TRUE(brick->mipmaps);
  // Compares pointers, so an equal but separately loaded texture would fail.
  EXPECT_EQ(loadTexture("textures/brick.png"), brick);
  EXPECT_TRUE(log.lines.empty());
}

TEST(TextureCache, MissingOrBrokenPictureIsNamedOnceAndShowsTheChecker) {
  std::string dir = test::scratchDir();
  // The temporary stream closes at the end of this statement, so the bytes are on disk before the
  // load.
  std::ofstream(dir + "/broken.png") << "\x89PNG\r\n not really";
  for (std::string path : {dir + "/missing.png", dir + "/broken.png"}) {
    SCOPED_TRACE(path);
    // A fresh cache and log for each path make the expected count exactly one per picture.
    clearTextureCache();
    test::LogCapture log;
    TexturePtr t = loadTexture(path);
    ASSERT_NE(t, nullptr);
    EXPECT_EQ(t->name, "Placeholder");
    EXPECT_EQ(t->width(), 8);
    // The repeat load must add no second line to the log.
    loadTexture(path);
    ASSERT_EQ(log.lines.size(), 1u);
    EXPECT_NE(log.lines[0].find(path), std::string::npos) << log.lines[0];
  }
}
