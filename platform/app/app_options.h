// The `fps` command line: what to run, how long, with which store, and what to write at exit.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <variant>
#include <vector>

namespace engine {

struct RunOptions {
  bool headless = false;
  std::optional<std::string> scene;  // default: the start-up scene
  std::optional<std::uint64_t> frames;
  double dt = 1.0 / 60.0;  // virtual-clock frame delta, seconds (0 < dt <= 1)
  bool dtGiven = false;    // a window then runs on the virtual clock too
  std::optional<std::string> prefsPath;
  std::vector<std::pair<std::string, int>> sets;
  std::optional<std::string> inputFile;
  std::optional<std::string> recordFile;  // what the player does, written as a script
  std::optional<std::string> screenshot;
  std::optional<std::string> dumpState;  // a path, or "-" for standard output
  std::optional<std::string> assetsDir;  // a modder's folder, read before the built-in art
  int width = 1280;
  int height = 720;
};

// `fps prefs list|get KEY|set KEY VALUE`, with an optional --prefs PATH.
struct PrefsCommand {
  enum class Action { List, Get, Set } action = Action::List;
  std::string key;
  int value = 0;
  std::optional<std::string> prefsPath;
};

struct HelpCommand {};

using Command = std::variant<RunOptions, PrefsCommand, HelpCommand>;

// The parsed command, or one line that says what is wrong.
struct ParseResult {
  std::optional<Command> command;
  std::string error;
};

ParseResult parseCommandLine(const std::vector<std::string>& args);
std::string usageText();

// Strict number parsing: the whole text must be the number.
std::optional<int> parseInt32(const std::string& text);
std::optional<std::uint64_t> parseCount(const std::string& text);
std::optional<double> parseSeconds(const std::string& text);

}  // namespace engine
