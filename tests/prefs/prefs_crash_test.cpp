#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdint>
#include <string>
#include <vector>

#include "platform/prefs/prefs_store.h"
#include "tests/prefs/prefs_test_support.h"

namespace {

using engine::PrefsStore;
using PrefsCrash = prefs_test::PrefsFileFixture;

constexpr std::size_t kAcksBeforeKill = 300;

std::string keyFor(std::int32_t i) {
  return "crash-key-" + std::to_string(i);
}
std::int32_t valueFor(std::int32_t i) {
  return i * -7919;
}

// Writes until killed; each number goes down the pipe only after its write has returned.
[[noreturn]] void runWriter(const std::filesystem::path& file, int ackFd) {
  PrefsStore store(file);
  if (!store.isPersistent()) _exit(1);
  for (std::int32_t i = 0;; ++i) {
    store.setInt(keyFor(i), valueFor(i));
    store.setInt("last", i);  // an overwritten key
    if (write(ackFd, &i, sizeof i) != static_cast<ssize_t>(sizeof i)) _exit(2);
  }
}

TEST_F(PrefsCrash, KilledWriterLosesNoAcknowledgedWrite) {
  prefs_test::KilledWriter writer([this](int ackFd) { runWriter(file, ackFd); });
  ASSERT_TRUE(writer.started());
  std::vector<std::int32_t> acked;
  std::int32_t i = 0;
  while (acked.size() < kAcksBeforeKill && writer.readAck(i)) acked.push_back(i);
  // Numbers sent before the kill count too.
  const int status = writer.killAndReap([&](std::int32_t n) { acked.push_back(n); });
  ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) << "writer status " << status;
  ASSERT_GE(acked.size(), kAcksBeforeKill);

  PrefsStore reopened(file);
  ASSERT_TRUE(reopened.isPersistent()) << reopened.error();
  for (std::int32_t n : acked) {
    ASSERT_EQ(reopened.getInt(keyFor(n), 1), valueFor(n)) << keyFor(n);
  }
  // The write after the last acknowledgement may or may not have landed, but nothing further.
  EXPECT_GE(reopened.getInt("last", -1), acked.back());
  EXPECT_LE(reopened.getInt("last", -1), acked.back() + 1);
}

}  // namespace
