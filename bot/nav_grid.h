// Where the bot may walk: a grid of 1 m cells over the battle ground, made from the level's
// colliders as physics sees them. A cell is blocked where a standing player would touch a
// solid (with room to pass) and around hazards (damage zones, mines, kill floors, water,
// ladders, lifts, explosive barrels). Paths are found on it with A* and straightened.
#pragma once

#include <cstdint>
#include <vector>

#include "platform/core/mathf.h"

namespace engine {
class Engine;
}

namespace bot {

class NavGrid {
 public:
  static constexpr float kCell = 1.0f;          // metres
  static constexpr float kClearance = 0.55f;    // from a solid to a cell's centre
  static constexpr float kHazardMargin = 1.5f;  // around a hazard's cover
  static constexpr float kMaxSide = 640;        // metres: a larger level is cut to this

  // Lays the grid over the active scene's colliders.
  void build(engine::Engine& engine);
  bool built() const { return width_ > 0; }
  int width() const { return width_; }
  int depth() const { return depth_; }
  int blockedCells() const;

  bool walkable(const engine::Vec3& p) const;
  // Every cell under the straight walk from a to b is walkable.
  bool clearLine(const engine::Vec3& a, const engine::Vec3& b) const;
  // Cell centres (y = 0) from near `from` to near `to`, straightened so each point can be
  // walked to in a line from the one before; empty when no way leads there.
  std::vector<engine::Vec3> path(const engine::Vec3& from, const engine::Vec3& to);

 private:
  struct Cell {
    int x = 0, z = 0;
  };
  bool inside(int x, int z) const { return x >= 0 && z >= 0 && x < width_ && z < depth_; }
  int index(int x, int z) const { return z * width_ + x; }
  Cell cellOf(const engine::Vec3& p) const;
  engine::Vec3 centre(int x, int z) const;
  bool open(int x, int z) const { return inside(x, z) && !blocked_[index(x, z)]; }
  void block(const engine::Vec3& lo, const engine::Vec3& hi, float margin);
  // The open cell nearest to c within `reach` cells; false when there is none.
  bool nearestOpen(Cell& c, int reach) const;
  bool search(Cell from, Cell to, std::vector<Cell>& cells);
  std::vector<engine::Vec3> straighten(const std::vector<Cell>& cells) const;

  float originX_ = 0, originZ_ = 0;  // the corner of cell (0, 0)
  int width_ = 0, depth_ = 0;
  std::vector<std::uint8_t> blocked_;
  // Search scratch, kept for its storage.
  std::vector<float> cost_;
  std::vector<int> from_;
  std::vector<std::uint32_t> visit_;
  std::uint32_t stamp_ = 0;
};

}  // namespace bot
