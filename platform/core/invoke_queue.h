// Delayed and repeating by-name calls of one engine, ordered by due time in a heap.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <unordered_map>
#include <vector>

#include "platform/core/name.h"
#include "platform/core/object.h"

namespace engine {

class Component;

class InvokeQueue {
 public:
  // Calls method on target at game time `due`, then every `rate` seconds when rate > 0.
  // `frame` is the frame it was asked in: it never runs before the next one.
  void add(const Component& target, Name method, double due, double rate, std::uint64_t frame);
  // Drops the target's pending calls of that method (every method when none is given).
  void cancel(const Component& target, std::optional<Name> method);
  bool has(const Component& target, std::optional<Name> method) const;
  std::size_t count() const { return live_; }

  using Call = std::function<void(Component& target, Name method)>;
  // Runs every call due at `now` that was asked for before `frame`, earliest first (ties in
  // the order they were asked for). Calls asked for during the pass wait for the next one.
  void runDue(double now, std::uint64_t frame, const Call& call);

 private:
  struct Record {
    ObjectId target;
    Name method;
    double due = 0;
    double rate = -1;  // < 0: once
    std::uint64_t order = 0;
    std::uint64_t frame = 0;
    std::uint64_t ticket = 0;          // names the record's latest heap entry
    std::uint32_t prev = 0, next = 0;  // the target's other records (slots, 0: none)
    bool used = false;
  };
  struct Due {
    double due;
    std::uint64_t order;
    std::uint64_t ticket;
    std::uint32_t slot;
  };
  struct Chain {
    std::uint32_t head = 0, tail = 0;
  };
  struct IdHash {
    std::size_t operator()(ObjectId id) const noexcept;
  };

  Record* live(const Due& entry);
  void push(std::uint32_t slot);
  void release(std::uint32_t slot);
  template <class F>
  void forEachOf(const Component& target, F&& fn) const;

  std::vector<Record> records_ = std::vector<Record>(1);  // slot 0 stays unused
  std::vector<std::uint32_t> freeSlots_;
  std::unordered_map<ObjectId, Chain, IdHash> byTarget_;
  std::vector<Due> heap_;  // min-heap by (due, order); entries of dropped records are stale
  std::vector<Due> taken_, later_;
  std::size_t live_ = 0;
  std::uint64_t nextOrder_ = 0;
  std::uint64_t nextTicket_ = 1;
};

}  // namespace engine
