// Text checks for the command line: error lines a terminal shows as written, input files that
// really are text.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace engine {

// The text with control bytes and broken UTF-8 written as \xNN, so it stays one readable line.
std::string printableLine(std::string_view text);

// Why a scripted-input path can't be a file of input lines (a folder, or binary data: NUL bytes,
// control bytes other than tab and line ends, or broken UTF-8); nullopt when it may be one. A
// missing or unreadable file is left to the script reader, which names the problem itself.
std::optional<std::string> inputFileProblem(const std::string& path);

}  // namespace engine
