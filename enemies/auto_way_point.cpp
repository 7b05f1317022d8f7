/*
 * Keeps a shared list of patrol markers and links those of one group that a capsule can pass
 * between. Each marker joins the list in awake and marks the links stale; the first start to run
 * afterwards rebuilds them all, and later starts find nothing due. Linking must come before
 * FindClosest, which searches only a marker's own links.
 */
#include "enemies/auto_way_point.h"

#include <algorithm>

#include "platform/core/engine.h"
#include "platform/physics/physics.h"

std::vector<engine::Ref<AutoWayPoint>> AutoWayPoint::waypointsObj;
bool AutoWayPoint::linksDue_ = false;
long AutoWayPoint::linkTests_ = 0;

void AutoWayPoint::resetStatics() {
  waypointsObj.clear();
  linksDue_ = false;
  linkTests_ = 0;
}

void AutoWayPoint::awake() {
  waypointsObj.emplace_back(this);
  linksDue_ = true;
}

void AutoWayPoint::start() {
  RebuildIfDue();
}

void AutoWayPoint::onDestroy() {
  // Sweeps out dead references too. Other markers' links to this one stay, and FindClosest skips
  // them once they are null.
  std::erase_if(waypointsObj, [this](const engine::Ref<AutoWayPoint>& w) {
    AutoWayPoint* p = w.get();
    return !p || p == this;
  });
}

void AutoWayPoint::RebuildIfDue() {
  if (linksDue_) RebuildWaypointList();
}

void AutoWayPoint::RebuildWaypointList() {
  linksDue_ = false;
  std::erase_if(waypointsObj, [](const engine::Ref<AutoWayPoint>& w) { return !w; });
  for (auto it = waypointsObj.rbegin(); it != waypointsObj.rend(); ++it) {
    if (AutoWayPoint* w = it->get()) w->RecalculateConnectedWaypoints();
  }
}

void AutoWayPoint::RecalculateConnectedWaypoints() {
  connected.clear();
  const engine::Vec3 from = transform().position();
  for (auto it = waypointsObj.rbegin(); it != waypointsObj.rend(); ++it) {
    AutoWayPoint* m = it->get();
    // The group first: it is the cheap half of the rule.
    if (!m || m->waypointGroup != waypointGroup) continue;
    // Counted after the group test: two groups of three markers cost 18 tests, not 36.
    ++linkTests_;
    if (engine::Physics::checkCapsule(from, m->transform().position(), kLineOfSightCapsuleRadius,
                                      capsuleMask)) {
      continue;
    }
    connected.emplace_back(m);
  }
}

AutoWayPoint* AutoWayPoint::FindClosest(const engine::Vec3& pos, int waypointsToFollow) const {
  AutoWayPoint* best = nullptr;
  float bestDistance = kClosestReach;
  for (auto it = connected.rbegin(); it != connected.rend(); ++it) {
    AutoWayPoint* m = it->get();
    if (!m || m->waypointGroup != waypointsToFollow) continue;
    float d = engine::distance(pos, m->transform().position());
    // Strictly closer: a marker exactly 75 m away is refused, and a tie keeps the one visited
    // first.
    if (d < bestDistance) {
      bestDistance = d;
      best = m;
    }
  }
  return best;
}
