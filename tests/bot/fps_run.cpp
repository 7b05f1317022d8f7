/*
 * Runs the game as a headless child process and gathers its exit code, output lines and dumped
 * state for a test. Each object owns a temporary directory that serves as the child's working and
 * data directory, so files left there by one run are still there for the next run of the same
 * object.
 */
#include "tests/bot/fps_run.h"

#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <cstdio>
#include <fstream>
#include <sstream>

namespace test {

FpsRun::FpsRun(const std::string& name) {
  // The process id keeps test processes running at the same time out of each other's directories.
  dir_ = std::filesystem::temp_directory_path() /
         ("fps-bot-" + std::to_string(::getpid()) + "-" + name);
  std::filesystem::remove_all(dir_);
  std::filesystem::create_directories(dir_);
}

FpsRun::~FpsRun() {
  // The overload with an error code does not throw on a file system error, which matters in a
  // destructor.
  std::error_code ec;
  std::filesystem::remove_all(dir_, ec);
}

FpsResult FpsRun::run(const std::string& args, const std::string& dump) const {
  FpsResult r;
  const std::filesystem::path dumpPath = dir_ / dump;
  // An old dump is removed first, so a run that writes none cannot pass off an earlier state as
  // its own.
  std::filesystem::remove(dumpPath);
  const std::string cmd = "cd '" + dir_.string() + "' && XDG_DATA_HOME='" + dir_.string() +
                          "' '" FPS_EXECUTABLE "' --headless " + args + " --dump-state '" +
                          dumpPath.string() + "' 2>>'" + (dir_ / "stderr.txt").string() + "'";
  FILE* pipe = popen(cmd.c_str(), "r");
  if (!pipe) return r;
  std::string out;
  std::array<char, 4096> buffer{};
  std::size_t n;
  while ((n = std::fread(buffer.data(), 1, buffer.size(), pipe)) > 0) out.append(buffer.data(), n);
  const int status = pclose(pipe);
  // A shell ended by a signal has no exit status and is reported as -1.
  r.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  std::istringstream lines(out);
  for (std::string line; std::getline(lines, line);) r.lines.push_back(line);
  std::ifstream file(dumpPath);
  // With exceptions turned off, malformed JSON gives a discarded value instead of a throw.
  if (file) r.state = nlohmann::json::parse(file, nullptr, false);
  return r;
}

std::vector<std::string> FpsRun::linesStarting(const FpsResult& r, const std::string& prefix) {
  std::vector<std::string> out;
  for (const std::string& line : r.lines) {
    if (line.rfind(prefix, 0) == 0) out.push_back(line);
  }
  return out;
}

}  // namespace test
