/*
 * Keeps flat surface marks in one pool per engine and turns them into textured quads. Enabling a
 * mark lists it through join, which at once evicts the oldest marks beyond the cap; disabling or
 * destroying it goes through leave. Slots in live_ give constant-time removal, while order_
 * remembers age and may hold stale entries, told apart by their serial.
 */
#include "platform/render/decal.h"

#include "platform/core/engine.h"

namespace engine {

namespace {

void pushVertex(std::vector<float>& v, const Vec3& p, float u, float w, const Color& c) {
  v.insert(v.end(), {p.x, p.y, p.z, u, w, c.r, c.g, c.b, c.a});
}

}  // namespace

// ---------------------------------------------------------------- Decal

void Decal::onEnable() {
  DecalPool::of(gameObject().engine()).join(*this);
}

void Decal::onDisable() {
  if (listed_) pool_->leave(*this);
}

Decal::~Decal() {
  // A mark destroyed while listed (its scene going away) leaves the pool too.
  if (listed_) pool_->leave(*this);
}

void Decal::corners(Vec3 out[4]) const {
  const Transform& t = transform();
  // size is the full width, so the default 0.1 puts corners at plus and minus 0.05; size.y runs
  // along local Z.
  const float x = 0.5f * size.x, z = 0.5f * size.y;
  out[0] = t.transformPoint({-x, 0, z});
  out[1] = t.transformPoint({x, 0, z});
  out[2] = t.transformPoint({x, 0, -z});
  out[3] = t.transformPoint({-x, 0, -z});
}

// ---------------------------------------------------------------- DecalPool

DecalPool& DecalPool::of(Engine& engine) {
  return engine.moduleState<DecalPool>();
}

void DecalPool::join(Decal& decal) {
  if (decal.listed_) return;
  decal.slot_ = live_.size();
  decal.listed_ = true;
  decal.pool_ = this;
  // A fresh serial per join makes entries from an earlier listing of the same mark stale.
  decal.serial_ = nextSerial_++;
  live_.push_back(&decal);
  order_.push_back({&decal, decal.serial_});
  makeRoom();
}

void DecalPool::leave(Decal& decal) {
  // Swap-remove: the last mark takes the leaver's slot.
  Decal* last = live_.back();
  live_[decal.slot_] = last;
  last->slot_ = decal.slot_;
  live_.pop_back();
  decal.listed_ = false;
  decal.pool_ = nullptr;
  // Gone marks at the front of the order would only be skipped later.
  while (!order_.empty()) {
    Decal* front = order_.front().decal.get();
    if (front && front->listed_ && front->serial_ == order_.front().serial) break;
    order_.pop_front();
  }
}

void DecalPool::makeRoom() {
  while (live_.size() > capacity_ && !order_.empty()) {
    Entry oldest = order_.front();
    order_.pop_front();
    Decal* decal = oldest.decal.get();
    // A mark that left and rejoined with serial 7 may still have an old entry with serial 3; the
    // two differ, so it is not evicted early.
    if (!decal || !decal->listed_ || decal->serial_ != oldest.serial) continue;
    GameObject* victim = decal->removeWith.get();
    if (!victim) victim = &decal->gameObject();
    // Out of the pool now; the object goes at the end of the frame.
    decal->setEnabled(false);
    victim->engine().destroy(victim);
    ++evicted_;
  }
}

void DecalPool::buildBatches(std::vector<Batch>& out) const {
  for (Batch& b : out) b.vertices.clear();
  // The first used batches are filled this time; later ones are leftovers whose storage can be
  // taken over, and the final resize drops what remains.
  std::size_t used = 0;
  for (const Decal* decal : live_) {
    if (decal->color.a <= 0) continue;
    Batch* batch = nullptr;
    for (std::size_t i = 0; i < used; ++i) {
      if (out[i].texture == decal->texture) {
        batch = &out[i];
        break;
      }
    }
    if (!batch) {
      if (used == out.size()) out.emplace_back();
      batch = &out[used++];
      batch->texture = decal->texture;
    }
    Vec3 c[4];
    decal->corners(c);
    pushVertex(batch->vertices, c[0], 0, 1, decal->color);
    pushVertex(batch->vertices, c[1], 1, 1, decal->color);
    pushVertex(batch->vertices, c[2], 1, 0, decal->color);
    pushVertex(batch->vertices, c[3], 0, 0, decal->color);
  }
  out.resize(used);
}

}  // namespace engine
