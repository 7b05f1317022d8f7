/*
 * Builds the bounding-box tree that the ray and box walks in the header read, and prepares rays
 * for its box tests. Building first snapshots the world bounds of the usable records into a flat
 * item array, then divides that array recursively, reordering it in place so that each leaf covers
 * a contiguous run. Boxes are fitted at the leaves and merged upwards as the recursion returns.
 * Since bounds are copied, a record that moves or leaves the world is not noticed until the next
 * build.
 */
#include "platform/physics/query_tree.h"

#include <algorithm>
#include <cmath>

#include "platform/physics/world_impl.h"

namespace engine::physics_detail {

namespace {
constexpr int kMaxSurfaceSplitDepth = 40;
}  // namespace

RaySlab::RaySlab(const btVector3& origin, const btVector3& dir) : from(origin) {
  for (int i = 0; i < 3; ++i) {
    // A near-zero component gets a huge finite inverse, avoiding a division by zero. A component
    // of -0.5 gives inv -2, near 1 and far 0: a ray moving towards negative x meets the max side
    // first.
    inv[i] = std::fabs(dir[i]) > btScalar(1e-12) ? 1 / dir[i] : btScalar(1e30);
    near[i] = inv[i] < 0;
    far[i] = 1 - near[i];
  }
}

void QueryTree::clear() {
  nodes_.clear();
  items_.clear();
}

void QueryTree::build(const std::vector<Record*>& records, std::uint8_t treeId) {
  clear();
  for (Record* r : records) {
    // The mark is set even on records that are skipped below for not being in the world.
    r->tree = treeId;
    if (!r->inWorld) continue;
    Item item{r, {}};
    r->object->getCollisionShape()->getAabb(r->object->getWorldTransform(), item.bounds[0],
                                            item.bounds[1]);
    items_.push_back(item);
  }
  if (items_.empty()) return;
  // No leaf is empty, so n items need at most 2n - 1 nodes. The root must exist before
  // buildNode(0) runs.
  nodes_.reserve(2 * items_.size());
  nodes_.emplace_back();
  buildNode(0, 0, static_cast<int>(items_.size()), 0);
}

void QueryTree::buildNode(int node, int begin, int end, int depth) {
  int count = end - begin;
  if (count <= 2) {
    nodes_[node].first = begin;
    nodes_[node].count = count;
    fitLeaf(node);
    return;
  }
  // Past this depth plain halving keeps the tree (and the walk's stack) shallow.
  int mid = depth < kMaxSurfaceSplitDepth ? split(begin, end) : begin + count / 2;
  // Both children are appended together so that one index finds them: with only the root present,
  // left is 1 and the right child is 2. A count of 0 marks the node as internal.
  int left = static_cast<int>(nodes_.size());
  nodes_.emplace_back();
  nodes_.emplace_back();
  nodes_[node].first = left;
  nodes_[node].count = 0;
  buildNode(left, begin, mid, depth + 1);
  buildNode(left + 1, mid, end, depth + 1);
  nodes_[node].bounds[0] = nodes_[left].bounds[0];
  nodes_[node].bounds[1] = nodes_[left].bounds[1];
  nodes_[node].bounds[0].setMin(nodes_[left + 1].bounds[0]);
  nodes_[node].bounds[1].setMax(nodes_[left + 1].bounds[1]);
}

namespace {

// Half the surface is enough because costs are only compared: a 1 by 2 by 3 box gives 2 + 6 + 3 =
// 11.
btScalar halfArea(const btVector3& lo, const btVector3& hi) {
  btVector3 d = hi - lo;
  return d.x() * d.y() + d.y() * d.z() + d.z() * d.x();
}

}  // namespace

int QueryTree::split(int begin, int end) {
  // Binned surface-area split along the axis the centres spread most on: rays then open
  // few boxes. Falls back to the median when the centres coincide or a side comes out empty.
  constexpr int kBins = 16;
  // Min plus max is twice the centre; the factor is the same everywhere below, so it is never
  // divided out.
  btVector3 lo = items_[begin].bounds[0] + items_[begin].bounds[1], hi = lo;
  for (int i = begin + 1; i < end; ++i) {
    btVector3 c = items_[i].bounds[0] + items_[i].bounds[1];
    lo.setMin(c);
    hi.setMax(c);
  }
  int axis = (hi - lo).maxAxis();
  btScalar extent = hi[axis] - lo[axis];
  auto median = [&] {
    int mid = begin + (end - begin) / 2;
    std::nth_element(items_.begin() + begin, items_.begin() + mid, items_.begin() + end,
                     [axis](const Item& a, const Item& b) {
                       return a.bounds[0][axis] + a.bounds[1][axis] <
                              b.bounds[0][axis] + b.bounds[1][axis];
                     });
    return mid;
  };
  if (extent <= btScalar(1e-6)) return median();
  auto binOf = [&](const Item& item) {
    btScalar c = item.bounds[0][axis] + item.bounds[1][axis];
    // With sums running from 0 to 8, a sum of 3 lands in bin 6, and 8 would give 16, which is
    // clamped to 15.
    return std::min(kBins - 1, static_cast<int>((c - lo[axis]) / extent * kBins));
  };
  struct Bin {
    btVector3 lo{BT_LARGE_FLOAT, BT_LARGE_FLOAT, BT_LARGE_FLOAT};
    btVector3 hi{-BT_LARGE_FLOAT, -BT_LARGE_FLOAT, -BT_LARGE_FLOAT};
    int count = 0;
  };
  Bin bins[kBins];
  for (int i = begin; i < end; ++i) {
    Bin& bin = bins[binOf(items_[i])];
    bin.lo.setMin(items_[i].bounds[0]);
    bin.hi.setMax(items_[i].bounds[1]);
    ++bin.count;
  }
  btScalar rightCost[kBins];
  Bin acc;
  for (int b = kBins - 1; b > 0; --b) {
    acc.lo.setMin(bins[b].lo);
    acc.hi.setMax(bins[b].hi);
    acc.count += bins[b].count;
    // The cost of bins b to 15 taken together. Empty bins hold inverted bounds that leave a union
    // unchanged, but a union of nothing has no usable area, hence the 0.
    rightCost[b] = acc.count ? halfArea(acc.lo, acc.hi) * acc.count : 0;
  }
  acc = Bin();
  btScalar best = BT_LARGE_FLOAT;
  int bestBin = -1;
  for (int b = 0; b < kBins - 1; ++b) {
    acc.lo.setMin(bins[b].lo);
    acc.hi.setMax(bins[b].hi);
    acc.count += bins[b].count;
    if (acc.count == 0 || acc.count == end - begin) continue;
    // Area times item count for each side: 3 items at 11 and 2 items at 4 cost 41.
    btScalar cost = halfArea(acc.lo, acc.hi) * acc.count + rightCost[b + 1];
    if (cost < best) {
      best = cost;
      bestBin = b;
    }
  }
  if (bestBin < 0) return median();
  auto middle = std::partition(items_.begin() + begin, items_.begin() + end,
                               [&](const Item& item) { return binOf(item) <= bestBin; });
  int mid = static_cast<int>(middle - items_.begin());
  return (mid == begin || mid == end) ? median() : mid;
}

void QueryTree::fitLeaf(int node) {
  Node& n = nodes_[node];
  n.bounds[0] = items_[n.first].bounds[0];
  n.bounds[1] = items_[n.first].bounds[1];
  for (int i = 1; i < n.count; ++i) {
    n.bounds[0].setMin(items_[n.first + i].bounds[0]);
    n.bounds[1].setMax(items_[n.first + i].bounds[1]);
  }
}

}  // namespace engine::physics_detail
