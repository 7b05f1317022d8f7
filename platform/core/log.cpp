/*
 * The three public log calls differ only in level and meet in write(), which hands the line to a
 * custom sink if one is set and otherwise to a folder that holds back repeats before standard
 * error. Both the sink and the folder are created on first use, so logging works during static
 * initialisation too.
 */
#include "platform/core/log.h"

#include <cstdio>
#include <cstdlib>
#include <utility>

#include "platform/core/log_folder.h"

namespace engine {
namespace {

LogSink& currentSink() {
  static LogSink sink;
  return sink;
}

void writeToStderr(LogLevel level, std::string_view line) {
  const char* prefix = level == LogLevel::Error     ? "error: "
                       : level == LogLevel::Warning ? "warning: "
                                                    : "";
  // The explicit length is needed because a string_view need not end in a null character.
  std::fprintf(stderr, "%s%.*s\n", prefix, static_cast<int>(line.size()), line.data());
}

// Never freed: components still log while other statics are torn down at exit.
LogFolder& stderrFolder() {
  static LogFolder* folder = [] {
    auto* f = new LogFolder(writeToStderr);
    // Registered once, with the folder's creation, so held-back counts still come out at exit.
    std::atexit(flushLog);
    return f;
  }();
  return *folder;
}

void write(LogLevel level, std::string_view line, const LogSite& site) {
  if (const LogSink& sink = currentSink()) {
    sink(level, line);
    return;
  }
  stderrFolder().write(site, level, line);
}

}  // namespace

void log(std::string_view line, LogSite site) {
  write(LogLevel::Normal, line, site);
}
void logWarning(std::string_view line, LogSite site) {
  write(LogLevel::Warning, line, site);
}
void logError(std::string_view line, LogSite site) {
  write(LogLevel::Error, line, site);
}

LogSink setLogSink(LogSink sink) {
  return std::exchange(currentSink(), std::move(sink));
}

void flushLog() {
  stderrFolder().flush();
  std::fflush(stderr);
}

}  // namespace engine
