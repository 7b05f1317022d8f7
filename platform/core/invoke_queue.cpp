/*
 * Each delayed call is a record in a reusable slot, linked into a chain for its target and
 * referred to by an entry in a heap. Cancelling walks the chain and frees records but leaves their
 * heap entries, which a ticket mismatch later exposes as stale. runDue() first collects what is
 * due, then makes the calls, so anything they add or cancel cannot disturb the collection.
 */
#include "platform/core/invoke_queue.h"

#include <algorithm>

#include "platform/core/component.h"
#include "platform/core/time.h"

namespace engine {
namespace {

// The heap's order: the earliest due first, then the one asked for first.
bool after(const auto& a, const auto& b) {
  // Reversed on purpose: the standard heap functions put the greatest element in front, so "later"
  // must count as less urgent.
  return a.due != b.due ? a.due > b.due : a.order > b.order;
}

}  // namespace

std::size_t InvokeQueue::IdHash::operator()(ObjectId id) const noexcept {
  return (static_cast<std::size_t>(id.generation) << 32 | id.index) * 0x9e3779b97f4a7c15ull;
}

void InvokeQueue::add(const Component& target, Name method, double due, double rate,
                      std::uint64_t frame) {
  std::uint32_t slot;
  if (!freeSlots_.empty()) {
    slot = freeSlots_.back();
    freeSlots_.pop_back();
  } else {
    slot = static_cast<std::uint32_t>(records_.size());
    records_.emplace_back();
  }
  Record& r = records_[slot];
  r = Record{target.id(), method, due, rate, nextOrder_++, frame};
  r.used = true;
  Chain& chain = byTarget_[r.target];
  // New records join at the tail, and slot 0 stands for "none", which is why real slots start at
  // 1.
  r.prev = chain.tail;
  if (chain.tail) {
    records_[chain.tail].next = slot;
  } else {
    chain.head = slot;
  }
  chain.tail = slot;
  ++live_;
  push(slot);
}

void InvokeQueue::push(std::uint32_t slot) {
  Record& r = records_[slot];
  // A fresh ticket makes any older heap entry for this slot stale, even after the slot is reused.
  r.ticket = nextTicket_++;
  heap_.push_back({r.due, r.order, r.ticket, slot});
  std::push_heap(heap_.begin(), heap_.end(), after<Due, Due>);
}

void InvokeQueue::release(std::uint32_t slot) {
  Record& r = records_[slot];
  auto it = byTarget_.find(r.target);
  if (it != byTarget_.end()) {
    Chain& chain = it->second;
    if (r.prev) {
      records_[r.prev].next = r.next;
    } else {
      chain.head = r.next;
    }
    if (r.next) {
      records_[r.next].prev = r.prev;
    } else {
      chain.tail = r.prev;
    }
    if (!chain.head) byTarget_.erase(it);
  }
  r = Record{};
  freeSlots_.push_back(slot);
  --live_;
  // Dropped records leave their heap entries behind; past twice the live ones, sweep them.
  if (heap_.size() > 2 * live_ + 64 && taken_.empty()) {
    std::erase_if(heap_, [&](const Due& d) { return !live(d); });
    std::make_heap(heap_.begin(), heap_.end(), after<Due, Due>);
  }
}

InvokeQueue::Record* InvokeQueue::live(const Due& entry) {
  Record& r = records_[entry.slot];
  return r.used && r.ticket == entry.ticket ? &r : nullptr;
}

template <class F>
void InvokeQueue::forEachOf(const Component& target, F&& fn) const {
  auto it = byTarget_.find(target.id());
  if (it == byTarget_.end()) return;
  for (std::uint32_t slot = it->second.head; slot;) {
    std::uint32_t next = records_[slot].next;
    if (fn(slot, records_[slot])) return;
    slot = next;
  }
}

void InvokeQueue::cancel(const Component& target, std::optional<Name> method) {
  // Slots are gathered first because release() unlinks and clears the very records the walk is
  // reading.
  std::vector<std::uint32_t> dropped;
  forEachOf(target, [&](std::uint32_t slot, const Record& r) {
    if (!method || r.method == *method) dropped.push_back(slot);
    return false;
  });
  for (std::uint32_t slot : dropped) release(slot);
}

bool InvokeQueue::has(const Component& target, std::optional<Name> method) const {
  bool found = false;
  forEachOf(target, [&](std::uint32_t, const Record& r) {
    found = !method || r.method == *method;
    return found;
  });
  return found;
}

void InvokeQueue::runDue(double now, std::uint64_t frame, const Call& call) {
  taken_.clear();
  later_.clear();
  while (!heap_.empty() && heap_.front().due <= now + kTimeTolerance) {
    std::pop_heap(heap_.begin(), heap_.end(), after<Due, Due>);
    Due d = heap_.back();
    heap_.pop_back();
    Record* r = live(d);
    if (!r) continue;
    (r->frame < frame ? taken_ : later_).push_back(d);
  }
  // Entries asked for in this frame go back after the loop; pushed back inside it, they would be
  // popped again without end.
  for (const Due& d : later_) {
    heap_.push_back(d);
    std::push_heap(heap_.begin(), heap_.end(), after<Due, Due>);
  }
  // Popped in (due, order) order already.
  for (std::size_t i = 0; i < taken_.size(); ++i) {
    const Due d = taken_[i];
    Record* r = live(d);
    if (!r) continue;  // cancelled by an earlier call in this pass
    // Copied out because release() below wipes the record.
    Name method = r->method;
    auto* target = objectAs<Component>(resolveObject(r->target));
    if (!target || r->rate < 0) {
      release(d.slot);
    } else {
      // The next time is counted from the due time, so a repeat does not drift. If that is already
      // past, it restarts from now: due 1.0, rate 0.5 and now 3.2 give 1.5, which becomes 3.7.
      r->due += r->rate;
      if (r->due <= now + kTimeTolerance) r->due = now + r->rate;  // at most once a frame
      push(d.slot);
    }
    // Called last, with the queue already settled: the callback may add records, which can move
    // the storage r points into.
    if (target) call(*target, method);
  }
  taken_.clear();
}

}  // namespace engine
