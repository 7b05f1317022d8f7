// Folds a log's repeats: each place's line is written again only when its text changes.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <unordered_map>

#include "platform/core/log.h"

namespace engine {

// A line logged every frame from one place is written once; when that place logs another
// text (or at flush), one line tells how many repeats were held back.
class LogFolder {
 public:
  using Writer = std::function<void(LogLevel, std::string_view)>;

  explicit LogFolder(Writer writer) : writer_(std::move(writer)) {}

  void write(const LogSite& site, LogLevel level, std::string_view line);
  // Tells every count still held back, oldest place first.
  void flush();

  // The line that tells a count: "(repeated 3 more times: TEXT)".
  static std::string repeatsLine(std::uint64_t repeats, std::string_view text);

 private:
  struct SiteKey {
    const char* file;
    std::uint32_t line;
    std::uint32_t column;
    friend bool operator==(const SiteKey&, const SiteKey&) = default;
  };
  struct SiteHash {
    std::size_t operator()(const SiteKey& k) const noexcept;
  };
  struct Last {
    std::string text;
    LogLevel level = LogLevel::Normal;
    std::uint64_t repeats = 0;  // written since the text was, held back
    std::uint64_t order = 0;    // when the text was first written
  };

  void tell(Last& last);

  Writer writer_;
  std::unordered_map<SiteKey, Last, SiteHash> sites_;
  std::uint64_t nextOrder_ = 0;
};

}  // namespace engine
