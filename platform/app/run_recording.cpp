/*
 * Starts an input recording and builds the command that replays it. The recorder gets that command
 * as its header before it is attached to the input module, so the header comes ahead of any input.
 */
#include "platform/app/run_recording.h"

#include <charconv>

#include "platform/input/input_module.h"

namespace engine {
namespace {

std::string exactSeconds(double seconds) {
  char buffer[64];
  auto [end, ec] = std::to_chars(buffer, buffer + sizeof buffer, seconds);
  return ec == std::errc() ? std::string(buffer, end) : std::string("0");
}

// Single quotes keep any word whole for a shell.
std::string shellWord(const std::string& word) {
  // A quote inside the word closes the string, adds an escaped quote and opens it again: it's
  // becomes 'it'\''s'.
  std::string out = "'";
  for (char c : word) out += c == '\'' ? std::string("'\\''") : std::string(1, c);
  return out + "'";
}

}  // namespace

std::string replayCommand(const RunOptions& options) {
  std::string command = "fps --headless";
  // A window on the wall clock has no frame delta of its own: the default one comes closest.
  if (options.headless || options.dtGiven) command += " --dt " + exactSeconds(options.dt);
  if (options.scene) command += " --scene " + shellWord(*options.scene);
  command += " --size " + std::to_string(options.width) + "x" + std::to_string(options.height);
  for (const auto& [key, value] : options.sets) {
    command += " --set " + shellWord(key + "=" + std::to_string(value));
  }
  if (options.assetsDir) command += " --assets " + shellWord(*options.assetsDir);
  return command + " --input " + shellWord(options.recordFile.value_or("FILE"));
}

std::unique_ptr<InputRecorder> startRecording(const RunOptions& options, InputModule& input,
                                              std::string& error) {
  // Null with `error` untouched means no recording was asked for, so callers must test `error`,
  // not the pointer.
  if (!options.recordFile) return nullptr;
  auto recorder = std::make_unique<InputRecorder>(*options.recordFile);
  if (!recorder->ok()) {
    error = "can't write the recording to '" + *options.recordFile + "'";
    return nullptr;
  }
  recorder->writeHeader(replayCommand(options));
  recorder->attach(input);
  return recorder;
}

}  // namespace engine
