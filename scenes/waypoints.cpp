#include "scenes/waypoints.h"

#include <string>

#include "enemies/auto_way_point.h"
#include "enemies/enemy_dump.h"
#include "enemies/monster_trigger.h"
#include "platform/core/engine.h"
#include "platform/physics/box_collider.h"
#include "scenes/soldier_prefab.h"

using engine::GameObject;
using engine::Vec2;
using engine::Vec3;

namespace scenes {
namespace {

enum class Duty { Watch, Walk, Run };

// One soldier of the pack: a route's corners (the first is where he starts), or his post.
struct Post {
  Duty duty;
  std::vector<Vec2> points;  // x, z on the ground
  float yaw = 0;             // watchers only
};

// Every soldier starts more than his sight range (30 m) from the start of each level he is in,
// or behind a building from it, so a battle never opens under fire; the routes then bring them
// round. The first one walks towards level 1's start from the south-east and finds a player who
// waits there in about half a minute.
const std::vector<Post>& posts() {
  static const std::vector<Post> all = {
      {Duty::Walk, {{55, -52}, {28, -55}, {8, -60}}},
      {Duty::Walk, {{-12, -30}, {12, -30}}},
      {Duty::Watch, {{-26, 28}}, 180},
      {Duty::Walk, {{-33, -20}, {-57, -20}, {-57, -50}, {-33, -50}}},
      {Duty::Walk, {{48, 32}, {22, 32}, {22, 58}, {48, 58}}},
      {Duty::Watch, {{25, -29}}, 240},
      {Duty::Run, {{-20, 56}, {20, 56}}},
      {Duty::Walk, {{-59, 18}, {-59, -18}}},
      {Duty::Walk, {{59, 22}, {59, 2}}},
      {Duty::Watch, {{-6, 45}}, 180},  // off the line a player starting at the centre looks along
      {Duty::Walk, {{-54, 28}, {-54, 52}, {-26, 52}}},
      {Duty::Watch, {{45, -8}}, 90},
      {Duty::Walk, {{30, 70}, {30, 84}, {10, 88}}},
      {Duty::Walk, {{-50, -75}, {-30, -85}, {-10, -88}}},
      {Duty::Watch, {{52, -65}}, 135},
      {Duty::Walk, {{-70, -40}, {-70, -65}}},
      {Duty::Walk, {{70, -40}, {70, -68}}},
      {Duty::Watch, {{-35, 0}}, 90},
      {Duty::Walk, {{35, 10}, {35, -12}}},
      {Duty::Walk, {{-60, 55}, {-38, 70}}},
      {Duty::Watch, {{5, 58}}, 180},
      {Duty::Walk, {{-20, 40}, {-8, 26}}},
      {Duty::Walk, {{50, -78}, {30, -86}}},
      {Duty::Watch, {{-40, -85}}, 0},
      {Duty::Run, {{80, 40}, {80, 62}}},
      {Duty::Watch, {{-80, -30}}, 90},
      {Duty::Walk, {{-80, 60}, {-66, 84}}},
  };
  return all;
}

constexpr float kCentreHeight = kSoldierFeet;  // markers sit where a soldier's centre walks

Vec3 onGround(const Vec2& p) {
  return {p.x, kCentreHeight, p.y};
}

// The route's markers under one object (it goes when its soldier dies); returns the first.
AutoWayPoint* layRoute(engine::Scene& scene, int group, const std::vector<Vec2>& points) {
  GameObject* route = scene.createObject("Route" + std::to_string(group));
  AutoWayPoint* first = nullptr;
  for (std::size_t i = 0; i < points.size(); ++i) {
    GameObject* marker = scene.createObject("WayPoint" + std::to_string(i + 1), route);
    marker->transform().setPosition(onGround(points[i]));
    auto* w = marker->addComponent<AutoWayPoint>();
    w->waypointGroup = group;
    w->waypointNumber = static_cast<int>(i) + 1;
    if (!first) first = w;
  }
  return first;
}

SoldierPost postOf(engine::Scene& scene, const Post& p, int index) {
  SoldierPost post;
  post.name = "Soldier" + std::to_string(index);
  post.position = onGround(p.points.front());
  if (p.duty == Duty::Watch) {
    post.yaw = p.yaw;
    return post;
  }
  post.firstWayPoint = layRoute(scene, index, p.points);
  post.walkOnPatrol = p.duty == Duty::Walk;
  Vec2 ahead = p.points[1] - p.points[0];
  post.yaw = engine::mathf::kRad2Deg * std::atan2(ahead.x, ahead.y);
  return post;
}

// Two soldiers wait out of sight behind the cover across the dirt path north of the south
// gate; a player who walks up the path past the last crates lets them out.
void buildAmbush(engine::Scene& scene) {
  auto* trap = scene.createObject("AmbushTrigger");
  std::vector<engine::Ref<GameObject>> hidden;
  const Vec2 spots[] = {{-3, -33}, {3, -33}};
  int n = 0;
  for (const Vec2& spot : spots) {
    SoldierPost post;
    post.name = "AmbushSoldier" + std::to_string(++n);
    post.position = onGround(spot);
    post.yaw = 180;
    hidden.emplace_back(scene.engine().instantiate(soldierPrefab(post)));
  }
  trap->transform().setPosition({0, 1.5f, -48});
  auto* volume = trap->addComponent<engine::BoxCollider>();
  volume->setSize({14, 3, 3});
  volume->setIsTrigger(true);
  trap->addComponent<MonsterTrigger>()->npcsToTrigger = hidden;
}

}  // namespace

std::vector<engine::Prefab> buildEnemyPack(engine::Scene& scene) {
  registerEnemyDump();
  std::vector<engine::Prefab> pack;
  int index = 0;
  for (const Post& p : posts()) pack.push_back(soldierPrefab(postOf(scene, p, ++index)));
  buildAmbush(scene);
  return pack;
}

}  // namespace scenes
