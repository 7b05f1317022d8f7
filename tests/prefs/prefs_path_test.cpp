/*
 * Checks where defaultPrefsPath() puts the prefs file and what happens when its folder cannot be
 * made. The tests steer it through environment variables that point into a scratch folder, and
 * ScopedEnv restores them afterwards.
 */
#include <gtest/gtest.h>
#include <stdlib.h>

#include <optional>
#include <string>
#include <vector>

#include "platform/prefs/prefs_path.h"
#include "tests/prefs/prefs_test_support.h"
#include "tests/support/log_capture.h"

namespace {

namespace fs = std::filesystem;

// Sets an environment variable for one scope and puts the old value back.
class ScopedEnv {
 public:
  ScopedEnv(const char* name, std::optional<std::string> value) : name_(name) {
    // Copied into a string before set() runs, since changing the environment may invalidate the
    // pointer from getenv().
    if (const char* old = getenv(name)) old_ = old;
    set(value);
  }
  // If the variable was not set before, old_ is empty and this unsets it again.
  ~ScopedEnv() { set(old_); }
  ScopedEnv(const ScopedEnv&) = delete;
  ScopedEnv& operator=(const ScopedEnv&) = delete;

 private:
  // No value means unset, which differs from an empty string; the path cases test both.
  void set(const std::optional<std::string>& value) {
    if (value) {
      setenv(name_, value->c_str(), 1);
    } else {
      unsetenv(name_);
    }
  }
  // Only the pointer is kept, so the name must outlive this object, as a literal does.
  const char* name_;
  std::optional<std::string> old_;
};

struct PathCase {
  const char* name;
  std::optional<std::string> xdg;  // relative to the scratch folder when it names a folder
  bool usesXdg;
};

TEST(PrefsPath, DefaultFollowsXdgDataHomeAndCreatesTheFolder) {
  const std::vector<PathCase> cases = {
      {"XDG_DATA_HOME set", "xdg", true},
      {"XDG_DATA_HOME empty", "", false},
      {"XDG_DATA_HOME unset", std::nullopt, false},
      {"XDG_DATA_HOME relative", "relative/data", false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // A new folder per case, so one case cannot find a directory made by another.
    prefs_test::TempDir dir;
    std::optional<std::string> xdg = c.xdg;
    // Only this case gets an absolute path; the empty and relative values are passed as they stand
    // and must be ignored in favour of HOME.
    if (c.usesXdg) xdg = (dir / *c.xdg).string();
    ScopedEnv home("HOME", (dir / "home").string());
    ScopedEnv data("XDG_DATA_HOME", xdg);
    fs::path base = c.usesXdg ? dir / *c.xdg : dir / "home" / ".local" / "share";
    fs::path path = engine::defaultPrefsPath("com.velquin.fps");
    EXPECT_EQ(path, base / "com.velquin.fps" / "prefs.sqlite");
    EXPECT_TRUE(fs::is_directory(path.parent_path()));
    EXPECT_FALSE(fs::exists(path)) << "only the folder is made";
  }
}

TEST(PrefsPath, FolderThatCannotBeMadeLogsOneLine) {
  prefs_test::TempDir dir;
  prefs_test::writeFile(dir / "file", "x");
  ScopedEnv data("XDG_DATA_HOME", (dir / "file").string());
  test::LogCapture log;
  fs::path path = engine::defaultPrefsPath("app");
  // The path is returned even though its folder could not be made.
  EXPECT_EQ(path, dir / "file" / "app" / "prefs.sqlite");
  EXPECT_EQ(log.errors, 1);
  EXPECT_EQ(log.lines.size(), 1u);
}

}  // namespace
