// Keeps the started routines of one engine and resumes each when what it waits for has come.
#pragma once

#include <cstdint>
#include <memory>
#include <unordered_map>
#include <vector>

#include "platform/core/routine.h"
#include "platform/core/time.h"

namespace engine {

struct RoutineRecord {
  std::uint64_t id = 0;  // the handle's id: slot and generation
  ObjectId owner;        // the component that started it
  ObjectId ownerObject;  // that component's game object
  Name name;             // set when started by name
  Routine::Handle handle;
  WaitRequest wait;
  double due = 0;           // for second waits: the game or real time to resume at
  std::uint64_t frame = 0;  // frame in which it suspended
  std::uint64_t fixedStep = 0;
  bool stopped = false;
  bool running = false;
  RoutineScheduler* scheduler = nullptr;

  // The scheduler's bookkeeping.
  std::uint64_t order = 0;   // start order: routines due together resume in it
  std::uint64_t ticket = 0;  // names the latest suspension; older wait entries are stale
  std::uint32_t slot = 0;
  std::uint32_t ownerPrev = 0, ownerNext = 0;    // the owner's routines (slots, 0: none)
  std::uint32_t objectPrev = 0, objectNext = 0;  // the owner object's routines
  bool freeQueued = false;
  struct Waiter {
    std::uint32_t slot;
    std::uint64_t ticket;
  };
  std::vector<Waiter> waiters;  // routines waiting for this one to end
};

class RoutineScheduler {
 public:
  explicit RoutineScheduler(const TimeState& time) : time_(time) {}
  ~RoutineScheduler();
  RoutineScheduler(const RoutineScheduler&) = delete;
  RoutineScheduler& operator=(const RoutineScheduler&) = delete;

  // Runs the routine at once up to its first wait.
  RoutineHandle start(Routine::Handle handle, ObjectId owner, ObjectId ownerObject, Name name = {});
  void stop(RoutineHandle handle);
  void stopNamed(ObjectId owner, Name name);
  void stopAllOf(ObjectId owner);
  void stopAllOfObject(ObjectId ownerObject);
  void stopAll();
  bool isRunning(RoutineHandle handle) const;
  std::size_t count() const { return live_; }

  // Resumes every routine waiting for this kind of moment whose wait is over, in start order.
  void resume(WaitKind phase);
  // Counts fixed steps so a routine waiting for one skips the step it suspended in.
  void fixedStepDone() { ++fixedSteps_; }

  // Called by the awaitables.
  void suspend(RoutineRecord& record, const WaitRequest& request);

 private:
  using WaitRef = RoutineRecord::Waiter;
  struct Timed {
    double due;
    std::uint64_t ticket;
    std::uint32_t slot;
  };
  struct Slot {
    std::unique_ptr<RoutineRecord> record;
    std::uint32_t generation = 1;
    bool used = false;
  };
  struct Chain {
    std::uint32_t head = 0, tail = 0;
  };
  struct IdHash {
    std::size_t operator()(ObjectId id) const noexcept;
  };
  using ChainLinks = std::uint32_t RoutineRecord::*;

  RoutineRecord* find(std::uint64_t id) const;
  RoutineRecord* waiting(const WaitRef& ref, WaitKind kind) const;
  void run(RoutineRecord& r);
  void finish(RoutineRecord& r);
  void stopRecord(RoutineRecord& r);
  void collect();
  void release(RoutineRecord& r);
  void link(std::unordered_map<ObjectId, Chain, IdHash>& chains, ObjectId key, RoutineRecord& r,
            ChainLinks prev, ChainLinks next);
  void unlink(std::unordered_map<ObjectId, Chain, IdHash>& chains, ObjectId key, RoutineRecord& r,
              ChainLinks prev, ChainLinks next);
  std::vector<std::uint32_t> chainSlots(const std::unordered_map<ObjectId, Chain, IdHash>& chains,
                                        ObjectId key, ChainLinks next) const;
  void takeDueTimed(std::vector<Timed>& heap, double now, WaitKind kind);
  void takeDueList(std::vector<WaitRef>& list, WaitKind kind);
  void dropStaleTimed(std::vector<Timed>& heap, WaitKind kind);

  const TimeState& time_;
  std::vector<Slot> slots_ = std::vector<Slot>(1);  // slot 0 stays unused: a handle id is never 0
  std::vector<std::uint32_t> freeSlots_;
  std::vector<std::uint32_t> toFree_;
  std::unordered_map<ObjectId, Chain, IdHash> byOwner_, byObject_;
  std::vector<WaitRef> nextFrame_, fixedStep_, endOfFrame_;
  std::vector<Timed> scaled_, real_;  // min-heaps by due time
  std::vector<WaitRef> due_;          // the pass in progress
  std::vector<std::pair<std::uint64_t, WaitRef>> ordered_;
  std::size_t live_ = 0;
  std::uint64_t nextOrder_ = 1;
  std::uint64_t nextTicket_ = 1;
  std::uint64_t fixedSteps_ = 0;
  int depth_ = 0;  // nesting of run(); records are freed only at depth 0
};

}  // namespace engine
