/*
 * Turns the command line into a help, prefs or run command, or into an error message.
 * parseCommandLine hands a leading "prefs" to parsePrefs, then looks for a help request, and
 * otherwise walks the words with a Parser whose position is shared with the option handlers. A
 * handler moves that position over the value it uses, and the loop steps on to the next word.
 * Words missing from the built-in table are offered to the game's extra options before being
 * rejected. The first failure ends the parse.
 */
#include "platform/app/app_options.h"

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <functional>
#include <limits>
#include <map>

#include "platform/app/extra_options.h"

namespace engine {

std::optional<int> parseInt32(const std::string& text) {
  // strtoll reads no digits from empty text and leaves end at the terminator, so without this test
  // "" would pass as 0.
  if (text.empty()) return std::nullopt;
  // strtoll sets errno on overflow but never clears it, so an old error would otherwise reject a
  // good number.
  errno = 0;
  char* end = nullptr;
  long long v = std::strtoll(text.c_str(), &end, 10);
  // Text left over, as in "12x", fails on *end. The wider type makes the range test possible:
  // 2147483648 fits a long long but not a 32-bit int.
  if (errno != 0 || *end != '\0' || v < std::numeric_limits<int>::min() ||
      v > std::numeric_limits<int>::max()) {
    return std::nullopt;
  }
  return static_cast<int>(v);
}

std::optional<std::uint64_t> parseCount(const std::string& text) {
  // strtoull accepts a minus sign and wraps the result, so "-1" would otherwise come back as the
  // largest count.
  if (text.empty() || text[0] == '-' || text[0] == '+') return std::nullopt;
  errno = 0;
  char* end = nullptr;
  unsigned long long v = std::strtoull(text.c_str(), &end, 10);
  if (errno != 0 || *end != '\0') return std::nullopt;
  return static_cast<std::uint64_t>(v);
}

std::optional<double> parseSeconds(const std::string& text) {
  if (text.empty()) return std::nullopt;
  errno = 0;
  char* end = nullptr;
  double v = std::strtod(text.c_str(), &end);
  // strtod also reads "inf" and "nan" without an error, so those need the isfinite test.
  if (errno != 0 || *end != '\0' || !std::isfinite(v)) return std::nullopt;
  return v;
}

std::string extraOptionsHelp();

std::string usageText() {
  return R"(Usage:
  fps [options]                 start the game in a window
  fps --headless [options]      run the same game without a display
  fps prefs list                print every stored key and value
  fps prefs get KEY             print one stored value (0 when unset)
  fps prefs set KEY VALUE       store an integer
  fps --help                    show this text

Options:
  --headless           no window, no sound device; a virtual clock
  --scene NAME         start in this scene instead of the start-up scene
  --frames N           stop after N frames (default: run until quit)
  --dt SECONDS         frame delta of the virtual clock (default 1/60); with a window it
                       runs on that clock too, for repeatable pictures
  --prefs PATH         the preferences file (also for `fps prefs`)
  --set KEY=VALUE      store an integer preference before start (repeatable)
  --input FILE         scripted input: timed key, mouse, touch and `tap LABEL` events
  --record FILE        write what the player does (keys, mouse, touches, taps) as such a
                       script; --input replays it on the same stored progress
  --screenshot FILE    window only: save the last frame as PNG
  --dump-state FILE|-  at exit, write the game state as JSON (- for standard output)
  --size WxH           window size in pixels (default 1280x720)
  --assets DIR         read models and pictures from DIR first (a modder's copy); a file
                       it lacks comes from the built-in art
)" + extraOptionsHelp();
}

namespace {

// The words, the index of the one being handled, and the first error. It only refers to the words,
// so they must outlive it.
struct Parser {
  const std::vector<std::string>& args;
  std::size_t i = 0;
  std::string error;

