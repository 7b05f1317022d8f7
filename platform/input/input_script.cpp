/*
 * Turns the text of an input script into a list of timed events, or into a single error.
 * parseInputScript cuts the text into lines and gives each a LineReader; readTime takes the first
 * word, then readEvent picks a parser by the device word, and that parser pulls its arguments from
 * the same reader in order. A problem at any depth throws BadLine, which parseInputScript catches
 * and turns into the error message. Events are sorted by time once every line has parsed.
 */
#include "platform/input/input_script.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cmath>
#include <fstream>
#include <sstream>
#include <type_traits>

#include "platform/core/text_format.h"
#include "platform/input/key_names.h"

namespace engine {
namespace {

struct BadLine {
  std::string what;
};

std::string quoted(std::string_view text) {
  return str("\"", text, "\"");
}

// The words are views into the line, so the text must outlive them. A carriage return counts as
// white space, so files with CRLF line ends read the same.
std::vector<std::string_view> splitWords(std::string_view line) {
  std::vector<std::string_view> words;
  std::size_t i = 0;
  while (i < line.size()) {
    while (i < line.size() && std::isspace(static_cast<unsigned char>(line[i]))) ++i;
    std::size_t start = i;
    while (i < line.size() && !std::isspace(static_cast<unsigned char>(line[i]))) ++i;
    if (i > start) words.push_back(line.substr(start, i - start));
  }
  return words;
}

// Accepts a word only if the whole of it is a number that fits T: "12px" stops at "p" and gives
// nullopt, and so does "1.5" for an int.
template <class T>
std::optional<T> parseNumber(std::string_view word) {
  // from_chars takes a leading minus but not a plus.
  if (!word.empty() && word.front() == '+') word.remove_prefix(1);
  T value{};
  auto [end, ec] = std::from_chars(word.data(), word.data() + word.size(), value);
  if (ec != std::errc() || end != word.data() + word.size()) return std::nullopt;
  if constexpr (std::is_floating_point_v<T>) {
    // from_chars also reads "inf" and "nan", which are no use as a time or a position.
    if (!std::isfinite(value)) return std::nullopt;
  }
  return value;
}

// Reads the words of one line left to right; any problem throws BadLine.
class LineReader {
 public:
  explicit LineReader(std::string_view line) : words_(splitWords(line)) {}

  bool empty() const { return words_.empty(); }
  std::string_view word(std::string_view what) {
    if (next_ >= words_.size()) throw BadLine{str("missing ", what)};
    return words_[next_++];
  }
  template <class T>
  T number(std::string_view what) {
    std::string_view w = word(what);
    if (auto v = parseNumber<T>(w)) return *v;
    throw BadLine{str("bad number ", quoted(w), " for ", what)};
  }
  // The remaining words joined by single spaces (key names such as "left shift").
  std::string rest(std::string_view what) {
    // The first word is required, the others are optional. Wide gaps shrink to one space, so the
    // result can match a table entry such as "left shift".
    std::string out(word(what));
    while (next_ < words_.size()) out += str(" ", words_[next_++]);
    return out;
  }
  // Parsers take only the words they need, so this is what refuses extras such as "now" in "focus
  // lost now".
  void finish() const {
    if (next_ < words_.size()) throw BadLine{str("unexpected ", quoted(words_[next_]))};
  }

