/*
 * Interns texts in one process-wide table; an id is the text's index in it.
 */
#include "platform/core/name.h"

#include <deque>
#include <unordered_map>

namespace engine {
namespace {

struct NameTable {
  std::unordered_map<std::string_view, std::uint32_t> ids;
  std::deque<std::string> texts{std::string()};  // deque: views into it stay valid
};

NameTable& table() {
  static NameTable t;
  return t;
}

}  // namespace

Name::Name(std::string_view text) {
  if (text.empty()) return;
  NameTable& t = table();
  auto it = t.ids.find(text);
  if (it != t.ids.end()) {
    id_ = it->second;
    return;
  }
  // Taken before the append: the first new text gets 1, after the empty one.
  id_ = static_cast<std::uint32_t>(t.texts.size());
  t.texts.emplace_back(text);
  // The key views the stored copy, as the caller's text may die.
  t.ids.emplace(t.texts.back(), id_);
}

const std::string& Name::text() const { return table().texts[id_]; }

}  // namespace engine
