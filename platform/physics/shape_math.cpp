/*
 * Answers ray, sphere-sweep and closest-distance queries in closed form, keeping no state between
 * calls. The slab clip is shared by the box ray and the sphere sweep; the sweep treats the moving
 * sphere as a ray against the box grown by its radius, and passes rounded edges and corners on to
 * the capsule test, which in turn uses the sphere test for its two caps. The ray tests first turn
 * away an origin inside or within kInsideEpsilon of the shape. Callers should read the distance
 * and the normal only after a result of true.
 */
#include "platform/physics/shape_math.h"

#include <algorithm>
#include <cmath>

namespace engine::physics_detail {

namespace {

// Slab test of a ray against a box centred at the origin: where it enters (not before tStart),
// across which axis and from which side; false when it misses within maxT.
bool clipRayToBox(const btVector3& o, const btVector3& d, const btVector3& half, btScalar tStart,
                  btScalar maxT, btScalar& tEnter, int& axis, btScalar& sign) {
  // With axis left at -1, a ray that starts between all three pairs of planes still returns true;
  // callers read that -1 as "started inside".
  tEnter = tStart;
  btScalar tExit = maxT;
  axis = -1;
  sign = 0;
  for (int i = 0; i < 3; ++i) {
    // A ray parallel to this pair of planes never crosses them, and dividing by d[i] would blow
    // up. It either runs between them, touching included, and the axis sets no limit, or it misses
    // the box.
    if (std::fabs(d[i]) < btScalar(1e-12)) {
      if (o[i] < -half[i] || o[i] > half[i]) return false;
      continue;
    }
    btScalar inv = btScalar(1) / d[i];
    btScalar t1 = (-half[i] - o[i]) * inv;
    btScalar t2 = (half[i] - o[i]) * inv;
    // The sign of the outward normal of the face entered. With half 1, o 3 and d -1, t1 is 4 and
    // t2 is 2; the swap makes the entry 2 through the positive face, so s becomes 1.
    btScalar s = -1;
    if (t1 > t2) {
      std::swap(t1, t2);
      s = 1;
    }
    // The box is entered when the last of the three slabs is entered. On a tie the strict test
    // keeps the lower axis, so a ray into an edge reports one face normal, not a blend.
    if (t1 > tEnter) {
      tEnter = t1;
      axis = i;
      sign = s;
    }
    tExit = std::min(tExit, t2);
    // Equal values pass, so a ray that meets the box in a single point still hits.
    if (tEnter > tExit) return false;
  }
  return true;
}

}  // namespace

bool rayBox(const btVector3& o, const btVector3& d, const btVector3& half, btScalar maxT,
            btScalar& t, btVector3& normal) {
  // How far the origin lies beyond a face on each axis, zero where it lies between them; the
  // length of this vector is the distance to the box.
  btVector3 outside = o.absolute() - half;
  outside.setMax(btVector3(0, 0, 0));
  if (outside.length2() <= kInsideEpsilon * kInsideEpsilon) return false;  // inside or on it
  btScalar tEnter = 0;
  int axis = -1;
  btScalar sign = 0;
  if (!clipRayToBox(o, d, half, 0, maxT, tEnter, axis, sign) || axis < 0) return false;
  t = tEnter;
  normal.setZero();
  normal[axis] = sign;
  return true;
}

bool raySphere(const btVector3& o, const btVector3& d, const btVector3& c, btScalar r,
               btScalar maxT, btScalar& t, btVector3& normal) {
  btVector3 m = o - c;
  // As d is a unit vector, the hit solves t² + 2bt + cc = 0 and the smaller root is the entry.
  // From (-5, 0, 0) along +X at a unit sphere on the origin: b = -5, cc = 24, disc = 1, so hit = 4
  // and the normal is (-1, 0, 0).
  btScalar b = m.dot(d);
  btScalar reach = r + kInsideEpsilon;
  if (m.length2() <= reach * reach || b > 0) return false;  // inside, or heading away
  btScalar cc = m.length2() - r * r;
  btScalar disc = b * b - cc;
  if (disc < 0) return false;
  btScalar hit = -b - std::sqrt(disc);
  if (hit < kInsideEpsilon || hit > maxT) return false;
  t = hit;
  normal = (m + d * hit) / r;
  return true;
}

bool rayCapsule(const btVector3& o, const btVector3& d, const btVector3& a, const btVector3& b,
                btScalar r, btScalar maxT, btScalar& t, btVector3& normal) {
  btScalar reach = r + kInsideEpsilon;
  // Distance to the segment covers the side and both caps at once, so the origin is clear of the
  // whole capsule from here on.
  if ((o - closestOnSegment(o, a, b)).length2() <= reach * reach) return false;
  btScalar best = maxT;
  bool found = false;
  btVector3 bestNormal;
  btVector3 ab = b - a;
  btScalar dd = ab.length2();
  if (dd > btScalar(1e-12)) {
    // The side: the infinite cylinder, kept where the hit lies between the caps.
    btVector3 m = o - a;
    btScalar md = m.dot(ab), nd = d.dot(ab), mn = m.dot(d);
    // The cylinder's quadratic, scaled by dd to avoid a division. qa is dd times the squared sine
    // of the angle between ray and axis; near zero the ray runs parallel to the side and only a
    // cap can be hit. For a = (0, 0, 0), b = (0, 2, 0), r = 1 and a ray from (-5, 1, 0) along +X:
    // qa = 4, qb = -20, qc = 96, disc = 16, hit = 4.
    btScalar qa = dd - nd * nd;
    btScalar k = m.length2() - r * r;
    btScalar qc = dd * k - md * md;
    if (qa > btScalar(1e-12)) {
      btScalar qb = dd * mn - nd * md;
      btScalar disc = qb * qb - qa * qc;
      if (disc < 0) return false;  // misses the cylinder, so the caps too
      btScalar hit = (-qb - std::sqrt(disc)) / qa;
      // Place of the hit along the axis, scaled by dd: 0 at a, dd at b. Outside that range the
      // point is on the infinite cylinder but not on the capsule.
      btScalar s = md + hit * nd;
      if (hit >= kInsideEpsilon && hit <= best && s >= 0 && s <= dd) {
        btVector3 p = o + d * hit;
        best = hit;
        bestNormal = (p - (a + ab * (s / dd))) / r;
        found = true;
      }
    }
  }
  // Each cap is tested as a whole sphere with the best hit so far as its limit, so it replaces
  // that hit only when it is no farther.
  btScalar ts;
  btVector3 ns;
  if (raySphere(o, d, a, r, best, ts, ns)) {
    best = ts;
    bestNormal = ns;
    found = true;
  }
  if (raySphere(o, d, b, r, best, ts, ns)) {
    best = ts;
    bestNormal = ns;
    found = true;
  }
  if (!found) return false;
  t = best;
  normal = bestNormal;
  return true;
}

namespace {

// Bits 0, 1 and 2 choose the positive side on x, y and z: 5 gives (+x, -y, +z).
btVector3 corner(const btVector3& half, int bits) {
  return btVector3((bits & 1) ? half.x() : -half.x(), (bits & 2) ? half.y() : -half.y(),
                   (bits & 4) ? half.z() : -half.z());
}

// The entry of a ray into a box, starting inside it too (t = 0).
bool rayEnterBox(const btVector3& o, const btVector3& d, const btVector3& half, btScalar maxT,
                 btScalar& t, int& axis, btScalar& sign) {
  return clipRayToBox(o, d, half, 0, maxT, t, axis, sign);
}

// A ray against the capsule around one box edge, without the inside test (the ray starts clear).
bool rayEdge(const btVector3& o, const btVector3& d, const btVector3& a, const btVector3& b,
             btScalar r, btScalar maxT, btScalar& t, btVector3& normal) {
  return rayCapsule(o, d, a, b, r, maxT, t, normal);
}

}  // namespace

bool sphereSweepBox(const btVector3& o, const btVector3& d, const btVector3& half, btScalar r,
                    btScalar maxT, btScalar& t, btVector3& normal) {
  // The sphere's centre against the box grown by the radius, then the rounded edges and corners.
  btVector3 grown = half + btVector3(r, r, r);
  btScalar tEnter;
  int axis;
  btScalar sign;
  // Gives tEnter = 0 and axis = -1 when the centre starts inside the grown box.
  if (!rayEnterBox(o, d, grown, maxT, tEnter, axis, sign)) return false;
  btVector3 p = o + d * tEnter;
  int below = 0, above = 0;
  for (int i = 0; i < 3; ++i) {
    if (p[i] < -half[i]) below |= 1 << i;
    if (p[i] > half[i]) above |= 1 << i;
  }
  // The number of bits set says which feature the centre meets: one is a face, two an edge, three
  // a corner. Only over a face does the flat grown box match the true rounded one.
  int region = below | above;
  if (region == 0) return false;  // the centre is inside the box: it started overlapping
  if ((region & (region - 1)) == 0) {
    // No axis, or an entry at almost zero, means the sphere already touches or overlaps the face
    // at the start.
    if (axis < 0 || tEnter < kInsideEpsilon) return false;
    t = tEnter;
    normal.setZero();
    normal[axis] = sign;
    return true;
  }
  // In an edge region one axis has no bit set. `below ^ 7` puts it on the positive side and
  // `above` on the negative, giving the two ends of that edge: above = 1 and below = 2 give (+, -,
  // +) and (+, -, -), an edge along z.
  btScalar best = maxT;
  bool found = false;
  btScalar te;
  btVector3 ne;
  // At a corner each of the three edges meeting there may be touched first. Flipping one bit of
  // the corner finds the other end of each edge, and the shrinking limit keeps the nearest hit.
  if (region == 7) {
    btVector3 c = corner(half, above);
    for (int bit : {1, 2, 4}) {
      if (rayEdge(o, d, c, corner(half, above ^ bit), r, best, te, ne)) {
        best = te;
        normal = ne;
        found = true;
      }
    }
  } else if (rayEdge(o, d, corner(half, below ^ 7), corner(half, above), r, best, te, ne)) {
    best = te;
    normal = ne;
    found = true;
  }
  if (!found) return false;
  t = best;
  return true;
}

btVector3 closestOnSegment(const btVector3& p, const btVector3& a, const btVector3& b) {
  btVector3 ab = b - a;
  btScalar len2 = ab.length2();
  // A segment shorter than a micrometre is taken as the point a, which avoids dividing by almost
  // zero.
  if (len2 < btScalar(1e-12)) return a;
  btScalar s = btClamped((p - a).dot(ab) / len2, btScalar(0), btScalar(1));
  return a + ab * s;
}

// A point inside the box comes back unchanged, so its distance is zero.
btVector3 closestOnBox(const btVector3& p, const btVector3& half) {
  return btVector3(btClamped(p.x(), -half.x(), half.x()), btClamped(p.y(), -half.y(), half.y()),
                   btClamped(p.z(), -half.z(), half.z()));
}

btScalar segmentDistanceSq(const btVector3& p1, const btVector3& q1, const btVector3& p2,
                           const btVector3& q2, btVector3* c1, btVector3* c2) {
  // Closest points of two segments (the usual clamped solution).
  btVector3 d1 = q1 - p1, d2 = q2 - p2, r = p1 - p2;
  btScalar a = d1.length2(), e = d2.length2(), f = d2.dot(r);
  btScalar s = 0, t = 0;
  const btScalar eps = btScalar(1e-12);
  if (a <= eps && e <= eps) {
    if (c1) *c1 = p1;
    if (c2) *c2 = p2;
    return r.length2();
  }
  if (a <= eps) {
    t = btClamped(f / e, btScalar(0), btScalar(1));
  } else {
    btScalar c = d1.dot(r);
    if (e <= eps) {
      s = btClamped(-c / a, btScalar(0), btScalar(1));
    } else {
      btScalar b = d1.dot(d2);
      btScalar denom = a * e - b * b;
      // For parallel segments denom vanishes and s = 0 serves as the start, since t is then solved
      // for that s.
      s = denom > eps ? btClamped((b * f - c * e) / denom, btScalar(0), btScalar(1)) : 0;
      // The best t for the chosen s. If it falls off the second segment it is clamped to that end,
      // and s must be solved again for the end point.
      t = (b * s + f) / e;
      if (t < 0) {
        t = 0;
        s = btClamped(-c / a, btScalar(0), btScalar(1));
      } else if (t > 1) {
        t = 1;
        s = btClamped((b - c) / a, btScalar(0), btScalar(1));
      }
    }
  }
  btVector3 x1 = p1 + d1 * s, x2 = p2 + d2 * t;
  if (c1) *c1 = x1;
  if (c2) *c2 = x2;
  return (x1 - x2).length2();
}

btScalar segmentBoxDistanceSq(const btVector3& a, const btVector3& b, const btVector3& half,
                              btVector3& onSegment, btVector3& onBox) {
  // The squared distance along the segment is convex and quadratic between the points where
  // the segment crosses a face plane: minimise each piece exactly.
  btVector3 u = b - a;
  // Room for both ends plus two face planes on each of three axes.
  btScalar cuts[8];
  int n = 0;
  cuts[n++] = 0;
  cuts[n++] = 1;
  for (int i = 0; i < 3; ++i) {
    if (std::fabs(u[i]) < btScalar(1e-12)) continue;
    for (btScalar side : {-half[i], half[i]}) {
      btScalar s = (side - a[i]) / u[i];
      if (s > 0 && s < 1) cuts[n++] = s;
    }
  }
  for (int i = 1; i < n; ++i) {  // a handful of values: insertion sort
    for (int j = i; j > 0 && cuts[j] < cuts[j - 1]; --j) std::swap(cuts[j], cuts[j - 1]);
  }
  btScalar best = BT_LARGE_FLOAT;
  for (int k = 0; k + 1 < n; ++k) {
    btScalar s0 = cuts[k], s1 = cuts[k + 1];
    // No face plane is crossed within a piece, so its midpoint tells which faces the whole piece
    // lies beyond.
    btVector3 mid = a + u * ((s0 + s1) / 2);
    // Setting the derivative of the squared distance to zero gives s = num / den, summed over the
    // axes that lie outside. For half 1 and a segment from x = 2 to x = 4: num = -2, den = 4, s =
    // -0.5, clamped to 0, and the distance is 1.
    btScalar num = 0, den = 0;
    for (int i = 0; i < 3; ++i) {
      if (mid[i] > half[i] || mid[i] < -half[i]) {
        btScalar c = mid[i] > half[i] ? half[i] : -half[i];
        num += u[i] * (c - a[i]);
        den += u[i] * u[i];
      }
    }
    // With den near zero the distance does not change along the piece, so its start will do.
    btScalar s = den > btScalar(1e-12) ? btClamped(num / den, s0, s1) : s0;
    btVector3 p = a + u * s;
    btVector3 q = closestOnBox(p, half);
    btScalar d = (p - q).length2();
    if (d < best) {
      best = d;
      onSegment = p;
      onBox = q;
    }
  }
  return best;
}

}  // namespace engine::physics_detail