 private:
  std::vector<std::string_view> words_;
  std::size_t next_ = 0;
};

// An empty action means the device word itself is unknown, and only that word is quoted. Since
// this never returns, callers can end an if chain with it and go on knowing that the type is set.
[[noreturn]] void unknownVerb(std::string_view device, std::string_view action) {
  throw BadLine{str("unknown verb ",
                    quoted(action.empty() ? std::string(device) : str(device, " ", action)))};
}

void readPosition(LineReader& r, InputEvent& e) {
  e.x = r.number<float>("x");
  e.y = r.number<float>("y");
}

InputEvent keyEvent(LineReader& r) {
  std::string_view action = r.word("key action (down or up)");
  InputEvent e;
  if (action == "down") {
    e.type = InputEventType::KeyDown;
  } else if (action == "up") {
    e.type = InputEventType::KeyUp;
  } else {
    unknownVerb("key", action);
  }
  // All the words left form the name, so nothing else can follow a key on its line. Case is folded
  // before the lookup because the table is lower case.
  e.key = lowerKeyName(r.rest("key name"));
  if (!isKeyName(e.key)) throw BadLine{str("unknown key ", quoted(e.key))};
  return e;
}

MouseButton mouseButton(LineReader& r) {
  std::string_view name = r.word("mouse button");
  if (name == "left") return MouseButton::Left;
  if (name == "right") return MouseButton::Right;
  if (name == "middle") return MouseButton::Middle;
  throw BadLine{str("unknown mouse button ", quoted(name))};
}

InputEvent mouseEvent(LineReader& r) {
  std::string_view action = r.word("mouse action");
  InputEvent e;
  if (action == "move") {
    e.type = InputEventType::MouseMove;
    e.relative = true;
    e.dx = r.number<float>("dx");
    e.dy = r.number<float>("dy");
  } else if (action == "to") {
    e.type = InputEventType::MouseMove;
    readPosition(r, e);
  } else if (action == "down" || action == "up") {
    e.type = action == "down" ? InputEventType::MouseDown : InputEventType::MouseUp;
    e.button = mouseButton(r);
    readPosition(r, e);
  } else if (action == "wheel") {
    e.type = InputEventType::MouseWheel;
    e.dy = r.number<float>("wheel steps");
  } else {
    unknownVerb("mouse", action);
  }
  return e;
}

InputEvent touchEvent(LineReader& r) {
  std::string_view action = r.word("touch action");
  InputEvent e;
  if (action == "begin") {
    e.type = InputEventType::TouchBegin;
  } else if (action == "move") {
    e.type = InputEventType::TouchMove;
  } else if (action == "end") {
    e.type = InputEventType::TouchEnd;
  } else if (action == "cancel") {
    e.type = InputEventType::TouchCancel;
  } else {
    unknownVerb("touch", action);
  }
  e.finger = r.number<int>("finger id");
  // A cancel has no position: "touch cancel 1" is complete, and a coordinate after it is refused
  // by finish() in readEvent.
  if (e.type != InputEventType::TouchCancel) readPosition(r, e);
  return e;
}

InputEvent focusEvent(LineReader& r) {
  std::string_view action = r.word("focus action (lost or gained)");
  InputEvent e;
  if (action == "lost") {
    e.type = InputEventType::FocusLost;
  } else if (action == "gained") {
    e.type = InputEventType::FocusGained;
  } else {
    unknownVerb("focus", action);
  }
  return e;
}

InputEvent tapEvent(LineReader& r) {
  InputEvent e;
  e.type = InputEventType::Tap;
  e.text = r.rest("button label or name");
  return e;
}

InputEvent readEvent(LineReader& r) {
  std::string_view device = r.word("event");
  InputEvent e;
  if (device == "tap") {
    e = tapEvent(r);
  } else if (device == "key") {
    e = keyEvent(r);
  } else if (device == "mouse") {
    e = mouseEvent(r);
  } else if (device == "touch") {
    e = touchEvent(r);
  } else if (device == "focus") {
    e = focusEvent(r);
  } else {
    unknownVerb(device, "");
  }
  r.finish();
  return e;
}

double readTime(LineReader& r) {
  std::string_view word = r.word("time");
  auto time = parseNumber<double>(word);
  if (!time) throw BadLine{str("bad time ", quoted(word))};
  if (*time < 0) throw BadLine{str("negative time ", quoted(word))};
  return *time;
}

// The cut comes before the words are split, so a tap label can't contain "#".
std::string_view withoutComment(std::string_view line) {
  std::size_t hash = line.find('#');
  return hash == std::string_view::npos ? line : line.substr(0, hash);
}

}  // namespace

InputScript parseInputScript(std::string_view text) {
  InputScript script;
  int lineNumber = 0;
  std::size_t pos = 0;
  while (pos <= text.size()) {
    // On the last line find gives npos, which min turns into the length of the text; pos then
    // lands past the end and the loop stops.
    std::size_t end = std::min(text.find('\n', pos), text.size());
    std::string_view line = withoutComment(text.substr(pos, end - pos));
    pos = end + 1;
    ++lineNumber;
    LineReader reader(line);
    // Blank and comment-only lines are skipped after they are counted, so messages keep the file's
    // own numbering.
    if (reader.empty()) continue;
    try {
      ScriptedEvent scripted;
      scripted.line = lineNumber;
      scripted.time = readTime(reader);
      scripted.event = readEvent(reader);
      script.events.push_back(std::move(scripted));
    } catch (const BadLine& bad) {
      // Events read so far are dropped, so a caller never gets half a script.
      script.events.clear();
      script.error = InputScriptError{lineNumber, str("line ", lineNumber, ": ", bad.what)};
      return script;
    }
  }
  // Lines may come in any order; events of the same time keep the file's order.
  std::stable_sort(script.events.begin(), script.events.end(),
                   [](const ScriptedEvent& a, const ScriptedEvent& b) { return a.time < b.time; });
  return script;
}

InputScript loadInputScript(const std::string& path) {
  std::ifstream file(path, std::ios::binary);
  if (!file) {
    InputScript script;
    script.error = InputScriptError{0, str(path, ": cannot read the file")};
    return script;
  }
  std::stringstream text;
  text << file.rdbuf();
  InputScript script = parseInputScript(text.str());
  if (script.error) script.error->message = str(path, ", ", script.error->message);
  return script;
}

}  // namespace engine
