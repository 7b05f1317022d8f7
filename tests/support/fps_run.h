// Test support: runs the real `fps` executable (FPS_EXECUTABLE) headless in a private data folder.
#pragma once

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>

namespace test {

// What one run of a command left: its exit code (-1 when it did not exit) and all it printed.
struct CommandResult {
  int exitCode = -1;
  std::string output;
};

// Runs a shell command line to its end.
inline CommandResult runCommand(const std::string& cmd) {
  CommandResult r;
  FILE* pipe = popen(cmd.c_str(), "r");
  if (!pipe) return r;
  std::array<char, 4096> buffer{};
  std::size_t n;
  while ((n = std::fread(buffer.data(), 1, buffer.size(), pipe)) > 0)
    r.output.append(buffer.data(), n);
  const int status = pclose(pipe);
  r.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  return r;
}

// A fresh folder for the running test (its name and the process id in it), removed after it.
class TestFolder {
 public:
  explicit TestFolder(const std::string& prefix)
      : path_(std::filesystem::temp_directory_path() /
              (prefix + std::to_string(::getpid()) + "-" +
               ::testing::UnitTest::GetInstance()->current_test_info()->name())) {
    std::filesystem::remove_all(path_);
    std::filesystem::create_directories(path_);
  }
  ~TestFolder() { std::filesystem::remove_all(path_); }
  TestFolder(const TestFolder&) = delete;
  TestFolder& operator=(const TestFolder&) = delete;
  const std::filesystem::path& path() const { return path_; }

 private:
  std::filesystem::path path_;
};

// One headless game run: its exit code, its state dump (not an object if none) and its log.
struct Played {
  int exitCode = -1;
  nlohmann::json state;
  std::string log;
};

#ifdef FPS_EXECUTABLE
// GamePlay1 for `frames` frames with the given options and input script, its saves in `dir`.
inline Played playGamePlay1(const std::filesystem::path& dir, const std::string& args,
                            const std::string& script, int frames) {
  const auto input = dir / "input.txt";
  const auto dump = dir / "state.json";
  std::ofstream(input) << script;
  std::filesystem::remove(dump);  // a run that writes none must not read the last one's
  const std::string cmd = "XDG_DATA_HOME='" + dir.string() +
                          "' '" FPS_EXECUTABLE "' --headless --scene GamePlay1 --frames " +
                          std::to_string(frames) + " " + args + " --input '" + input.string() +
                          "' --dump-state '" + dump.string() + "' 2>&1";
  CommandResult run = runCommand(cmd);
  Played r;
  r.exitCode = run.exitCode;
  r.log = std::move(run.output);
  std::ifstream in(dump);
  if (in) r.state = nlohmann::json::parse(in, nullptr, false);
  return r;
}
#endif

}  // namespace test
