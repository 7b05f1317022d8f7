// The components that override a per-frame hook, kept in run order with O(1) removal.
#pragma once

#include <cstdint>
#include <map>
#include <vector>

namespace engine {

class Component;

enum class HookKind { Update, FixedUpdate, LateUpdate, Gui };

class HookLists {
 public:
  static constexpr int kKinds = 4;

  // A component joins at the next merge, so a hook added during a pass waits for the next one.
  void add(Component& component);
  void remove(Component& component);
  // Puts the components added since the last merge in their place.
  void merge();
  // Closes the holes that removals during a pass left behind.
  void tidy();
  // Calls fn for each listed component of the kind in run order: by execution order, then
  // by creation. Components removed meanwhile are skipped.
  template <class F>
  void forEach(HookKind kind, F&& fn);

 private:
  // One execution order's components, in creation order; removed ones leave null holes.
  struct Bucket {
    std::vector<Component*> items;
    std::size_t holes = 0;
  };
  using List = std::map<int, Bucket>;

  void compact(int kind, Bucket& bucket);

  List lists_[kKinds];
  std::vector<Component*> pending_;
  int iterating_ = 0;  // holes are closed only outside a pass
};

}  // namespace engine

#include "platform/core/component.h"

namespace engine {

template <class F>
void HookLists::forEach(HookKind kind, F&& fn) {
  ++iterating_;
  // New components wait in the pending list, so no bucket grows during the pass.
  for (auto& [order, bucket] : lists_[static_cast<int>(kind)]) {
    for (std::size_t i = 0; i < bucket.items.size(); ++i) {
      if (Component* c = bucket.items[i]) fn(*c);
    }
  }
  --iterating_;
}

}  // namespace engine
