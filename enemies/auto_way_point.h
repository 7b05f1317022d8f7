// One marker of a patrol route: markers of the same group with a clear capsule path between
// them link up; a soldier walks a route by the markers' numbers, 1, 2, ..., last and back.
#pragma once

#include <vector>

#include "platform/core/component.h"
#include "platform/core/mathf.h"
#include "platform/core/object.h"

class AutoWayPoint : public engine::Component {
 public:
  static constexpr float kLineOfSightCapsuleRadius = 0.25f;
  static constexpr int kDefaultCapsuleMask = 10;  // layers 1 and 3
  static constexpr float kClosestReach = 75;      // FindClosest looks no farther, metres

  // Same group, clear path; this marker too when its own spot is clear.
  std::vector<engine::Ref<AutoWayPoint>> connected;
  int waypointGroup = 0;
  int waypointNumber = 0;  // place on the route, from 1
  int capsuleMask = kDefaultCapsuleMask;

  // Every marker that exists (in the order they were made).
  static std::vector<engine::Ref<AutoWayPoint>> waypointsObj;

  // Lists every marker again and links each of them (last to first).
  static void RebuildWaypointList();
  static void UpdateWaypoints() { RebuildWaypointList(); }
  // Links every marker once after markers came or went, not once per new marker: a level's
  // markers are made together, and linking at each would be cubic in their number.
  static void RebuildIfDue();
  void RecalculateConnectedWaypoints();
  // The nearest linked marker of `waypointsToFollow` closer than kClosestReach, or null.
  AutoWayPoint* FindClosest(const engine::Vec3& pos, int waypointsToFollow) const;

  void awake() override;
  void start() override;
  void onDestroy() override;

  static void resetStatics();
  // Capsule tests made by linking since the last reset (the tests count them).
  static long linkTests() { return linkTests_; }

 private:
  static bool linksDue_;
  static long linkTests_;
};
