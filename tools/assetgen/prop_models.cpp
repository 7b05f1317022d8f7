// The level props, each standing on its origin: crate, barrel, sandbags, medkit, ammunition
// box, rock and tree.
#include <cmath>

#include "tools/assetgen/models.h"

namespace assetgen {
namespace {

// One node named `name` carrying the given parts.
void single(GltfBuilder& b, const std::string& name,
            const std::vector<std::pair<const MeshData*, int>>& parts) {
  // The parts point at meshes owned by the caller, which must stay alive through this call.
  int node = b.addNode(name);
  b.setMesh(node, name, parts);
}

void makeCrate(GltfBuilder& b) {
  int boards = b.addMaterial(textured("Boards", {1, 1, 1}, "wood", 1.0f));
  int frame = b.addMaterial(textured("Frame", {0.62f, 0.55f, 0.50f}, "wood", 1.0f));
  MeshData body, edges;
  // The body spans 0.02 to 0.98 in height, leaving the frame to reach the full metre from 0 to 1.
  body.append(box({0.96f, 0.96f, 0.96f}, 1.0f), at({0, 0.5f, 0}));
  // Twelve edge boards, a little proud of the faces.
  for (int axis = 0; axis < 3; ++axis) {
    for (int a = -1; a <= 1; a += 2) {
      for (int c = -1; c <= 1; c += 2) {
        Vec3 size(0.1f), pos(0.0f);
        size[axis] = 1.0f;
        // The board is long on `axis` and offset on the other two: axis 1 sets z and x. Its outer
        // face lies at 0.45 + 0.05 = 0.5, which is 0.02 beyond the body's 0.48.
        pos[(axis + 1) % 3] = 0.45f * static_cast<float>(a);
        pos[(axis + 2) % 3] = 0.45f * static_cast<float>(c);
        edges.append(box(size, 1.0f), at(pos + Vec3(0, 0.5f, 0)));
      }
    }
  }
  // The brace spans 0.475 to 0.495 in z, so it starts inside the body and ends just under the
  // frame's 0.5. Turned by 45 degrees, it reaches about 0.47 sideways and its ends are hidden in
  // the edge boards.
  edges.append(box({0.08f, 1.25f, 0.02f}, 1.0f),
               at({0, 0.5f, 0.485f}, eulerDeg(0, 0, 45)));  // brace
  // The opposite angle makes the back brace lean the same way as the front one when each is seen
  // from its own side.
  edges.append(box({0.08f, 1.25f, 0.02f}, 1.0f), at({0, 0.5f, -0.485f}, eulerDeg(0, 0, -45)));
  single(b, "Crate", {{&body, boards}, {&edges, frame}});
}

void makeBarrel(GltfBuilder& b) {
  int paint = b.addMaterial(textured("Paint", {0.85f, 0.32f, 0.22f}, "metal", 1.0f));
  int steel = b.addMaterial(textured("Steel", {0.70f, 0.70f, 0.72f}, "metal", 1.0f));
  MeshData drum, rims;
  // The profile starts and ends at radius 0, which closes the drum at both ends without separate
  // caps.
  drum.append(lathe({{0.0f, 0.0f},
                     {0.28f, 0.0f},
                     {0.29f, 0.02f},
                     {0.30f, 0.3f},
                     {0.305f, 0.45f},
                     {0.30f, 0.6f},
                     {0.29f, 0.88f},
                     {0.28f, 0.9f},
                     {0.0f, 0.9f}},
                    20, 1.5f));
  // These are capped discs, not open rings. The top one reaches 0.88 + 0.025 = 0.905 and covers
  // the drum's lid at 0.9; the bung goes up to 0.92, so it still shows.
  for (float y : {0.0f, 0.29f, 0.59f, 0.88f})
    rims.append(cylinder(0.31f, 0.31f, 0.025f, 20, 2.0f), at({0, y, 0}));
  rims.append(cylinder(0.035f, 0.035f, 0.02f, 8), at({0.15f, 0.9f, 0.05f}));  // bung
  single(b, "Barrel", {{&drum, paint}, {&rims, steel}});
}

void makeSandbags(GltfBuilder& b) {
  int canvas = b.addMaterial(textured("Canvas", {0.95f, 0.85f, 0.62f}, "concrete", 1.0f));
  MeshData bags;
  for (int row = 0; row < 3; ++row) {
    int count = 4 - (row == 2 ? 1 : 0);
    // Half of the 0.56 spacing, so the middle row straddles the joints of the row below.
    float offset = row % 2 ? 0.28f : 0.0f;
    for (int i = 0; i < count; ++i) {
      float x = -0.84f + offset + 0.56f * static_cast<float>(i);
      // A sine of the indices gives uneven turns within 6 degrees either way, yet the same ones on
      // every run.
      float turn = 6.0f * std::sin(static_cast<float>(row * 7 + i * 3));
      // Bags overlap their neighbours: 0.60 long at a spacing of 0.56, and 0.22 high with rows
      // 0.19 apart, so no gaps open between rows.
      bags.append(
          ellipsoid({0.30f, 0.11f, 0.20f}, 10, 6, 2.0f),
          at({x, 0.10f + 0.19f * static_cast<float>(row), 0.02f * static_cast<float>(i % 2)},
             eulerDeg(0, turn, 0)));
    }
  }
  single(b, "Sandbags", {{&bags, canvas}});
}

void makeMedkit(GltfBuilder& b) {
  int white = b.addMaterial(plain("Case", {0.92f, 0.92f, 0.88f}));
  int red = b.addMaterial(plain("Cross", {0.80f, 0.08f, 0.08f}));
  MeshData body, cross;
  body.append(box({0.40f, 0.14f, 0.28f}), at({0, 0.07f, 0}));
  body.append(box({0.12f, 0.03f, 0.03f}), at({0, 0.155f, 0}));  // handle
  // The lid is at 0.14 and the bars span 0.137 to 0.147, so they stand clear of it rather than
  // sharing its plane, which would flicker.
  cross.append(box({0.16f, 0.01f, 0.05f}), at({0, 0.142f, 0}));
  cross.append(box({0.05f, 0.01f, 0.16f}), at({0, 0.142f, 0}));
  cross.append(box({0.41f, 0.02f, 0.285f}), at({0, 0.07f, 0}));  // the red band around the lid
  single(b, "Medkit", {{&body, white}, {&cross, red}});
}

void makeAmmoBox(GltfBuilder& b) {
  int olive = b.addMaterial(textured("Olive", {0.62f, 0.66f, 0.44f}, "metal", 2.0f));
  int yellow = b.addMaterial(plain("Stencil", {0.90f, 0.75f, 0.15f}));
  MeshData body, marks;
  body.append(box({0.42f, 0.20f, 0.18f}, 2.0f), at({0, 0.10f, 0}));
  body.append(box({0.43f, 0.04f, 0.19f}, 2.0f), at({0, 0.19f, 0}));   // lid
  body.append(box({0.14f, 0.02f, 0.04f}, 2.0f), at({0, 0.215f, 0}));  // handle
  // The body's side is at 0.09 and the mark reaches 0.0935, again to keep the two faces out of one
  // plane.
  marks.append(box({0.30f, 0.035f, 0.005f}), at({0, 0.11f, 0.091f}));
  marks.append(box({0.30f, 0.035f, 0.005f}), at({0, 0.11f, -0.091f}));
  single(b, "AmmoBox", {{&body, olive}, {&marks, yellow}});
}

// Smooth normals from the triangles, for shapes bent after they were built.
void recomputeNormals(MeshData& m) {
  for (Vec3& n : m.normals) n = Vec3(0.0f);
  for (std::size_t t = 0; t + 2 < m.indices.size(); t += 3) {
    Vec3 a = m.positions[m.indices[t]], b = m.positions[m.indices[t + 1]],
         c = m.positions[m.indices[t + 2]];
    // Left unnormalised on purpose: its length is twice the triangle's area, so large triangles
    // weigh more and collapsed ones add nothing.
    Vec3 n = glm::cross(b - a, c - a);
    for (int k = 0; k < 3; ++k) m.normals[m.indices[t + static_cast<std::size_t>(k)]] += n;
  }
  // A vertex used only by collapsed triangles, such as the last one on a lathe pole, has a zero
  // sum and gets an upward normal instead of NaN.
  for (Vec3& n : m.normals) n = glm::length(n) > 0 ? glm::normalize(n) : Vec3(0, 1, 0);
}

void makeRock(GltfBuilder& b) {
  int stone = b.addMaterial(textured("Stone", {0.85f, 0.84f, 0.80f}, "concrete", 1.0f));
  MeshData rock = ellipsoid({0.7f, 0.45f, 0.55f}, 14, 9, 1.0f);
  for (Vec3& p : rock.positions) {
    // Lumps: the same displacement for the same direction, so the lathe seam stays closed.
    Vec3 d = glm::normalize(p + Vec3(1e-5f));
    // The factor stays between 0.33 and 1.27. Being positive, it moves each point along its own
    // ray from the centre and cannot push the surface through it.
    float bump = 0.8f +
                 0.35f * (std::sin(d.x * 5.1f + 1.3f) * std::sin(d.y * 4.3f + 0.7f) *
                          std::sin(d.z * 6.7f + 2.1f)) +
                 0.12f * std::sin(d.x * 13.0f + d.z * 11.0f);
    p *= bump;
    // A point at y = -0.3 ends at 0 and one at 0.2 ends at 0.3, so the base lies at y = 0.
    p.y = std::max(p.y, -0.1f) + 0.1f;  // a flat underside sunk into the ground
  }
  // Has to follow the displacement, as the normals from `ellipsoid` still describe the smooth
  // shape.
  recomputeNormals(rock);
  single(b, "Rock", {{&rock, stone}});
}

void makeTree(GltfBuilder& b) {
  int bark = b.addMaterial(textured("Bark", {0.62f, 0.50f, 0.42f}, "wood", 2.0f));
  int needles = b.addMaterial(textured("Needles", {0.20f, 0.40f, 0.18f}, "grass", 1.0f));
  MeshData trunk, crown;
  trunk.append(cylinder(0.16f, 0.08f, 2.2f, 10, 1.5f));
  // Three cones of foliage, wider at the bottom.
  for (int i = 0; i < 3; ++i) {
    // Bases at 1.0, 1.9 and 2.8 with cones 1.5 high make each tier overlap the next; the trunk's
    // end at 2.2 is hidden in the second.
    float base = 1.0f + 0.9f * static_cast<float>(i);
    float radius = 1.3f - 0.33f * static_cast<float>(i);
    crown.append(
        lathe({{0.0f, 0.0f}, {radius, 0.0f}, {radius * 0.5f, 0.7f}, {0.0f, 1.5f}}, 12, 1.0f),
        at({0, base, 0}, eulerDeg(0, 20.0f * static_cast<float>(i), 0)));
  }
  single(b, "Tree", {{&trunk, bark}, {&crown, needles}});
}

}  // namespace

// The order here is free, since `modelCatalogue` sorts by name. Names must differ, as each one
// becomes a file name.
void addProps(std::vector<ModelRecipe>& out) {
  out.push_back({"ammo_box", makeAmmoBox});
  out.push_back({"barrel", makeBarrel});
  out.push_back({"crate", makeCrate});
  out.push_back({"medkit", makeMedkit});
  out.push_back({"rock", makeRock});
  out.push_back({"sandbags", makeSandbags});
  out.push_back({"tree", makeTree});
}

}  // namespace assetgen
