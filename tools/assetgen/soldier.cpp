// The enemy soldier: a low-poly man in woodland camouflage with a helmet and a rifle, skinned to
// a skeleton of hips, spine, chest, neck, head, arms, hands, legs and feet, with the clips
// "idle", "walk", "run" and "shoot".
#include <cmath>

#include "tools/assetgen/models.h"
#include "tools/assetgen/rig_kit.h"

namespace assetgen {
namespace {

constexpr float kPi = 3.14159265f;
constexpr int kSegments = 10;
constexpr float kUpperArm = 0.31f, kLowerArm = 0.28f, kUpperLeg = 0.44f, kLowerLeg = 0.42f;
constexpr float kCamoRepeat = 2.5f;  // camouflage pictures per metre of cloth

// glTF axes: the soldier faces +Z, so his right side is -X.
struct Bones {
  int hips, spine, chest, neck, head;
  int upperArm[2], lowerArm[2], hand[2];  // [0] right, [1] left
  int upperLeg[2], lowerLeg[2], foot[2];
  int rifle, muzzle;
};

struct Materials {
  int camo, vest, skin, dark, helmet, metal, black;
};

// Where the rifle's grip is and how it is turned, in model space.
struct RiflePose {
  Vec3 grip;
  Quat rotation;
};
const RiflePose kPatrol{{-0.08f, 1.12f, 0.16f}, eulerDeg(12, 8, 0)};
const RiflePose kAimed{{-0.11f, 1.40f, 0.22f}, eulerDeg(0, 0, 0)};
// The support hand's wrist on the handguard, in rifle space.
const Vec3 kHandguardWrist{0.0f, -0.07f, 0.18f};

Materials addMaterials(GltfBuilder& b) {
  Materials m{};
  m.camo = b.addMaterial(textured("Camouflage", {1, 1, 1}, "camouflage", 1.0f));
  m.vest = b.addMaterial(textured("Vest", {0.62f, 0.66f, 0.48f}, "camouflage", 1.0f));
  m.skin = b.addMaterial(plain("Skin", palette::kSkin));
  m.dark = b.addMaterial(plain("Boots", palette::kBoot));
  m.helmet = b.addMaterial(textured("Helmet", {0.70f, 0.76f, 0.58f}, "camouflage", 1.0f));
  m.metal = b.addMaterial(textured("GunMetal", {0.45f, 0.46f, 0.48f}, "metal", 1.0f));
  m.black = b.addMaterial(plain("Black", palette::kBlack));
  return m;
}

// One arm from its shoulder on the chest to the wrist at `wrist`, bending towards `pole`.
void addArm(GltfBuilder& b, Bones& k, int side, Vec3 wrist, Vec3 pole) {
  const char* names[2][3] = {{"RightUpperArm", "RightLowerArm", "RightHand"},
                             {"LeftUpperArm", "LeftLowerArm", "LeftHand"}};
  Vec3 shoulder(side == 0 ? -0.18f : 0.18f, 0.18f, 0.0f);
  Reach r = reach(b.worldMatrix(k.chest), shoulder, kUpperArm, kLowerArm, wrist, pole);
  k.upperArm[side] = b.addNode(names[side][0], k.chest, shoulder, r.upper);
  k.lowerArm[side] = b.addNode(names[side][1], k.upperArm[side], {0, -kUpperArm, 0}, r.lower);
  k.hand[side] = b.addNode(names[side][2], k.lowerArm[side], {0, -kLowerArm, 0});
}

Vec3 inRifle(const RiflePose& p, Vec3 local) {
  return p.grip + p.rotation * local;
}

Bones addSkeleton(GltfBuilder& b) {
  Bones k{};
  k.hips = b.addNode("Hips", -1, {0, 0.95f, 0});
  k.spine = b.addNode("Spine", k.hips, {0, 0.12f, 0});
  k.chest = b.addNode("Chest", k.spine, {0, 0.20f, 0});
  k.neck = b.addNode("Neck", k.chest, {0, 0.24f, 0});
  k.head = b.addNode("Head", k.neck, {0, 0.08f, 0});
  Vec3 gripWrist = kPatrol.grip + Vec3(0, 0.0f, -0.02f);
  addArm(b, k, 0, gripWrist, {-0.55f, 0.9f, -0.3f});
  addArm(b, k, 1, inRifle(kPatrol, kHandguardWrist), {0.45f, 0.8f, 0.2f});
  const char* legs[2][3] = {{"RightUpperLeg", "RightLowerLeg", "RightFoot"},
                            {"LeftUpperLeg", "LeftLowerLeg", "LeftFoot"}};
  for (int side = 0; side < 2; ++side) {
    float x = side == 0 ? -0.10f : 0.10f;
    k.upperLeg[side] = b.addNode(legs[side][0], k.hips, {x, -0.06f, 0});
    k.lowerLeg[side] = b.addNode(legs[side][1], k.upperLeg[side], {0, -kUpperLeg, 0});
    k.foot[side] = b.addNode(legs[side][2], k.lowerLeg[side], {0, -kLowerLeg, 0});
  }
  // The rifle rides in the right hand: its local pose puts it at the patrol pose at bind.
  Mat4 rifleWorld = at(kPatrol.grip, kPatrol.rotation);
  Mat4 local = glm::inverse(b.worldMatrix(k.hand[0])) * rifleWorld;
  k.rifle = b.addNode("Rifle", k.hand[0], Vec3(local[3]),
                      glm::normalize(glm::quat_cast(glm::mat3(local))));
  k.muzzle = b.addNode("Muzzle", k.rifle, {0, 0.045f, 0.66f});
  return k;
}

void addTorso(GltfBuilder& b, const Bones& k, const Materials& m, SkinnedBody& body) {
  body.add(b, k.hips, m.camo, box({0.34f, 0.20f, 0.22f}, kCamoRepeat), at({0, -0.02f, 0}));
  body.add(b, k.hips, m.dark, box({0.36f, 0.05f, 0.24f}), at({0, 0.06f, 0}));  // belt
  body.add(b, k.spine, m.camo, box({0.32f, 0.24f, 0.20f}, kCamoRepeat), at({0, 0.10f, 0}));
  body.add(b, k.chest, m.camo, box({0.40f, 0.30f, 0.23f}, kCamoRepeat), at({0, 0.10f, 0}));
  body.add(b, k.chest, m.vest, box({0.38f, 0.30f, 0.27f}, kCamoRepeat), at({0, 0.06f, 0}));
  for (int i = 0; i < 3; ++i) {  // magazine pouches on the vest
    float x = -0.10f + 0.10f * static_cast<float>(i);
    body.add(b, k.chest, m.vest, box({0.08f, 0.10f, 0.05f}, kCamoRepeat), at({x, -0.02f, 0.15f}));
  }
  body.add(b, k.chest, m.vest, box({0.30f, 0.34f, 0.14f}, kCamoRepeat),
           at({0, 0.08f, -0.19f}));  // pack
  body.add(b, k.chest, m.camo, ellipsoid({0.07f, 0.06f, 0.08f}, 8, 4, kCamoRepeat),
           at({-0.19f, 0.18f, 0}));
  body.add(b, k.chest, m.camo, ellipsoid({0.07f, 0.06f, 0.08f}, 8, 4, kCamoRepeat),
           at({0.19f, 0.18f, 0}));
}

void addHead(GltfBuilder& b, const Bones& k, const Materials& m, SkinnedBody& body) {
  body.add(b, k.neck, m.skin, cylinder(0.055f, 0.05f, 0.11f, 8));
  body.add(b, k.head, m.skin, ellipsoid({0.095f, 0.115f, 0.105f}, 12, 8), at({0, 0.10f, 0.01f}));
  for (float x : {-0.035f, 0.035f}) {  // eyes in the shade of the helmet
    body.add(b, k.head, m.black, box({0.028f, 0.014f, 0.02f}), at({x, 0.115f, 0.098f}));
  }
  // Helmet: a dome over the skull with a short brim.
  std::vector<Vec2> dome;
  for (int i = 0; i <= 5; ++i) {
    float a = kPi / 2 * static_cast<float>(i) / 5.0f;
    dome.push_back({0.135f * std::cos(a), 0.11f * std::sin(a)});
  }
  dome.back().x = 0;
  dome.insert(dome.begin(), {0.145f, -0.015f});
  body.add(b, k.head, m.helmet, lathe(dome, 12, 4.0f), at({0, 0.145f, 0.0f}, eulerDeg(-6, 0, 0)));
  body.add(b, k.head, m.dark, box({0.20f, 0.015f, 0.02f}), at({0, 0.07f, 0.09f}));  // chin strap
}

void addLimbs(GltfBuilder& b, const Bones& k, const Materials& m, SkinnedBody& body) {
  for (int s = 0; s < 2; ++s) {
    body.add(b, k.upperArm[s], m.camo, limb(0.058f, 0.048f, kUpperArm, kSegments, kCamoRepeat));
    body.add(b, k.lowerArm[s], m.camo,
             limb(0.047f, 0.038f, kLowerArm - 0.04f, kSegments, kCamoRepeat));
    body.add(b, k.lowerArm[s], m.dark, limb(0.040f, 0.038f, 0.03f, kSegments),
             at({0, -(kLowerArm - 0.05f), 0}));
    body.add(b, k.hand[s], m.dark, box({0.075f, 0.10f, 0.045f}), at({0, -0.05f, 0.01f}));
    body.add(b, k.upperLeg[s], m.camo, limb(0.085f, 0.065f, kUpperLeg, kSegments, kCamoRepeat));
    body.add(b, k.upperLeg[s], m.vest, box({0.07f, 0.10f, 0.06f}, kCamoRepeat),
             at({s == 0 ? -0.08f : 0.08f, -0.20f, 0.0f}));  // thigh pocket
    body.add(b, k.lowerLeg[s], m.camo,
             limb(0.064f, 0.05f, kLowerLeg - 0.12f, kSegments, kCamoRepeat));
    body.add(b, k.lowerLeg[s], m.dark, limb(0.058f, 0.056f, 0.14f, kSegments),
             at({0, -(kLowerLeg - 0.14f), 0}));
    body.add(b, k.foot[s], m.dark, box({0.10f, 0.06f, 0.25f}), at({0, 0.0f, 0.05f}));
  }
}

// The rifle in its own space: grip at the origin, barrel along +Z.
void addRifle(GltfBuilder& b, const Bones& k, const Materials& m) {
  MeshData metal, black;
  metal.append(box({0.05f, 0.07f, 0.34f}, 4), at({0, 0.04f, 0.06f}));  // receiver
  metal.append(cylinder(0.012f, 0.012f, 0.30f, 8, 4),
               at({0, 0.045f, 0.36f}, eulerDeg(90, 0, 0)));             // barrel
  black.append(box({0.06f, 0.06f, 0.22f}, 4), at({0, 0.035f, 0.30f}));  // handguard
  black.append(box({0.035f, 0.11f, 0.04f}, 4),
               at({0, -0.04f, -0.01f}, eulerDeg(-15, 0, 0)));  // grip
  black.append(box({0.035f, 0.15f, 0.06f}, 4),
               at({0, -0.04f, 0.12f}, eulerDeg(10, 0, 0)));              // magazine
  black.append(box({0.045f, 0.09f, 0.24f}, 4), at({0, 0.02f, -0.20f}));  // stock
  metal.append(box({0.012f, 0.04f, 0.012f}, 4), at({0, 0.09f, 0.36f}));  // front sight
  b.setMesh(k.rifle, "Rifle", {{&metal, m.metal}, {&black, m.black}});
}

// Degrees to quaternions, a little shorter to write in the pose functions.
Quat pitch(float deg) {
  return turnDeg(deg, 0, 0);
}

// Rotations of the arms (and both hands) that bring the rifle from the patrol pose to the shoulder.
struct AimTurns {
  Quat upper[2], lower[2], hand[2];
};

AimTurns aimTurns(const GltfBuilder& b, const Bones& k) {
  AimTurns out;
  // The hand turn that holds the rifle at kAimed, from the rifle's place in the hand.
  Mat4 rifleInHand = at(b.nodePosition(k.rifle), b.nodeRotation(k.rifle));
  Mat4 handWorld = at(kAimed.grip, kAimed.rotation) * glm::inverse(rifleInHand);
  Vec3 wrists[2] = {Vec3(handWorld[3]), inRifle(kAimed, kHandguardWrist)};
  Vec3 poles[2] = {{-0.6f, 1.0f, -0.2f}, {0.5f, 0.9f, 0.1f}};
  for (int s = 0; s < 2; ++s) {
    Reach r = reach(b.worldMatrix(k.chest), b.nodePosition(k.upperArm[s]), kUpperArm, kLowerArm,
                    wrists[s], poles[s]);
    out.upper[s] = turnTo(b, k.upperArm[s], r.upper);
    out.lower[s] = turnTo(b, k.lowerArm[s], r.lower);
    out.hand[s] = Quat(1, 0, 0, 0);
    if (s == 0) {
      Quat handRotation = glm::normalize(glm::quat_cast(glm::mat3(handWorld)));
      out.hand[0] = glm::inverse(r.lowerWorld) * handRotation;
    }
  }
  return out;
}

// A walking or running gait: phase 0..1 over one stride of two steps.
void gait(const Bones& k, PoseKeys& p, float phase, float swing, float knee, float bob, float lean,
          float crouch) {
  float a = 2 * kPi * phase;
  for (int s = 0; s < 2; ++s) {
    float sign = s == 0 ? 1.0f : -1.0f;
    float hip = -swing * sign * std::sin(a);  // negative pitch swings the leg forward
    float bend = 6 + knee * std::max(0.0f, sign * std::cos(a));
    p.turn[k.upperLeg[s]] = pitch(hip - bend * 0.3f);
    p.turn[k.lowerLeg[s]] = pitch(bend);
    p.turn[k.foot[s]] = pitch(-(hip + bend) * 0.5f);
  }
  p.move[k.hips] = {0, -crouch + bob * std::cos(2 * a), 0};
  p.turn[k.hips] = turnDeg(0, 6 * std::sin(a), 0);
  p.turn[k.spine] = turnDeg(lean * 0.5f, -5 * std::sin(a), 0);
  p.turn[k.chest] = turnDeg(lean * 0.5f, -2 * std::sin(a), 0);
  p.turn[k.head] = turnDeg(-lean * 0.8f, 0, 0);
}

void addClips(GltfBuilder& b, const Bones& k) {
  b.addClip(sampleClip(b, "idle", "loop", 3.0f, 24, [&](float t) {
    PoseKeys p;
    float a = 2 * kPi * t / 3.0f;
    p.turn[k.chest] = pitch(1.5f * std::sin(a));
    p.turn[k.spine] = turnDeg(0, 2.0f * std::sin(a * 0.5f + 1), 0);
    p.turn[k.head] = turnDeg(2 * std::sin(a), 10 * std::sin(a * 0.5f), 0);
    p.move[k.hips] = {0, 0.006f * std::sin(a), 0};
    return p;
  }));
  b.addClip(sampleClip(b, "walk", "loop", 1.1f, 22, [&](float t) {
    PoseKeys p;
    gait(k, p, t / 1.1f, 24, 34, 0.018f, 4, 0.01f);
    return p;
  }));
  b.addClip(sampleClip(b, "run", "loop", 0.7f, 20, [&](float t) {
    PoseKeys p;
    gait(k, p, t / 0.7f, 44, 75, 0.04f, 16, 0.05f);
    return p;
  }));
  AimTurns aim = aimTurns(b, k);
  b.addClip(sampleClip(b, "shoot", "once", 1.0f, 40, [&](float t) {
    PoseKeys p;
    float raise = std::clamp(t / 0.25f, 0.0f, 1.0f);
    raise = raise * raise * (3 - 2 * raise);
    // Two shots: the body rocks back and settles after each.
    float kick = 0;
    for (float shot : {0.35f, 0.65f}) {
      if (t >= shot) kick += std::exp(-(t - shot) / 0.06f) * std::min(1.0f, (t - shot) / 0.02f);
    }
    for (int s = 0; s < 2; ++s) {
      p.turn[k.upperArm[s]] = glm::slerp(Quat(1, 0, 0, 0), aim.upper[s], raise);
      p.turn[k.lowerArm[s]] = glm::slerp(Quat(1, 0, 0, 0), aim.lower[s], raise);
      p.turn[k.hand[s]] = glm::slerp(Quat(1, 0, 0, 0), aim.hand[s], raise);
    }
    p.turn[k.chest] = pitch(-6 * kick);
    p.turn[k.spine] = turnDeg(-2 * kick, -4 * raise, 0);
    p.turn[k.head] = turnDeg(4 * raise, 4 * raise, 0);
    p.turn[k.upperLeg[0]] = pitch(-4 * raise);
    p.turn[k.upperLeg[1]] = pitch(-14 * raise);  // left foot forward in a firing stance
    p.turn[k.lowerLeg[1]] = pitch(10 * raise);
    p.turn[k.foot[1]] = pitch(4 * raise);
    p.move[k.hips] = {0, -0.03f * raise, 0};
    return p;
  }));
}

void makeSoldier(GltfBuilder& b) {
  Materials m = addMaterials(b);
  Bones k = addSkeleton(b);
  SkinnedBody body;
  addTorso(b, k, m, body);
  addHead(b, k, m, body);
  addLimbs(b, k, m, body);
  int mesh = b.addNode("Body");
  body.finish(b, mesh, "Body", k.hips);
  addRifle(b, k, m);
  addClips(b, k);
}

}  // namespace

void addSoldier(std::vector<ModelRecipe>& out) {
  out.push_back({"soldier", makeSoldier});
}

}  // namespace assetgen
