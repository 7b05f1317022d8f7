// Command-line options a game adds to `fps` beside the engine's own (for example the ad
// plugin stand-in). Added before the command line is read.
#pragma once

#include <functional>
#include <string>
#include <vector>

namespace engine {

struct ExtraOption {
  std::string name;       // "--ads"; also given as "--ads=VALUE"
  std::string valueName;  // shown in the help, e.g. "MODE"; empty: a flag without a value
  std::string help;       // one line for `fps --help`
  // Takes the value ("" for a flag); returns "" or the one line that says what is wrong.
  std::function<std::string(const std::string& value)> apply;
};

void addExtraOption(ExtraOption option);
const std::vector<ExtraOption>& extraOptions();
void clearExtraOptions();  // tests

}  // namespace engine
