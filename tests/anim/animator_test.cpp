/*
 * Checks the Animator as a state machine: a controller describes layers, states, parameters and
 * transitions, and the component walks through them and writes the blended pose. Panel builds a
 * controller with three states but attaches it only in start, so a test can first add states,
 * parameters and transitions of its own. After that a test plays a state or sets parameters, steps
 * a known time, and reads the state name, the transition flag and the panel's x. The x ranges of
 * the states differ, so a position also shows which clip is driving it.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>

#include "platform/anim/animator.h"
#include "platform/core/engine.h"
#include "tests/support/log_capture.h"

using engine::AnimationClip;
using engine::AnimationCurve;
using engine::Animator;
using engine::AnimatorConditionMode;
using engine::AnimatorController;
using engine::AnimatorParameterType;
using engine::CurveProperty;
using engine::Engine;
using engine::GameObject;

namespace {

// Equal ends make a constant pose. No wrap mode is given because looping is chosen for each state
// when it is added to the controller.
std::shared_ptr<AnimationClip> slide(std::string name, float from, float to) {
  auto clip = std::make_shared<AnimationClip>(std::move(name));
  clip->setCurve("", CurveProperty::PositionX, AnimationCurve::linear({{0, from}, {1, to}}));
  return clip;
}

// A menu panel that slides in and out; frames of 1/8 s keep every sum exact.
struct Panel {
  Engine e{engine::EngineConfig{0.125, false}};
  GameObject* panel = e.createObject("panel");
  Animator* animator = panel->addComponent<Animator>();
  std::shared_ptr<AnimatorController> controller = std::make_shared<AnimatorController>();

  // Fills the controller but leaves the animator without one, which the test for a missing
  // controller relies on.
  Panel() {
    // -5 lies outside the 0 to 10 that the two slides cover, so x alone tells this state from
    // them.
    controller->addState("Hidden", slide("hidden", -5, -5));
    // The last two arguments are the speed and whether the state loops. State names are matched as
    // plain strings, so tests must repeat them letter for letter.
    controller->addState("SettingIncomeAnimation", slide("in", 0, 10), 1, false);
    controller->addState("SettingOutGoingnimation", slide("out", 10, 0), 1, false);
    controller->baseLayer().defaultState = "Hidden";
  }
  void start() { animator->setController(controller); }
  float x() const { return panel->transform().localPosition().x; }
  // Rounds to whole frames of 1/8 s; 0.875 gives 7 steps.
  void seconds(float s) { e.step(static_cast<int>(s * 8 + 0.5f)); }
};

}  // namespace

// The default state is entered as soon as the controller is set, before any frame. Switching the
// object off and on goes back to that state, unless keepAnimatorStateOnDisable is set beforehand.
TEST(Animator, StartsInTheDefaultStateAndAgainAfterReactivation) {
  Panel p;
  p.start();
  EXPECT_EQ(p.animator->currentStateName(), "Hidden");
  p.seconds(0.125f);
  EXPECT_FLOAT_EQ(p.x(), -5);
  p.animator->play("SettingIncomeAnimation");
  p.panel->setActive(false);
  p.panel->setActive(true);
  EXPECT_EQ(p.animator->currentStateName(), "Hidden");

  p.animator->keepAnimatorStateOnDisable = true;
  p.animator->play("SettingIncomeAnimation");
  p.panel->setActive(false);
  p.panel->setActive(true);
  EXPECT_EQ(p.animator->currentStateName(), "SettingIncomeAnimation");
}

// A state can be named by text or by hash, and the hash may be of the bare name or of the full
// path with the layer's name in front.
TEST(Animator, PlaysStatesByNameAndHash) {
  Panel p;
  p.start();
  p.animator->play("SettingIncomeAnimation");
  EXPECT_TRUE(p.animator->isInState("SettingIncomeAnimation"));
  p.seconds(0.5f);
  EXPECT_FLOAT_EQ(p.x(), 5);
  EXPECT_FLOAT_EQ(p.animator->currentNormalizedTime(), 0.5f);

  p.animator->play(Animator::stringToHash("Base Layer.SettingOutGoingnimation"));
  EXPECT_EQ(p.animator->currentStateName(), "SettingOutGoingnimation");
  EXPECT_TRUE(p.animator->isInState(Animator::stringToHash("SettingOutGoingnimation")));
  p.seconds(0.25f);
  EXPECT_FLOAT_EQ(p.x(), 7.5f);

  // Layer 0, starting halfway through the clip. One frame later the time is 0.625 and x is 6.25.
  p.animator->play(Animator::stringToHash("SettingIncomeAnimation"), 0, 0.5f);
  p.seconds(0.125f);
  EXPECT_FLOAT_EQ(p.x(), 6.25f);
  p.seconds(2);  // no loop: holds the last pose and stays in the state
  EXPECT_FLOAT_EQ(p.x(), 10);
  EXPECT_TRUE(p.animator->isInState("SettingIncomeAnimation"));
}

// Playing the state that is already current does nothing to its time, so two quarters add up to x
// 5. An explicit time of 0 does restart it, and one frame then gives 1.25.
TEST(Animator, PlayingTheCurrentStateCarriesOnUnlessGivenATime) {
  Panel p;
  p.start();
  p.animator->play("SettingIncomeAnimation");
  p.seconds(0.25f);
  p.animator->play("SettingIncomeAnimation");
  p.seconds(0.25f);
  EXPECT_FLOAT_EQ(p.x(), 5);
  p.animator->play("SettingIncomeAnimation", 0, 0);
  p.seconds(0.125f);
  EXPECT_FLOAT_EQ(p.x(), 1.25f);
}

// The state's speed and the animator's speed multiply. 0.75 s at double speed is 1.5 clip lengths:
// the loop wraps to 0.5 and shows 5, the other row holds the end at 10. Backwards from 0, a loop
// wraps to 0.75 and shows 7.5.
TEST(Animator, StateSpeedLoopAndAnimatorSpeed) {
  struct Case {
    const char* what;
    float stateSpeed;
    bool loop;
    float animatorSpeed;
    float after, x;
  };
  const Case cases[] = {{"double speed loops round", 2, true, 1, 0.75f, 5},
                        {"double speed holds the end", 2, false, 1, 0.75f, 10},
                        {"animator at half speed", 1, true, 0.5f, 0.5f, 2.5f},
                        {"backwards", -1, true, 1, 0.25f, 7.5f}};
  for (const Case& c : cases) {
    Panel p;
    // Added before start, as are the extra states in the other tests.
    p.controller->addState("Spin", slide("spin", 0, 10), c.stateSpeed, c.loop);
    p.start();
    p.animator->speed = c.animatorSpeed;
    p.animator->play("Spin");
    p.seconds(c.after);
    EXPECT_FLOAT_EQ(p.x(), c.x) << c.what;
  }
}

TEST(Animator, CrossFadeBlendsOverItsDuration) {
  Panel p;
  p.controller->addState("Open", slide("open", 10, 10));
  p.start();
  p.animator->crossFade("Open", 0.5f);
  // The fade is reported at once, before a frame has run, and the old state stays current until
  // the fade is complete.
  EXPECT_TRUE(p.animator->isInTransition());
  EXPECT_EQ(p.animator->nextStateName(), "Open");
  p.seconds(0.25f);
  EXPECT_FLOAT_EQ(p.x(), 2.5f);  // halfway between -5 and 10
  p.seconds(0.25f);
  EXPECT_FLOAT_EQ(p.x(), 10);
  EXPECT_EQ(p.animator->currentStateName(), "Open");
  EXPECT_FALSE(p.animator->isInTransition());
}

// Puts each parameter type through the same course: with the condition false the machine must stay
// in "Hidden", and once it is true it must fade to "Open". The float rows miss with a value
// exactly on the threshold, which shows that Greater and Less are strict.
TEST(Animator, FollowsATransitionWhenItsConditionHolds) {
  struct Case {
    const char* what;
    AnimatorParameterType type;
    AnimatorConditionMode mode;
    float threshold;
    std::function<void(Animator&)> miss;  // leaves the condition false
    std::function<void(Animator&)> hit;   // makes it true
  };
  const Case cases[] = {
      {"bool", AnimatorParameterType::Bool, AnimatorConditionMode::If, 0,
       [](Animator& a) { a.setBool("p", false); }, [](Animator& a) { a.setBool("p", true); }},
      {"bool clear", AnimatorParameterType::Bool, AnimatorConditionMode::IfNot, 0,
       [](Animator& a) { a.setBool("p", true); }, [](Animator& a) { a.setBool("p", false); }},
      {"trigger", AnimatorParameterType::Trigger, AnimatorConditionMode::If, 0,
       [](Animator& a) { a.resetTrigger("p"); }, [](Animator& a) { a.setTrigger("p"); }},
      {"float above", AnimatorParameterType::Float, AnimatorConditionMode::Greater, 0.5f,
       [](Animator& a) { a.setFloat("p", 0.5f); }, [](Animator& a) { a.setFloat("p", 0.8f); }},
      {"float below", AnimatorParameterType::Float, AnimatorConditionMode::Less, 0.5f,
       [](Animator& a) { a.setFloat("p", 0.5f); }, [](Animator& a) { a.setFloat("p", 0.2f); }},
      {"integer equal", AnimatorParameterType::Int, AnimatorConditionMode::Equals, 2,
       [](Animator& a) { a.setInteger("p", 3); }, [](Animator& a) { a.setInteger("p", 2); }},
      {"integer different", AnimatorParameterType::Int, AnimatorConditionMode::NotEqual, 2,
       [](Animator& a) { a.setInteger("p", 2); }, [](Animator& a) { a.setInteger("p", 1); }},
  };
  for (const Case& c : cases) {
    Panel p;
    p.controller->addState("Open", slide("open", 10, 10));
    // IfNot holds for a clear flag, so the parameter of that row starts set.
    p.controller->addParameter("p", c.type, c.mode == AnimatorConditionMode::IfNot ? 1.0f : 0.0f);
    p.controller->addTransition("Hidden", "Open", {{"p", c.mode, c.threshold}}, 0.5f);
    p.start();
    // Must run before the first step: the starting value 0 already meets "float below" and
    // "integer different", which would fire at once.
    c.miss(*p.animator);
    p.seconds(0.5f);
    EXPECT_EQ(p.animator->currentStateName(), "Hidden") << c.what;
    EXPECT_FALSE(p.animator->isInTransition()) << c.what;

    c.hit(*p.animator);
    // The frame that finds the condition true adds nothing to the blend yet. A quarter second
    // later the fade of 0.5 is halfway, and x is (-5 + 10) / 2 = 2.5.
    p.seconds(0.125f);  // the transition starts
    EXPECT_EQ(p.animator->nextStateName(), "Open") << c.what;
    p.seconds(0.25f);
    EXPECT_FLOAT_EQ(p.x(), 2.5f) << c.what;
    p.seconds(0.25f);
    EXPECT_EQ(p.animator->currentStateName(), "Open") << c.what;
    EXPECT_FLOAT_EQ(p.x(), 10) << c.what;
    if (c.type == AnimatorParameterType::Trigger) {
      // A trigger can be read like a bool. Taking the transition clears it, so one setTrigger does
      // not cause a second transition later.
      EXPECT_FALSE(p.animator->getBool("p")) << "a fired trigger is used up";
    }
  }
}

TEST(Animator, ExitTimeAndAnyStateTransitions) {
  Panel p;
  p.controller->addParameter("closed", AnimatorParameterType::Bool);
  // An empty source name means the transition may leave from any state. The condition names just
  // the parameter and is met when that is true.
  p.controller->addTransition("", "SettingOutGoingnimation", {{"closed"}}, 0);
  auto& after = p.controller->addTransition("SettingIncomeAnimation", "Hidden", {}, 0);
  // With no conditions, the exit time alone decides: 1 means one full pass of the clip. Seven
  // frames reach 0.875 and stay; the eighth reaches 1 and leaves.
  after.exitTime = 1;
  p.start();
  p.animator->play("SettingIncomeAnimation");
  p.seconds(0.875f);
  EXPECT_TRUE(p.animator->isInState("SettingIncomeAnimation"));
  p.seconds(0.125f);
  EXPECT_TRUE(p.animator->isInState("Hidden"));

  p.animator->setBool("closed", true);
  p.seconds(0.125f);
  EXPECT_TRUE(p.animator->isInState("SettingOutGoingnimation"));
  p.seconds(0.5f);  // any-state transitions never re-enter the state they lead to
  EXPECT_FLOAT_EQ(p.animator->currentNormalizedTime(), 0.5f);
}

TEST(Animator, UpperLayerOverridesByItsWeight) {
  Panel p;
  p.controller->addLayer("Overlay", 0.5f);
  // The trailing arguments are speed, loop and layer index. This is the only state on the overlay
  // and no default is named for it, yet it has to be playing after start.
  p.controller->addState("Lift", slide("lift", 15, 15), 1, true, 1);
  p.start();
  p.seconds(0.125f);
  // Half of 15 and half of -5 add up to 5.
  EXPECT_FLOAT_EQ(p.x(), 0.5f * 15 + 0.5f * -5);
  EXPECT_TRUE(p.animator->isInState("Overlay.Lift", 1));
}

// Gives each call a state, layer or parameter that the controller does not have. The call must log
// once, and the state that is playing must carry on to x 5 as if nothing had been asked.
TEST(Animator, UnknownStateOrParameterLogsOneLineAndChangesNothing) {
  struct Case {
    const char* what;
    std::function<void(Animator&)> act;
  };
  const Case cases[] = {
      {"play by name", [](Animator& a) { a.play("Nope"); }},
      {"play by hash", [](Animator& a) { a.play(12345); }},
      {"play on a missing layer", [](Animator& a) { a.play("SettingIncomeAnimation", 3); }},
      {"cross-fade", [](Animator& a) { a.crossFade("Nope", 0.2f); }},
      {"set bool", [](Animator& a) { a.setBool("nope", true); }},
      {"set trigger", [](Animator& a) { a.setTrigger("nope"); }},
      {"get float", [](Animator& a) { EXPECT_EQ(a.getFloat("nope"), 0); }},
  };
  for (const Case& c : cases) {
    Panel p;
    p.start();
    p.animator->play("SettingIncomeAnimation");
    p.seconds(0.25f);
    // Starts after the setup so that just the call under test is counted.
    test::LogCapture log;
    c.act(*p.animator);
    EXPECT_EQ(log.lines.size(), 1u) << c.what;
    EXPECT_EQ(p.animator->currentStateName(), "SettingIncomeAnimation") << c.what;
    p.seconds(0.25f);
    EXPECT_FLOAT_EQ(p.x(), 5) << c.what;
  }
}

// start is never called here. Two frames and one play together may log a single line, and the
// position set by hand has to survive.
TEST(Animator, WithoutAControllerNothingMoves) {
  Panel p;
  p.panel->transform().setLocalPosition({3, 0, 0});
  test::LogCapture log;
  p.seconds(0.25f);
  p.animator->play("Hidden");
  EXPECT_EQ(log.lines.size(), 1u);
  EXPECT_EQ(p.animator->currentStateName(), "");
  EXPECT_FLOAT_EQ(p.x(), 3);
}

TEST(Animator, TransitionToAMissingStateIsReportedOnce) {
  Panel p;
  // No conditions and an exit time of 0 make this transition due from the first frame on. Over
  // four frames the missing target must still be reported just once, with the machine left where
  // it was.
  p.controller->addTransition("Hidden", "Gone", {}, 0).exitTime = 0;
  // Created before start, so a report made while the controller is being attached would count too.
  test::LogCapture log;
  p.start();
  p.seconds(0.5f);
  EXPECT_EQ(log.lines.size(), 1u);
  EXPECT_TRUE(log.contains("Gone"));
  EXPECT_EQ(p.animator->currentStateName(), "Hidden");
}
