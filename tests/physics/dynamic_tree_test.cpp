// The moving colliders' tree on its own: it stays valid and balanced through inserts, moves and
// removals, and its walks find exactly the boxes a scan of all of them finds.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <random>
#include <set>
#include <vector>

#include "platform/physics/dynamic_tree.h"

namespace {

using engine::physics_detail::DynamicTree;
using engine::physics_detail::RaySlab;
using engine::physics_detail::Record;

// Records are only carried by the tree, never read: any distinct addresses will do.
Record* fake(int i) {
  return reinterpret_cast<Record*>(static_cast<std::uintptr_t>(16 * (i + 1)));
}

struct Box {
  btVector3 lo, hi;
  int leaf = -1;
  bool live = false;
};

class MovingTree : public ::testing::Test {
 protected:
  btScalar uniform(btScalar lo, btScalar hi) {
    return std::uniform_real_distribution<btScalar>(lo, hi)(rng);
  }
  void place(Box& b) {
    btVector3 c(uniform(-50, 50), uniform(0, 10), uniform(-50, 50));
    btVector3 h(uniform(0.2f, 2), uniform(0.2f, 2), uniform(0.2f, 2));
    b.lo = c - h;
    b.hi = c + h;
  }
  void insert(int i) {
    place(boxes[i]);
    boxes[i].leaf = tree.insert(fake(i), boxes[i].lo, boxes[i].hi);
    boxes[i].live = true;
  }

  // Indexes of live boxes the segment from `from` along `dir` (unit) meets within `length`.
  std::set<std::uintptr_t> scanRay(const btVector3& from, const btVector3& dir, btScalar length) {
    std::set<std::uintptr_t> hit;
    RaySlab ray(from, dir);
    for (std::size_t i = 0; i < boxes.size(); ++i) {
      btVector3 b[2] = {boxes[i].lo, boxes[i].hi};
      btScalar enter;
      if (boxes[i].live && ray.enters(b, length, enter)) {
        hit.insert(reinterpret_cast<std::uintptr_t>(fake(static_cast<int>(i))));
      }
    }
    return hit;
  }

  std::mt19937 rng{5};
  DynamicTree tree;
  std::vector<Box> boxes = std::vector<Box>(400);
};

TEST_F(MovingTree, StaysValidAndBalancedThroughInsertsMovesAndRemovals) {
  for (int i = 0; i < 400; ++i) insert(i);
  ASSERT_TRUE(tree.valid());
  EXPECT_EQ(tree.leafCount(), 400);
  for (int round = 0; round < 2000; ++round) {
    int i = static_cast<int>(uniform(0, 399.99f));
    Box& b = boxes[i];
    if (!b.live) {
      insert(i);
    } else if (round % 7 == 0) {
      tree.remove(b.leaf);
      b.live = false;
    } else {
      // Small moves mostly stay inside the leaf's margin; some jump far.
      btVector3 step = round % 5 == 0 ? btVector3(uniform(-40, 40), 0, uniform(-40, 40))
                                      : btVector3(uniform(-0.05f, 0.05f), 0, 0);
      b.lo += step;
      b.hi += step;
      tree.update(b.leaf, b.lo, b.hi);
    }
  }
  EXPECT_TRUE(tree.valid());
  int live = static_cast<int>(
      std::count_if(boxes.begin(), boxes.end(), [](const Box& b) { return b.live; }));
  EXPECT_EQ(tree.leafCount(), live);
  // A balanced tree: within 1.45 log2 of its leaves.
  EXPECT_LE(tree.height(), static_cast<int>(1.45 * std::log2(live + 2)) + 1);
}

TEST_F(MovingTree, SmallMovesInsideTheMarginLeaveTheTreeAlone) {
  insert(0);
  insert(1);
  Box& b = boxes[0];
  btVector3 nudge(DynamicTree::kMargin / 2, 0, 0);
  EXPECT_FALSE(tree.update(b.leaf, b.lo + nudge, b.hi + nudge));
  btVector3 jump(DynamicTree::kMargin * 3, 0, 0);
  EXPECT_TRUE(tree.update(b.leaf, b.lo + jump, b.hi + jump));
  EXPECT_TRUE(tree.valid());
}

TEST_F(MovingTree, WalksFindWhatAScanOfEveryBoxFinds) {
  for (int i = 0; i < 400; ++i) insert(i);
  for (int i = 0; i < 300; ++i) {  // shuffle the tree about first
    Box& b = boxes[i];
    btVector3 step(uniform(-20, 20), 0, uniform(-20, 20));
    b.lo += step;
    b.hi += step;
    tree.update(b.leaf, b.lo, b.hi);
  }
  for (int i = 0; i < 200; ++i) {
    btVector3 from(uniform(-60, 60), uniform(0, 10), uniform(-60, 60));
    btVector3 dir = btVector3(uniform(-1, 1), uniform(-0.2f, 0.2f), uniform(-1, 1)).normalized();
    btScalar length = uniform(1, 80);
    std::set<std::uintptr_t> expected = scanRay(from, dir, length);
    std::set<std::uintptr_t> walked;
    btScalar maxT = length;
    tree.walkRay(RaySlab(from, dir), maxT, btVector3(0, 0, 0),
                 [&](Record& r) { walked.insert(reinterpret_cast<std::uintptr_t>(&r)); });
    // The leaves' margins may add boxes that only come near; none that is met may be missing.
    for (std::uintptr_t e : expected) EXPECT_TRUE(walked.count(e)) << "ray " << i;

    btVector3 lo = from - btVector3(3, 3, 3), hi = from + btVector3(3, 3, 3);
    std::set<std::uintptr_t> inBox, found;
    for (std::size_t k = 0; k < boxes.size(); ++k) {
      const Box& b = boxes[k];
      if (b.lo.x() <= hi.x() && b.lo.y() <= hi.y() && b.lo.z() <= hi.z() && b.hi.x() >= lo.x() &&
          b.hi.y() >= lo.y() && b.hi.z() >= lo.z()) {
        inBox.insert(reinterpret_cast<std::uintptr_t>(fake(static_cast<int>(k))));
      }
    }
    tree.walkBox(lo, hi, [&](Record& r, const btVector3*) {
      found.insert(reinterpret_cast<std::uintptr_t>(&r));
    });
    for (std::uintptr_t e : inBox) EXPECT_TRUE(found.count(e)) << "box " << i;
  }
}

TEST_F(MovingTree, RemovingEveryLeafEmptiesIt) {
  for (int i = 0; i < 50; ++i) insert(i);
  for (int i = 0; i < 50; ++i) tree.remove(boxes[i].leaf);
  EXPECT_EQ(tree.leafCount(), 0);
  EXPECT_EQ(tree.height(), 0);
  EXPECT_TRUE(tree.valid());
  int walked = 0;
  btScalar maxT = 100;
  tree.walkRay(RaySlab(btVector3(0, 0, 0), btVector3(1, 0, 0)), maxT, btVector3(0, 0, 0),
               [&](Record&) { ++walked; });
  EXPECT_EQ(walked, 0);
  // Freed nodes are used again.
  insert(0);
  EXPECT_TRUE(tree.valid());
}

}  // namespace
