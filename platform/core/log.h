// Log lines (normal, warning, error) in UTF-8 to standard error, with a hook for tests.
#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "platform/core/text_format.h"

namespace engine {

enum class LogLevel { Normal, Warning, Error };

using LogSink = std::function<void(LogLevel, std::string_view)>;

void log(std::string_view line);
void logWarning(std::string_view line);
void logError(std::string_view line);

// Concatenates its arguments by the engine's text rules, then logs the line.
template <class... Args>
void logf(const Args&... args) {
  log(str(args...));
}

// Replaces the standard-error writer (null restores it); returns the previous sink.
LogSink setLogSink(LogSink sink);

}  // namespace engine
