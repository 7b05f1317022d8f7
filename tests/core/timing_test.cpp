/*
 * Checks what depends on the clock: delayed and repeating calls, the waits of routines, time
 * scale, delayed destroys and the fixed step. World holds an engine that moves 0.1 s per step, and
 * a Timed component that counts its ticks and logs its events. A call or wait fires in the first
 * frame whose time has reached its due time, so the tests count steps to know what must have
 * happened. Routines run at once up to their first wait, and may log before any step.
 */
#include <gtest/gtest.h>

#include "tests/core/recorder.h"

using engine::Engine;
using engine::GameObject;
using engine::Routine;
using engine::Time;

namespace {

struct Timed : engine::Component {
  std::vector<std::string> events;
  int ticks = 0;

  void Tick() { ++ticks; }
  void Ping() { events.push_back(engine::str("ping ", Time::time())); }
  Routine scaled() {
    events.push_back("scaled begin");
    co_await engine::waitSeconds(1.0);
    events.push_back("scaled end");
  }
  Routine real() {
    co_await engine::waitRealSeconds(1.0);
    events.push_back("real end");
  }
  Routine frames() {
    events.push_back(engine::str("frame ", Time::frameCount()));
    co_await engine::nextFrame();
    events.push_back(engine::str("frame ", Time::frameCount()));
  }
  Routine inner() {
    co_await engine::waitSeconds(0.5);
    events.push_back("inner");
  }
  // Waits for a whole other routine; its own line follows in the same frame in which inner ends.
  Routine outer() {
    co_await inner();
    events.push_back("outer");
  }
  Routine endOfFrame() {
    co_await engine::waitEndOfFrame();
    events.push_back("end of frame");
  }
  Routine fixedStep() {
    co_await engine::waitFixedStep();
    events.push_back(engine::str("fixed ", Time::fixedTime()));
  }

  static void describe(engine::Methods<Timed>& m) {
    m.message("Tick", &Timed::Tick);
    m.message("Ping", &Timed::Ping);
    // Registered so that it can be started and stopped by name; the other routines here are
    // started by calling them.
    m.routine("scaled", &Timed::scaled);
  }
};

struct World {
  Engine e{engine::EngineConfig{0.1, false}};  // ten frames a second keeps the sums exact
  // The engine owns the component and must be built before it, hence the order of these two
  // members. The pointer goes stale once the object is destroyed.
  Timed* t = e.createObject("timed")->addComponent<Timed>();
  bool has(const std::string& event) const {
    return std::find(t->events.begin(), t->events.end(), event) != t->events.end();
  }
};

}  // namespace

TEST(Timing, InvokeAfterDelayAndRepeating) {
  World w;
  // 0.25 s falls between frames, so the call waits for the third one, at 0.3 s.
  w.t->invoke("Tick", 0.25f);
  w.t->invokeRepeating("Ping", 0.2f, 0.3f);
  EXPECT_TRUE(w.t->isInvoking("Tick"));
  w.e.step(2);
  EXPECT_EQ(w.t->ticks, 0);
  w.e.step(1);
  EXPECT_EQ(w.t->ticks, 1);
  EXPECT_FALSE(w.t->isInvoking("Tick"));
  w.e.step(5);  // t = 0.8
  EXPECT_EQ(w.t->events, (std::vector<std::string>{"ping 0.2", "ping 0.5", "ping 0.8"}));
  w.t->cancelInvoke("Ping");
  w.e.step(5);
  EXPECT_EQ(w.t->events.size(), 3u);
}

TEST(Timing, InvokeNowRunsNextFrame) {
  World w;
  w.e.step();
  w.t->invoke("Tick", 0.0f);
  // A delay of zero does not call the method on the spot.
  EXPECT_EQ(w.t->ticks, 0);
  w.e.step();
  EXPECT_EQ(w.t->ticks, 1);
}

TEST(Timing, InvokeOfUnknownMethodLogs) {
  World w;
  test::LogCapture logs;
  w.t->invoke("Nope", 0.0f);
  w.e.step(2);
  EXPECT_TRUE(logs.contains("Nope"));
}

TEST(Timing, TimeScaleZeroStopsGameTimeButNotRealTime) {
  World w;
  w.t->invoke("Tick", 0.5f);
  w.t->startRoutine(w.t->scaled());
  w.t->startRoutine(w.t->real());
  Time::setTimeScale(0.0f);
  // Twenty steps are 2 s of real time, enough for the 1 s real wait, while game time stands still.
  w.e.step(20);
  EXPECT_EQ(w.t->ticks, 0);
  EXPECT_FALSE(w.has("scaled end"));
  EXPECT_TRUE(w.has("real end"));
  EXPECT_FLOAT_EQ(Time::time(), 0.0f);
  EXPECT_FLOAT_EQ(Time::fixedTime(), 0.0f);
  Time::setTimeScale(1.0f);
  // One second of game time, counted from 0 as nothing passed before, covers both the 0.5 s call
  // and the 1 s wait.
  w.e.step(10);
  EXPECT_EQ(w.t->ticks, 1);
  EXPECT_TRUE(w.has("scaled end"));
}

