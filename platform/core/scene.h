// A loaded scene: the game objects it owns. Scenes are built by registered builder functions.
#pragma once

#include <cstddef>
#include <functional>
#include <iterator>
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

// The objects of a scene in creation order, skipping the places of destroyed ones.
class SceneObjects {
 public:
  using Items = std::vector<std::unique_ptr<GameObject>>;

  class iterator {
   public:
    using value_type = std::unique_ptr<GameObject>;
    using difference_type = std::ptrdiff_t;
    using reference = const std::unique_ptr<GameObject>&;
    using pointer = const std::unique_ptr<GameObject>*;
    using iterator_category = std::forward_iterator_tag;

    iterator() = default;
    iterator(Items::const_iterator it, Items::const_iterator end) : it_(it), end_(end) { skip(); }
    reference operator*() const { return *it_; }
    pointer operator->() const { return &*it_; }
    iterator& operator++() {
      ++it_;
      skip();
      return *this;
    }
    iterator operator++(int) {
      iterator before = *this;
      ++*this;
      return before;
    }
    friend bool operator==(const iterator& a, const iterator& b) { return a.it_ == b.it_; }

   private:
    void skip() {
      while (it_ != end_ && !*it_) ++it_;
    }
    Items::const_iterator it_, end_;
  };

  SceneObjects(const Items& items, std::size_t count) : items_(&items), count_(count) {}
  iterator begin() const { return {items_->begin(), items_->end()}; }
  iterator end() const { return {items_->end(), items_->end()}; }
  std::size_t size() const { return count_; }
  bool empty() const { return count_ == 0; }

 private:
  const Items* items_;
  std::size_t count_;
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
  std::size_t objectCount() const { return objects_.size() - holes_; }
  // Every object in creation order (children included).
  SceneObjects objects() const { return {objects_, objectCount()}; }
  std::vector<GameObject*> rootObjects() const;

 private:
  friend class Engine;

  // Taking an object out leaves a hole, so the others keep their places (and the order).
  void adopt(std::unique_ptr<GameObject> object);
  std::unique_ptr<GameObject> release(GameObject& object);
  // Closes the holes once they are half the list; only where no one walks the list.
  void tidy();
  GameObject* at(std::size_t slot) const { return objects_[slot].get(); }
  std::size_t slots() const { return objects_.size(); }

  Engine& engine_;
  std::string name_;
  std::vector<std::unique_ptr<GameObject>> objects_;
  std::size_t holes_ = 0;
};

}  // namespace engine
