// A loaded scene: the game objects it owns. Scenes are built by registered builder functions.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace engine {

class Engine;
class GameObject;
class Scene;

// Builds the objects of a scene; registered under the scene's name.
using SceneBuilder = std::function<void(Scene&)>;

// A template: a function that fills in a fresh root object (its components, children and pose).
struct Prefab {
  std::string name;
  std::function<void(GameObject& root)> build;
  explicit operator bool() const { return static_cast<bool>(build); }
};

class Scene {
 public:
  Scene(Engine& engine, std::string name) : engine_(engine), name_(std::move(name)) {}
  Scene(const Scene&) = delete;
  Scene& operator=(const Scene&) = delete;

  const std::string& name() const { return name_; }
  Engine& engine() const { return engine_; }

  // A new object in this scene, optionally under a parent (local pose identity).
  GameObject* createObject(std::string name, GameObject* parent = nullptr);
  std::size_t objectCount() const { return objects_.size(); }
  // Every object in creation order (children included).
  const std::vector<std::unique_ptr<GameObject>>& objects() const { return objects_; }
  std::vector<GameObject*> rootObjects() const;

 private:
  friend class Engine;

  Engine& engine_;
  std::string name_;
  std::vector<std::unique_ptr<GameObject>> objects_;
};

}  // namespace engine
