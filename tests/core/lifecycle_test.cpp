/*
 * Pins down when an engine calls the hooks of its components and in which order. In most tests a
 * Recorder writes each hook as a line into a Journal, the engine is driven by step(), and the
 * journal is compared as a whole or filtered by hook. Awake, enable and disable follow at once
 * from adding a component or switching something on or off, while start and update wait for a
 * step. Destruction waits for a step too, so an object can still be used between destroy() and the
 * next step. Clearing the journal between phases leaves only the lines of the phase under test.
 */
#include <gtest/gtest.h>

#include "tests/core/recorder.h"

using engine::Engine;
using engine::GameObject;
using test::Journal;
using test::Recorder;

TEST(Lifecycle, HooksRunInDocumentedOrder) {
  Journal j;  // outlives the engine, whose last hooks still write to it
  Engine e;
  GameObject* go = e.createObject("a");
  go->addComponent<Recorder>(&j);
  EXPECT_EQ(j, (Journal{"a:awake", "a:enable"}));
  e.step();
  // 1/60 s holds no full fixed step yet.
  EXPECT_EQ(j, (Journal{"a:awake", "a:enable", "a:start", "a:update", "a:late", "a:gui"}));
  j.clear();
  e.step(2);  // the third frame passes 0.02 s
  // Three frames of 1/60 s make 0.05 s, which holds two full fixed steps of 0.02 s.
  EXPECT_EQ(test::only(j, "fixed").size(), 2u);
  e.destroy(go);
  j.clear();
  e.step();
  // The journal was cleared after destroy(), so both lines come from the step: the call only marks
  // the object.
  EXPECT_EQ(j.back(), "a:destroy");
  EXPECT_EQ(j[j.size() - 2], "a:disable");
}

TEST(Lifecycle, InactiveObjectWakesOnFirstActivation) {
  Journal j;  // outlives the engine, whose last hooks still write to it
  Engine e;
  GameObject* go = e.createObject("a");
  go->setActive(false);
  go->addComponent<Recorder>(&j);
  e.step();
  EXPECT_TRUE(j.empty());
  go->setActive(true);
  EXPECT_EQ(j, (Journal{"a:awake", "a:enable"}));
  // No step has run while the object was active, so start is still owed. Switching off and on
  // again must not lose it, and it has to come before the first update.
  go->setActive(false);
  go->setActive(true);
  j.clear();
  e.step();
  EXPECT_EQ(j.front(), "a:start");
}

TEST(Lifecycle, SettingActiveAgainIsNoOp) {
  Journal j;  // outlives the engine, whose last hooks still write to it
  Engine e;
  GameObject* go = e.createObject("a");
  go->addComponent<Recorder>(&j);
  go->setActive(true);
  EXPECT_EQ(j, (Journal{"a:awake", "a:enable"}));
}

TEST(Lifecycle, ParentActivationReachesOnlyActiveChildren) {
  Journal j;  // outlives the engine, whose last hooks still write to it
  Engine e;
  GameObject* parent = e.createObject("p");
  GameObject* on = e.createObject("on", parent);
  GameObject* off = e.createObject("off", parent);
  off->setActive(false);
  parent->setActive(false);
  // Added while the parent is off, so not even the child whose own flag is on wakes up.
  for (GameObject* go : {parent, on, off}) go->addComponent<Recorder>(&j);
  EXPECT_TRUE(j.empty());
  EXPECT_FALSE(on->activeInHierarchy());
  parent->setActive(true);
  // The parent comes before its child, and no step is needed. "off" stays silent because its own
  // flag is still off.
  EXPECT_EQ(j, (Journal{"p:awake", "p:enable", "on:awake", "on:enable"}));
  EXPECT_FALSE(off->activeInHierarchy());
  j.clear();
  parent->setActive(false);
  EXPECT_EQ(j, (Journal{"p:disable", "on:disable"}));
  j.clear();
  off->setActive(true);  // parent still off: nothing wakes
  EXPECT_TRUE(j.empty());
  parent->setActive(true);
  // "on" woke earlier and is merely enabled again, while "off" is active in the hierarchy for the
  // first time and so gets its awake here.
  EXPECT_EQ(j, (Journal{"p:enable", "on:enable", "off:awake", "off:enable"}));
}

