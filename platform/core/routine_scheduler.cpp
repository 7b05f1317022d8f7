/*
 * Runs coroutines from start to end and resumes them when their waits come due. Starting claims a
 * slot, links the record into a chain per owner and per owner object, and runs the body up to its
 * first wait. Suspending files a slot-and-ticket reference in the list or heap for that kind of
 * wait, and resume() gathers the due ones of a phase and runs them in start order. Ending and
 * stopping both go through finish(), which destroys the coroutine and queues the slot; collect()
 * frees the record later. Outdated references may stay behind, because tickets and generations
 * expose them.
 */
#include "platform/core/routine_scheduler.h"

#include <algorithm>

namespace engine {
namespace {

// An id holds the slot in its low half and that slot's generation in its high half: slot 5 at
// generation 2 gives 0x200000005.
constexpr std::uint64_t kSlotMask = 0xffffffffull;

// The standard heap functions keep the largest element in front; this reversed comparison puts the
// earliest due time there instead.
bool laterDue(const auto& a, const auto& b) {
  return a.due > b.due;
}

}  // namespace

// The table serial is left out of the hash: equal slots of two tables collide, but key comparison
// still tells them apart.
std::size_t RoutineScheduler::IdHash::operator()(ObjectId id) const noexcept {
  return (static_cast<std::size_t>(id.generation) << 32 | id.index) * 0x9e3779b97f4a7c15ull;
}

RoutineScheduler::~RoutineScheduler() {
  for (Slot& s : slots_) {
    if (s.record && s.record->handle) s.record->handle.destroy();
  }
}

// ---- Records ----

RoutineHandle RoutineScheduler::start(Routine::Handle handle, ObjectId owner, ObjectId ownerObject,
                                      Name name) {
  if (!handle) return {};
  std::uint32_t slot;
  if (!freeSlots_.empty()) {
    slot = freeSlots_.back();
    freeSlots_.pop_back();
  } else {
    slot = static_cast<std::uint32_t>(slots_.size());
    slots_.emplace_back();
  }
  Slot& s = slots_[slot];
  // Records live behind pointers, so a RoutineRecord& stays valid when a nested start makes slots_
  // grow; a Slot& does not.
  if (!s.record) s.record = std::make_unique<RoutineRecord>();
  s.used = true;
  RoutineRecord& r = *s.record;
  r = RoutineRecord{};
  r.id = static_cast<std::uint64_t>(s.generation) << 32 | slot;
  r.slot = slot;
  r.owner = owner;
  r.ownerObject = ownerObject;
  r.name = name;
  r.handle = handle;
  r.scheduler = this;
  r.order = nextOrder_++;
  handle.promise().record = &r;
  link(byOwner_, owner, r, &RoutineRecord::ownerPrev, &RoutineRecord::ownerNext);
  link(byObject_, ownerObject, r, &RoutineRecord::objectPrev, &RoutineRecord::objectNext);
  ++live_;
  // Copied before running: a body that ends without waiting may already be released when run()
  // returns, which wipes r.id.
  RoutineHandle started{r.id};
  run(r);
  return started;
}

// Slot 0 stands for no routine. A generation mismatch means the slot was freed since the id was
// given out.
RoutineRecord* RoutineScheduler::find(std::uint64_t id) const {
  const std::uint64_t slot = id & kSlotMask;
  if (slot == 0 || slot >= slots_.size()) return nullptr;
  const Slot& s = slots_[slot];
  if (!s.used || s.generation != static_cast<std::uint32_t>(id >> 32)) return nullptr;
  return s.record.get();
}

// Tells whether a filed reference still stands for a pending wait. Each suspend draws a new
// ticket, so a reference from an earlier wait of the same routine fails here, as does one to a
// reused slot.
RoutineRecord* RoutineScheduler::waiting(const WaitRef& ref, WaitKind kind) const {
  if (ref.slot >= slots_.size() || !slots_[ref.slot].used) return nullptr;
  RoutineRecord* r = slots_[ref.slot].record.get();
  if (r->ticket != ref.ticket || r->stopped || r->running || r->wait.kind != kind) return nullptr;
  return r;
}

// Appends at the tail, so a chain lists its routines in start order. Links are slot numbers, with
// 0 for no neighbour.
void RoutineScheduler::link(std::unordered_map<ObjectId, Chain, IdHash>& chains, ObjectId key,
                            RoutineRecord& r, ChainLinks prev, ChainLinks next) {
  Chain& chain = chains[key];
  r.*prev = chain.tail;
  r.*next = 0;
  if (chain.tail) {
    slots_[chain.tail].record.get()->*next = r.slot;
  } else {
    chain.head = r.slot;
  }
  chain.tail = r.slot;
}

void RoutineScheduler::unlink(std::unordered_map<ObjectId, Chain, IdHash>& chains, ObjectId key,
                              RoutineRecord& r, ChainLinks prev, ChainLinks next) {
  auto it = chains.find(key);
  if (it == chains.end()) return;
  Chain& chain = it->second;
  if (r.*prev) {
    slots_[r.*prev].record.get()->*next = r.*next;
  } else {
    chain.head = r.*next;
  }
  if (r.*next) {
    slots_[r.*next].record.get()->*prev = r.*prev;
  } else {
    chain.tail = r.*prev;
  }
  r.*prev = r.*next = 0;
  // Dropping the emptied chain keeps the map from growing with every owner that ever ran a
  // routine.
  if (!chain.head) chains.erase(it);
}

// Copies the chain before the stop functions walk it. Destroying a coroutine runs the destructors
// of its locals, which may start or stop routines and so relink the chain; the callers therefore
// check each slot again.
std::vector<std::uint32_t> RoutineScheduler::chainSlots(
    const std::unordered_map<ObjectId, Chain, IdHash>& chains, ObjectId key,
    ChainLinks next) const {
  std::vector<std::uint32_t> out;
  auto it = chains.find(key);
  if (it == chains.end()) return out;
  for (std::uint32_t s = it->second.head; s; s = slots_[s].record.get()->*next) out.push_back(s);
  return out;
}

// ---- Running ----

void RoutineScheduler::suspend(RoutineRecord& record, const WaitRequest& request) {
  record.wait = request;
  // The frame and step of the suspension let takeDueList() tell a wait filed just now from one
  // that has lasted into a later frame or step.
  record.frame = time_.frameCount;
  record.fixedStep = fixedSteps_;
  record.ticket = nextTicket_++;
  const WaitRef ref{record.slot, record.ticket};
  switch (request.kind) {
    case WaitKind::ScaledSeconds:
      record.due = time_.time + request.seconds;
      scaled_.push_back({record.due, ref.ticket, ref.slot});
      std::push_heap(scaled_.begin(), scaled_.end(), laterDue<Timed, Timed>);
      break;
    case WaitKind::RealSeconds:
      record.due = time_.unscaledTime + request.seconds;
      real_.push_back({record.due, ref.ticket, ref.slot});
      std::push_heap(real_.begin(), real_.end(), laterDue<Timed, Timed>);
      break;
    case WaitKind::NextFrame:
      nextFrame_.push_back(ref);
      break;
    case WaitKind::FixedStep:
      fixedStep_.push_back(ref);
      break;
    case WaitKind::EndOfFrame:
      endOfFrame_.push_back(ref);
      break;
    case WaitKind::Routine:
      // A routine that has already ended wakes nobody: the wait lasts until it is stopped.
      if (RoutineRecord* awaited = find(request.routine); awaited && !awaited->stopped) {
        awaited->waiters.push_back(ref);
      }
      break;
    case WaitKind::None:
      break;
  }
}

// Resuming a coroutine that is running or done is undefined behaviour, so both are turned away
// first. The body returns here at its next wait or its end.
void RoutineScheduler::run(RoutineRecord& r) {
  if (r.stopped || r.running || !r.handle || r.handle.done()) return;
  r.wait = {};
  r.running = true;
  ++depth_;
  r.handle.resume();
  --depth_;
  r.running = false;
  if (r.handle.done() || r.stopped) finish(r);
  // At depth 0 no outer run() is on the stack still holding a reference to a record that would be
  // wiped.
  if (depth_ == 0) collect();
}

// The early return makes live_ drop once per routine, however often it is stopped and finished.
void RoutineScheduler::stopRecord(RoutineRecord& r) {
  if (r.stopped) return;
  r.stopped = true;
  --live_;
}

void RoutineScheduler::finish(RoutineRecord& r) {
  // Must be read before stopRecord() sets the flag: it separates a natural end, which wakes the
  // waiters, from a stop, which does not.
  bool wasStopped = r.stopped;
  stopRecord(r);
  if (r.running) return;  // freed once it suspends
  if (r.handle) {
    r.handle.destroy();
    r.handle = {};
  }
  if (!r.freeQueued) {
    r.freeQueued = true;
    toFree_.push_back(r.slot);
  }
  std::vector<WaitRef> waiters = std::move(r.waiters);
  r.waiters.clear();
  if (wasStopped || waiters.empty()) return;  // a stopped routine does not wake its waiters
  // Whoever waited for this routine goes on now, in start order; nothing is freed meanwhile.
  std::sort(waiters.begin(), waiters.end(), [&](const WaitRef& a, const WaitRef& b) {
    return slots_[a.slot].record->order < slots_[b.slot].record->order;
  });
  ++depth_;
  for (const WaitRef& w : waiters) {
    if (RoutineRecord* waiter = waiting(w, WaitKind::Routine)) run(*waiter);
  }
  --depth_;
}

// Both unlinks need the record's keys and neighbours, so they come before the record is wiped.
void RoutineScheduler::release(RoutineRecord& r) {
  if (r.handle) r.handle.destroy();
  unlink(byOwner_, r.owner, r, &RoutineRecord::ownerPrev, &RoutineRecord::ownerNext);
  unlink(byObject_, r.ownerObject, r, &RoutineRecord::objectPrev, &RoutineRecord::objectNext);
  Slot& s = slots_[r.slot];
  std::uint32_t slot = r.slot;
  r = RoutineRecord{};
  s.used = false;
  // Handles to the old routine stop matching: one with generation 3 fails in find() once the slot
  // is at 4.
  ++s.generation;
  freeSlots_.push_back(slot);
}

void RoutineScheduler::collect() {
  while (!toFree_.empty()) {
    std::vector<std::uint32_t> slots = std::move(toFree_);
    toFree_.clear();
    for (std::uint32_t slot : slots) {
      RoutineRecord& r = *slots_[slot].record;
      if (r.running) {
        r.freeQueued = false;  // queued again when it finishes
        continue;
      }
      release(r);
    }
  }
  dropStaleTimed(scaled_, WaitKind::ScaledSeconds);
  dropStaleTimed(real_, WaitKind::RealSeconds);
}

// Stopped waits leave their heap entries behind. With 10 live routines a heap may hold 84 entries
// before it is swept, so the cost of a sweep is spread over many waits.
void RoutineScheduler::dropStaleTimed(std::vector<Timed>& heap, WaitKind kind) {
  // Each live routine has at most one live entry: past twice that, most are stale.
  if (heap.size() <= 2 * live_ + 64) return;
  std::erase_if(heap, [&](const Timed& t) { return !waiting({t.slot, t.ticket}, kind); });
  // Erasing from the middle breaks the heap order, which the next push or pop relies on.
  std::make_heap(heap.begin(), heap.end(), laterDue<Timed, Timed>);
}

// ---- Stopping ----

void RoutineScheduler::stop(RoutineHandle handle) {
  if (RoutineRecord* r = find(handle.id); r && !r->stopped) {
    // Marking the record first makes finish() see a stop, so the waiters are not woken. A routine
    // that stops itself is only marked here; run() finishes it once it suspends.
    stopRecord(*r);
    finish(*r);
  }
  if (depth_ == 0) collect();
}

void RoutineScheduler::stopNamed(ObjectId owner, Name name) {
  for (std::uint32_t slot : chainSlots(byOwner_, owner, &RoutineRecord::ownerNext)) {
    RoutineRecord& r = *slots_[slot].record;
    if (slots_[slot].used && r.owner == owner && r.name == name && !r.stopped) {
      stopRecord(r);
      finish(r);
    }
  }
  if (depth_ == 0) collect();
}

void RoutineScheduler::stopAllOf(ObjectId owner) {
  for (std::uint32_t slot : chainSlots(byOwner_, owner, &RoutineRecord::ownerNext)) {
    RoutineRecord& r = *slots_[slot].record;
    if (slots_[slot].used && r.owner == owner && !r.stopped) {
      stopRecord(r);
      finish(r);
    }
  }
  if (depth_ == 0) collect();
}

void RoutineScheduler::stopAllOfObject(ObjectId ownerObject) {
  for (std::uint32_t slot : chainSlots(byObject_, ownerObject, &RoutineRecord::objectNext)) {
    RoutineRecord& r = *slots_[slot].record;
    if (slots_[slot].used && r.ownerObject == ownerObject && !r.stopped) {
      stopRecord(r);
      finish(r);
    }
  }
  if (depth_ == 0) collect();
}

void RoutineScheduler::stopAll() {
  // Goes by index and reads the size each time, since destroying a coroutine can run code that
  // starts routines and reallocates slots_.
  for (std::size_t slot = 1; slot < slots_.size(); ++slot) {
    if (!slots_[slot].used) continue;
    RoutineRecord& r = *slots_[slot].record;
    stopRecord(r);
    finish(r);
  }
  if (depth_ == 0) collect();
}

bool RoutineScheduler::isRunning(RoutineHandle handle) const {
  RoutineRecord* r = find(handle.id);
  return r && !r->stopped;
}

// ---- Resuming ----

void RoutineScheduler::takeDueTimed(std::vector<Timed>& heap, double now, WaitKind kind) {
  // The front is the earliest entry, so the loop ends at the first one not yet due. The tolerance
  // admits a due time that lies marginally past now. Stale entries are popped and dropped.
  while (!heap.empty() && heap.front().due <= now + kTimeTolerance) {
    std::pop_heap(heap.begin(), heap.end(), laterDue<Timed, Timed>);
    Timed t = heap.back();
    heap.pop_back();
    if (waiting({t.slot, t.ticket}, kind)) due_.push_back({t.slot, t.ticket});
  }
}

void RoutineScheduler::takeDueList(std::vector<WaitRef>& list, WaitKind kind) {
  std::vector<WaitRef> taken;
  taken.swap(list);
  for (const WaitRef& w : taken) {
    RoutineRecord* r = waiting(w, kind);
    if (!r) continue;
    // A next-frame wait filed in frame 7 stays in the list while the count is 7 and comes due at
    // 8. End-of-frame waits have no such test: all those in the list are taken.
    bool isDue = kind == WaitKind::EndOfFrame ||
                 (kind == WaitKind::NextFrame && time_.frameCount > r->frame) ||
                 (kind == WaitKind::FixedStep && fixedSteps_ > r->fixedStep);
    if (isDue) {
      due_.push_back(w);
    } else {
      list.push_back(w);  // suspended in this very moment: the next one serves it
    }
  }
  // Keep the list's storage for the next pass when nothing stayed behind.
  if (list.empty()) {
    taken.clear();
    list.swap(taken);
  }
}

void RoutineScheduler::resume(WaitKind phase) {
  // Only routines already waiting when the pass starts; new ones wait for the next pass.
  due_.clear();
  switch (phase) {
    case WaitKind::FixedStep:
      takeDueList(fixedStep_, WaitKind::FixedStep);
      break;
    case WaitKind::EndOfFrame:
      takeDueList(endOfFrame_, WaitKind::EndOfFrame);
      break;
    case WaitKind::NextFrame:  // the per-frame pass serves all time-based waits
      takeDueList(nextFrame_, WaitKind::NextFrame);
      takeDueTimed(scaled_, time_.time, WaitKind::ScaledSeconds);
      takeDueTimed(real_, time_.unscaledTime, WaitKind::RealSeconds);
      break;
    default:
      return;
  }
  if (due_.empty()) return;
  ordered_.clear();
  // Sorting by start order mixes the kinds of wait: a routine started first runs first, even if
  // another one's timer ran out earlier.
  for (const WaitRef& w : due_) ordered_.push_back({slots_[w.slot].record->order, w});
  std::sort(ordered_.begin(), ordered_.end(),
            [](const auto& a, const auto& b) { return a.first < b.first; });
  // The loop walks a local list, because a resumed body that led back into resume() would refill
  // due_ and ordered_.
  std::vector<std::pair<std::uint64_t, WaitRef>> pass = std::move(ordered_);
  ordered_.clear();
  for (const auto& [order, w] : pass) {
    RoutineRecord* r = slots_[w.slot].used ? slots_[w.slot].record.get() : nullptr;
    // Still the same wait: an earlier routine of this pass may have stopped or restarted it.
    if (r && r->ticket == w.ticket && !r->stopped && !r->running) run(*r);
  }
  pass.clear();
  // Hands the storage back to ordered_, so later passes need not allocate it again.
  if (ordered_.capacity() < pass.capacity()) ordered_.swap(pass);
  collect();
}

}  // namespace engine
