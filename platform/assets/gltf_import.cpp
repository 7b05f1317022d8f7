// The glTF importer: tinygltf parses, the steps in gltf_parts.h convert, this file checks the rest.
#define TINYGLTF_IMPLEMENTATION
#include <tiny_gltf.h>

#include <filesystem>
#include <set>

#include "platform/assets/gltf_parts.h"
#include "platform/assets/model_import.h"

namespace engine {
namespace gltf {
namespace {

// Bigger pictures are refused before decoding: a forged header must not allocate gigabytes.
constexpr int kMaxImageSide = 8192;
constexpr const char* kSupportedExtensions[] = {"KHR_texture_transform", "KHR_materials_unlit",
                                                "KHR_materials_emissive_strength"};

// Decodes every picture to RGBA8; a bad one is left empty so the importer can stand in for it.
bool decodeImage(tinygltf::Image* image, const int, std::string*, std::string*, int, int,
                 const unsigned char* bytes, int size, void*) {
  // Empty pixels are the sign of failure that convertImages looks for, so they are cleared before
  // anything can go wrong.
  image->image.clear();
  int w = 0, h = 0, channels = 0;
  // Reads only the header, so the size is known before pixels are allocated. At the limit, 8192 *
  // 8192 * 4 bytes make 256 MiB.
  if (!stbi_info_from_memory(bytes, size, &w, &h, &channels) || w > kMaxImageSide ||
      h > kMaxImageSide) {
    // Returns true although nothing was decoded, because false would make tinygltf give up the
    // whole file for one picture.
    return true;
  }
  // The final 4 asks for RGBA whatever the file holds. channels still receives the file's own
  // number, so component is set to 4 below and not to channels.
  unsigned char* pixels = stbi_load_from_memory(bytes, size, &w, &h, &channels, 4);
  if (!pixels) return true;
  image->width = w;
  image->height = h;
  image->component = 4;
  image->bits = 8;
  image->pixel_type = TINYGLTF_COMPONENT_TYPE_UNSIGNED_BYTE;
  image->image.assign(pixels,
                      pixels + static_cast<std::size_t>(w) * static_cast<std::size_t>(h) * 4);
  stbi_image_free(pixels);
  return true;
}

// Cuts a message of several lines down to one: "\nbad header\nmore" becomes "bad header".
std::string firstLine(std::string text) {
  while (!text.empty() && (text.front() == '\n' || text.front() == ' ')) text.erase(0, 1);
  if (auto end = text.find('\n'); end != std::string::npos) text.resize(end);
  return text.empty() ? "unreadable" : text;
}

tinygltf::Model parse(const std::string& path) {
  std::error_code ec;
  // The form with an error code returns false where the other would throw, so an unreadable path
  // gets the same message as a missing file.
  if (!std::filesystem::is_regular_file(path, ec)) throw ImportError("no such file");
  std::string ext = std::filesystem::path(path).extension().string();
  // tolower is defined only for values of unsigned char, hence the inner cast; a name with
  // non-ASCII bytes could hold negative chars. "A.GLB" is thus accepted as .glb.
  for (char& c : ext) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  if (ext != ".glb" && ext != ".gltf") throw ImportError("not a .glb or .gltf file");
  tinygltf::TinyGLTF loader;
  // Has to be set before loading, as tinygltf decodes pictures while it parses.
  loader.SetImageLoader(decodeImage, nullptr);
  tinygltf::Model file;
  std::string err, warn;
  bool ok = ext == ".glb" ? loader.LoadBinaryFromFile(&file, &err, &warn, path)
                          : loader.LoadASCIIFromFile(&file, &err, &warn, path);
  if (!ok) throw ImportError(firstLine(err));
  return file;
}

// Looks only at the extensions the file requires. One that is merely used is optional by the glTF
// rules, so the model still loads without it.
void checkExtensions(const tinygltf::Model& file) {
  for (const std::string& name : file.extensionsRequired) {
    bool known = false;
    for (const char* s : kSupportedExtensions) known = known || name == s;
    if (name == "KHR_draco_mesh_compression")
      throw ImportError("draco compression is not supported");
    if (!known) throw ImportError("needs the extension " + name + ", which is not supported");
  }
}

// Lets callers read a list that is absent or too short as if it held the defaults: entry 2 of an
// empty colour with a fallback of 1 gives 1. NaN and infinity are replaced in the same way.
double number(const std::vector<double>& v, std::size_t i, double fallback) {
  return i < v.size() && std::isfinite(v[i]) ? v[i] : fallback;
}

// A matrix as translation, rotation and scale (no shear), in the file's axes.
void decompose(const std::vector<double>& m, ModelNode& node) {
  Mat4 mat;
  // The sixteen numbers run column by column, so number 13 is column 3, row 1: the y of the
  // translation. The fallback c % 5 == 0 is 1 for numbers 0, 5, 10 and 15, the diagonal of an
  // identity matrix.
  for (int c = 0; c < 16; ++c)
    mat[c / 4][c % 4] = static_cast<float>(number(m, static_cast<std::size_t>(c), c % 5 == 0));
  node.position = Vec3(mat[3]);
  Vec3 axes[3] = {Vec3(mat[0]), Vec3(mat[1]), Vec3(mat[2])};
  node.scale = {glm::length(axes[0]), glm::length(axes[1]), glm::length(axes[2])};
  // A negative determinant means the matrix mirrors, which no quaternion can express, so the sign
  // goes into the X scale. Axes (2, 0, 0), (0, 1, 0), (0, 0, -1) give the scale (-2, 1, 1), and
  // the rotation left over is a half turn about Y.
  if (glm::dot(glm::cross(axes[0], axes[1]), axes[2]) < 0) node.scale.x = -node.scale.x;
  glm::mat3 r;
  // An axis of length zero becomes a zero column instead of being divided by zero.
  for (int a = 0; a < 3; ++a) r[a] = node.scale[a] != 0.0f ? axes[a] / node.scale[a] : Vec3(0.0f);
  node.rotation = glm::normalize(glm::quat_cast(r));
}

void readPose(const tinygltf::Node& n, ModelNode& node) {
  // A full matrix wins over separate translation, rotation and scale. tinygltf leaves the lists
  // empty when the file has none.
  if (n.matrix.size() == 16) {
    decompose(n.matrix, node);
  } else {
    const auto& t = n.translation;
    const auto& r = n.rotation;
    const auto& s = n.scale;
    node.position = Vec3(number(t, 0, 0), number(t, 1, 0), number(t, 2, 0));
    // The file stores x, y, z, w and the constructor takes w first, so entry 3 leads. Without a
    // rotation this gives 1, 0, 0, 0, the identity.
    Quat q(static_cast<float>(number(r, 3, 1)), static_cast<float>(number(r, 0, 0)),
           static_cast<float>(number(r, 1, 0)), static_cast<float>(number(r, 2, 0)));
    // A quaternion of length zero has no direction to normalize, so it becomes the identity.
    node.rotation = glm::length(q) > 0.0f ? glm::normalize(q) : Quat(1, 0, 0, 0);
    node.scale = Vec3(number(s, 0, 1), number(s, 1, 1), number(s, 2, 1));
  }
  // Both branches above work in the file's axes, and the mirroring happens once, here. Scale is
  // left alone because flipping X on both sides of a scale cancels out.
  node.position = mirror(node.position);
  node.rotation = mirror(node.rotation);
}

std::string cleanName(std::string name, std::size_t index) {
  if (name.empty()) return "node" + std::to_string(index);
  for (char& c : name) {
    if (c == '/') c = '_';  // a slash would read as a path step in transform.find
  }
  return name;
}

void convertNodes(const tinygltf::Model& file, Model& out) {
  auto count = static_cast<int>(file.nodes.size());
  // Nodes keep the numbers they have in the file, so children, joints and animation targets need
  // no translation. All must exist up front, since a child may stand later in the list and get its
  // parent before its own turn.
  out.nodes.resize(file.nodes.size());
  for (std::size_t i = 0; i < file.nodes.size(); ++i) {
    const tinygltf::Node& n = file.nodes[i];
    ModelNode& node = out.nodes[i];
    node.name = cleanName(n.name, i);
    readPose(n, node);
    if (n.mesh >= static_cast<int>(file.meshes.size())) throw ImportError("a node names no mesh");
    if (n.skin >= static_cast<int>(file.skins.size())) throw ImportError("a node names no skin");
    node.mesh = n.mesh;
    // A skin has no meaning without a mesh to deform, so it is dropped.
    node.skin = n.mesh >= 0 ? n.skin : -1;
    for (int child : n.children) {
      // No node may be its own child or get a second parent. A longer loop such as 0 to 1 to 0
      // gives each of its nodes a parent, so chooseRoots cannot start inside it and assignPaths
      // never reaches it.
      if (child < 0 || child >= count || child == static_cast<int>(i) ||
          out.nodes[static_cast<std::size_t>(child)].parent >= 0) {
        throw ImportError("node " + node.name + " has a child that is not a tree's");
      }
      out.nodes[static_cast<std::size_t>(child)].parent = static_cast<int>(i);
      node.children.push_back(child);
    }
  }
}

// Unique sibling names make every node reachable by its path.
std::string uniqueAmong(const std::string& name, std::set<std::string>& taken, int index) {
  std::string result = name;
  // Two siblings called "arm", nodes 3 and 5, become "arm" and "arm_5".
  if (taken.count(result)) result = name + "_" + std::to_string(index);
  taken.insert(result);
  return result;
}

// Names need to differ only among siblings, so each level starts with an empty set. A child
// "spine" of the root "hips" gets the path "hips/spine". Nodes not reached from the roots keep an
// empty path, by which addChannel knows to skip them.
void assignPaths(Model& out, const std::vector<int>& level, const std::string& prefix) {
  std::set<std::string> taken;
  for (int i : level) {
    ModelNode& node = out.nodes[static_cast<std::size_t>(i)];
    node.name = uniqueAmong(node.name, taken, i);
    node.path = prefix.empty() ? node.name : prefix + "/" + node.name;
    assignPaths(out, node.children, node.path);
  }
}

void chooseRoots(const tinygltf::Model& file, Model& out) {
  if (!file.scenes.empty()) {
    // tinygltf reports -1 when the file names no default scene; the first one is used then.
    int scene = file.defaultScene >= 0 && file.defaultScene < static_cast<int>(file.scenes.size())
                    ? file.defaultScene
                    : 0;
    out.roots = file.scenes[static_cast<std::size_t>(scene)].nodes;
  } else {
    for (std::size_t i = 0; i < out.nodes.size(); ++i) {
      if (out.nodes[i].parent < 0) out.roots.push_back(static_cast<int>(i));
    }
  }
  // A scene's list comes straight from the file. Only parentless nodes pass, and the recursion in
  // assignPaths depends on that to come to an end.
  for (int r : out.roots) {
    if (r < 0 || r >= static_cast<int>(out.nodes.size()) ||
        out.nodes[static_cast<std::size_t>(r)].parent >= 0) {
      throw ImportError("the scene lists a node that is not a tree's root");
    }
  }
  // A root listed twice would be built twice.
  std::set<int> unique(out.roots.begin(), out.roots.end());
  if (unique.size() != out.roots.size()) throw ImportError("the scene lists a node twice");
  assignPaths(out, out.roots, "");
}

// Encodes a linear value with the sRGB curve: 0.002 gives 0.026 on the straight part, 0.5 gives
// about 0.735 on the power part. Values above 1 are cut to 1 first.
float toDisplay(double linear) {
  double c = std::clamp(linear, 0.0, 1.0);
  return static_cast<float>(c <= 0.0031308 ? c * 12.92 : 1.055 * std::pow(c, 1.0 / 2.4) - 0.055);
}

void readTextureTransform(const tinygltf::TextureInfo& info, ModelMaterial& m) {
  auto it = info.extensions.find("KHR_texture_transform");
  if (it == info.extensions.end() || !it->second.IsObject()) return;
  // Anything but an array of exactly two numbers gives the fallback, so a missing offset or scale
  // leaves the uvs unchanged.
  auto pair = [&](const char* key, Vec2 fallback) {
    const tinygltf::Value& v = it->second.Get(key);
    if (!v.IsArray() || v.ArrayLen() != 2 || !v.Get(0).IsNumber() || !v.Get(1).IsNumber())
      return fallback;
    return Vec2(static_cast<float>(v.Get(0).GetNumberAsDouble()),
                static_cast<float>(v.Get(1).GetNumberAsDouble()));
  };
  Vec2 offset = pair("offset", {0, 0});
  Vec2 scale = pair("scale", {1, 1});
  // The file's v runs down the picture, the engine's up: the offset moves to the other end.
  m.uvScale = scale;
  // The file computes v * scale + offset with v counted from the top. Putting 1 - v in on both
  // sides leaves 1 - offset - scale as the engine's offset. An offset of 0 with a scale of 0.5,
  // the upper half of the picture, becomes 0.5: from the middle to the top.
  m.uvOffset = {offset.x, 1.0f - offset.y - scale.y};
}

void applySampler(const tinygltf::Model& file, int sampler, ModelImage& image) {
  if (sampler < 0 || sampler >= static_cast<int>(file.samplers.size())) return;
  const tinygltf::Sampler& s = file.samplers[static_cast<std::size_t>(sampler)];
  // Only clamp-to-edge turns repeating off, so mirrored repeat counts as repeat. A filter the file
  // does not give counts as linear.
  image.repeat = s.wrapS != TINYGLTF_TEXTURE_WRAP_CLAMP_TO_EDGE;
  image.filterLinear = s.magFilter != TINYGLTF_TEXTURE_FILTER_NEAREST;
}

// Needs out.images to be filled already, since it both checks the picture's number and stores the
// sampler's settings on the picture.
ModelMaterial convertMaterial(const tinygltf::Model& file, const tinygltf::Material& src,
                              Model& out) {
  ModelMaterial m;
  m.name = src.name;
  const auto& f = src.pbrMetallicRoughness.baseColorFactor;
  // The file's colour factors are linear and get converted; alpha is not a colour and is only
  // clamped. A missing factor gives opaque white.
  m.baseColor = Color(toDisplay(number(f, 0, 1)), toDisplay(number(f, 1, 1)),
                      toDisplay(number(f, 2, 1)), std::clamp(number(f, 3, 1), 0.0, 1.0));
  const auto& e = src.emissiveFactor;
  m.emission = Color(toDisplay(number(e, 0, 0)), toDisplay(number(e, 1, 0)),
                     toDisplay(number(e, 2, 0)), 1.0f);
  m.alphaMode = src.alphaMode == "MASK"    ? ModelAlphaMode::Mask
                : src.alphaMode == "BLEND" ? ModelAlphaMode::Blend
                                           : ModelAlphaMode::Opaque;
  m.alphaCutoff = static_cast<float>(src.alphaCutoff);
  m.doubleSided = src.doubleSided;
  m.unlit = src.extensions.count("KHR_materials_unlit") > 0;
  const tinygltf::TextureInfo& info = src.pbrMetallicRoughness.baseColorTexture;
  if (info.index >= 0) {
    if (info.index >= static_cast<int>(file.textures.size()))
      throw ImportError("a material names no texture");
    const tinygltf::Texture& t = file.textures[static_cast<std::size_t>(info.index)];
    // A texture without a usable picture leaves the material with its colour alone, while a
    // texture number out of range above fails the import.
    if (t.source >= 0 && t.source < static_cast<int>(out.images.size())) {
      m.baseColorImage = t.source;
      applySampler(file, t.sampler, out.images[static_cast<std::size_t>(t.source)]);
    }
    readTextureTransform(info, m);
  }
  return m;
}

// Magenta and black squares: a picture nobody mistakes for art.
void fillChecker(ModelImage& image) {
  image.width = image.height = 8;
  image.pixels.resize(8 * 8 * 4);
  for (int y = 0; y < 8; ++y) {
    for (int x = 0; x < 8; ++x) {
      // Halving the coordinates makes squares of 2 by 2 pixels: at y = 0, x = 0 and 1 are magenta,
      // 2 and 3 black.
      bool on = ((x / 2) + (y / 2)) % 2 == 0;
      std::uint8_t* p = &image.pixels[static_cast<std::size_t>((y * 8 + x) * 4)];
      p[0] = on ? 255 : 0;
      p[1] = 0;
      p[2] = on ? 255 : 0;
      p[3] = 255;
    }
  }
  image.filterLinear = false;
}

// Adds one picture for each in the file, broken or not, so that texture sources keep their
// numbers. Returns the names of the broken ones, joined by commas, for importModel's warning.
std::string convertImages(const tinygltf::Model& file, Model& out) {
  std::string broken;
  for (std::size_t i = 0; i < file.images.size(); ++i) {
    const tinygltf::Image& src = file.images[i];
    ModelImage& image = out.images.emplace_back();
    image.name = src.name.empty() ? src.uri : src.name;
    bool ok = !src.image.empty() && src.width > 0 && src.height > 0 &&
              src.image.size() ==
                  static_cast<std::size_t>(src.width) * static_cast<std::size_t>(src.height) * 4;
    if (ok) {
      image.width = src.width;
      image.height = src.height;
      image.pixels = src.image;
    } else {
      fillChecker(image);
      broken += (broken.empty() ? "" : ", ") +
                (image.name.empty() ? "image " + std::to_string(i) : image.name);
    }
  }
  return broken;
}

void checkSkinnedNodes(const Model& out) {
  for (const ModelNode& node : out.nodes) {
    if (node.mesh < 0) continue;
    // The index needs no test: convertNodes checked it against the file's meshes, and
    // convertMeshes makes exactly one mesh for each of them. The same holds for skins below.
    const ModelMesh& mesh = out.meshes[static_cast<std::size_t>(node.mesh)];
    if (!mesh.skinned()) continue;
    if (node.skin < 0) throw ImportError("mesh " + mesh.name + " has joints but its node no skin");
    const ModelSkin& skin = out.skins[static_cast<std::size_t>(node.skin)];
    if (static_cast<int>(skin.joints.size()) > kMaxSkinJoints) {
      throw ImportError("a skin of " + std::to_string(skin.joints.size()) + " joints, more than " +
                        std::to_string(kMaxSkinJoints));
    }
    for (const ModelPrimitive& p : mesh.primitives) {
      for (const auto& j : p.joints) {
        for (int c = 0; c < 4; ++c) {
          // Joint numbers count within the skin's own list, not among the nodes: a skin of 20
          // joints allows 0 to 19. The check goes by node because two nodes may draw one mesh with
          // different skins. Slots of zero weight are checked too.
          if (j[c] >= skin.joints.size())
            throw ImportError("mesh " + mesh.name + " names a joint its skin lacks");
        }
      }
    }
  }
}

std::shared_ptr<Model> convert(const tinygltf::Model& file, const std::string& path,
                               std::string& broken) {
  // The steps below build on each other. Materials index the pictures, meshes need the number of
  // materials, roots need the parents, the skin check needs nodes, meshes and skins, and clips
  // need the paths that chooseRoots assigns.
  checkExtensions(file);
  auto out = std::make_shared<Model>();
  out->file = path;
  broken = convertImages(file, *out);
  for (const tinygltf::Material& m : file.materials)
    out->materials.push_back(convertMaterial(file, m, *out));
  convertNodes(file, *out);
  chooseRoots(file, *out);
  convertMeshes(file, *out);
  convertSkins(file, *out);
  checkSkinnedNodes(*out);
  convertClips(file, *out);
  return out;
}

}  // namespace
}  // namespace gltf

ModelImport importModel(const std::string& path) {
  ModelImport result;
  try {
    tinygltf::Model file = gltf::parse(path);
    std::string broken;
    // Assigned only once convert has returned, so a failed import hands out no half-built model.
    // Broken pictures do not fail it; they give a warning beside the model.
    result.model = gltf::convert(file, path, broken);
    if (!broken.empty()) result.warning = "pictures that could not be read: " + broken;
  } catch (const gltf::ImportError& e) {
    result.error = e.what();
  } catch (const std::exception& e) {
    // tinygltf and the standard library may throw on data they cannot hold.
    result.error = std::string("unreadable (") + e.what() + ")";
  }
  return result;
}

}  // namespace engine
