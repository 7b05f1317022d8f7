// The bot's walking grid over a small yard: walls block it with room to pass, hazards block a
// margin round them, a kill floor far below the ground blocks nothing, and paths go round what
// is in the way in straight legs.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "bot/nav_grid.h"
#include "platform/core/engine.h"
#include "platform/physics/box_collider.h"
#include "platform/physics/physics_world.h"
#include "world/damage_zone.h"
#include "world/instant_death_collider.h"

using engine::Vec3;

namespace {

class NavGrid : public ::testing::Test {
 protected:
  NavGrid() {
    e.addModule(std::make_unique<engine::PhysicsWorld>());
    box("Ground", {0, -0.1f, 0}, {40, 0.2f, 40});
    // A wall across the middle with a way round at both ends.
    box("Wall", {0, 1, 0}, {1, 2, 30});
    // A crate too low to be in the way, and one that is.
    box("Kerb", {-8, 0.1f, 8}, {1, 0.2f, 1});
    box("Crate", {-8, 0.5f, -8}, {1, 1, 1});
    engine::GameObject* fire = box("Fire", {10, 0.5f, 0}, {2, 1, 2});
    fire->getComponent<engine::BoxCollider>()->setIsTrigger(true);
    fire->addComponent<DamageZone>();
    engine::GameObject* floor = box("KillFloor", {0, -20, 0}, {100, 4, 100});
    floor->getComponent<engine::BoxCollider>()->setIsTrigger(true);
    floor->addComponent<InstantDeathCollider>();
    e.step();
    grid.build(e);
  }

  engine::GameObject* box(const std::string& name, const Vec3& at, const Vec3& size) {
    engine::GameObject* go = e.createObject(name);
    go->transform().setPosition(at);
    go->addComponent<engine::BoxCollider>()->setSize(size);
    return go;
  }

  engine::Engine e;
  bot::NavGrid grid;
};

TEST_F(NavGrid, SolidsAndHazardsBlockTheirCellsAndNothingElseDoes) {
  ASSERT_TRUE(grid.built());
  EXPECT_EQ(grid.width(), 40);
  EXPECT_EQ(grid.depth(), 40);
  struct Spot {
    Vec3 at;
    bool walkable;
  };
  const Spot spots[] = {
      {{-5, 0, 0}, true},     {{5, 0, 0}, true},    {{0.2f, 0, 3}, false},  // the wall
      {{0, 0, 17}, true},     {{-8, 0, 8}, true},                           // round it; the kerb
      {{-8, 0, -8}, false},   {{-9, 0, -8}, false},                         // the crate, its room
      {{10, 0, 0}, false},    {{12, 0, 0}, false},  {{13.5f, 0, 0}, true},  // the fire's margin
      {{0, 0, -17.5f}, true}, {{-30, 0, 0}, false},                         // off the ground
  };
  for (const Spot& s : spots) {
    EXPECT_EQ(grid.walkable(s.at), s.walkable) << s.at.x << ", " << s.at.z;
  }
}

TEST_F(NavGrid, APathGoesRoundTheWallInStraightLegs) {
  const Vec3 from{-5, 0, 2}, to{5, 0, 2};
  std::vector<Vec3> path = grid.path(from, to);
  ASSERT_GE(path.size(), 3u);
  EXPECT_LT(engine::distance(path.front(), from), 1.0f);
  EXPECT_LT(engine::distance(path.back(), to), 1.0f);
  float farthest = 0;
  for (std::size_t i = 1; i < path.size(); ++i) {
    EXPECT_TRUE(grid.clearLine(path[i - 1], path[i])) << "leg " << i;
    farthest = std::max(farthest, std::fabs(path[i].z));
  }
  EXPECT_GT(farthest, 15.0f);  // past the wall's end
  EXPECT_FALSE(grid.clearLine(from, to));
}

TEST_F(NavGrid, NoPathLeadsIntoAClosedPen) {
  box("PenNorth", {-12, 1, -6}, {6, 2, 0.5f});
  box("PenSouth", {-12, 1, -12}, {6, 2, 0.5f});
  box("PenEast", {-9, 1, -9}, {0.5f, 2, 6});
  box("PenWest", {-15, 1, -9}, {0.5f, 2, 6});
  e.step();
  grid.build(e);
  EXPECT_TRUE(grid.walkable({-12, 0, -9}));
  EXPECT_TRUE(grid.path({-5, 0, 2}, {-12, 0, -9}).empty());
  EXPECT_FALSE(grid.path({-5, 0, 2}, {5, 0, -17}).empty());
}

}  // namespace
