// The first-person view models: four shop guns and the empty hands, each held by gloved hands
// and forearms, built to sit under the player's camera at its origin (so they show at the lower
// right of the view), with a "Muzzle" point and the clips "Fire", "Reload", "Ready", "Neutral"
// and "RifleSprinting" or "PistolSprinting".
#include <cmath>
#include <functional>

#include "tools/assetgen/models.h"
#include "tools/assetgen/rig_kit.h"

namespace assetgen {
namespace {

constexpr float kPi = 3.14159265f;

// 0 before t0, 1 after t1, eased between.
float ease(float t, float t0, float t1) {
  float x = std::clamp((t - t0) / (t1 - t0), 0.0f, 1.0f);
  return x * x * (3 - 2 * x);
}
// Up over [a, b], held, down over [c, d].
float bump(float t, float a, float b, float c, float d) {
  return ease(t, a, b) - ease(t, c, d);
}

struct Look {
  int sleeve, glove, metal, black, wood, olive;
};

// What sets one gun apart: its parts, where the hands hold it, how its clips move.
struct GunSpec {
  std::string name;
  Vec3 place;  // where the grip sits under the camera (glTF axes: right is -X)
  Vec3 gripWrist{0.0f, -0.06f, -0.02f};  // the right wrist, in gun space
  Vec3 supportWrist;                     // the left wrist, in gun space
  float muzzleZ = 0.3f;                  // the barrel's tip along +Z from the grip
  float muzzleY = 0.05f;
  float recoil = 0.04f;  // metres the gun kicks back
  float kickDeg = 6;     // muzzle rise
  float reloadSeconds = 1.8f;
  bool pistolSprint = false;
  bool shellByShell = false;  // one shell a Reload clip, pushed in by the left hand
  bool fists = false;         // no gun: "Fire" is a jab of the right fist
  std::function<void(GltfBuilder&, const Look&, int gun, int moving, int magazine)> build;
};

struct Rig {
  int rig, gun, moving, magazine, muzzle;
  int forearm[2], hand[2];  // [0] right, [1] left
};

Look addLook(GltfBuilder& b) {
  Look l{};
  l.sleeve = b.addMaterial(textured("Sleeve", {1, 1, 1}, "camouflage", 1.0f));
  l.glove = b.addMaterial(plain("Glove", palette::kGlove));
  l.metal = b.addMaterial(textured("GunMetal", {0.42f, 0.43f, 0.46f}, "metal", 1.0f));
  l.black = b.addMaterial(plain("Polymer", palette::kBlack));
  l.wood = b.addMaterial(textured("Wood", {0.85f, 0.72f, 0.60f}, "wood", 1.0f));
  l.olive = b.addMaterial(plain("Olive", {0.62f, 0.60f, 0.42f}));
  return l;
}

// A forearm from an elbow out of view to a wrist, and its hand.
void addArm(GltfBuilder& b, Rig& r, int side, Vec3 wrist, Vec3 elbow) {
  const char* names[2][2] = {{"RightForearm", "RightHand"}, {"LeftForearm", "LeftHand"}};
  float length = glm::length(wrist - elbow);
  Quat turn = boneRotation(wrist - elbow, Vec3(0, 1, 0));
  r.forearm[side] = b.addNode(names[side][0], r.gun, elbow, turn);
  r.hand[side] = b.addNode(names[side][1], r.forearm[side], {0, -length, 0});
}

void addArmsMesh(GltfBuilder& b, const Rig& r, const Look& l) {
  SkinnedBody body;
  for (int s = 0; s < 2; ++s) {
    float length = -b.nodePosition(r.hand[s]).y;
    body.add(b, r.forearm[s], l.sleeve, limb(0.052f, 0.042f, length - 0.03f, 12, 3.0f));
    body.add(b, r.forearm[s], l.glove, limb(0.043f, 0.040f, 0.05f, 12),
             at({0, -(length - 0.04f), 0}));
    body.add(b, r.hand[s], l.glove, box({0.085f, 0.095f, 0.06f}), at({0, -0.045f, 0.01f}));
    body.add(b, r.hand[s], l.glove, box({0.03f, 0.06f, 0.03f}),
             at({s == 0 ? 0.04f : -0.04f, -0.03f, 0.035f},
                eulerDeg(0, 0, s == 0 ? -25.0f : 25.0f)));  // thumb
  }
  int mesh = b.addNode("Arms");
  body.finish(b, mesh, "Arms", r.rig);
}

Rig addRig(GltfBuilder& b, const GunSpec& g) {
  Rig r{};
  r.rig = b.addNode("Rig");
  r.gun = b.addNode("Weapon", r.rig, g.place);
  r.moving = b.addNode(g.shellByShell ? "Pump" : g.pistolSprint ? "Slide" : "Bolt", r.gun);
  r.magazine = b.addNode(g.shellByShell ? "Shell" : "Magazine", r.gun);
  r.muzzle = b.addNode("Muzzle", r.gun, {0, g.muzzleY, g.muzzleZ});
  addArm(b, r, 0, g.gripWrist, g.gripWrist + Vec3(-0.10f, -0.18f, -0.32f));
  addArm(b, r, 1, g.supportWrist, g.supportWrist + Vec3(0.20f, -0.22f, -0.26f));
  return r;
}

Quat pitch(float deg) {
  return turnDeg(deg, 0, 0);
}

void addClips(GltfBuilder& b, const GunSpec& g, const Rig& r) {
  // The whole view model rests still and breathes.
  b.addClip(sampleClip(b, "Neutral", "loop", 2.0f, 16, [&](float t) {
    PoseKeys p;
    float a = 2 * kPi * t / 2.0f;
    p.move[r.rig] = {0.002f * std::sin(a * 0.5f), 0.004f * std::sin(a), 0};
    p.turn[r.rig] = turnDeg(0.6f * std::sin(a), 0.4f * std::sin(a * 0.5f), 0);
    return p;
  }));
  // A shot: the gun kicks back and up, the moving part cycles, then all settles.
  b.addClip(sampleClip(b, "Fire", "once", 0.3f, 12, [&](float t) {
    PoseKeys p;
    float k = std::exp(-t / 0.07f) * std::min(1.0f, t / 0.02f);
    if (g.fists) {
      p.move[r.forearm[0]] = {0.03f, 0.05f, 0.22f * bump(t, 0.0f, 0.08f, 0.12f, 0.3f)};
      return p;
    }
    p.move[r.gun] = {0, 0.01f * k, -g.recoil * k};
    p.turn[r.gun] = pitch(-g.kickDeg * k);
    p.move[r.moving] = {0, 0, -0.04f * bump(t, 0.0f, 0.04f, 0.06f, 0.16f)};
    return p;
  }));
  // Brought up from below the view.
  b.addClip(sampleClip(b, "Ready", "once", 0.5f, 10, [&](float t) {
    PoseKeys p;
    float down = 1 - ease(t, 0.0f, 0.5f);
    p.move[r.rig] = {0, -0.25f * down, -0.05f * down};
    p.turn[r.rig] = turnDeg(35 * down, -10 * down, 15 * down);
    return p;
  }));
  // Lowered and turned aside for a sprint; played backwards it raises the gun again.
  std::string sprint = g.pistolSprint ? "PistolSprinting" : "RifleSprinting";
  b.addClip(sampleClip(b, sprint, "clampforever", 0.5f, 10, [&](float t) {
    PoseKeys p;
    float s = ease(t, 0.0f, 0.5f);
    p.move[r.rig] = Vec3(0.04f, -0.06f, -0.04f) * s;
    p.turn[r.rig] = turnDeg(22 * s, g.pistolSprint ? 10 * s : 38 * s, -18 * s);
    return p;
  }));
  float T = g.reloadSeconds;
  if (g.shellByShell) {
    // One shell: the gun rolls to show its loading port and the left hand thumbs a shell in.
    b.addClip(sampleClip(b, "Reload", "once", T, 16, [&](float t) {
      PoseKeys p;
      float roll = bump(t, 0.0f, 0.15f * T, 0.8f * T, T);
      float push = bump(t, 0.2f * T, 0.5f * T, 0.55f * T, 0.8f * T);
      p.turn[r.gun] = turnDeg(-6 * roll, 0, -25 * roll);
      p.move[r.forearm[1]] = Vec3(0.0f, -0.06f, -0.10f) * push;
      p.move[r.magazine] = Vec3(0.0f, -0.04f, -0.08f) * (1 - ease(t, 0.35f * T, 0.6f * T));
      p.move[r.moving] = {0, 0, -0.06f * bump(t, 0.8f * T, 0.88f * T, 0.9f * T, T)};
      return p;
    }));
    return;
  }
  // A magazine change: tilt, old magazine out and down, new one in, hand back, level again.
  b.addClip(sampleClip(b, "Reload", "once", T, 36, [&](float t) {
    PoseKeys p;
    float tilt = bump(t, 0.0f, 0.15f * T, 0.8f * T, T);
    p.turn[r.gun] = turnDeg(-10 * tilt, 0, -28 * tilt);
    p.move[r.gun] = Vec3(0.02f, -0.03f, 0.0f) * tilt;
    Vec3 toMagazine(0.0f, -0.05f, -0.15f);  // from the handguard back to the magazine
    float reachOut = bump(t, 0.15f * T, 0.3f * T, 0.75f * T, 0.9f * T);
    float down = bump(t, 0.35f * T, 0.45f * T, 0.55f * T, 0.7f * T);
    p.move[r.forearm[1]] = toMagazine * reachOut + Vec3(0.0f, -0.25f, 0.0f) * down;
    float out = ease(t, 0.3f * T, 0.42f * T), in = ease(t, 0.52f * T, 0.68f * T);
    p.move[r.magazine] = Vec3(0.0f, -0.28f, 0.0f) * (out - in);
    p.move[r.moving] = {0, 0, -0.05f * bump(t, 0.74f * T, 0.78f * T, 0.8f * T, 0.86f * T)};
    return p;
  }));
}

void makeViewModel(GltfBuilder& b, const GunSpec& g) {
  Look l = addLook(b);
  Rig r = addRig(b, g);
  if (g.build) g.build(b, l, r.gun, r.moving, r.magazine);
  addArmsMesh(b, r, l);
  addClips(b, g, r);
}

// The gun parts: each builder puts meshes on the gun, its moving part and its magazine.
using Parts = std::vector<std::pair<const MeshData*, int>>;

GunSpec pistol() {
  GunSpec g;
  g.name = "pistol";
  g.place = {-0.10f, -0.115f, 0.32f};
  g.supportWrist = {0.04f, -0.09f, -0.01f};
  g.muzzleZ = 0.17f;
  g.muzzleY = 0.055f;
  g.recoil = 0.03f;
  g.kickDeg = 12;
  g.reloadSeconds = 1.4f;
  g.pistolSprint = true;
  g.build = [](GltfBuilder& b, const Look& l, int gun, int slide, int magazine) {
    MeshData frame, top, mag;
    frame.append(box({0.032f, 0.11f, 0.045f}),
                 at({0, -0.03f, -0.005f}, eulerDeg(-12, 0, 0)));         // grip
    frame.append(box({0.03f, 0.025f, 0.16f}), at({0, 0.022f, 0.06f}));   // frame
    frame.append(box({0.008f, 0.03f, 0.03f}), at({0, 0.0f, 0.04f}));     // trigger guard
    top.append(box({0.034f, 0.032f, 0.19f}), at({0, 0.05f, 0.06f}));     // slide
    top.append(box({0.01f, 0.012f, 0.01f}), at({0, 0.072f, 0.14f}));     // front sight
    mag.append(box({0.026f, 0.02f, 0.035f}), at({0, -0.09f, -0.012f}));  // magazine base
    b.setMesh(gun, "Pistol", {{&frame, l.black}});
    b.setMesh(slide, "Slide", {{&top, l.metal}});
    b.setMesh(magazine, "Magazine", {{&mag, l.black}});
  };
  return g;
}

GunSpec assaultRifle() {
  GunSpec g;
  g.name = "assault_rifle";
  g.place = {-0.12f, -0.135f, 0.30f};
  g.supportWrist = {0.0f, -0.08f, 0.30f};
  g.muzzleZ = 0.66f;
  g.muzzleY = 0.05f;
  g.reloadSeconds = 1.8f;
  g.build = [](GltfBuilder& b, const Look& l, int gun, int bolt, int magazine) {
    MeshData body, dark, carrier, mag;
    body.append(box({0.05f, 0.075f, 0.36f}, 4), at({0, 0.04f, 0.08f}));  // receiver
    body.append(cylinder(0.013f, 0.013f, 0.30f, 10, 4), at({0, 0.05f, 0.36f}, eulerDeg(90, 0, 0)));
    body.append(cylinder(0.02f, 0.018f, 0.05f, 10, 4),
                at({0, 0.05f, 0.62f}, eulerDeg(90, 0, 0)));                // flash hider
    body.append(box({0.012f, 0.05f, 0.012f}, 4), at({0, 0.10f, 0.52f}));   // front sight post
    dark.append(box({0.062f, 0.062f, 0.26f}, 4), at({0, 0.045f, 0.36f}));  // handguard
    dark.append(box({0.035f, 0.11f, 0.045f}, 4), at({0, -0.035f, -0.01f}, eulerDeg(-18, 0, 0)));
    dark.append(box({0.045f, 0.09f, 0.20f}, 4), at({0, 0.02f, -0.18f}));         // stock
    dark.append(box({0.03f, 0.03f, 0.10f}, 4), at({0, 0.095f, 0.06f}));          // carry rail
    carrier.append(box({0.02f, 0.02f, 0.05f}, 4), at({-0.028f, 0.05f, 0.02f}));  // charging handle
    mag.append(box({0.032f, 0.16f, 0.07f}, 4), at({0, -0.06f, 0.15f}, eulerDeg(12, 0, 0)));
    b.setMesh(gun, "AssaultRifle", {{&body, l.metal}, {&dark, l.black}});
    b.setMesh(bolt, "Bolt", {{&carrier, l.metal}});
    b.setMesh(magazine, "Magazine", {{&mag, l.black}});
  };
  return g;
}

GunSpec shotgun() {
  GunSpec g;
  g.name = "shotgun";
  g.place = {-0.12f, -0.135f, 0.29f};
  g.supportWrist = {0.0f, -0.07f, 0.38f};
  g.muzzleZ = 0.78f;
  g.muzzleY = 0.06f;
  g.recoil = 0.07f;
  g.kickDeg = 10;
  g.reloadSeconds = 0.8f;
  g.shellByShell = true;
  g.build = [](GltfBuilder& b, const Look& l, int gun, int pump, int shell) {
    MeshData steel, wood, fore, brass;
    steel.append(box({0.05f, 0.07f, 0.26f}, 4), at({0, 0.05f, 0.06f}));  // receiver
    steel.append(cylinder(0.019f, 0.019f, 0.58f, 12, 4),
                 at({0, 0.068f, 0.2f}, eulerDeg(90, 0, 0)));  // barrel
    steel.append(cylinder(0.016f, 0.016f, 0.48f, 10, 4),
                 at({0, 0.03f, 0.2f}, eulerDeg(90, 0, 0)));  // tube
    wood.append(box({0.04f, 0.10f, 0.05f}, 4),
                at({0, -0.03f, -0.02f}, eulerDeg(-22, 0, 0)));  // grip
    wood.append(box({0.045f, 0.10f, 0.26f}, 4),
                at({0, 0.0f, -0.19f}, eulerDeg(-6, 0, 0)));  // stock
    fore.append(cylinder(0.028f, 0.028f, 0.16f, 12, 4),
                at({0, 0.03f, 0.30f}, eulerDeg(90, 0, 0)));  // pump
    brass.append(cylinder(0.011f, 0.011f, 0.06f, 8), at({0, 0.02f, 0.08f}, eulerDeg(90, 0, 0)));
    b.setMesh(gun, "Shotgun", {{&steel, l.metal}, {&wood, l.wood}});
    b.setMesh(pump, "Pump", {{&fore, l.wood}});
    b.setMesh(shell, "Shell", {{&brass, l.olive}});
  };
  return g;
}

GunSpec sniperRifle() {
  GunSpec g;
  g.name = "sniper_rifle";
  g.place = {-0.115f, -0.13f, 0.28f};
  g.supportWrist = {0.0f, -0.07f, 0.34f};
  g.muzzleZ = 0.92f;
  g.muzzleY = 0.05f;
  g.recoil = 0.08f;
  g.kickDeg = 8;
  g.reloadSeconds = 2.2f;
  g.build = [](GltfBuilder& b, const Look& l, int gun, int bolt, int magazine) {
    MeshData steel, stock, handle, mag;
    steel.append(box({0.045f, 0.06f, 0.28f}, 4), at({0, 0.045f, 0.05f}));  // action
    steel.append(cylinder(0.014f, 0.011f, 0.62f, 10, 4), at({0, 0.05f, 0.30f}, eulerDeg(90, 0, 0)));
    steel.append(cylinder(0.024f, 0.024f, 0.30f, 12, 4),
                 at({0, 0.115f, -0.06f}, eulerDeg(90, 0, 0)));  // scope
    steel.append(cylinder(0.032f, 0.024f, 0.06f, 12, 4),
                 at({0, 0.115f, 0.24f}, eulerDeg(90, 0, 0)));  // objective bell
    steel.append(box({0.015f, 0.04f, 0.02f}, 4), at({0, 0.085f, 0.0f}));
    steel.append(box({0.015f, 0.04f, 0.02f}, 4), at({0, 0.085f, 0.14f}));
    stock.append(box({0.055f, 0.065f, 0.46f}, 4), at({0, 0.02f, 0.26f}));  // fore-end
    stock.append(box({0.04f, 0.10f, 0.05f}, 4), at({0, -0.03f, -0.02f}, eulerDeg(-20, 0, 0)));
    stock.append(box({0.05f, 0.12f, 0.28f}, 4), at({0, 0.0f, -0.20f}));  // butt
    handle.append(cylinder(0.008f, 0.008f, 0.05f, 6),
                  at({-0.025f, 0.05f, -0.03f}, eulerDeg(0, 0, 90)));
    handle.append(ellipsoid({0.012f, 0.012f, 0.012f}, 6, 4), at({-0.075f, 0.05f, -0.03f}));
    mag.append(box({0.03f, 0.06f, 0.08f}, 4), at({0, -0.03f, 0.10f}));
    b.setMesh(gun, "SniperRifle", {{&steel, l.metal}, {&stock, l.olive}});
    b.setMesh(bolt, "Bolt", {{&handle, l.metal}});
    b.setMesh(magazine, "Magazine", {{&mag, l.black}});
  };
  return g;
}

GunSpec emptyHands() {
  GunSpec g;
  g.name = "hands";
  g.place = {-0.13f, -0.12f, 0.34f};
  g.gripWrist = {0.0f, 0.0f, 0.0f};
  g.supportWrist = {0.26f, 0.0f, 0.0f};
  g.muzzleZ = 0.06f;
  g.muzzleY = -0.08f;
  g.reloadSeconds = 1.0f;
  g.pistolSprint = true;
  g.fists = true;
  return g;
}

}  // namespace

void addViewModels(std::vector<ModelRecipe>& out) {
  out.push_back({"assault_rifle", [](GltfBuilder& b) { makeViewModel(b, assaultRifle()); }});
  out.push_back({"hands", [](GltfBuilder& b) { makeViewModel(b, emptyHands()); }});
  out.push_back({"pistol", [](GltfBuilder& b) { makeViewModel(b, pistol()); }});
  out.push_back({"shotgun", [](GltfBuilder& b) { makeViewModel(b, shotgun()); }});
  out.push_back({"sniper_rifle", [](GltfBuilder& b) { makeViewModel(b, sniperRifle()); }});
}

}  // namespace assetgen
