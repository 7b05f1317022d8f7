// Bad files never crash the game: each gives one log line naming it and a magenta placeholder.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>

#include "platform/assets/model_cache.h"
#include "platform/assets/model_import.h"
#include "platform/assets/model_prefab.h"
#include "platform/render/mesh_renderer.h"
#include "tests/assets/gltf_fixture.h"
#include "tests/support/log_capture.h"

using namespace engine;

namespace {

// Binary mode keeps the bytes exact on every platform. A file that can't be opened gives an empty
// vector.
std::vector<char> readAll(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Truncation matters when one path is written again and again: a shorter version must not keep the
// tail of a longer one. The stream closes on return, so the file is complete for whoever reads it
// next.
void writeAll(const std::string& path, const std::vector<char>& bytes) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

// The tiny model changed by `damage`, written with its data inside the .gltf.
std::string damaged(const std::string& dir, const std::string& name,
                    const std::function<void(tinygltf::Model&)>& damage) {
  // A new model is built on each call, so one case's damage never reaches the next.
  tinygltf::Model m = test::tinySkinnedModel();
  damage(m);
  return test::writeGltf(m, dir + "/" + name + ".gltf", true);
}

// Returns a reference into the model, so changes made through it end up in the file.
tinygltf::Primitive& strip(tinygltf::Model& m) {
  return m.meshes[0].primitives[0];
}

// One way to spoil a file. The work is held in a function so that the file is written only when
// the test reaches that case.
struct Case {
  const char* name;
  std::function<std::string(const std::string& dir)> make;  // writes the file, returns its path
  const char* reason;                                       // part of the log line
};

std::vector<Case> cases() {
  using M = tinygltf::Model;
  // Wraps a change to the model as a file maker. The inner lambda copies name and f because it
  // runs long after this call has returned.
  auto edit = [](const char* name, std::function<void(M&)> f) {
    return [name, f](const std::string& dir) { return damaged(dir, name, f); };
  };
  return {
      {"missing", [](const std::string& dir) { return dir + "/nothing.glb"; }, "no such file"},
      {"empty",
       [](const std::string& dir) {
         writeAll(dir + "/empty.glb", {});
         return dir + "/empty.glb";
       },
       "could not be loaded"},
      {"truncated",
       [](const std::string& dir) {
         // Starts from a valid file and keeps the first half, so the header survives but the total
         // length it states is no longer there.
         std::string path = test::writeGlb(test::tinySkinnedModel(), dir + "/cut.glb");
         std::vector<char> bytes = readAll(path);
         bytes.resize(bytes.size() / 2);
         writeAll(path, bytes);
         return path;
       },
       "could not be loaded"},
      {"not json",
       [](const std::string& dir) {
         // Both braces are left open, so the JSON ends in the middle of an object.
         std::ofstream(dir + "/text.gltf") << "{ \"asset\": { \"version\": \"2.0\" ";
         return dir + "/text.gltf";
       },
       "could not be loaded"},
      {"wrong kind",
       [](const std::string& dir) {
         // The content is an ordinary OBJ vertex line, so it is the kind of file that is refused,
         // not a broken body.
         std::ofstream(dir + "/model.obj") << "v 0 0 0\n";
         return dir + "/model.obj";
       },
       "not a .glb or .gltf"},
      {"missing buffer",
       [](const std::string& dir) {
         // Passing false puts the data in tiny.bin beside the .gltf. With that file removed, the
         // JSON is still valid but refers to a buffer that can't be read.
         std::string path = test::writeGltf(test::tinySkinnedModel(), dir + "/apart.gltf", false);
         std::filesystem::remove(dir + "/tiny.bin");
         return path;
       },
       "could not be loaded"},
      {"draco required",
       edit("draco", [](M& m) { m.extensionsRequired.push_back("KHR_draco_mesh_compression"); }),
       "draco"},
      {"draco primitive",
       edit("dracoprim",
            [](M& m) {
              // Here the extension appears only on the primitive and not in the required list, so
              // checking that list alone would miss it.
              strip(m).extensions["KHR_draco_mesh_compression"] =
                  tinygltf::Value(tinygltf::Value::Object{});
            }),
       "draco"},
      {"unknown extension",
       edit("meshopt", [](M& m) { m.extensionsRequired.push_back("EXT_meshopt_compression"); }),
       "EXT_meshopt_compression"},
      {"eight joints a vertex",
       edit("joints8",
            [](M& m) {
              // The second set points at the same accessors as the first, so its data is well
              // formed. Only the number of influences, two sets of four, is too high.
              strip(m).attributes["JOINTS_1"] = strip(m).attributes["JOINTS_0"];
              strip(m).attributes["WEIGHTS_1"] = strip(m).attributes["WEIGHTS_0"];
            }),
       "more than 4 joints"},
      {"accessor past its buffer",
       edit("long",
            [](M& m) {
              // A thousand normals of three floats need 12,000 bytes, while the buffer view keeps
              // its old size.
              m.accessors[static_cast<std::size_t>(strip(m).attributes["NORMAL"])].count = 1000;
            }),
       "reads past its buffer view"},
      {"sparse index out of range",
       edit("sparse",
            [](M& m) {
              tinygltf::Accessor& a =
                  m.accessors[static_cast<std::size_t>(strip(m).attributes["NORMAL"])];
              // One replacement normal is aimed at element 99 of an accessor for a mesh of four
              // vertices. The index and value views are the right size for one entry, which leaves
              // the index itself as the only error.
              unsigned short index = 99;
              float value[3] = {1, 0, 0};
              a.sparse.isSparse = true;
              a.sparse.count = 1;
              a.sparse.indices.bufferView = test::addView(m, &index, sizeof index);
              a.sparse.indices.byteOffset = 0;
              a.sparse.indices.componentType = TINYGLTF_COMPONENT_TYPE_UNSIGNED_SHORT;
              a.sparse.values.bufferView = test::addView(m, value, sizeof value);
              a.sparse.values.byteOffset = 0;
            }),
       "sparse index out of range"},
      {"index past the vertices",
       edit("index",
            [](M& m) {
              // With four vertices the valid indices are 0 to 3, so 7 is out of range while the
              // other two are fine.
              unsigned short indices[] = {0, 1, 7};
              strip(m).indices = test::addAccessor(m, indices, sizeof indices,
                                                   TINYGLTF_COMPONENT_TYPE_UNSIGNED_SHORT,
                                                   TINYGLTF_TYPE_SCALAR, 3);
            }),
       "index points past the vertices"},
      {"joint beyond the skin",
       edit("joint",
            [](M& m) {
              // Four joint numbers per vertex, so the ninth value is the third vertex's first
              // joint. The skin has two joints, 0 and 1, which makes 5 the only bad entry.
              unsigned char joints[16] = {0, 0, 0, 0, 0, 0, 0, 0, 5, 0, 0, 0, 1, 0, 0, 0};
              strip(m).attributes["JOINTS_0"] =
                  test::addAccessor(m, joints, sizeof joints, TINYGLTF_COMPONENT_TYPE_UNSIGNED_BYTE,
                                    TINYGLTF_TYPE_VEC4, 4);
            }),
       "joint its skin lacks"},
      {"node in two trees", edit("cycle", [](M& m) { m.nodes[3].children.push_back(1); }),
       "not a tree's"},
      {"more bones than the shader",
       edit("bones",
            [](M& m) {
              // Builds a skin of 130 joints, two over the limit of 128, that is consistent in
              // every other way: each joint has a node in the tree and a bind matrix.
              std::vector<float> identity;
              for (int j = 0; j < 130; ++j) {
                // Joints 0 and 1 are already in the tiny model, so 128 nodes are added.
                if (j >= 2) {
                  tinygltf::Node n;
                  n.name = "Extra" + std::to_string(j);
                  m.nodes.push_back(n);
                  // The node was just appended, so its index is the size less one. Hanging it
                  // under node 0 gives it exactly one parent; the new joint below uses the same
                  // index.
                  m.nodes[0].children.push_back(static_cast<int>(m.nodes.size() - 1));
                  m.skins[0].joints.push_back(static_cast<int>(m.nodes.size() - 1));
                }
                // In a 4 by 4 matrix stored flat, the diagonal is at 0, 5, 10 and 15, the
                // multiples of five.
                for (int c = 0; c < 16; ++c) identity.push_back(c % 5 == 0 ? 1.0f : 0.0f);
              }
              // The matrix accessor is replaced along with the joint list so that both count 130;
              // a mismatch could be reported in place of the limit.
              m.skins[0].inverseBindMatrices =
                  test::addAccessor(m, identity.data(), identity.size() * 4,
                                    TINYGLTF_COMPONENT_TYPE_FLOAT, TINYGLTF_TYPE_MAT4, 130);
            }),
       "more than 128"},
  };
}

}  // namespace

TEST(DamagedFiles, EachLogsOneLineNamingItAndShowsThePlaceholder) {
  std::string dir = test::scratchDir();
  Engine e;
  for (const Case& c : cases()) {
    SCOPED_TRACE(c.name);
    std::string path = c.make(dir);
    // Emptied for each case so that the load below really reads the file, and before the capture
    // starts so that only the load's own lines are counted.
    ModelCache::shared().clear();
    test::LogCapture log;
    ModelPtr model = loadModel(path);
    ASSERT_NE(model, nullptr);
    EXPECT_TRUE(model->placeholder);
    // Must stop the test on failure, since the checks below read lines[0].
    ASSERT_EQ(log.lines.size(), 1u);
    EXPECT_NE(log.lines[0].find(path), std::string::npos) << log.lines[0];
    EXPECT_NE(log.lines[0].find(c.reason), std::string::npos) << log.lines[0];
    EXPECT_EQ(log.errors, 1);
    // Asked again (another soldier of the same file), it says nothing more.
    loadModel(path);
    // The failure is remembered in the cache, so the second request is answered without reading
    // the file or logging again. The log is still being captured at this point.
    EXPECT_EQ(log.lines.size(), 1u);
    // What the player sees: a magenta box in the model's place.
    GameObject* root = instantiateModel(e, path, Vec3(1, 0, 2), Quat(1, 0, 0, 0));
    ASSERT_NE(root, nullptr);
    Transform* box = root->transform().find("Placeholder");
    ASSERT_NE(box, nullptr);
    auto* renderer = box->gameObject().getComponent<MeshRenderer>();
    ASSERT_NE(renderer, nullptr);
    EXPECT_EQ(renderer->sharedMaterial->color, Color(1, 0, 1, 1));
    // The box's lowest point is at height zero in its own space, so it stands on the spot where
    // the model would have stood instead of sinking halfway in.
    EXPECT_NEAR(renderer->mesh()->bounds().min().y, 0.0f, 1e-6f);
  }
}

TEST(DamagedFiles, UnreadablePictureKeepsTheModelWithACheckerAndOneWarning) {
  std::string dir = test::scratchDir();
  std::string path = test::writeGltf(test::tinySkinnedModel(), dir + "/tiny.gltf", false);
  // Overwrites the picture after the model has been written, because writing the model puts a good
  // checker.png there. The geometry files stay intact.
  writeAll(dir + "/checker.png", {'n', 'o', 't', ' ', 'p', 'n', 'g'});
  ModelCache::shared().clear();
  test::LogCapture log;
  ModelPtr model = loadModel(path);
  EXPECT_FALSE(model->placeholder);
  ASSERT_EQ(log.lines.size(), 1u);
  EXPECT_NE(log.lines[0].find(path), std::string::npos);
  EXPECT_NE(log.lines[0].find("checker"), std::string::npos);
  ASSERT_EQ(model->images.size(), 1u);
  EXPECT_EQ(model->images[0].pixels[0], 255);  // magenta
  EXPECT_EQ(model->images[0].pixels[1], 0);
  EXPECT_EQ(model->images[0].pixels[2], 255);
}

// Every cut and many flipped bytes of a valid file: the importer answers, whatever it answers.
TEST(DamagedFiles, CutOrCorruptedAnywhereNeverCrashes) {
  std::string dir = test::scratchDir();
  std::string good = test::writeGlb(test::tinySkinnedModel(), dir + "/good.glb");
  std::vector<char> bytes = readAll(good);
  std::string path = dir + "/bad.glb";
  int failures = 0;
  // Calls the importer directly, past the cache, so the same path can be reused for every variant.
  auto attempt = [&](const std::vector<char>& b) {
    writeAll(path, b);
    ModelImport r = importModel(path);
    // Exactly one of the two must be present: a model with no error text, or an error text with no
    // model. Both or neither fails.
    EXPECT_TRUE((r.model != nullptr) != !r.error.empty());
    failures += r.model ? 0 : 1;
  };
  // Cuts after 0, 37, 74 bytes and so on, so the first attempt is an empty file and the full
  // length is never tried.
  for (std::size_t n = 0; n < bytes.size(); n += 37)
    attempt({bytes.begin(), bytes.begin() + static_cast<long>(n)});
  for (std::size_t i = 0; i < bytes.size(); i += 23) {
    // Starts again from the good bytes each time, so just one byte differs from the valid file.
    std::vector<char> b = bytes;
    // XOR with a mask that isn't zero always changes the byte. The first one in a GLB file, the
    // letter g or 0x67, becomes 0x3D.
    b[i] = static_cast<char>(b[i] ^ 0x5A);
    attempt(b);
  }
  // Some flips land in data such as a coordinate or a name and still import, so no exact count is
  // expected. At least one refusal shows that the damage really reached the importer.
  EXPECT_GT(failures, 0);
}
