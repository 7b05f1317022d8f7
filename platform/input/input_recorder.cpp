#include "platform/input/input_recorder.h"

#include <cctype>
#include <charconv>

#include "platform/core/text_format.h"
#include "platform/input/input_module.h"
#include "platform/input/key_names.h"

namespace engine {
namespace {

// The shortest text that reads back as the same number, so a replay lands on the same frame
// and the same pixel.
template <class T>
std::string exact(T value) {
  char buffer[64];
  auto [end, ec] = std::to_chars(buffer, buffer + sizeof buffer, value);
  if (ec != std::errc()) return "0";
  return std::string(buffer, end);
}

// A name a script line gives back unchanged: words split by single spaces, no comment mark.
bool survivesScript(const std::string& text) {
  if (text.empty() || text.find('#') != std::string::npos) return false;
  bool lastSpace = true;
  for (unsigned char c : text) {
    const bool space = std::isspace(c) != 0;
    if (space && (c != ' ' || lastSpace)) return false;
    lastSpace = space;
  }
  return !lastSpace;
}

const char* buttonName(MouseButton b) {
  switch (b) {
    case MouseButton::Right:
      return "right";
    case MouseButton::Middle:
      return "middle";
    default:
      return "left";
  }
}

std::string at(float x, float y) {
  return str(exact(x), " ", exact(y));
}

std::optional<std::string> keyLine(const std::string& t, const InputEvent& e) {
  const std::string name = lowerKeyName(e.key);
  const char* action = e.type == InputEventType::KeyDown ? "down" : "up";
  if (!isKeyName(name) || !survivesScript(name)) {
    return str("# ", t, " key ", action, " \"", name, "\": no script can name this key");
  }
  return str(t, " key ", action, " ", name);
}

// A window's move carries both the new place and the motion: the motion first (it moves the
// pointer too), then the place, which leaves the pointer and any held finger where it was.
std::optional<std::string> mouseMoveLines(const std::string& t, const InputEvent& e) {
  const std::string motion = str(t, " mouse move ", exact(e.dx), " ", exact(e.dy));
  if (e.relative) return motion;
  const std::string place = str(t, " mouse to ", at(e.x, e.y));
  if (e.dx == 0 && e.dy == 0) return place;
  return motion + "\n" + place;
}

std::optional<std::string> touchLine(const std::string& t, const InputEvent& e) {
  if (e.finger <= InputRecorder::kFirstDerivedFinger) return std::nullopt;
  const char* action = "begin";
  if (e.type == InputEventType::TouchMove) action = "move";
  if (e.type == InputEventType::TouchEnd) action = "end";
  if (e.type == InputEventType::TouchCancel) return str(t, " touch cancel ", e.finger);
  return str(t, " touch ", action, " ", e.finger, " ", at(e.x, e.y));
}

}  // namespace

std::optional<std::string> scriptLine(double time, const InputEvent& e) {
  const std::string t = exact(time);
  switch (e.type) {
    case InputEventType::KeyDown:
    case InputEventType::KeyUp:
      return keyLine(t, e);
    case InputEventType::MouseMove:
      return mouseMoveLines(t, e);
    case InputEventType::MouseDown:
    case InputEventType::MouseUp:
      return str(t, " mouse ", e.type == InputEventType::MouseDown ? "down " : "up ",
                 buttonName(e.button), " ", at(e.x, e.y));
    case InputEventType::MouseWheel:
      // Scripts know the wheel's steps away from the user only; nothing reads sideways steps.
      if (e.dy == 0) return std::nullopt;
      return str(t, " mouse wheel ", exact(e.dy));
    case InputEventType::TouchBegin:
    case InputEventType::TouchMove:
    case InputEventType::TouchEnd:
    case InputEventType::TouchCancel:
      return touchLine(t, e);
    case InputEventType::FocusLost:
      return str(t, " focus lost");
    case InputEventType::FocusGained:
      return str(t, " focus gained");
    case InputEventType::Tap:
      if (!survivesScript(e.text)) return str("# ", t, " a tap on a name no script can hold");
      return str(t, " tap ", e.text);
    default:
      return std::nullopt;  // typed text, resizes and quitting are the window's business
  }
}

InputRecorder::InputRecorder(const std::string& path) : file_(std::fopen(path.c_str(), "w")) {}

InputRecorder::~InputRecorder() {
  if (file_) std::fclose(file_);
}

void InputRecorder::writeHeader(const std::string& replayCommand) {
  std::string command;
  for (char c : replayCommand) command += (c == '\n' || c == '\r') ? ' ' : c;
  writeLine("# input recorded by fps; replay it on a copy of the stored progress it started from:");
  writeLine("# " + command);
  if (file_) std::fflush(file_);
}

void InputRecorder::attach(InputModule& input) {
  input.setRecorder(
      [this](double time, const std::vector<InputEvent>& events) { record(time, events); });
}

void InputRecorder::record(double time, const std::vector<InputEvent>& events) {
  bool wrote = false;
  for (const InputEvent& e : events) {
    if (std::optional<std::string> line = scriptLine(time, e)) {
      writeLine(*line);
      wrote = true;
    }
  }
  if (wrote && file_) std::fflush(file_);
}

void InputRecorder::finish(std::uint64_t frames) {
  writeLine(str("# the run ended after ", frames, " frames: replay with --frames ", frames));
  if (file_) std::fflush(file_);
}

void InputRecorder::writeLine(const std::string& line) {
  if (!file_) return;
  std::fputs(line.c_str(), file_);
  std::fputc('\n', file_);
  ++lines_;
}

}  // namespace engine
