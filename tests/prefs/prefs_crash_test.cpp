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

bool readAck(int fd, std::int32_t& i) {
  return read(fd, &i, sizeof i) == sizeof i;
}

TEST_F(PrefsCrash, KilledWriterLosesNoAcknowledgedWrite) {
  int pipeFds[2];
  ASSERT_EQ(pipe(pipeFds), 0);
  pid_t writer = fork();
  ASSERT_GE(writer, 0);
  if (writer == 0) {
    close(pipeFds[0]);
    runWriter(file, pipeFds[1]);
  }
  close(pipeFds[1]);
  std::vector<std::int32_t> acked;
  std::int32_t i = 0;
  while (acked.size() < kAcksBeforeKill && readAck(pipeFds[0], i)) acked.push_back(i);
  kill(writer, SIGKILL);
  while (readAck(pipeFds[0], i)) acked.push_back(i);  // sent before the kill: they count too
  close(pipeFds[0]);
  int status = 0;
  waitpid(writer, &status, 0);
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
