/*
 * Connects coroutine bodies to the scheduler: a co_await reaches the routine's record through its
 * promise and files a wait there.
 */
#include "platform/core/routine.h"

#include <exception>

#include "platform/core/log.h"
#include "platform/core/routine_scheduler.h"

namespace engine {

void Routine::promise_type::unhandled_exception() {
  try {
    throw;
  } catch (const std::exception& e) {
    logError(str("A routine stopped on an exception: ", e.what()));
  } catch (...) {
    logError("A routine stopped on an exception");
  }
}

Routine& Routine::operator=(Routine&& other) noexcept {
  if (this != &other) {
    if (handle_) handle_.destroy();
    handle_ = other.handle_;
    other.handle_ = {};
  }
  return *this;
}

Routine::~Routine() {
  if (handle_) handle_.destroy();
}

bool Routine::Awaiter::await_suspend(Handle outer) {
  RoutineRecord* record = outer.promise().record;
  if (!record) {
    // Without a record there is no scheduler to take the released inner coroutine, so it is
    // destroyed here and the outer one goes on.
    inner.destroy();
    return false;
  }
  RoutineScheduler& scheduler = *record->scheduler;
  // The inner routine runs inside start() up to its first wait, under the same owner, so stopping
  // that owner's routines covers both.
  RoutineHandle started = scheduler.start(inner, record->owner, record->ownerObject);
  if (!scheduler.isRunning(started)) return false;  // ended without waiting
  scheduler.suspend(*record, {WaitKind::Routine, 0, started.id});
  return true;
}

void WaitAwaiter::await_suspend(Routine::Handle h) {
  RoutineRecord* record = h.promise().record;
  if (record) record->scheduler->suspend(*record, request);
}

}  // namespace engine
