// Test support: collects the engine's log lines so a test can assert on them.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/core/log.h"

namespace test {

// Collects log lines for assertions.
class LogCapture {
 public:
  LogCapture() {
    previous_ = engine::setLogSink(
        [this](engine::LogLevel level, std::string_view line) {
          lines.emplace_back(line);
          if (level == engine::LogLevel::Error) ++errors;
        });
  }
  ~LogCapture() { engine::setLogSink(std::move(previous_)); }
  LogCapture(const LogCapture&) = delete;
  LogCapture& operator=(const LogCapture&) = delete;
  bool contains(std::string_view text) const {
    for (const auto& l : lines) {
      if (l.find(text) != std::string::npos) return true;
    }
    return false;
  }
  std::vector<std::string> lines;
  int errors = 0;

 private:
  engine::LogSink previous_;
};

}  // namespace test