TEST(Lifecycle, ReparentingUnderInactiveParentDisables) {
  Journal j;  // outlives the engine, whose last hooks still write to it
  Engine e;
  GameObject* hidden = e.createObject("hidden");
  hidden->setActive(false);
  GameObject* child = e.createObject("c");
  child->addComponent<Recorder>(&j);
  j.clear();
  // Moving the object is enough to disable it: its own flag is untouched, but an ancestor is now
  // off.
  child->transform().setParent(&hidden->transform());
  EXPECT_EQ(j, (Journal{"c:disable"}));
  EXPECT_FALSE(child->activeInHierarchy());
}

TEST(Lifecycle, DisabledComponentAwakesButNeverStartsUntilEnabled) {
  Journal j;  // outlives the engine, whose last hooks still write to it
  Engine e;
  GameObject* go = nullptr;
  // Inside build() the component is switched off before its awake runs. Without it, addComponent
  // would already have logged an enable.
  e.build([&] {
    go = e.createObject("a");
    auto* r = go->addComponent<Recorder>(&j);
    r->setEnabled(false);
  });
  EXPECT_EQ(j, (Journal{"a:awake"}));
  e.step();
  EXPECT_EQ(j, (Journal{"a:awake"}));
  go->getComponent<Recorder>()->setEnabled(true);
  e.step();
  EXPECT_EQ(j[1], "a:enable");
  EXPECT_EQ(j[2], "a:start");
}

// seenInAwake tells the cases apart: -1 if awake never ran, 0 if it ran inside addComponent before
// the field was set, 7 if it waited for the end of build().
TEST(Lifecycle, BuildDefersAwakeUntilFieldsAreSet) {
  struct Reader : engine::Component {
    int value = 0;
    int seenInAwake = -1;
    void awake() override { seenInAwake = value; }
  };
  Engine e;
  Reader* r = nullptr;
  e.build([&] {
    GameObject* go = e.createObject("a");
    r = go->addComponent<Reader>();
    r->value = 7;
  });
  EXPECT_EQ(r->seenInAwake, 7);
}

namespace {
// Hides the order inherited from Recorder. Lower values run first, and a plain Recorder falls
// between -100 and 100.
struct Late : Recorder {
  using Recorder::Recorder;
  static constexpr int kExecutionOrder = 100;
};
struct Early : Recorder {
  using Recorder::Recorder;
  static constexpr int kExecutionOrder = -100;
};
}  // namespace

// "late" is created first and "early" last, so creation order alone would give the wrong result.
// "first" and "second" share one order, and there creation order decides.
TEST(Lifecycle, ExecutionOrderAndCreationOrder) {
  Journal j;  // outlives the engine, whose last hooks still write to it
  Engine e;
  e.createObject("late")->addComponent<Late>(&j);
  e.createObject("first")->addComponent<Recorder>(&j);
  e.createObject("second")->addComponent<Recorder>(&j);
  e.createObject("early")->addComponent<Early>(&j);
  e.step();
  EXPECT_EQ(test::only(j, ":update"),
            (Journal{"early:update", "first:update", "second:update", "late:update"}));
}

TEST(Lifecycle, ComponentAddedDuringUpdateStartsNextFrame) {
  struct Spawner : engine::Component {
    Journal* j;
    explicit Spawner(Journal* journal) : j(journal) {}
    void update() override {
      // The counter goes up with every update, so the recorder is added in the first one only.
      if (Time() == 1) gameObject().addComponent<Recorder>(j, "new");
    }
    int frames = 0;
    int Time() { return ++frames; }
  };
  Journal j;  // outlives the engine, whose last hooks still write to it
  Engine e;
  e.createObject("a")->addComponent<Spawner>(&j);
  e.step();
  // Awake and enable run inside addComponent even in the middle of an update, but start and update
  // do not follow in the same frame.
  EXPECT_EQ(j, (Journal{"new:awake", "new:enable"}));
  e.step();
  EXPECT_EQ(j[2], "new:start");
  EXPECT_EQ(test::only(j, "update"), (Journal{"new:update"}));
}

