// Writes what the player did (keys, mouse, touches, taps by name, focus) as a scripted input
// file that `--input` plays back: one line per event, stamped with the time of the frame it
// joined, so a replay on the virtual clock with the same options and stored progress gives the
// same run. Each frame's lines reach the disk at once, so a run that dies still leaves them.
//
// Touches the program makes itself from other input (the desktop kit's pressed images, finger
// ids at or below kFirstDerivedFinger) are left out: the keys that made them are recorded and
// make them again. Window events a script cannot hold (typed text, resizes, quitting) are
// left out too; a key no script can name leaves a comment line.
#pragma once

#include <cstdint>
#include <cstdio>
#include <optional>
#include <string>
#include <vector>

#include "platform/input/input_event.h"

namespace engine {

class InputModule;

// The script line for one event (no newline); none when a script can't hold it.
std::optional<std::string> scriptLine(double time, const InputEvent& event);

class InputRecorder {
 public:
  static constexpr int kFirstDerivedFinger = -1000000;

  // Opens (truncates) the file; check ok() before the run.
  explicit InputRecorder(const std::string& path);
  ~InputRecorder();
  InputRecorder(const InputRecorder&) = delete;
  InputRecorder& operator=(const InputRecorder&) = delete;

  bool ok() const { return file_ != nullptr; }
  // Comments at the top: the command that replays the run (its options that shape the run).
  void writeHeader(const std::string& replayCommand);
  // Records every event the module takes from now on; the recorder must outlive its frames.
  void attach(InputModule& input);
  // The events that join the frame at `time` (seconds of unscaled engine time).
  void record(double time, const std::vector<InputEvent>& events);
  // A comment at the end: how many frames the run took, for a replay's --frames.
  void finish(std::uint64_t frames);
  int linesWritten() const { return lines_; }

 private:
  void writeLine(const std::string& line);

  std::FILE* file_ = nullptr;
  int lines_ = 0;
};

}  // namespace engine
