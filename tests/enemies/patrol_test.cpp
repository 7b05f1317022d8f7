// Routes: how markers link, which marker comes next forwards and backwards, a route walked
// once, a marker with no next one, and links made once for a whole level's markers.
#include <string>
#include <vector>

#include "enemies/auto_way_point.h"
#include "platform/physics/box_collider.h"
#include "tests/enemies/enemy_fixture.h"

using engine::GameObject;
using engine::Vec3;

namespace {

class Patrol : public test::EnemyTest {
 protected:
  // Markers of one group along +X from `from`, `spacing` apart, numbered as given, under one
  // route object.
  std::vector<AutoWayPoint*> route(engine::Scene& s, int group, const std::vector<int>& numbers,
                                   const Vec3& from, float spacing) {
    GameObject* parent = s.createObject("Route" + std::to_string(group));
    std::vector<AutoWayPoint*> out;
    for (std::size_t i = 0; i < numbers.size(); ++i) {
      GameObject* m = s.createObject("WayPoint", parent);
      m->transform().setPosition(from + Vec3(spacing * static_cast<float>(i), 0, 0));
      auto* w = m->addComponent<AutoWayPoint>();
      w->waypointGroup = group;
      w->waypointNumber = numbers[i];
      out.push_back(w);
    }
    return out;
  }

  // A soldier on the route's first marker, running it so the test is short.
  GameObject* patroller(AutoWayPoint* first, bool once = false) {
    SoldierPost post;
    post.name = "Patroller";
    post.position = first->transform().position();
    post.firstWayPoint = first;
    post.walkOnPatrol = false;
    post.patrolOnce = once;
    return soldier(post);
  }

  // The numbers of the markers he heads for, each change once, for `seconds`.
  std::vector<int> headings(GameObject* s, double seconds) {
    std::vector<int> seen;
    for (int i = 0; i < static_cast<int>(seconds / kStep); ++i) {
      e.step();
      AutoWayPoint* w = ai(s).curWayPoint.get();
      int n = w ? w->waypointNumber : 0;
      if (seen.empty() || seen.back() != n) seen.push_back(n);
    }
    return seen;
  }

  std::vector<AutoWayPoint*> line;
  const Vec3 kFar{-60, 1, 60};  // far from the player at the origin: nobody is seen
};

}  // namespace

TEST_F(Patrol, MarkersOfAGroupLinkWhereNothingOnTheirLayersStandsBetween) {
  std::vector<AutoWayPoint*> other;
  GameObject* blocker = nullptr;
  start({0, 1.1f, -80}, [&](engine::Scene& s) {
    line = route(s, 1, {1, 2, 3}, kFar, 6);
    other = route(s, 2, {1, 2}, kFar + Vec3(0, 0, 3), 6);
    // Between markers 2 and 3 of group 1: on layer 1 it cuts the link; the layers the
    // default mask leaves out (here 10) do not.
    blocker = s.createObject("Blocker");
    blocker->transform().setPosition(kFar + Vec3(9, 0, 0));
    blocker->setLayer(1);
    blocker->addComponent<engine::BoxCollider>()->setSize({0.5f, 3, 0.5f});
  });
  auto linked = [](AutoWayPoint* w) {
    std::vector<int> numbers;
    for (auto& c : w->connected) numbers.push_back(c->waypointNumber);
    return numbers;
  };
  EXPECT_EQ(linked(line[0]), (std::vector<int>{2, 1}));  // last to first; 3 is cut off
  EXPECT_EQ(linked(line[2]), (std::vector<int>{3}));
  EXPECT_EQ(linked(other[0]), (std::vector<int>{2, 1}));  // groups never mix
  blocker->setLayer(10);
  engine::Physics::syncTransforms();
  AutoWayPoint::UpdateWaypoints();
  EXPECT_EQ(linked(line[0]), (std::vector<int>{3, 2, 1}));
  EXPECT_EQ(line[0]->FindClosest(kFar + Vec3(11, 0, 0), 1), line[2]);
  EXPECT_EQ(line[0]->FindClosest(kFar + Vec3(200, 0, 0), 1), nullptr);  // beyond 75 m
  EXPECT_EQ(line[0]->FindClosest(kFar, 2), nullptr);                    // not linked to group 2
}

TEST_F(Patrol, PicksTheNextMarkerForwardsThenBackwards) {
  start({0, 1.1f, -80}, [&](engine::Scene& s) { line = route(s, 1, {1, 2, 3, 4}, kFar, 5); });
  GameObject* s = patroller(line[0]);
  AI& brain = ai(s);
  brain.stopAllRoutines();
  std::vector<int> walked;
  AutoWayPoint* at = line[0];
  for (int i = 0; i < 9; ++i) {
    walked.push_back(at->waypointNumber);
    at = brain.PickNextWaypoint(at);
  }
  EXPECT_EQ(walked, (std::vector<int>{1, 2, 3, 4, 3, 2, 1, 2, 3}));
}

