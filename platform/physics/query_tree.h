// A compact bounding-box tree over the world's static records for the queries (internal): one
// flat array, rebuilt when its records change, so walking it stays in cache.
#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include <LinearMath/btVector3.h>

namespace engine::physics_detail {

struct Record;

// A ray prepared for box tests: the bounds to read per axis come from the direction's signs.
struct RaySlab {
  btVector3 from, inv;
  int near[3], far[3];  // 0: min corner, 1: max corner
  RaySlab(const btVector3& origin, const btVector3& dir);
  // Where the ray enters the box (0 when it starts inside); false when it misses within maxT.
  bool enters(const btVector3 bounds[2], btScalar maxT, btScalar& enter) const {
    btScalar tmin = (bounds[near[0]].x() - from.x()) * inv.x();
    btScalar tmax = (bounds[far[0]].x() - from.x()) * inv.x();
    tmin = std::max(tmin, (bounds[near[1]].y() - from.y()) * inv.y());
    tmax = std::min(tmax, (bounds[far[1]].y() - from.y()) * inv.y());
    tmin = std::max(tmin, (bounds[near[2]].z() - from.z()) * inv.z());
    tmax = std::min(tmax, (bounds[far[2]].z() - from.z()) * inv.z());
    enter = std::max(tmin, btScalar(0));
    return enter <= tmax && enter <= maxT;
  }
};

class QueryTree {
 public:
  // Builds over the records that are in the world; each is marked as held by `treeId`.
  void build(const std::vector<Record*>& records, std::uint8_t treeId);
  void clear();

  // Calls visit(record) for each record whose box the ray (grown by `grow`) meets before maxT;
  // visit may shrink maxT. Nearer boxes come first.
  template <class Visit>
  void walkRay(const RaySlab& ray, btScalar& maxT, const btVector3& grow, Visit&& visit) const;
  // Calls visit(record, box) for each record whose box overlaps [lo, hi].
  template <class Visit>
  void walkBox(const btVector3& lo, const btVector3& hi, Visit&& visit) const;

 private:
  struct Node {
    btVector3 bounds[2];  // min, max
    int first = 0;        // internal: left child (right is first + 1); leaf: first item
    int count = 0;        // items in a leaf; 0 for internal nodes
  };
  struct Item {
    Record* record;
    btVector3 bounds[2];  // min, max
  };
  void buildNode(int node, int begin, int end, int depth);
  int split(int begin,
            int end);  // reorders items [begin, end); returns where the right half starts
  void fitLeaf(int node);

  std::vector<Node> nodes_;
  std::vector<Item> items_;
};

template <class Visit>
void QueryTree::walkRay(const RaySlab& ray, btScalar& maxT, const btVector3& grow,
                        Visit&& visit) const {
  if (nodes_.empty()) return;
  bool grown = !grow.isZero();
  auto enters = [&](const Node& node, btScalar& enter) {
    if (!grown) return ray.enters(node.bounds, maxT, enter);
    btVector3 bounds[2] = {node.bounds[0] - grow, node.bounds[1] + grow};
    return ray.enters(bounds, maxT, enter);
  };
  struct Entry {
    int node;
    btScalar enter;
  };
  // Each level adds at most one entry; the build keeps depth under 40 + log2(items).
  std::array<Entry, 128> stack;
  int size = 0;
  btScalar enter;
  if (!enters(nodes_[0], enter)) return;
  stack[size++] = {0, enter};
  while (size > 0) {
    Entry e = stack[--size];
    if (e.enter > maxT) continue;  // a closer hit was found since it was pushed
    const Node& node = nodes_[e.node];
    if (node.count > 0) {
      for (int i = 0; i < node.count; ++i) visit(*items_[node.first + i].record);
      continue;
    }
    // Nearer child on top, so its hits shrink maxT before the far one is opened.
    btScalar e0, e1;
    bool h0 = enters(nodes_[node.first], e0);
    bool h1 = enters(nodes_[node.first + 1], e1);
    if (h0 && h1) {
      if (e0 <= e1) {
        stack[size++] = {node.first + 1, e1};
        stack[size++] = {node.first, e0};
      } else {
        stack[size++] = {node.first, e0};
        stack[size++] = {node.first + 1, e1};
      }
    } else if (h0) {
      stack[size++] = {node.first, e0};
    } else if (h1) {
      stack[size++] = {node.first + 1, e1};
    }
  }
}

template <class Visit>
void QueryTree::walkBox(const btVector3& lo, const btVector3& hi, Visit&& visit) const {
  if (nodes_.empty()) return;
  std::array<int, 128> stack;
  int size = 0;
  stack[size++] = 0;
  while (size > 0) {
    const Node& node = nodes_[stack[--size]];
    const btVector3& nlo = node.bounds[0];
    const btVector3& nhi = node.bounds[1];
    if (nlo.x() > hi.x() || nlo.y() > hi.y() || nlo.z() > hi.z() || nhi.x() < lo.x() ||
        nhi.y() < lo.y() || nhi.z() < lo.z()) {
      continue;
    }
    if (node.count > 0) {
      for (int i = 0; i < node.count; ++i) {
        const Item& item = items_[node.first + i];
        visit(*item.record, item.bounds);
      }
      continue;
    }
    stack[size++] = node.first;
    stack[size++] = node.first + 1;
  }
}

}  // namespace engine::physics_detail