namespace {
// One way of switching a component off and destroying it within a frame.
struct SwitchOffCase {
  const char* name;
  // A plain function pointer: lambdas without captures convert to it, so a case gets everything it
  // touches through the parameters.
  void (*calls)(Engine&, GameObject& parent, GameObject& go, Recorder& r);
  int disables;  // onDisable calls expected in all
};

const SwitchOffCase kSwitchOffCases[] = {
    {"destroy then deactivate",
     [](Engine& e, GameObject&, GameObject& go, Recorder&) {
       e.destroy(&go);
       go.setActive(false);
     },
     1},
    {"deactivate then destroy",
     [](Engine& e, GameObject&, GameObject& go, Recorder&) {
       go.setActive(false);
       e.destroy(&go);
     },
     1},
    {"destroy, deactivate, activate",
     [](Engine& e, GameObject&, GameObject& go, Recorder&) {
       e.destroy(&go);
       go.setActive(false);
       // If this enabled the recorder again, its destruction would need a second disable and the
       // count would be 2.
       go.setActive(true);
     },
     1},
    {"destroy then deactivate the parent",
     [](Engine& e, GameObject& parent, GameObject& go, Recorder&) {
       e.destroy(&go);
       parent.setActive(false);
     },
     1},
    {"destroy the parent then deactivate",
     [](Engine& e, GameObject& parent, GameObject& go, Recorder&) {
       // The child goes down with its parent, so it is switched off here while already due for
       // destruction.
       e.destroy(&parent);
       go.setActive(false);
     },
     1},
    {"destroy the component then disable it",
     [](Engine& e, GameObject&, GameObject&, Recorder& r) {
       e.destroy(&r);
       r.setEnabled(false);
     },
     1},
    {"destroy the component then deactivate",
     [](Engine& e, GameObject&, GameObject& go, Recorder& r) {
       e.destroy(&r);
       go.setActive(false);
     },
     1},
    {"disable then destroy",
     [](Engine& e, GameObject&, GameObject& go, Recorder& r) {
       r.setEnabled(false);
       e.destroy(&go);
     },
     1},
    {"destroy the component and then its object",
     [](Engine& e, GameObject&, GameObject& go, Recorder& r) {
       // The recorder is due twice, by itself and through its object, yet must log a single
       // destroy.
       e.destroy(&r);
       e.destroy(&go);
       go.setActive(false);
     },
     1},
    {"destroy with a delay, deactivate now",
     [](Engine& e, GameObject&, GameObject& go, Recorder&) {
       // The object is disabled while its delay is still running. 0.01 s is shorter than one frame
       // of 1/60 s, so it is gone within the two steps of the test.
       e.destroy(&go, 0.01f);
       go.setActive(false);
     },
     1},
};
}  // namespace

TEST(Lifecycle, OneDisableBeforeDestroyWhateverTheOrder) {
  for (const SwitchOffCase& test : kSwitchOffCases) {
    SCOPED_TRACE(test.name);
    Journal j;
    Engine e;
    GameObject* parent = e.createObject("p");
    GameObject* go = e.createObject("a", parent);
    auto* r = go->addComponent<Recorder>(&j);
    e.step();
    // Drops awake, enable, start and the first frame's lines, so only what the case causes is
    // counted.
    j.clear();
    test.calls(e, *parent, *go, *r);
    e.step(2);
    EXPECT_EQ(test::only(j, ":disable").size(), static_cast<std::size_t>(test.disables));
    ASSERT_EQ(test::only(j, ":destroy"), (Journal{"a:destroy"}));
    EXPECT_EQ(j.back(), "a:destroy");  // the disable came first
  }
}

TEST(Lifecycle, NeverEnabledComponentGetsNoDisable) {
  Journal j;
  Engine e;
  GameObject* go = nullptr;
  e.build([&] {
    go = e.createObject("a");
    go->addComponent<Recorder>(&j)->setEnabled(false);
  });
  e.destroy(go);
  // The recorder was never enabled, so neither this nor the destruction in the step may log a
  // disable. Awake did run, so destroy is still owed.
  go->setActive(false);
  e.step();
  EXPECT_EQ(j, (Journal{"a:awake", "a:destroy"}));
}