TEST_F(Patrol, WalksTheRouteToAndFroAndStopsAtItsEndWhenOnce) {
  start({0, 1.1f, -80}, [&](engine::Scene& s) { line = route(s, 1, {1, 2, 3, 4}, kFar, 8); });
  GameObject* back = patroller(line[0]);
  std::vector<int> walked = headings(back, 14);
  ASSERT_GE(walked.size(), 7u);
  walked.resize(7);
  EXPECT_EQ(walked, (std::vector<int>{2, 3, 4, 3, 2, 1, 2}));
  e.destroy(back);

  GameObject* once = patroller(line[0], true);
  EXPECT_EQ(headings(once, 10), (std::vector<int>{2, 3, 4}));
  Vec3 end = line[3]->transform().position();
  EXPECT_LT(engine::distance(once->transform().position(), end), 2.0f);
  stepSeconds(3);  // standing watch there
  EXPECT_LT(engine::distance(once->transform().position(), end), 2.0f);
  EXPECT_EQ(ai(once).curWayPoint.get(), line[3]);
}

TEST_F(Patrol, AMarkerWithNoNextOneKeepsHimOnIt) {
  start({0, 1.1f, -80}, [&](engine::Scene& s) { line = route(s, 1, {1, 3}, kFar, 6); });
  GameObject* s = patroller(line[0]);
  EXPECT_EQ(ai(s).PickNextWaypoint(line[0]), line[0]);
  stepSeconds(4);
  EXPECT_EQ(ai(s).curWayPoint.get(), line[0]);
  EXPECT_LT(engine::distance(s->transform().position(), line[0]->transform().position()), 1.0f);
}

TEST_F(Patrol, AWholeLevelOfMarkersIsLinkedOnceNotOncePerMarker) {
  constexpr int kGroups = 5, kPerGroup = 8;
  std::vector<std::vector<AutoWayPoint*>> routes;
  start({0, 1.1f, -80}, [&](engine::Scene& s) {
    for (int g = 0; g < kGroups; ++g) {
      std::vector<int> numbers;
      for (int n = 1; n <= kPerGroup; ++n) numbers.push_back(n);
      routes.push_back(route(s, g + 1, numbers, Vec3(-80, 1, -60 + 20.0f * g), 4));
    }
  });
  // One test per pair of the same group, each way: 5 x 8 x 8.
  EXPECT_EQ(AutoWayPoint::linkTests(), kGroups * kPerGroup * kPerGroup);
  stepSeconds(1);
  EXPECT_EQ(AutoWayPoint::linkTests(), kGroups * kPerGroup * kPerGroup);
  for (const auto& r : routes) {
    for (AutoWayPoint* w : r) EXPECT_EQ(w->connected.size(), static_cast<std::size_t>(kPerGroup));
  }
  EXPECT_EQ(AutoWayPoint::waypointsObj.size(), static_cast<std::size_t>(kGroups * kPerGroup));
}

TEST_F(Patrol, HisRouteGoesWithHimAndAComradeOnItStandsWatch) {
  start({0, 1.1f, -80}, [&](engine::Scene& s) { line = route(s, 1, {1, 2, 3}, kFar, 8); });
  GameObject* first = patroller(line[0]);
  GameObject* second = patroller(line[2]);
  engine::Ref<AutoWayPoint> marker = line[0];
  stepSeconds(1);
  life(first).ApplyDamage(500, Vec3(0.0f), Vec3(0, 1, -80));
  stepSeconds(0.1);
  EXPECT_FALSE(marker);  // the whole route went with its soldier
  EXPECT_EQ(AutoWayPoint::waypointsObj.size(), 0u);
  // His comrade on the same route goes on standing where he is, without a fault.
  Vec3 was = second->transform().position();
  stepSeconds(2);
  EXPECT_LT(engine::distance(second->transform().position(), was), 0.5f);
}

TEST_F(Patrol, OneWhoLosesThePlayerSearchesThreeSecondsThenGoesBackToHisRoute) {
  GameObject* cover = nullptr;
  start({0, 1.1f, 0}, [&](engine::Scene& s) {
    line = route(s, 1, {1, 2}, Vec3(-20, 1, 20), 40);
    // A wall the player can step behind, on a layer that blocks sight.
    cover = s.createObject("Cover");
    cover->transform().setPosition({0, 2, -6});
    cover->setLayer(10);
    cover->addComponent<engine::BoxCollider>()->setSize({30, 4, 1});
  });
  rig.fpsPlayer->hitPoints = 1e6f;
  GameObject* s = patroller(line[0]);
  ai(s).walkOnPatrol = true;
  ai(s).shootRange = 1;  // he only chases: no shots to wait for
  // He sees the player 28 m off and runs up to 5 m from him.
  stepSeconds(6);
  ASSERT_NE(ai(s).lastVisiblePlayerPosition, Vec3(0.0f));
  ASSERT_LT(engine::distance(s->transform().position(), playerPosition()), 6.0f);
  // The player steps behind the wall, far from where he was seen.
  rig.player->transform().setPosition({0, 1.1f, -12});
  const Vec3 seenAt = ai(s).lastVisiblePlayerPosition;
  // He reaches the spot within a second; the search still ends 3 s after it began.
  stepSeconds(4);
  EXPECT_LE(ai(s).timeout, 0.0f);
  EXPECT_EQ(ai(s).lastVisiblePlayerPosition, seenAt);  // never seen again
  // Back on his route at a walk: heading for a marker and moving away from the spot.
  const float before = engine::distance(s->transform().position(), seenAt);
  stepSeconds(2);
  EXPECT_GT(engine::distance(s->transform().position(), seenAt), before + 1.0f);
  auto* anim = ai(s).objectWithAnims->getComponent<engine::Animation>();
  EXPECT_TRUE(anim->isPlaying("walk"));
}
