// The enabled components of one kind, in the order they were enabled; what the renderer walks.
#pragma once

#include <algorithm>
#include <vector>

namespace engine {

template <class T>
class Registry {
 public:
  static const std::vector<T*>& items() { return list(); }
  static void add(T* item) {
    if (std::find(list().begin(), list().end(), item) == list().end()) list().push_back(item);
  }
  static void remove(T* item) { std::erase(list(), item); }

 private:
  // Never freed: components still unregister while other statics are torn down at exit.
  static std::vector<T*>& list() {
    static auto* items = new std::vector<T*>();
    return *items;
  }
};

}  // namespace engine