TEST(Timing, RoutineWaits) {
  World w;
  w.e.step();
  w.t->startRoutine(w.t->frames());
  w.t->startRoutine(w.t->endOfFrame());
  w.t->startRoutine(w.t->outer());
  // The first part of frames() has already run inside startRoutine; the other two are still
  // waiting.
  EXPECT_EQ(w.t->events, (std::vector<std::string>{"frame 1"}));
  w.e.step();
  EXPECT_EQ(w.t->events, (std::vector<std::string>{"frame 1", "frame 2", "end of frame"}));
  w.e.step(4);  // t = 0.6: inner ended, outer went on at once
  EXPECT_TRUE(w.has("inner"));
  EXPECT_TRUE(w.has("outer"));
}

TEST(Timing, RoutineWaitingForFixedStep) {
  World w;
  w.t->startRoutine(w.t->fixedStep());
  w.e.step();
  // The routine goes on after the first fixed step of the frame, not after the whole 0.1 s.
  EXPECT_EQ(w.t->events, (std::vector<std::string>{"fixed 0.02"}));
}

TEST(Timing, RoutinesStopByNameHandleAndDeactivation) {
  World w;
  w.t->startRoutine("scaled");
  w.t->stopRoutine("scaled");
  auto handle = w.t->startRoutine(w.t->real());
  w.t->stopRoutine(handle);
  w.e.step(20);
  // The begin line was written during startRoutine, before the stop; nothing after a wait was
  // reached.
  EXPECT_EQ(w.t->events, (std::vector<std::string>{"scaled begin"}));

  w.t->startRoutine(w.t->scaled());
  w.t->gameObject().setActive(false);
  // Switching the object off ended the routine for good, so switching it on again does not bring
  // it back.
  w.t->gameObject().setActive(true);
  w.e.step(20);
  EXPECT_FALSE(w.has("scaled end"));
  EXPECT_EQ(w.e.routines().count(), 0u);
}

TEST(Timing, DisablingTheComponentKeepsRoutines) {
  World w;
  w.t->startRoutine(w.t->scaled());
  // Unlike deactivating the object, this leaves its routines running.
  w.t->setEnabled(false);
  w.e.step(20);
  EXPECT_TRUE(w.has("scaled end"));
}

TEST(Timing, DestroyedObjectsRoutinesAndInvokesEnd) {
  World w;
  w.t->startRoutine(w.t->scaled());
  w.t->invoke("Tick", 0.5f);
  w.e.destroy(&w.t->gameObject());
  w.e.step(20);
  // The component is gone after the first step, so the test asks the engine and no longer touches
  // w.t.
  EXPECT_EQ(w.e.routines().count(), 0u);
}

TEST(Timing, DelayedDestroyAndFixedStepCap) {
  World w;
  GameObject* go = w.e.createObject("doomed");
  engine::Ref<GameObject> ref(go);
  // Due at 0.35 s, so the object survives the frame at 0.3 and goes in the one at 0.4.
  w.e.destroy(go, 0.35f);
  w.e.step(3);
  EXPECT_TRUE(ref);
  w.e.step(1);
  EXPECT_FALSE(ref);

  struct Counter : engine::Component {
    int steps = 0;
    void fixedUpdate() override { ++steps; }
  };
  auto* c = w.e.createObject("c")->addComponent<Counter>();
  w.e.step();  // start
  // Drops the steps of the ordinary frame, so that the count covers the stalled one alone.
  c->steps = 0;
  w.e.virtualClock()->advance(10.0);  // a stall counts as a third of a second, capped at 8 steps
  w.e.frame();
  // A third of a second would hold 16 fixed steps of 0.02 s, so 8 shows the cap at work.
  EXPECT_EQ(c->steps, 8);
}

TEST(Timing, TimeSinceLevelLoadRestartsOnLoad) {
  Engine e{engine::EngineConfig{0.1, false}};
  e.registerScene("Level", [](engine::Scene&) {});
  e.step(5);
  EXPECT_NEAR(Time::timeSinceLevelLoad(), 0.5f, 1e-5f);
  e.loadScene("level");  // takes effect at the end of the next frame
  e.step(2);
  // The load happens as the sixth frame ends, at 0.6 s, so the seventh frame is 0.1 s into the
  // level while the total time runs on to 0.7.
  EXPECT_NEAR(Time::timeSinceLevelLoad(), 0.1f, 1e-5f);
  EXPECT_NEAR(Time::time(), 0.7f, 1e-5f);
}
