// `fps --record FILE`: the run's input written as a script, with the command that replays it.
#pragma once

#include <memory>
#include <string>

#include "platform/app/app_options.h"
#include "platform/input/input_recorder.h"

namespace engine {

class InputModule;

// The command that replays a recording of this run: the options that shape it, --input FILE.
std::string replayCommand(const RunOptions& options);

// Starts recording what `input` takes; null and `error` set when the file can't be written.
std::unique_ptr<InputRecorder> startRecording(const RunOptions& options, InputModule& input,
                                              std::string& error);

}  // namespace engine
