#include "platform/core/log.h"

#include <cstdio>
#include <utility>

namespace engine {
namespace {

LogSink& currentSink() {
  static LogSink sink;
  return sink;
}

void write(LogLevel level, std::string_view line) {
  if (const LogSink& sink = currentSink()) {
    sink(level, line);
    return;
  }
  const char* prefix = level == LogLevel::Error ? "error: " : level == LogLevel::Warning ? "warning: " : "";
  std::fprintf(stderr, "%s%.*s\n", prefix, static_cast<int>(line.size()), line.data());
}

}  // namespace

void log(std::string_view line) { write(LogLevel::Normal, line); }
void logWarning(std::string_view line) { write(LogLevel::Warning, line); }
void logError(std::string_view line) { write(LogLevel::Error, line); }

LogSink setLogSink(LogSink sink) { return std::exchange(currentSink(), std::move(sink)); }

}  // namespace engine
