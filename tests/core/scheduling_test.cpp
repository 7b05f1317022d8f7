// The engine's bookkeeping under load: orders kept, stale entries skipped, places reused.
#include <gtest/gtest.h>

#include "tests/core/recorder.h"

using engine::Engine;
using engine::GameObject;
using engine::Routine;
using engine::RoutineHandle;
using test::Journal;

namespace {

// One routine for each kind of wait. The labels are taken by value because a routine outlives the
// call that made it, and a reference to a temporary would dangle once it resumes. The journal must
// be set before a routine writes.
struct Waits : engine::Component {
  Journal* j = nullptr;
  Routine seconds(double s, std::string label) {
    co_await engine::waitSeconds(s);
    j->push_back(label + ":seconds");
  }
  Routine frames(int count, std::string label) {
    for (int i = 0; i < count; ++i) co_await engine::nextFrame();
    j->push_back(label + ":frames");
  }
  Routine real(double s, std::string label) {
    co_await engine::waitRealSeconds(s);
    j->push_back(label + ":real");
  }
};

struct Calls : engine::Component {
  Journal* j = nullptr;
  void A() { j->push_back(name() + ":A"); }
  void B() { j->push_back(name() + ":B"); }
  // Cancels B on its own component alone; a B pending on another object still runs.
  void StopB() {
    j->push_back(name() + ":StopB");
    cancelInvoke("B");
  }
  static void describe(engine::Methods<Calls>& m) {
    m.message("A", &Calls::A);
    m.message("B", &Calls::B);
    m.message("StopB", &Calls::StopB);
  }
};

struct Updates : engine::Component {
  Journal* j = nullptr;
  void update() override { j->push_back(name()); }
};
// Components with a lower order update first, so these run before plain Updates even when added
// later.
struct EarlyUpdates : Updates {
  static constexpr int kExecutionOrder = -5;
};

}  // namespace

TEST(Scheduling, RoutinesDueTogetherResumeInStartOrderWhateverTheirWait) {
  Journal j;
  Engine e{engine::EngineConfig{0.1, false}};
  auto* w = e.createObject("w")->addComponent<Waits>();
  w->j = &j;
  w->startRoutine(w->seconds(0.2, "1"));
  w->startRoutine(w->frames(2, "2"));
  w->startRoutine(w->real(0.2, "3"));
  // The wait of 0.15 s runs out before the 0.2 s ones, but with frames of 0.1 s all four are seen
  // as due in the second frame, where the order of starting decides.
  w->startRoutine(w->seconds(0.15, "4"));
  e.step();
  EXPECT_TRUE(j.empty());
  e.step();
  EXPECT_EQ(j, (Journal{"1:seconds", "2:frames", "3:real", "4:seconds"}));
}

TEST(Scheduling, StoppedRoutinesNeverResumeAndTheirPlacesServeNewOnes) {
  Journal j;
  Engine e{engine::EngineConfig{0.1, false}};
  auto* w = e.createObject("w")->addComponent<Waits>();
  w->j = &j;
  std::vector<RoutineHandle> old;
  // Enough routines to make the bookkeeping reuse places once they are all stopped.
  for (int i = 0; i < 200; ++i) old.push_back(w->startRoutine(w->seconds(0.3, "old")));
  for (RoutineHandle h : old) w->stopRoutine(h);
  EXPECT_EQ(e.routines().count(), 0u);
  RoutineHandle fresh = w->startRoutine(w->seconds(0.3, "new"));
  for (RoutineHandle h : old) {
    // Even if the new routine sits in an old place, its handle must differ, or a stale handle
    // could stop it.
    EXPECT_NE(h, fresh);
    EXPECT_FALSE(e.routines().isRunning(h));
  }
  w->stopRoutine(old.front());  // an old handle leaves the new routine in its place alone
  EXPECT_TRUE(e.routines().isRunning(fresh));
  e.step(4);
  EXPECT_EQ(j, (Journal{"new:seconds"}));
}

