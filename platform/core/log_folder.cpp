/*
 * One entry per logging place remembers its last text and level, and an identical line only raises
 * a count. A different line, or flush(), reports that count through the writer before it is reset.
 */
#include "platform/core/log_folder.h"

#include <algorithm>
#include <vector>

namespace engine {

std::size_t LogFolder::SiteHash::operator()(const SiteKey& k) const noexcept {
  // Hashes the file name's address, matching SiteKey's equality, which compares the pointer and
  // not the characters.
  std::size_t h = std::hash<const void*>{}(k.file);
  h ^= (static_cast<std::size_t>(k.line) << 16) ^ k.column;
  return h * 0x9e3779b97f4a7c15ull;
}

std::string LogFolder::repeatsLine(std::uint64_t repeats, std::string_view text) {
  return str("(repeated ", repeats, repeats == 1 ? " more time: " : " more times: ", text, ")");
}

void LogFolder::write(const LogSite& site, LogLevel level, std::string_view line) {
  SiteKey key{site.file_name(), site.line(), site.column()};
  auto [it, added] = sites_.try_emplace(key);
  Last& last = it->second;
  if (!added && last.text == line && last.level == level) {
    ++last.repeats;
    return;
  }
  // Must run before the text is replaced, since it reports the old one: "a" four times and then
  // "b" writes a, "(repeated 3 more times: a)", b.
  tell(last);
  last.text.assign(line);
  last.level = level;
  last.order = nextOrder_++;
  writer_(level, line);
}

void LogFolder::tell(Last& last) {
  if (last.repeats == 0) return;
  writer_(last.level, repeatsLine(last.repeats, last.text));
  last.repeats = 0;
}

void LogFolder::flush() {
  std::vector<Last*> held;
  for (auto& [key, last] : sites_) {
    if (last.repeats > 0) held.push_back(&last);
  }
  // The map has no useful order, so the held entries are sorted by when their text was first
  // written.
  std::sort(held.begin(), held.end(),
            [](const Last* a, const Last* b) { return a->order < b->order; });
  for (Last* last : held) tell(*last);
}

}  // namespace engine
