/*
 * Builds a tree of objects from a Model's nodes and hangs renderers and clips on it. A first pass
 * creates the objects and records them by node index, a second adds the meshes, and the clips go
 * on the root last. Meshes and materials come from the shared parts, so instances differ only in
 * their objects and components. The prefabs just wrap this build in a function that runs on each
 * new root.
 */
#include "platform/assets/model_prefab.h"

#include <filesystem>

#include "platform/anim/animation.h"
#include "platform/assets/model_cache.h"
#include "platform/assets/model_parts.h"
#include "platform/render/mesh_renderer.h"
#include "platform/render/skinned_mesh_renderer.h"

namespace engine {
namespace {

void addRigid(GameObject& object, const ModelParts::MeshParts& mesh) {
  for (std::size_t i = 0; i < mesh.pieces.size(); ++i) {
    // The first piece sits on the node itself; pieces of other materials on children of it.
    GameObject* holder = &object;
    // Three pieces on a node "Body" give the node itself plus children "Body_part1" and
    // "Body_part2".
    if (i > 0)
      holder = object.engine().createObject(object.name() + "_part" + std::to_string(i), &object);
    holder->addComponent<MeshFilter>(mesh.pieces[i].mesh);
    holder->addComponent<MeshRenderer>(mesh.pieces[i].material);
  }
}

// Takes objects by node index, and those of the skin's joints must already exist.
void addSkinned(GameObject& object, const ModelParts::MeshParts& mesh, const ModelSkin& skin,
                const std::vector<GameObject*>& objects) {
  auto* r = object.addComponent<SkinnedMeshRenderer>();
  r->sharedMesh = mesh.skinnedMesh;
  r->materials = mesh.subMaterials;
  r->bindposes = skin.inverseBindMatrices;
  // The joint order is kept because vertices refer to bones by their place in this list, and
  // bindposes follows the same order.
  for (int joint : skin.joints) r->bones.emplace_back(objects[static_cast<std::size_t>(joint)]);
  // Without a named skeleton the first joint serves as root: skeleton -1 with joints 4, 5 picks
  // node 4. Such a skin needs at least one joint.
  int root = skin.skeleton >= 0 ? skin.skeleton : skin.joints.front();
  r->rootBone = objects[static_cast<std::size_t>(root)];
}

void addClips(GameObject& root, const Model& model) {
  // A model without clips gets no Animation component at all.
  if (model.clips.empty()) return;
  auto* animation = root.addComponent<Animation>();
  for (const auto& clip : model.clips) animation->addClip(clip, Name(clip->name()));
  animation->setClip(model.clips.front());
  // Started now rather than when the component starts, so a cross-fade asked for right after
  // instantiating takes over from it instead of being undone on the first frame.
  animation->playAutomatically = false;
  animation->play(Name(model.clips.front()->name()));
}

}  // namespace

void buildModel(GameObject& root, const ModelPtr& model) {
  std::shared_ptr<const ModelParts> parts = partsOf(model);
  // Entries stay null for nodes that cannot be reached from the roots, and the second pass skips
  // those.
  std::vector<GameObject*> objects(model->nodes.size(), nullptr);
  // Parents before children: walk down from the roots.
  std::vector<std::pair<int, GameObject*>> todo;
  // The list is used as a stack, so roots are pushed backwards to be created in file order: for
  // roots 0 and 3, 3 goes in first and 0 comes out first.
  for (auto it = model->roots.rbegin(); it != model->roots.rend(); ++it)
    todo.emplace_back(*it, &root);
  while (!todo.empty()) {
    // Copied out, not referenced, because pop_back destroys the entry.
    auto [index, parent] = todo.back();
    todo.pop_back();
    const ModelNode& node = model->nodes[static_cast<std::size_t>(index)];
    GameObject* object = root.engine().createObject(node.name, parent);
    Transform& t = object->transform();
    t.setLocalPosition(node.position);
    t.setLocalRotation(node.rotation);
    t.setLocalScale(node.scale);
    objects[static_cast<std::size_t>(index)] = object;
    // Also backwards, so siblings keep their order, and a child's whole subtree is created before
    // its next sibling.
    for (auto c = node.children.rbegin(); c != node.children.rend(); ++c)
      todo.emplace_back(*c, object);
  }
  // A separate pass, because a skin may name joints anywhere in the tree, including nodes created
  // after the one that shows the mesh.
  for (std::size_t i = 0; i < model->nodes.size(); ++i) {
    const ModelNode& node = model->nodes[i];
    if (!objects[i] || node.mesh < 0) continue;
    const ModelParts::MeshParts& mesh = parts->meshes[static_cast<std::size_t>(node.mesh)];
    if (mesh.skinnedMesh && node.skin >= 0) {
      addSkinned(*objects[i], mesh, model->skins[static_cast<std::size_t>(node.skin)], objects);
    } else {
      addRigid(*objects[i], mesh);
    }
  }
  // By now the objects that the clips' curve paths name are there when playing starts.
  addClips(root, *model);
}

// The function holds a share of the model, so the model and its parts last at least as long as the
// prefab.
Prefab modelPrefab(ModelPtr model, std::string name) {
  return Prefab{std::move(name),
                [model = std::move(model)](GameObject& root) { buildModel(root, model); }};
}

// The name is the file name without folder and extension: "models/soldier.glb" gives "soldier".
Prefab modelPrefab(std::string_view file) {
  return modelPrefab(loadModel(file), std::filesystem::path(file).stem().string());
}

GameObject* instantiateModel(Engine& engine, std::string_view file, const Vec3& position,
                             const Quat& rotation, GameObject* parent) {
  return engine.instantiate(modelPrefab(file), position, rotation, parent);
}

}  // namespace engine