TEST(Scheduling, InvokesRunByDueTimeThenAskingOrderAndCancelsHoldMidPass) {
  Journal j;
  Engine e{engine::EngineConfig{0.1, false}};
  auto* a = e.createObject("a")->addComponent<Calls>();
  auto* b = e.createObject("b")->addComponent<Calls>();
  a->j = b->j = &j;
  b->invoke("A", 0.2f);
  a->invoke("A", 0.2f);
  a->invoke("StopB", 0.1f);
  b->invoke("B", 0.1f);
  a->invoke("B", 0.15f);  // cancelled by a's StopB before it comes due
  b->invokeRepeating("A", 0.3f, 0.1f);
  e.step(3);
  // At 0.1 s a's StopB runs before b's B, as it was asked for first, and removes a's own B due at
  // 0.15. At 0.2 s b's A comes before a's, again by asking order. At 0.3 s b's repeating call
  // fires for the first time.
  EXPECT_EQ(j, (Journal{"a:StopB", "b:B", "b:A", "a:A", "b:A"}));
  EXPECT_FALSE(a->isInvoking());
  EXPECT_TRUE(b->isInvoking("A"));
  EXPECT_FALSE(b->isInvoking("B"));
  e.destroy(b);  // its repeating call goes with it at the end of the frame
  e.step();
  j.clear();
  // The repeating call had an interval of one frame, so any survivor would show in these three.
  e.step(3);
  EXPECT_TRUE(j.empty());
}

TEST(Scheduling, HookOrderHoldsThroughRemovalsAndLateJoiners) {
  Journal j;
  Engine e;
  std::vector<GameObject*> objects;
  for (int i = 0; i < 10; ++i) {
    GameObject* go = e.createObject(std::to_string(i));
    go->addComponent<Updates>()->j = &j;
    objects.push_back(go);
  }
  e.step();
  for (int i = 0; i < 10; ++i) {
    // Removes eight of ten, leaving gaps before, between and after the two that stay.
    if (i != 3 && i != 8) e.destroy(objects[static_cast<std::size_t>(i)]);
  }
  e.step();
  e.createObject("late")->addComponent<Updates>()->j = &j;
  e.createObject("early")->addComponent<EarlyUpdates>()->j = &j;
  e.step();
  // The newcomers have had their first frame by now, so the journal below holds one settled frame.
  j.clear();
  e.step();
  EXPECT_EQ(j, (Journal{"early", "3", "8", "late"}));
  EXPECT_EQ(e.objectCount(), 4u);
  EXPECT_EQ(e.activeScene().objects().size(), 4u);
  std::vector<std::string> names;
  for (const auto& go : e.activeScene().objects()) names.push_back(go->name());
  // The scene lists objects in creation order, so "early" stands last here although it updates
  // first.
  EXPECT_EQ(names, (std::vector<std::string>{"3", "8", "late", "early"}));
  EXPECT_EQ(e.find("8"), objects[8]);
}

TEST(Scheduling, DestroysDueTogetherRunInTheOrderAskedFor) {
  Journal j;
  Engine e{engine::EngineConfig{0.1, false}};
  GameObject* later = e.createObject("later");
  GameObject* sooner = e.createObject("sooner");
  GameObject* now = e.createObject("now");
  for (GameObject* go : {later, sooner, now}) go->addComponent<test::Recorder>(&j);
  e.step();
  // Time is 0.1 s here, so this falls due at 0.3 and the next at 0.25. The frame at 0.3 is the
  // first to see either, and it follows the order of asking, not the exact due times.
  e.destroy(later, 0.2f);
  e.destroy(sooner, 0.15f);  // both come due in the same frame
  e.step();
  e.destroy(now);
  j.clear();
  e.step();
  EXPECT_EQ(test::only(j, "destroy"), (Journal{"later:destroy", "sooner:destroy", "now:destroy"}));
}
