// An incremental bounding-box tree over moving records (internal). Leaves hold boxes grown by a
// margin, so a record that moves a little inside its box costs nothing; one that leaves it is
// taken out and put back where it adds the least surface, and rotations keep the tree balanced.
#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include <LinearMath/btVector3.h>

#include "platform/physics/query_tree.h"

namespace engine::physics_detail {

struct Record;

class DynamicTree {
 public:
  // Metres a leaf's box reaches past the record's own box.
  static constexpr btScalar kMargin = btScalar(0.2);

  // Adds a record with its box; returns its leaf, which stays the same until remove().
  int insert(Record* record, const btVector3& lo, const btVector3& hi);
  void remove(int leaf);
  // The record's box is now [lo, hi]; true when the leaf had to move.
  bool update(int leaf, const btVector3& lo, const btVector3& hi);
  void clear();

  int leafCount() const { return leaves_; }
  int height() const { return root_ < 0 ? 0 : nodes_[root_].height; }
  // Tests: every parent encloses its children, heights and links agree, leaves are counted.
  bool valid() const;

  // As QueryTree: visit(record) for each leaf box the ray (grown by `grow`) meets before maxT,
  // nearer boxes first; visit may shrink maxT.
  template <class Visit>
  void walkRay(const RaySlab& ray, btScalar& maxT, const btVector3& grow, Visit&& visit) const;
  // Calls visit(record, box) for each leaf box overlapping [lo, hi].
  template <class Visit>
  void walkBox(const btVector3& lo, const btVector3& hi, Visit&& visit) const;

 private:
  struct Node {
    btVector3 bounds[2];  // min, max
    int parent = -1;
    int child[2] = {-1, -1};
    int height = 0;  // 0 for leaves; -1 for free nodes
    Record* record = nullptr;
    bool isLeaf() const { return child[0] < 0; }
  };

  int allocate();
  void release(int node);
  void insertLeaf(int leaf);
  void removeLeaf(int leaf);
  // Rotates node's subtree if one side is two levels taller; returns the subtree's new root.
  int balance(int node);
  void refitUpwards(int node);
  void fit(int node);
  int validate(int node, int parent, int& leaves, bool& ok) const;

  std::vector<Node> nodes_;
  int root_ = -1;
  int free_ = -1;  // first free node, linked through child[0]
  int leaves_ = 0;
};

template <class Visit>
void DynamicTree::walkRay(const RaySlab& ray, btScalar& maxT, const btVector3& grow,
                          Visit&& visit) const {
  if (root_ < 0) return;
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
  // Each level adds at most one entry; the balance keeps the height under 1.45 log2(leaves).
  std::array<Entry, 96> stack;
  int size = 0;
  btScalar enter;
  if (!enters(nodes_[root_], enter)) return;
  stack[size++] = {root_, enter};
  while (size > 0) {
    Entry e = stack[--size];
    if (e.enter > maxT) continue;  // a closer hit was found since it was pushed
    const Node& node = nodes_[e.node];
    if (node.isLeaf()) {
      visit(*node.record);
      continue;
    }
    btScalar e0, e1;
    bool h0 = enters(nodes_[node.child[0]], e0);
    bool h1 = enters(nodes_[node.child[1]], e1);
    // Nearer child on top, so its hits shrink maxT before the far one is opened.
    if (h0 && h1) {
      bool firstNearer = e0 <= e1;
      stack[size++] = firstNearer ? Entry{node.child[1], e1} : Entry{node.child[0], e0};
      stack[size++] = firstNearer ? Entry{node.child[0], e0} : Entry{node.child[1], e1};
    } else if (h0) {
      stack[size++] = {node.child[0], e0};
    } else if (h1) {
      stack[size++] = {node.child[1], e1};
    }
  }
}

template <class Visit>
void DynamicTree::walkBox(const btVector3& lo, const btVector3& hi, Visit&& visit) const {
  if (root_ < 0) return;
  std::array<int, 96> stack;
  int size = 0;
  stack[size++] = root_;
  while (size > 0) {
    const Node& node = nodes_[stack[--size]];
    const btVector3& nlo = node.bounds[0];
    const btVector3& nhi = node.bounds[1];
    if (nlo.x() > hi.x() || nlo.y() > hi.y() || nlo.z() > hi.z() || nhi.x() < lo.x() ||
        nhi.y() < lo.y() || nhi.z() < lo.z()) {
      continue;
    }
    if (node.isLeaf()) {
      visit(*node.record, node.bounds);
      continue;
    }
    stack[size++] = node.child[0];
    stack[size++] = node.child[1];
  }
}

}  // namespace engine::physics_detail
