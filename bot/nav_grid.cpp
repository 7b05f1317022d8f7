/*
 * Turns the level's colliders into a flat grid of open and blocked cells and finds walking routes
 * over it. build() must run first, and again for another level: it sizes the grid, then marks
 * cells through block(). path() moves both ends to open cells, search() links them with A*, and
 * straighten() drops the points that clearLine() can do without. Heights count just while
 * building, measured from y = 0, so the grid knows a single floor. The search arrays outlive a
 * call, and a stamp tells old entries from new.
 */
#include "bot/nav_grid.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <queue>

#include "game/game_layers.h"
#include "platform/core/engine.h"
#include "platform/physics/collider.h"
#include "platform/physics/rigidbody.h"
#include "world/damage_zone.h"
#include "world/edge_climb_trigger.h"
#include "world/elevator_crush_collider.h"
#include "world/explosive_object.h"
#include "world/instant_death_collider.h"
#include "world/ladder.h"
#include "world/mine_explosion.h"
#include "world/moving_elevator.h"
#include "world/moving_platform.h"
#include "world/water_zone.h"

using engine::Vec3;

namespace bot {
namespace {

// Between these heights above the ground a solid is in a standing player's way; lower ones
// are stepped over.
constexpr float kStepHeight = 0.25f;
constexpr float kHeadHeight = 1.9f;
constexpr float kBelowGround = -0.5f;  // a hazard's top above this reaches a walker (water)
constexpr int kLookAhead = 48;         // cells a straightened leg may span
constexpr float kLineStep = 0.2f;      // metres between the samples of a line test

// Looks at this one object; hazard() repeats the test up the parents.
bool hazardHere(const engine::GameObject& go) {
  return go.getComponent<DamageZone>() || go.getComponent<MineExplosion>() ||
         go.getComponent<InstantDeathCollider>() || go.getComponent<WaterZone>() ||
         go.getComponent<ElevatorCrushCollider>() || go.getComponent<MovingElevator>() ||
         go.getComponent<MovingPlatform>() || go.getComponent<Ladder>() ||
         go.getComponent<EdgeClimbTrigger>() || go.getComponent<ExplosiveObject>();
}

// The collider often sits on a child of the object that carries the hazard's script, so the whole
// chain up to the root is asked.
bool hazard(const engine::GameObject& go) {
  for (const engine::Transform* t = &go.transform(); t; t = t->parent()) {
    if (hazardHere(t->gameObject())) return true;
  }
  return false;
}

// Things that move or that the player is made of never block a cell.
bool passable(const engine::Collider& c) {
  const int layer = c.gameObject().layer();
  if (layer == layers::kPlayer || layer == layers::kPlayerExtra || layer == layers::kEnemy ||
      layer == layers::kRadar || layer == layers::kScreenFades || layer == layers::kInvisible ||
      layer == layers::kFallingProps) {
    return true;
  }
  // A body that physics moves can be pushed or may roll away, so it leaves its cell open; a
  // kinematic one blocks like a wall.
  const engine::Rigidbody* body = c.attachedRigidbody();
  return body && !body->isKinematic();
}

}  // namespace

void NavGrid::build(engine::Engine& engine) {
  std::vector<engine::Collider*> colliders = engine.findObjectsOfType<engine::Collider>();
  // The ground and the walls give the level's extent.
  float x0 = std::numeric_limits<float>::max(), z0 = x0, x1 = -x0, z1 = -x0;
  for (const engine::Collider* c : colliders) {
    // Triggers and movers must not stretch the grid: a wide trigger volume would add cells with no
    // ground under them.
    if (c->isTrigger() || passable(*c)) continue;
    const engine::Bounds b = c->bounds();
    x0 = std::min(x0, b.min().x);
    z0 = std::min(z0, b.min().z);
    x1 = std::max(x1, b.max().x);
    z1 = std::max(z1, b.max().z);
  }
  // The limits start inside out, so this holds when no collider counted. Width 0 makes built()
  // false, and path() then returns nothing.
  if (x0 > x1) {
    width_ = depth_ = 0;
    blocked_.clear();
    return;
  }
  const float cx = (x0 + x1) / 2, cz = (z0 + z1) / 2;
  const float sideX = std::min(x1 - x0, kMaxSide), sideZ = std::min(z1 - z0, kMaxSide);
  width_ = std::max(1, static_cast<int>(std::ceil(sideX / kCell)));
  depth_ = std::max(1, static_cast<int>(std::ceil(sideZ / kCell)));
  // Cell counts are rounded up, so the grid is centred on the level again: 10.4 m gives 11 cells,
  // with 0.3 m to spare at either end. A level cut to kMaxSide keeps its middle.
  originX_ = cx - width_ * kCell / 2;
  originZ_ = cz - depth_ * kCell / 2;
  blocked_.assign(static_cast<std::size_t>(width_ * depth_), 0);
  for (const engine::Collider* c : colliders) {
    const engine::Bounds b = c->bounds();
    const bool reachesBody = b.max().y > kBelowGround && b.min().y < kHeadHeight;
    if (!reachesBody) continue;  // a kill floor far under the ground, a roof's edge
    // Hazards are tested before the trigger and height rules, since a damage zone may be a trigger
    // or lie flat on the ground and must still block, with the wider margin.
    if (hazard(c->gameObject())) {
      block(b.min(), b.max(), kHazardMargin);
    } else if (!c->isTrigger() && !passable(*c) && b.max().y > kStepHeight) {
      // A floor whose top is at y = 0 fails the step test above and stays open; a crate 1 m high
      // blocks.
      block(b.min(), b.max(), kClearance);
    }
  }
}

int NavGrid::blockedCells() const {
  return static_cast<int>(std::count(blocked_.begin(), blocked_.end(), 1));
}

// Marks the whole upright box from lo to hi, so a slanted wall also blocks the corners of its box.
void NavGrid::block(const Vec3& lo, const Vec3& hi, float margin) {
  // Cells whose centres lie within the cover grown by the margin.
  const auto first = [&](float v, float origin) {
    // The half cell turns an edge into a centre index. With origin 0, a box from 3 to 4 and margin
    // 0.55: ceil(1.95) = 2 here and floor(4.05) = 4 in last(), so cells 2 to 4 are blocked, their
    // outer centres 0.5 m from the box.
    return static_cast<int>(std::ceil((v - margin - origin) / kCell - 0.5f));
  };
  const auto last = [&](float v, float origin) {
    return static_cast<int>(std::floor((v + margin - origin) / kCell - 0.5f));
  };
  // Clamping keeps the writes inside blocked_; a box wholly off the grid ends with first above
  // last, and the loops do nothing.
  const int xa = std::max(0, first(lo.x, originX_)),
            xb = std::min(width_ - 1, last(hi.x, originX_));
  const int za = std::max(0, first(lo.z, originZ_)),
            zb = std::min(depth_ - 1, last(hi.z, originZ_));
  for (int z = za; z <= zb; ++z) {
    for (int x = xa; x <= xb; ++x) blocked_[static_cast<std::size_t>(index(x, z))] = 1;
  }
}

NavGrid::Cell NavGrid::cellOf(const Vec3& p) const {
  // floor, not a plain cast: a point 0.2 m before the origin must give cell -1, which open()
  // rejects, while a cast would give cell 0.
  return {static_cast<int>(std::floor((p.x - originX_) / kCell)),
          static_cast<int>(std::floor((p.z - originZ_) / kCell))};
}

Vec3 NavGrid::centre(int x, int z) const {
  return {originX_ + (x + 0.5f) * kCell, 0, originZ_ + (z + 0.5f) * kCell};
}

// Ground outside the grid counts as not walkable, and so does everything before a grid is built.
bool NavGrid::walkable(const Vec3& p) const {
  const Cell c = cellOf(p);
  return open(c.x, c.z);
}

bool NavGrid::clearLine(const Vec3& a, const Vec3& b) const {
  const Vec3 d(b.x - a.x, 0, b.z - a.z);
  const float length = std::sqrt(d.x * d.x + d.z * d.z);
  // At least one step, so two equal points don't divide by zero. A leg of 0.9 m gives 5 steps of
  // 0.18 m and 6 samples, both ends included.
  const int steps = std::max(1, static_cast<int>(std::ceil(length / kLineStep)));
  for (int i = 0; i <= steps; ++i) {
    const float t = static_cast<float>(i) / static_cast<float>(steps);
    if (!walkable(Vec3(a.x + d.x * t, 0, a.z + d.z * t))) return false;
  }
  return true;
}

// Changes c just when it finds an open cell; on false the caller's cell is as it was.
bool NavGrid::nearestOpen(Cell& c, int reach) const {
  if (open(c.x, c.z)) return true;
  // Rings of growing size; the first open cell of the nearest ring, in a fixed order.
  for (int r = 1; r <= reach; ++r) {
    for (int dz = -r; dz <= r; ++dz) {
      for (int dx = -r; dx <= r; ++dx) {
        // Skips the inside of the square, which the smaller rings have already tried.
        if (std::max(std::abs(dx), std::abs(dz)) != r) continue;
        if (open(c.x + dx, c.z + dz)) {
          c = {c.x + dx, c.z + dz};
          return true;
        }
      }
    }
  }
  return false;
}

std::vector<Vec3> NavGrid::path(const Vec3& from, const Vec3& to) {
  if (!built()) return {};
  Cell a = cellOf(from), b = cellOf(to);
  // A point off the grid is taken to the nearest edge cell, so a target beyond the level still
  // gets a route towards it.
  a.x = std::clamp(a.x, 0, width_ - 1);
  a.z = std::clamp(a.z, 0, depth_ - 1);
  b.x = std::clamp(b.x, 0, width_ - 1);
  b.z = std::clamp(b.z, 0, depth_ - 1);
  // An end may lie in a blocked cell, such as beside a wall within its clearance. The start may
  // shift by up to 4 cells and the goal by up to 6.
  if (!nearestOpen(a, 4) || !nearestOpen(b, 6)) return {};
  std::vector<Cell> cells;
  if (!search(a, b, cells)) return {};
  return straighten(cells);
}

bool NavGrid::search(Cell start, Cell goal, std::vector<Cell>& cells) {
  const std::size_t n = static_cast<std::size_t>(width_ * depth_);
  // Sized by cell count alone: a new grid of another shape but equal count can reuse the arrays,
  // as the stamp hides what they held.
  if (cost_.size() != n) {
    cost_.assign(n, 0);
    from_.assign(n, -1);
    visit_.assign(n, 0);
    stamp_ = 0;
  }
  // cost_ and from_ hold for this search where visit_ equals stamp_, which saves clearing them on
  // each call. When the counter wraps to 0, old stamps could match again, so they are wiped.
  if (++stamp_ == 0) {
    std::fill(visit_.begin(), visit_.end(), 0);
    stamp_ = 1;
  }
  const auto estimate = [&](int x, int z) {
    const float dx = static_cast<float>(std::abs(x - goal.x));
    const float dz = static_cast<float>(std::abs(z - goal.z));
    // The cost over empty ground with diagonals: 5 cells across and 2 along give 5 + 0.83. It is
    // not above the true cost, which A* needs for a shortest route.
    return std::max(dx, dz) + 0.41421356f * std::min(dx, dz);
  };
  using Entry = std::pair<float, int>;  // estimated total, cell; ties go to the lower index
  std::priority_queue<Entry, std::vector<Entry>, std::greater<>> open;
  const int s = index(start.x, start.z), g = index(goal.x, goal.z);
  cost_[s] = 0;
  from_[s] = -1;
  visit_[s] = stamp_;
  open.push({estimate(start.x, start.z), s});
  static constexpr int kDx[8] = {1, -1, 0, 0, 1, 1, -1, -1};
  static constexpr int kDz[8] = {0, 0, 1, -1, 1, -1, 1, -1};
  while (!open.empty()) {
    const auto [f, i] = open.top();
    open.pop();
    const int x = i % width_, z = i / width_;
    // A cell is queued again when a cheaper way to it turns up; the older, dearer entry is dropped
    // here. The small allowance absorbs float rounding.
    if (f > cost_[i] + estimate(x, z) + 1e-4f) continue;  // a stale entry
    // Stops when the goal is taken from the queue, not when first reached, as a cheaper way could
    // still be waiting.
    if (i == g) break;
    for (int k = 0; k < 8; ++k) {
      const int nx = x + kDx[k], nz = z + kDz[k];
      if (!this->open(nx, nz)) continue;
      // No corner cutting: a diagonal step needs both of its sides open.
      if (k >= 4 && (!this->open(x + kDx[k], z) || !this->open(x, z + kDz[k]))) continue;
      const int j = index(nx, nz);
      const float c = cost_[i] + (k >= 4 ? 1.41421356f : 1.0f);
      if (visit_[j] == stamp_ && c >= cost_[j]) continue;
      visit_[j] = stamp_;
      cost_[j] = c;
      from_[j] = i;
      open.push({c + estimate(nx, nz), j});
    }
  }
  if (visit_[g] != stamp_) return false;
  cells.clear();
  // Follows the links back from the goal to the start, whose link is -1, hence the reversal.
  for (int i = g; i != -1; i = from_[i]) cells.push_back({i % width_, i / width_});
  std::reverse(cells.begin(), cells.end());
  return true;
}

// Needs at least one cell, which search() supplies even when start and goal are the same.
std::vector<Vec3> NavGrid::straighten(const std::vector<Cell>& cells) const {
  std::vector<Vec3> out;
  std::size_t at = 0;
  out.push_back(centre(cells[0].x, cells[0].z));
  while (at + 1 < cells.size()) {
    // The next cell is taken untested if no longer leg is clear, so the loop moves on each time.
    std::size_t next = at + 1;
    const std::size_t limit = std::min(cells.size() - 1, at + kLookAhead);
    const Vec3 here = centre(cells[at].x, cells[at].z);
    // Tries the farthest cell first: from cell 0 of 100 it tests 48, 47 and so on down to 2.
    for (std::size_t j = limit; j > at + 1; --j) {
      if (clearLine(here, centre(cells[j].x, cells[j].z))) {
        next = j;
        break;
      }
    }
    out.push_back(centre(cells[next].x, cells[next].z));
    at = next;
  }
  return out;
}

}  // namespace bot
