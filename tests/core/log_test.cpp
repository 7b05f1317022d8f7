/*
 * Checks how repeated log lines are folded into a count, first on a LogFolder alone and then
 * through engine::log and standard error. Repeats are followed separately for each place and
 * level. The first line is written at once, and its count comes out when the text changes or on a
 * flush.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/core/log.h"
#include "platform/core/log_folder.h"
#include "tests/support/log_capture.h"

using engine::LogFolder;
using engine::LogLevel;
using engine::LogSite;

namespace {

// Two places in the code that log.
const LogSite kHere = LogSite::current();
// current() stands for the place it is called from, so this differs from kHere even when both log
// the same text.
const LogSite kThere = LogSite::current();

struct Entry {
  const LogSite* site;
  LogLevel level;
  const char* text;
};

struct FoldCase {
  const char* name;
  std::vector<Entry> logged;
  std::vector<std::string> written;  // after a flush
};

// Repeats the group as a whole, so the entries alternate: 300 frames of two lines give 600
// entries, and each place has 299 repeats.
std::vector<Entry> frames(int count, std::vector<Entry> each) {
  std::vector<Entry> out;
  for (int i = 0; i < count; ++i) out.insert(out.end(), each.begin(), each.end());
  return out;
}

const LogLevel N = LogLevel::Normal;

}  // namespace

TEST(Log, FolderWritesEachPlacesLineOncePerChangeOfText) {
  const FoldCase cases[] = {
      {"a repeat is told when the text changes",
       {{&kHere, N, "A"}, {&kHere, N, "A"}, {&kHere, N, "A"}, {&kHere, N, "B"}},
       {"A", "(repeated 2 more times: A)", "B"}},
      {"one repeat", {{&kHere, N, "A"}, {&kHere, N, "A"}}, {"A", "(repeated 1 more time: A)"}},
      {"no repeat, no count",
       {{&kHere, N, "A"}, {&kHere, N, "B"}, {&kHere, N, "A"}},
       {"A", "B", "A"}},
      {"lines of two places every frame fold apiece",
       frames(300, {{&kHere, N, "发射射线0"}, {&kThere, N, "gameover start"}}),
       {"发射射线0", "gameover start", "(repeated 299 more times: 发射射线0)",
        "(repeated 299 more times: gameover start)"}},
      {"the same text from two places is written twice",
       {{&kHere, N, "A"}, {&kThere, N, "A"}},
       {"A", "A"}},
      {"another level is another line",
       {{&kHere, N, "A"}, {&kHere, LogLevel::Error, "A"}},
       {"A", "A"}},
  };
  for (const FoldCase& c : cases) {
    SCOPED_TRACE(c.name);
    std::vector<std::string> written;
    LogFolder folder([&](LogLevel, std::string_view line) { written.emplace_back(line); });
    for (const Entry& e : c.logged) folder.write(*e.site, e.level, e.text);
    // Repeats still pending at the end are written only now: "A" logged twice has produced just
    // "A" so far.
    folder.flush();
    EXPECT_EQ(written, c.written);
    folder.flush();  // a count is told once
    EXPECT_EQ(written.size(), c.written.size());
  }
}

TEST(Log, StandardErrorFoldsButOwnSinksGetEveryLine) {
  testing::internal::CaptureStderr();
  // Every turn logs from the same place, so the five calls count as one line and four repeats.
  for (int frame = 0; frame < 5; ++frame) engine::log("Draw Background");
  engine::flushLog();
  EXPECT_EQ(testing::internal::GetCapturedStderr(),
            "Draw Background\n(repeated 4 more times: Draw Background)\n");

  test::LogCapture capture;
  for (int frame = 0; frame < 5; ++frame) engine::logError("Draw Background");
  EXPECT_EQ(capture.errors, 5);
}
