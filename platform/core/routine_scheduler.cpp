#include "platform/core/routine_scheduler.h"

#include <algorithm>

namespace engine {

RoutineScheduler::~RoutineScheduler() {
  for (auto& r : records_) {
    if (r->handle) r->handle.destroy();
  }
}

RoutineHandle RoutineScheduler::start(Routine::Handle handle, ObjectId owner,
                                      ObjectId ownerObject, Name name) {
  if (!handle) return {};
  auto record = std::make_unique<RoutineRecord>();
  record->id = nextId_++;
  record->owner = owner;
  record->ownerObject = ownerObject;
  record->name = name;
  record->handle = handle;
  record->scheduler = this;
  handle.promise().record = record.get();
  RoutineRecord& r = *record;
  records_.push_back(std::move(record));
  run(r);
  return {r.id};
}

RoutineRecord* RoutineScheduler::find(std::uint64_t id) const {
  for (const auto& r : records_) {
    if (r->id == id) return r.get();
  }
  return nullptr;
}

void RoutineScheduler::suspend(RoutineRecord& record, const WaitRequest& request) {
  record.wait = request;
  record.frame = time_.frameCount;
  record.fixedStep = fixedSteps_;
  if (request.kind == WaitKind::ScaledSeconds) record.due = time_.time + request.seconds;
  if (request.kind == WaitKind::RealSeconds) record.due = time_.unscaledTime + request.seconds;
}

void RoutineScheduler::run(RoutineRecord& r) {
  if (r.stopped || r.running || !r.handle || r.handle.done()) return;
  r.wait = {};
  r.running = true;
  ++depth_;
  r.handle.resume();
  --depth_;
  r.running = false;
  if (r.handle.done() || r.stopped) finish(r);
  if (depth_ == 0) collect();
}

void RoutineScheduler::finish(RoutineRecord& r) {
  bool wasStopped = r.stopped;
  r.stopped = true;
  if (r.running) return;  // freed once it suspends
  if (r.handle) {
    r.handle.destroy();
    r.handle = {};
  }
  if (wasStopped) return;  // a stopped routine does not wake its waiters
  // Whoever waited for this routine goes on now; nothing is freed until the loop ends.
  std::uint64_t id = r.id;
  ++depth_;
  for (std::size_t i = 0; i < records_.size(); ++i) {
    RoutineRecord& waiter = *records_[i];
    if (!waiter.stopped && waiter.wait.kind == WaitKind::Routine && waiter.wait.routine == id) {
      run(waiter);
    }
  }
  --depth_;
}

void RoutineScheduler::collect() {
  std::erase_if(records_, [](const std::unique_ptr<RoutineRecord>& r) {
    if (!r->stopped || r->running) return false;
    if (r->handle) r->handle.destroy();
    return true;
  });
}

void RoutineScheduler::stop(RoutineHandle handle) {
  if (RoutineRecord* r = find(handle.id); r && !r->stopped) {
    r->stopped = true;
    finish(*r);
  }
  if (depth_ == 0) collect();
}

void RoutineScheduler::stopNamed(ObjectId owner, Name name) {
  for (std::size_t i = 0; i < records_.size(); ++i) {
    RoutineRecord& r = *records_[i];
    if (r.owner == owner && r.name == name && !r.stopped) {
      r.stopped = true;
      finish(r);
    }
  }
  if (depth_ == 0) collect();
}

void RoutineScheduler::stopAllOf(ObjectId owner) {
  for (auto& r : records_) {
    if (r->owner == owner && !r->stopped) {
      r->stopped = true;
      finish(*r);
    }
  }
  if (depth_ == 0) collect();
}

void RoutineScheduler::stopAllOfObject(ObjectId ownerObject) {
  for (auto& r : records_) {
    if (r->ownerObject == ownerObject && !r->stopped) {
      r->stopped = true;
      finish(*r);
    }
  }
  if (depth_ == 0) collect();
}

void RoutineScheduler::stopAll() {
  for (auto& r : records_) {
    r->stopped = true;
    finish(*r);
  }
  if (depth_ == 0) collect();
}

bool RoutineScheduler::isRunning(RoutineHandle handle) const {
  RoutineRecord* r = find(handle.id);
  return r && !r->stopped;
}

std::size_t RoutineScheduler::count() const {
  return static_cast<std::size_t>(std::count_if(
      records_.begin(), records_.end(), [](const auto& r) { return !r->stopped; }));
}

bool RoutineScheduler::isDue(const RoutineRecord& r, WaitKind phase) const {
  if (r.stopped || r.running || r.wait.kind == WaitKind::None) return false;
  switch (phase) {
    case WaitKind::FixedStep:
      return r.wait.kind == WaitKind::FixedStep && fixedSteps_ > r.fixedStep;
    case WaitKind::EndOfFrame:
      return r.wait.kind == WaitKind::EndOfFrame;
    case WaitKind::NextFrame:  // the per-frame pass serves all time-based waits
      if (r.wait.kind == WaitKind::NextFrame) return time_.frameCount > r.frame;
      if (r.wait.kind == WaitKind::ScaledSeconds) return time_.time + kTimeTolerance >= r.due;
      if (r.wait.kind == WaitKind::RealSeconds) return time_.unscaledTime + kTimeTolerance >= r.due;
      return false;
    default:
      return false;
  }
}

void RoutineScheduler::resume(WaitKind phase) {
  // Only routines already waiting when the pass starts; new ones wait for the next pass.
  std::vector<std::uint64_t> due;
  for (const auto& r : records_) {
    if (isDue(*r, phase)) due.push_back(r->id);
  }
  for (std::uint64_t id : due) {
    RoutineRecord* r = find(id);
    if (r && isDue(*r, phase)) run(*r);
  }
  collect();
}

}  // namespace engine