  bool fail(std::string message) {
    // The first message is kept, as it is closest to the cause. Returning false lets a handler end
    // with "return p.fail(...)".
    if (error.empty()) error = std::move(message);
    return false;
  }
  // The value after an option, or an error naming the option.
  std::optional<std::string> value(const std::string& option) {
    // A following word that starts with "--" counts as a missing value, so "--scene --headless" is
    // an error rather than a scene called "--headless". A single dash is let through.
    if (i + 1 >= args.size() || args[i + 1].rfind("--", 0) == 0) {
      fail(option + " needs a value");
      return std::nullopt;
    }
    // Stepping onto the value keeps the main loop from reading it as an option.
    return args[++i];
  }
};

bool parseSet(Parser& p, RunOptions& run, const std::string& text) {
  // The split is at the first '=', so "A=B=3" gives key "A" and text "B=3", which then fails as an
  // integer.
  std::size_t eq = text.find('=');
  if (eq == std::string::npos || eq == 0)
    return p.fail("--set needs KEY=VALUE, got '" + text + "'");
  std::optional<int> v = parseInt32(text.substr(eq + 1));
  if (!v) return p.fail("--set " + text + ": the value must be a 32-bit integer");
  run.sets.emplace_back(text.substr(0, eq), *v);
  return true;
}

bool parseSize(Parser& p, RunOptions& run, const std::string& text) {
  std::size_t x = text.find('x');
  // Without an 'x' both sides stay empty and the check below reports it. "1280x720" gives 1280 and
  // 720, while "1280x720x2" fails because "720x2" is not a number.
  auto w = x == std::string::npos ? std::nullopt : parseInt32(text.substr(0, x));
  auto h = x == std::string::npos ? std::nullopt : parseInt32(text.substr(x + 1));
  if (!w || !h || *w < 16 || *h < 16 || *w > 8192 || *h > 8192) {
    return p.fail("--size needs WIDTHxHEIGHT (16..8192), got '" + text + "'");
  }
  run.width = *w;
  run.height = *h;
  return true;
}

using OptionHandler = std::function<bool(Parser&, RunOptions&)>;

// Built on the first call and then reused. A handler starts with p.i on its option's name and must
// leave it on the last word it used; when it returns false it must have set p.error, which is all
// the caller reports.
const std::map<std::string, OptionHandler>& runOptionTable() {
  static const std::map<std::string, OptionHandler> table = {
      {"--headless", [](Parser&, RunOptions& r) { return r.headless = true; }},
      {"--scene",
       [](Parser& p, RunOptions& r) {
         auto v = p.value("--scene");
         if (v) r.scene = *v;
         return v.has_value();
       }},
      {"--frames",
       [](Parser& p, RunOptions& r) {
         auto v = p.value("--frames");
         if (!v) return false;
         auto n = parseCount(*v);
         if (!n) return p.fail("--frames needs a whole number, got '" + *v + "'");
         r.frames = *n;
         return true;
       }},
      {"--dt",
       [](Parser& p, RunOptions& r) {
         auto v = p.value("--dt");
         if (!v) return false;
         auto s = parseSeconds(*v);
         if (!s || *s <= 0.0 || *s > 1.0) {
           return p.fail("--dt needs seconds above 0 and at most 1, got '" + *v + "'");
         }
         r.dt = *s;
         // Kept apart from the value, because a given delta equal to the default couldn't be told
         // from none.
         r.dtGiven = true;
         return true;
       }},
      {"--prefs",
       [](Parser& p, RunOptions& r) {
         auto v = p.value("--prefs");
         if (v) r.prefsPath = *v;
         return v.has_value();
       }},
      {"--set",
       [](Parser& p, RunOptions& r) {
         auto v = p.value("--set");
         return v && parseSet(p, r, *v);
       }},
      {"--input",
       [](Parser& p, RunOptions& r) {
         auto v = p.value("--input");
         if (v) r.inputFile = *v;
         return v.has_value();
       }},
      {"--record",
       [](Parser& p, RunOptions& r) {
         auto v = p.value("--record");
         if (v) r.recordFile = *v;
         return v.has_value();
       }},
      {"--screenshot",
       [](Parser& p, RunOptions& r) {
         auto v = p.value("--screenshot");
         if (v) r.screenshot = *v;
         return v.has_value();
       }},
      {"--dump-state",
       [](Parser& p, RunOptions& r) {
         // "-" is a value here, not an option.
         if (p.i + 1 >= p.args.size()) return p.fail("--dump-state needs a file or -");
         r.dumpState = p.args[++p.i];
         return true;
       }},
      {"--assets",
       [](Parser& p, RunOptions& r) {
         auto v = p.value("--assets");
         if (v) r.assetsDir = *v;
         return v.has_value();
       }},
      {"--size",
       [](Parser& p, RunOptions& r) {
         auto v = p.value("--size");
         return v && parseSize(p, r, *v);
       }},
  };
  return table;
}

ParseResult parsePrefs(const std::vector<std::string>& args) {
  PrefsCommand cmd;
  std::vector<std::string> words;
  // Starts after the word "prefs" itself. --prefs may stand anywhere among the words, and a value
  // such as -5 has only one dash, so it is collected as a word and "set KEY -5" works.
  for (std::size_t i = 1; i < args.size(); ++i) {
    if (args[i] == "--prefs") {
      if (i + 1 >= args.size()) return {std::nullopt, "--prefs needs a value"};
      cmd.prefsPath = args[++i];
    } else if (args[i].rfind("--", 0) == 0) {
      return {std::nullopt, "unknown option for fps prefs: " + args[i]};
    } else {
      words.push_back(args[i]);
    }
  }
  if (words.empty()) return {std::nullopt, "fps prefs needs list, get KEY or set KEY VALUE"};
  const std::string& verb = words[0];
  // Each verb needs its exact number of words, so a surplus or missing one ends in the usage error
  // below.
  if (verb == "list" && words.size() == 1) {
    cmd.action = PrefsCommand::Action::List;
  } else if (verb == "get" && words.size() == 2) {
    cmd.action = PrefsCommand::Action::Get;
    cmd.key = words[1];
  } else if (verb == "set" && words.size() == 3) {
    auto v = parseInt32(words[2]);
    if (!v)
      return {std::nullopt,
              "fps prefs set: the value must be a 32-bit integer, got '" + words[2] + "'"};
    cmd.action = PrefsCommand::Action::Set;
    cmd.key = words[1];
    cmd.value = *v;
  } else {
    return {std::nullopt, "fps prefs needs list, get KEY or set KEY VALUE"};
  }
  // A quoted empty argument still counts as a word, so the counts above don't rule out an empty
  // key.
  if (cmd.key.empty() && cmd.action != PrefsCommand::Action::List) {
    return {std::nullopt, "fps prefs: the key must not be empty"};
  }
  return {Command(cmd), {}};
}

}  // namespace

// The game's own options, as "--name VALUE" or "--name=VALUE".
std::string extraOptionsHelp() {
  std::string out;
  for (const ExtraOption& o : extraOptions()) {
    std::string head = "  " + o.name + (o.valueName.empty() ? "" : " " + o.valueName);
    // Pads to column 23, where the descriptions in usageText begin. A head of 12 characters gets
    // 11 spaces; one of 23 or more gets a single space, so name and help never touch.
    head.resize(std::max<std::size_t>(head.size() + 1, 23), ' ');
    out += head + o.help + "\n";
  }
  return out;
}

namespace {

// Applies a game option at p.i; nullopt when the word is none of them.
std::optional<bool> parseExtraOption(Parser& p) {
  const std::string& word = p.args[p.i];
  const std::size_t eq = word.find('=');
  // Without an '=', eq is npos and substr returns the whole word.
  const std::string name = word.substr(0, eq);
  for (const ExtraOption& o : extraOptions()) {
    if (o.name != name) continue;
    std::string value;
    // The "=" form takes the rest of the word as it is, so the value may be empty or start with
    // "--", which the two-word form refuses through p.value.
    if (eq != std::string::npos) {
      if (o.valueName.empty()) return p.fail(name + " takes no value");
      value = word.substr(eq + 1);
    } else if (!o.valueName.empty()) {
      auto v = p.value(name);
      if (!v) return false;
      value = *v;
    }
    // An empty string from apply means success. It runs during the parse, so its effect remains
    // even if a later word fails.
    std::string error = o.apply ? o.apply(value) : "";
    if (!error.empty()) return p.fail(error);
    return true;
  }
  // Unlike false, this leaves p.error unset and tells parseCommandLine to report an unknown option
  // itself.
  return std::nullopt;
}

}  // namespace

ParseResult parseCommandLine(const std::vector<std::string>& args) {
  if (!args.empty() && args[0] == "prefs") return parsePrefs(args);
  // Help is looked for before any option is handled, so it is shown even if other words are wrong,
  // and no extra option has been applied by then.
  for (const std::string& a : args) {
    if (a == "--help" || a == "-h") return {Command(HelpCommand{}), {}};
  }
  RunOptions run;
  Parser p{args, 0, {}};
  const auto& table = runOptionTable();
  for (; p.i < args.size(); ++p.i) {
    // The whole word must match, so the built-in options take their value only as a separate word;
    // "--frames=5" isn't found here.
    auto it = table.find(args[p.i]);
    if (it == table.end()) {
      if (std::optional<bool> ok = parseExtraOption(p)) {
        if (!*ok) return {std::nullopt, p.error};
        continue;
      }
      return {std::nullopt, "unknown option: " + args[p.i] + " (see fps --help)"};
    }
    if (!it->second(p, run)) return {std::nullopt, p.error};
  }
  // Checked after the loop, so the order of the two options doesn't matter.
  if (run.screenshot && run.headless) {
    return {std::nullopt, "--screenshot needs a window: it can't be used with --headless"};
  }
  return {Command(run), {}};
}

}  // namespace engine
