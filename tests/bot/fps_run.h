// Test support: runs the real `fps` executable headless in a folder of its own and gives back
// what it printed, its exit code and its state dump.
#pragma once

#include <filesystem>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

namespace test {

struct FpsResult {
  int exitCode = -1;               // -1: killed by a signal or not started
  std::vector<std::string> lines;  // standard output, line by line
  nlohmann::json state;            // the --dump-state file (null when none)
};

class FpsRun {
 public:
  // A fresh folder under the temporary directory, removed again at the end.
  explicit FpsRun(const std::string& name);
  ~FpsRun();
  FpsRun(const FpsRun&) = delete;
  FpsRun& operator=(const FpsRun&) = delete;

  const std::filesystem::path& dir() const { return dir_; }
  std::filesystem::path file(const std::string& name) const { return dir_ / name; }

  // `fps --headless <args> --dump-state <dir>/<dump>`; the store lives in the folder too.
  FpsResult run(const std::string& args, const std::string& dump = "state.json") const;
  // Lines of the output that start with `prefix`.
  static std::vector<std::string> linesStarting(const FpsResult& r, const std::string& prefix);

 private:
  std::filesystem::path dir_;
};

// The headless frame delta the bot tests run on: coarse, but every run is the same.
inline constexpr const char* kBotDt = "0.033333333333333333";

}  // namespace test
