/*
 * Keeps a binary tree of boxes in one node array, so records can come, move and go without a
 * rebuild. Adding a leaf links it beside a chosen sibling under a new parent; taking one out drops
 * that parent and moves the sibling up. Either way the ancestors still above the change are then
 * rebalanced and refitted up to the root. Nodes refer to each other by index because the array may
 * move as it grows, and freed nodes are chained for reuse.
 */
#include "platform/physics/dynamic_tree.h"

#include <algorithm>

namespace engine::physics_detail {

namespace {

// Half the surface is enough, as areas are only compared with each other: a 1 x 2 x 3 box gives 2
// + 6 + 3 = 11, not 22.
btScalar halfArea(const btVector3& lo, const btVector3& hi) {
  btVector3 d = hi - lo;
  return d.x() * d.y() + d.y() * d.z() + d.z() * d.x();
}

btScalar unionArea(const btVector3 a[2], const btVector3 b[2]) {
  btVector3 lo = a[0], hi = a[1];
  lo.setMin(b[0]);
  hi.setMax(b[1]);
  return halfArea(lo, hi);
}

bool encloses(const btVector3 outer[2], const btVector3& lo, const btVector3& hi) {
  return outer[0].x() <= lo.x() && outer[0].y() <= lo.y() && outer[0].z() <= lo.z() &&
         outer[1].x() >= hi.x() && outer[1].y() >= hi.y() && outer[1].z() >= hi.z();
}

}  // namespace

int DynamicTree::allocate() {
  if (free_ < 0) {
    nodes_.emplace_back();
    return static_cast<int>(nodes_.size()) - 1;
  }
  int node = free_;
  free_ = nodes_[node].child[0];
  nodes_[node] = Node();
  return node;
}

void DynamicTree::release(int node) {
  Node& n = nodes_[node];
  // The null record makes remove() and update() ignore this index while it is free.
  n.record = nullptr;
  n.height = -1;
  n.parent = -1;
  n.child[0] = free_;
  n.child[1] = -1;
  free_ = node;
}

void DynamicTree::clear() {
  nodes_.clear();
  root_ = free_ = -1;
  leaves_ = 0;
}

int DynamicTree::insert(Record* record, const btVector3& lo, const btVector3& hi) {
  int leaf = allocate();
  Node& n = nodes_[leaf];
  btVector3 margin(kMargin, kMargin, kMargin);
  n.bounds[0] = lo - margin;
  n.bounds[1] = hi + margin;
  n.record = record;
  n.height = 0;
  // insertLeaf() may grow the array, so n must not be used after this call.
  insertLeaf(leaf);
  ++leaves_;
  return leaf;
}

void DynamicTree::remove(int leaf) {
  // Inner nodes carry no record either, so only a live leaf gets past this test.
  if (leaf < 0 || leaf >= static_cast<int>(nodes_.size()) || !nodes_[leaf].record) return;
  removeLeaf(leaf);
  release(leaf);
  --leaves_;
}

bool DynamicTree::update(int leaf, const btVector3& lo, const btVector3& hi) {
  if (leaf < 0 || leaf >= static_cast<int>(nodes_.size()) || !nodes_[leaf].record) return false;
  // The stored box already has the margin. A record at 0..1 is kept as -0.2..1.2: moving to
  // 0.15..1.15 changes nothing, while 0.25..1.25 relinks the leaf.
  if (encloses(nodes_[leaf].bounds, lo, hi)) return false;
  // Only the leaf's parent is released here, and insertLeaf() takes that node again, so the leaf
  // keeps its index and a move never grows the array.
  removeLeaf(leaf);
  btVector3 margin(kMargin, kMargin, kMargin);
  nodes_[leaf].bounds[0] = lo - margin;
  nodes_[leaf].bounds[1] = hi + margin;
  insertLeaf(leaf);
  return true;
}

void DynamicTree::insertLeaf(int leaf) {
  if (root_ < 0) {
    root_ = leaf;
    nodes_[leaf].parent = -1;
    return;
  }
  // Walk down to the sibling that makes the tree's total surface grow least. Stopping only
  // next to a leaf or a node just above leaves keeps the tree balanced (heights of two
  // siblings differ by at most one), which one rotation per level then restores.
  const btVector3* box = nodes_[leaf].bounds;
  int index = root_;
  while (!nodes_[index].isLeaf()) {
    const Node& n = nodes_[index];
    btScalar area = halfArea(n.bounds[0], n.bounds[1]);
    btScalar combined = unionArea(n.bounds, box);
    btScalar here = 2 * combined;  // a new parent of this node and the leaf
    // Growth this node suffers whichever child is taken. With area 10 and combined 12, here is 24
    // and inherited 4; a leaf child whose union is 9 then scores 13, and an inner child growing
    // from 6 to 7 scores 5.
    btScalar inherited = 2 * (combined - area);
    btScalar down[2];
    for (int i = 0; i < 2; ++i) {
      const Node& c = nodes_[n.child[i]];
      btScalar grown = unionArea(c.bounds, box);
      down[i] = (c.isLeaf() ? grown : grown - halfArea(c.bounds[0], c.bounds[1])) + inherited;
    }
    if (n.height <= 1 && here < down[0] && here < down[1]) break;
    index = n.child[down[0] < down[1] ? 0 : 1];
  }
  int sibling = index;
  int oldParent = nodes_[sibling].parent;
  int parent = allocate();  // may move nodes_: no references are held across it
  nodes_[parent].parent = oldParent;
  nodes_[parent].child[0] = sibling;
  nodes_[parent].child[1] = leaf;
  nodes_[sibling].parent = parent;
  nodes_[leaf].parent = parent;
  if (oldParent < 0) {
    root_ = parent;
  } else {
    Node& op = nodes_[oldParent];
    op.child[op.child[0] == sibling ? 0 : 1] = parent;
  }
  refitUpwards(parent);
}

void DynamicTree::removeLeaf(int leaf) {
  if (leaf == root_) {
    root_ = -1;
    return;
  }
  int parent = nodes_[leaf].parent;
  int grand = nodes_[parent].parent;
  int sibling = nodes_[parent].child[nodes_[parent].child[0] == leaf ? 1 : 0];
  // The parent was the root. The sibling's own box and height are still right, so nothing needs
  // refitting.
  if (grand < 0) {
    root_ = sibling;
    nodes_[sibling].parent = -1;
    release(parent);
    return;
  }
  Node& g = nodes_[grand];
  g.child[g.child[0] == parent ? 0 : 1] = sibling;
  nodes_[sibling].parent = grand;
  release(parent);
  refitUpwards(grand);
}

// Rebuilds the box from the children instead of widening it, so it can shrink too. Both children
// must be up to date first.
void DynamicTree::fit(int node) {
  Node& n = nodes_[node];
  const Node& a = nodes_[n.child[0]];
  const Node& b = nodes_[n.child[1]];
  n.bounds[0] = a.bounds[0];
  n.bounds[1] = a.bounds[1];
  n.bounds[0].setMin(b.bounds[0]);
  n.bounds[1].setMax(b.bounds[1]);
  n.height = 1 + std::max(a.height, b.height);
}

void DynamicTree::refitUpwards(int node) {
  while (node >= 0) {
    // balance() may put another node in this place; that one must be fitted and climbed from.
    node = balance(node);
    fit(node);
    node = nodes_[node].parent;
  }
}

// The tree has no left-to-right order, so a single rotation is enough. With child heights 1 and 3,
// and c's children at 2 and 1, a receives the 1 and becomes 2, c keeps the 2 and becomes 3, and
// the subtree drops from 4 to 3.
int DynamicTree::balance(int a) {
  Node& na = nodes_[a];
  if (na.isLeaf() || na.height < 2) return a;
  int diff = nodes_[na.child[1]].height - nodes_[na.child[0]].height;
  if (diff >= -1 && diff <= 1) return a;
  // The taller child c rises to a's place; a keeps its short child and takes one of c's.
  int tall = diff > 0 ? 1 : 0;
  int c = na.child[tall];
  int f = nodes_[c].child[0], g = nodes_[c].child[1];
  int up = na.parent;
  nodes_[c].parent = up;
  if (up < 0) {
    root_ = c;
  } else {
    Node& p = nodes_[up];
    p.child[p.child[0] == a ? 0 : 1] = c;
  }
  nodes_[c].child[0] = a;
  nodes_[a].parent = c;
  // The taller of c's children stays with c; the other goes down to a.
  bool keepF = nodes_[f].height > nodes_[g].height;
  int kept = keepF ? f : g, given = keepF ? g : f;
  nodes_[c].child[1] = kept;
  nodes_[a].child[tall] = given;
  nodes_[given].parent = a;
  // a is now below c, so it has to be fitted first.
  fit(a);
  fit(c);
  return c;
}

// Works out heights from the leaves up and compares them with the stored ones. A failure only
// clears ok, so the walk still counts the remaining leaves.
int DynamicTree::validate(int node, int parent, int& leaves, bool& ok) const {
  const Node& n = nodes_[node];
  if (n.parent != parent) ok = false;
  if (n.isLeaf()) {
    ++leaves;
    if (!n.record || n.height != 0) ok = false;
    return 0;
  }
  int h0 = validate(n.child[0], node, leaves, ok);
  int h1 = validate(n.child[1], node, leaves, ok);
  for (int i = 0; i < 2; ++i) {
    const Node& c = nodes_[n.child[i]];
    if (!encloses(n.bounds, c.bounds[0], c.bounds[1])) ok = false;
  }
  int height = 1 + std::max(h0, h1);
  if (n.height != height || std::abs(h0 - h1) > 1) ok = false;
  return height;
}

bool DynamicTree::valid() const {
  if (root_ < 0) return leaves_ == 0;
  int leaves = 0;
  bool ok = true;
  validate(root_, -1, leaves, ok);
  // The count also catches leaves that were added but can no longer be reached from the root.
  return ok && leaves == leaves_;
}

}  // namespace engine::physics_detail
