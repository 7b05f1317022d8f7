// Log lines (normal, warning, error) in UTF-8 to standard error, with a hook for tests.
#pragma once

#include <functional>
#include <source_location>
#include <string>
#include <string_view>

#include "platform/core/text_format.h"

namespace engine {

enum class LogLevel { Normal, Warning, Error };

using LogSink = std::function<void(LogLevel, std::string_view)>;

// Where a line was logged from: the standard-error writer folds a place's repeated lines.
using LogSite = std::source_location;

void log(std::string_view line, LogSite site = LogSite::current());
void logWarning(std::string_view line, LogSite site = LogSite::current());
void logError(std::string_view line, LogSite site = LogSite::current());

// Concatenates its arguments by the engine's text rules, then logs the line.
template <class... Args>
struct logf {
  explicit logf(const Args&... args, LogSite site = LogSite::current()) { log(str(args...), site); }
};
template <class... Args>
logf(const Args&...) -> logf<Args...>;

// Replaces the standard-error writer (null restores it); returns the previous sink.
// A sink of one's own gets every line as it comes, repeats included.
LogSink setLogSink(LogSink sink);

// Writes the counts of repeats still held back by the standard-error writer (also at exit).
void flushLog();

}  // namespace engine
