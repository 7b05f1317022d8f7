// Marks that lie flat on a surface (bullet holes): a quad in the object's local XZ plane, drawn
// over the opaque scene with a depth offset, all of an engine's marks in one capped pool. When
// the pool is full the oldest mark is taken away (its object, or the one it names, destroyed).
#pragma once

#include <cstddef>
#include <cstdint>
#include <deque>
#include <vector>

#include "platform/core/component.h"
#include "platform/core/mathf.h"
#include "platform/core/object.h"
#include "platform/render/texture.h"

namespace engine {

class DecalPool;

class Decal : public Component {
 public:
  Vec2 size{0.1f, 0.1f};  // metres across the local X and Z axes (times the object's scale)
  Color color{1, 1, 1, 1};
  TexturePtr texture;  // null: white
  // Destroyed instead of this object when the pool makes room (a holder that carries it).
  Ref<GameObject> removeWith;

  void onEnable() override;
  void onDisable() override;
  ~Decal() override;

  // The four corners in world space, in drawing order.
  void corners(Vec3 out[4]) const;

 private:
  friend class DecalPool;
  DecalPool* pool_ = nullptr;  // while listed
  std::size_t slot_ = 0;
  bool listed_ = false;
  std::uint64_t serial_ = 0;  // when it joined, for the oldest-first order
};

// The live marks of one engine (engine.moduleState<DecalPool>()).
class DecalPool {
 public:
  static constexpr std::size_t kDefaultCapacity = 150;

  static DecalPool& of(Engine& engine);

  // Marks kept at most; a smaller cap takes the oldest away at the next join.
  void setCapacity(std::size_t capacity) { capacity_ = capacity < 1 ? 1 : capacity; }
  std::size_t capacity() const { return capacity_; }
  std::size_t size() const { return live_.size(); }
  const std::vector<Decal*>& live() const { return live_; }
  // Marks taken away to make room, since the start.
  std::uint64_t evicted() const { return evicted_; }

  // Vertices of every live mark, grouped by picture: per vertex position 3, uv 2, colour 4.
  struct Batch {
    TexturePtr texture;
    std::vector<float> vertices;
  };
  // Fills `out` (reusing its storage); a mark fully transparent is left out.
  void buildBatches(std::vector<Batch>& out) const;

 private:
  friend class Decal;
  void join(Decal& decal);
  void leave(Decal& decal);
  void makeRoom();

  struct Entry {
    Ref<Decal> decal;
    std::uint64_t serial;
  };
  std::vector<Decal*> live_;
  std::deque<Entry> order_;  // oldest first; entries of marks gone since are skipped
  std::size_t capacity_ = kDefaultCapacity;
  std::uint64_t nextSerial_ = 1;
  std::uint64_t evicted_ = 0;
};

}  // namespace engine
