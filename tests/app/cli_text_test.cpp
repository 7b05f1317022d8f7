/*
 * Checks two helpers that stand between the command line and the user: one rewrites bytes a
 * terminal can't show as visible escapes, the other says why a path is no good as a text input.
 * Each test walks a table of cases and names the failing one in its output. The second test writes
 * its cases as real files in a scratch folder named after the process id, then asks about the
 * folder itself and a missing file before it deletes everything.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "platform/app/cli_text.h"

using engine::inputFileProblem;
using engine::printableLine;

TEST(CliText, ControlBytesAndBrokenUtf8BecomeEscapes) {
  struct Case {
    std::string in, out;
  };
  // The first literal is split after \x01 because b is a hex digit and would be read as part of
  // the escape. The explicit lengths, 4 and 7, keep every byte; without the 7 the last string
  // would stop at its NUL.
  const Case cases[] = {
      {"plain text", "plain text"},
      {"中文 场景", "中文 场景"},
      {std::string("a\x01"
                   "b\n",
                   4),
       "a\\x01b\\x0a"},
      {"\xff\xfe", "\\xff\\xfe"},
      {"\xe4\xb8", "\\xe4\\xb8"},           // a cut three-byte letter
      {"\xc0\xaf", "\\xc0\\xaf"},           // an overlong slash
      {"\xed\xa0\x80", "\\xed\\xa0\\x80"},  // a surrogate
      {std::string("nul\0end", 7), "nul\\x00end"},
  };
  for (const Case& c : cases) EXPECT_EQ(printableLine(c.in), c.out) << c.out;
}

TEST(CliText, InputFilesMustBeTextFiles) {
  auto dir =
      std::filesystem::temp_directory_path() / ("fps-cli-text-" + std::to_string(::getpid()));
  std::filesystem::create_directories(dir);
  struct Case {
    const char* name;
    std::string bytes;
    const char* problem;  // null: fine
  };
  // Offsets count from zero: "0.5 key" fills bytes 0 to 6, so the NUL is byte 7, and "0.5 key down
  // " fills 0 to 12, so \xe9 is byte 13.
  const Case cases[] = {
      {"walk.txt", "# 向前走\r\n0.5\tkey down w\n3.5 key up w\n", nullptr},
      {"empty.txt", "", nullptr},
      {"nul.txt", std::string("0.5 key\0down w\n", 15), "binary data at byte 7"},
      {"noise.bin", "\x89PNG\r\n\x1a\n", "binary data at byte 0"},
      {"latin1.txt", "0.5 key down \xe9\n", "binary data at byte 13"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::string path = (dir / c.name).string();
    // The stream is a temporary, so it is flushed and closed at the end of this statement, before
    // the check below opens the file.
    std::ofstream(path, std::ios::binary) << c.bytes;
    auto problem = inputFileProblem(path);
    if (!c.problem) {
      EXPECT_FALSE(problem) << *problem;
    } else {
      ASSERT_TRUE(problem);
      EXPECT_NE(problem->find(c.problem), std::string::npos) << *problem;
      EXPECT_NE(problem->find(path), std::string::npos);
    }
  }
  auto folder = inputFileProblem(dir.string());
  ASSERT_TRUE(folder);
  EXPECT_NE(folder->find("is a folder"), std::string::npos);
  EXPECT_FALSE(inputFileProblem((dir / "missing.txt").string()));  // the reader names that one
  std::filesystem::remove_all(dir);
}
