/*
 * Components move through three states: add() queues them as pending, merge() files them into one
 * bucket per hook kind and execution order, and remove() takes them out of either place. Each
 * component stores its own index in the queue or buckets, so removal nulls a slot without
 * searching the bucket. While a pass is iterating, merging and compaction are held off so that
 * indexes stay put.
 */
#include "platform/core/hook_lists.h"

namespace engine {
namespace {

constexpr std::uint32_t kFlags[HookLists::kKinds] = {kHookUpdate, kHookFixedUpdate, kHookLateUpdate,
                                                     kHookGui};

}  // namespace

void HookLists::add(Component& c) {
  if (!c.hooks_ || c.hookState_ != Component::HookState::None) return;
  c.hookState_ = Component::HookState::Pending;
  c.hookSlots_[0] = static_cast<std::uint32_t>(pending_.size());
  pending_.push_back(&c);
}

void HookLists::remove(Component& c) {
  if (c.hookState_ == Component::HookState::Pending) {
    pending_[c.hookSlots_[0]] = nullptr;
  } else if (c.hookState_ == Component::HookState::Listed) {
    for (int k = 0; k < kKinds; ++k) {
      if (!(c.hooks_ & kFlags[k])) continue;
      // The bucket is found again through the execution order and hook flags, so neither may
      // change while the component is listed.
      auto it = lists_[k].find(c.executionOrder_);
      if (it == lists_[k].end()) continue;
      Bucket& bucket = it->second;
      bucket.items[c.hookSlots_[k]] = nullptr;
      ++bucket.holes;
      // Closing holes once they are half the bucket keeps removal O(1) on average.
      if (iterating_ == 0 && bucket.holes * 2 > bucket.items.size()) compact(k, bucket);
    }
  }
  c.hookState_ = Component::HookState::None;
}

// Slides the survivors down in order and rewrites their stored indexes, which remove() relies on.
void HookLists::compact(int kind, Bucket& bucket) {
  std::size_t out = 0;
  for (Component* c : bucket.items) {
    if (!c) continue;
    c->hookSlots_[kind] = static_cast<std::uint32_t>(out);
    bucket.items[out++] = c;
  }
  bucket.items.resize(out);
  bucket.holes = 0;
}

void HookLists::tidy() {
  if (iterating_ > 0) return;
  for (int k = 0; k < kKinds; ++k) {
    for (auto& [order, bucket] : lists_[k]) {
      if (bucket.holes * 2 > bucket.items.size()) compact(k, bucket);
    }
  }
}

void HookLists::merge() {
  if (pending_.empty() || iterating_ > 0) return;
  // Taking the queue out first keeps the loop apart from pending_, and its emptied storage is
  // handed back afterwards.
  std::vector<Component*> pending = std::move(pending_);
  pending_.clear();
  // Creation indexes only grow, so appending keeps each bucket in creation order.
  for (Component* c : pending) {
    if (!c) continue;
    for (int k = 0; k < kKinds; ++k) {
      if (!(c->hooks_ & kFlags[k])) continue;
      Bucket& bucket = lists_[k][c->executionOrder_];
      c->hookSlots_[k] = static_cast<std::uint32_t>(bucket.items.size());
      bucket.items.push_back(c);
    }
    c->hookState_ = Component::HookState::Listed;
  }
  pending.clear();
  if (pending_.empty()) pending_.swap(pending);  // keep the storage
}

}  // namespace engine
