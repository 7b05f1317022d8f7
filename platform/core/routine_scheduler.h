// Keeps the started routines of one engine and resumes each when what it waits for has come.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "platform/core/routine.h"
#include "platform/core/time.h"

namespace engine {

struct RoutineRecord {
  std::uint64_t id = 0;
  ObjectId owner;        // the component that started it
  ObjectId ownerObject;  // that component's game object
  Name name;             // set when started by name
  Routine::Handle handle;
  WaitRequest wait;
  double due = 0;             // for second waits: the game or real time to resume at
  std::uint64_t frame = 0;    // frame in which it suspended
  std::uint64_t fixedStep = 0;
  bool stopped = false;
  bool running = false;
  RoutineScheduler* scheduler = nullptr;
};

class RoutineScheduler {
 public:
  explicit RoutineScheduler(const TimeState& time) : time_(time) {}
  ~RoutineScheduler();

  // Runs the routine at once up to its first wait.
  RoutineHandle start(Routine::Handle handle, ObjectId owner, ObjectId ownerObject,
                      Name name = {});
  void stop(RoutineHandle handle);
  void stopNamed(ObjectId owner, Name name);
  void stopAllOf(ObjectId owner);
  void stopAllOfObject(ObjectId ownerObject);
  void stopAll();
  bool isRunning(RoutineHandle handle) const;
  std::size_t count() const;

  // Resumes every routine waiting for this kind of moment whose wait is over.
  void resume(WaitKind phase);
  // Counts fixed steps so a routine waiting for one skips the step it suspended in.
  void fixedStepDone() { ++fixedSteps_; }

  // Called by the awaitables.
  void suspend(RoutineRecord& record, const WaitRequest& request);

 private:
  RoutineRecord* find(std::uint64_t id) const;
  bool isDue(const RoutineRecord& r, WaitKind phase) const;
  void run(RoutineRecord& r);
  void finish(RoutineRecord& r);
  void collect();

  const TimeState& time_;
  std::vector<std::unique_ptr<RoutineRecord>> records_;
  std::uint64_t nextId_ = 1;
  std::uint64_t fixedSteps_ = 0;
  int depth_ = 0;  // nesting of run(); records are freed only at depth 0
};

}  // namespace engine
