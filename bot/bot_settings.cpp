/*
 * Registers the bot's command-line options and keeps the one settings object they write to. Each
 * handler checks its value, stores it and returns an error text, which is empty on success.
 * Registration must come before the command line is parsed, and install reads the same object
 * afterwards.
 */
#include "bot/bot_settings.h"

#include <charconv>
#include <string>

#include "platform/app/extra_options.h"

namespace bot {
namespace {

// Accepts the text only if the number uses all of it: "12" passes, while "12x", " 5" and "+5"
// fail. On "12x" out has already become 12, so callers read into a local first.
template <class T>
bool readNumber(const std::string& text, T& out) {
  const char* end = text.data() + text.size();
  auto [stop, ec] = std::from_chars(text.data(), end, out);
  return !text.empty() && ec == std::errc() && stop == end;
}

// out changes only when the value is valid, so a bad option leaves the default in place. For
// --bot-level, 17 gives "--bot-level needs a whole number 1..16, got '17'".
std::string wholeNumber(const char* option, const std::string& text, int lo, int hi, int& out) {
  int v = 0;
  if (!readNumber(text, v) || v < lo || v > hi) {
    return std::string(option) + " needs a whole number " + std::to_string(lo) + ".." +
           std::to_string(hi) + ", got '" + text + "'";
  }
  out = v;
  return {};
}

}  // namespace

BotSettings& BotSettings::current() {
  // Lives until the program ends, which lets the option handlers keep a reference to it.
  static BotSettings settings;
  return settings;
}

void addCommandLineOptions() {
  BotSettings& s = BotSettings::current();
  engine::addExtraOption({"--bot", "", "a bot plays: menus, shop and battles, through the controls",
                          [&s](const std::string&) -> std::string {
                            s.enabled = true;
                            return {};
                          }});
  engine::addExtraOption({"--bot-random", "", "the bot's battle input is random (for soaks)",
                          [&s](const std::string&) -> std::string {
                            // Also enables the bot, so --bot is not needed beside it.
                            s.enabled = s.randomHands = true;
                            return {};
                          }});
  engine::addExtraOption(
      {"--bot-level", "N", "the level the bot picks on the level page (default: the last open)",
       [&s](const std::string& v) { return wholeNumber("--bot-level", v, 1, 16, s.level); }});
  engine::addExtraOption({"--bot-battles", "N",
                          "the bot quits the game once N battles ended (default: never)",
                          [&s](const std::string& v) {
                            return wholeNumber("--bot-battles", v, 1, 1000000, s.battles);
                          }});
  engine::addExtraOption({"--bot-seed", "N", "seed of the bot's own choices (default 1)",
                          [&s](const std::string& v) -> std::string {
                            std::uint32_t seed = 0;
                            // The target is unsigned 32-bit, so "-1" and 4294967296 are refused,
                            // while 0 is a valid seed.
                            if (!readNumber(v, seed)) return "--bot-seed needs a whole number";
                            s.seed = seed;
                            return {};
                          }});
  engine::addExtraOption({"--bot-stall", "S",
                          "game seconds without a kill after which the bot gives up (90)",
                          [&s](const std::string& v) -> std::string {
                            // wholeNumber works on int and the setting is a double, so the value
                            // goes through a local and is stored only without an error.
                            int seconds = 0;
                            std::string error = wholeNumber("--bot-stall", v, 5, 100000, seconds);
                            if (error.empty()) s.stallSeconds = seconds;
                            return error;
                          }});
  engine::addExtraOption({"--bot-trace", "",
                          "a line a second on standard error of what the bot does",
                          [&s](const std::string&) -> std::string {
                            s.trace = true;
                            return {};
                          }});
  engine::addExtraOption({"--bot-shop", "on|off", "whether the bot buys guns (default on)",
                          [&s](const std::string& v) -> std::string {
                            // Only these exact lower-case words pass; anything else is an error
                            // and leaves the setting alone.
                            if (v != "on" && v != "off") return "--bot-shop needs on or off";
                            s.shop = v == "on";
                            return {};
                          }});
}

}  // namespace bot
