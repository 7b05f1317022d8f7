// An interned method, message or state name: compared by id, spelled once.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

namespace engine {

class Name {
 public:
  Name() = default;
  Name(std::string_view text);  // NOLINT: names are written as literals at call sites
  Name(const char* text) : Name(std::string_view(text)) {}
  Name(const std::string& text) : Name(std::string_view(text)) {}

  std::uint32_t id() const { return id_; }
  const std::string& text() const;
  bool empty() const { return id_ == 0; }

  friend bool operator==(Name a, Name b) { return a.id_ == b.id_; }
  friend auto operator<=>(Name a, Name b) { return a.id_ <=> b.id_; }

 private:
  std::uint32_t id_ = 0;  // 0 is the empty name
};

}  // namespace engine

template <>
struct std::hash<engine::Name> {
  std::size_t operator()(engine::Name n) const noexcept { return n.id(); }
};
