/*
 * Exercises the Animation component in small scenes stepped by fixed frames, comparing the pose,
 * weights, times and playing flags with values worked out by hand. The clip builders make
 * straight-line or constant curves, and Rig supplies an engine, a three-level object tree and the
 * component under test. A typical test adds clips, adjusts their states, starts them, steps a
 * known time and reads the transform back. Clips have to be added before they are played or their
 * states are changed, because states are looked up by clip name. Log lines are counted by a
 * capture object that exists just for the calls being judged.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>

#include "platform/anim/animation.h"
#include "platform/core/engine.h"
#include "tests/support/log_capture.h"

using engine::Animation;
using engine::AnimationClip;
using engine::AnimationCurve;
using engine::AnimationState;
using engine::CurveProperty;
using engine::Engine;
using engine::GameObject;
using engine::PlayMode;
using engine::Vec3;
using engine::WrapMode;

namespace {

// Target for field curves: a component whose float a clip can drive by name.
struct Gauge : engine::Component {
  float needle = 0;
  // The string given here is the name that setFieldCurve uses. A curve on "needle" finds the
  // member through it, while one on "nothing" does not and is logged.
  static void describe(engine::Methods<Gauge>& m) { m.field("needle", &Gauge::needle); }
};

// x from `from` to `to` over one second.
std::shared_ptr<AnimationClip> slide(std::string name, float from = 0, float to = 10,
                                     WrapMode wrap = WrapMode::Default) {
  // WrapMode::Default leaves the choice of wrapping open, so a test can set it later on the
  // component or on the state.
  auto clip = std::make_shared<AnimationClip>(std::move(name), wrap);
  // The empty path means the object that carries the Animation. With keys at 0 and 1 the value at
  // time t is from + (to - from) * t, so the defaults give 2.5 at a quarter second.
  clip->setCurve("", CurveProperty::PositionX, AnimationCurve::linear({{0, from}, {1, to}}));
  return clip;
}

// x (and optionally y) held at one value.
std::shared_ptr<AnimationClip> hold(std::string name, float x, bool alsoY = false, float y = 0) {
  // Looping keeps the clip playing however long a test steps. A clip that ended would stop and
  // drop out of the blend.
  auto clip = std::make_shared<AnimationClip>(std::move(name), WrapMode::Loop);
  clip->setCurve("", CurveProperty::PositionX, AnimationCurve::linear({{0, x}, {1, x}}));
  // Without this curve the clip has no say over y, which lets the layer test see y come through
  // from another clip.
  if (alsoY) clip->setCurve("", CurveProperty::PositionY, AnimationCurve::linear({{0, y}, {1, y}}));
  return clip;
}

// A body with an arm and a hand; frames of 1/8 s keep every sum exact.
struct Rig {
  // The engine is declared first because the initializers below create their objects from it, in
  // declaration order. Moving it down would use it before it is built.
  Engine e{engine::EngineConfig{0.125, false}};
  GameObject* body = e.createObject("body");
  // The parent links and names make up the curve paths: seen from body, this object is "arm" and
  // the next one "arm/hand".
  GameObject* arm = e.createObject("arm", body);
  GameObject* hand = e.createObject("hand", arm);
  Gauge* gauge = arm->addComponent<Gauge>();
  Animation* anim = body->addComponent<Animation>();

  float x() const { return body->transform().localPosition().x; }
  float y() const { return body->transform().localPosition().y; }
  // Turns seconds into whole frames at 8 per second. Adding 0.5 rounds to the nearest frame, so
  // 0.875 becomes 7 steps; a time that is no multiple of 0.125 is rounded too, 0.2 stepping 2
  // frames or 0.25 s.
  void seconds(float s) { e.step(static_cast<int>(s * 8 + 0.5f)); }
};

}  // namespace

// Plays one clip that mixes position, Euler, scale, quaternion and field curves over three
// objects, then compares them all at three times.
TEST(Animation, ReachesThePoseAtKnownTimes) {
  Rig r;
  auto clip = std::make_shared<AnimationClip>("pose", WrapMode::ClampForever);
  clip->setCurve("", CurveProperty::PositionX, AnimationCurve::linear({{0, 0}, {1, 10}}));
  clip->setCurve("arm", CurveProperty::EulerY, AnimationCurve::easeInOut(0, 0, 1, 90));
  clip->setCurve("arm/hand", CurveProperty::ScaleX, AnimationCurve::linear({{0, 1}, {1, 3}}));
  // Sine and cosine of 45 degrees are equal, so this one number serves as both y and w of a
  // quarter turn about y.
  float s45 = std::sqrt(0.5f);
  clip->setCurve("arm/hand", CurveProperty::RotationY, AnimationCurve::linear({{0, 0}, {1, s45}}));
  // The two curves run straight from (y 0, w 1) to (s45, s45), so the values between are not of
  // unit length. At half time they are about (0.354, 0.854), whose direction is 22.5 degrees, and
  // a quaternion stands for twice that: 45.
  clip->setCurve("arm/hand", CurveProperty::RotationW, AnimationCurve::linear({{0, 1}, {1, s45}}));
  clip->setFieldCurve("arm", "needle", AnimationCurve::linear({{0, 0}, {1, 100}}));
  r.anim->addClip(clip);
  r.hand->transform().setLocalPosition({1, 2, 3});  // nothing animates it
  ASSERT_TRUE(r.anim->play("pose"));

  struct Expect {
    float at, x, armYaw, handScale, handYaw, needle;
  };
  // Eased yaw: 90 * smoothstep; the quaternion halfway is exactly half the turn.
  const Expect expects[] = {
      {0.25f, 2.5f, 14.0625f, 1.5f, -1, 25}, {0.5f, 5, 45, 2, 45, 50}, {1, 10, 90, 3, 90, 100}};
  float now = 0;
  for (const Expect& x : expects) {
    // The rig's clock runs on between rows, so the step is the difference from the last time:
    // 0.25, 0.25, then 0.5. The rows must stay in rising order.
    r.seconds(x.at - now);
    now = x.at;
    EXPECT_NEAR(r.x(), x.x, 1e-4f) << "at " << x.at;
    EXPECT_NEAR(r.arm->transform().localEulerAngles().y, x.armYaw, 1e-3f) << "at " << x.at;
    EXPECT_NEAR(r.hand->transform().localScale().x, x.handScale, 1e-5f) << "at " << x.at;
    if (x.handYaw >= 0) {
      // Rotations are compared by the angle between them, since a quaternion and its negative are
      // the same turn but differ in every nonzero component.
      float turned =
          engine::angleBetween(r.hand->transform().localRotation(), engine::euler(0, x.handYaw, 0));
      EXPECT_NEAR(turned, 0, 0.05f) << "at " << x.at;
    }
    EXPECT_NEAR(r.gauge->needle, x.needle, 1e-3f) << "at " << x.at;
    EXPECT_EQ(r.hand->transform().localPosition(), Vec3(1, 2, 3));
  }
}

// Steps 1.25 s into a clip of one second. Loop reads 1.25 - 1 = 0.25, hence 2.5; PingPong comes
// back to 2 - 1.25 = 0.75, hence 7.5. Once and ClampForever both show 10, and the playing flag is
// what tells them apart.
TEST(Animation, WrapModesReadTimePastTheEnd) {
  struct Case {
    WrapMode wrap;
    float x;
    bool playing;
  };
  const Case cases[] = {{WrapMode::Once, 10, false},
                        {WrapMode::Default, 10, false},
                        {WrapMode::Loop, 2.5f, true},
                        {WrapMode::PingPong, 7.5f, true},
                        {WrapMode::ClampForever, 10, true}};
  for (const Case& c : cases) {
    Rig r;
    r.anim->addClip(slide("slide", 0, 10, c.wrap));
    r.anim->play("slide");
    r.seconds(1.25f);
    EXPECT_FLOAT_EQ(r.x(), c.x) << static_cast<int>(c.wrap);
    EXPECT_EQ(r.anim->isPlaying("slide"), c.playing) << static_cast<int>(c.wrap);
  }
}

// The expected x is 10 * (startTime + after * speed * timeScale). For the backwards row that is 10
// * (1 - 0.25) = 7.5.
TEST(Animation, StateSpeedAndTimeScaleSetThePace) {
  struct Case {
    const char* what;
    float speed, startTime, timeScale, after, x;
  };
  const Case cases[] = {{"double speed", 2, 0, 1, 0.25f, 5},
                        {"half speed", 0.5f, 0, 1, 0.5f, 2.5f},
                        {"backwards from the end", -1, 1, 1, 0.25f, 7.5f},
                        {"half time scale", 1, 0, 0.5f, 0.5f, 2.5f},
                        {"paused", 1, 0, 0, 0.5f, 0}};
  for (const Case& c : cases) {
    Rig r;
    // ClampForever rather than Once, so that a state placed at the very end of the clip is still
    // playing when it is run backwards.
    r.anim->addClip(slide("slide", 0, 10, WrapMode::ClampForever));
    r.anim->play("slide");
    AnimationState* s = (*r.anim)["slide"];
    s->speed = c.speed;
    s->time = c.startTime;
    // The scale is set through a static call, so each row sets it, even to 1, and does not depend
    // on the row before.
    engine::Time::setTimeScale(c.timeScale);
    r.seconds(c.after);
    EXPECT_FLOAT_EQ(r.x(), c.x) << c.what;
  }
}

TEST(Animation, RewindAndNormalizedTimeMoveThePlayhead) {
  Rig r;
  r.anim->addClip(slide("slide", 0, 10, WrapMode::Loop));
  r.anim->play("slide");
  r.seconds(0.5f);
  // Without the rewind the next quarter second would end at 0.75 and x at 7.5.
  r.anim->rewind("slide");
  r.seconds(0.25f);
  EXPECT_FLOAT_EQ(r.x(), 2.5f);

  AnimationState* s = r.anim->state("slide");
  // Normalized time is a fraction of the clip's length. The clip lasts one second, so the fraction
  // and the seconds are both 0.75.
  s->setNormalizedTime(0.75f);
  EXPECT_FLOAT_EQ(s->time, 0.75f);
  r.anim->sample();  // shows the new time without advancing it
  EXPECT_FLOAT_EQ(r.x(), 7.5f);

  r.anim->stop("slide");
  EXPECT_FALSE(r.anim->isPlaying());
  // Stopping also puts the playhead back to the start; the state pointer taken earlier is still
  // the one to read.
  EXPECT_FLOAT_EQ(s->time, 0);
}

// Follows a Once clip through its whole life: still playing one frame before the end, the end pose
// shown on the way out, no writes after that, and a fresh start on the next play.
TEST(Animation, OnceStopsAtItsEndAndLeavesThePose) {
  Rig r;
  r.anim->addClip(slide("shoot", 0, 10, WrapMode::Once));
  r.anim->play("shoot");
  r.seconds(0.875f);
  EXPECT_TRUE(r.anim->isPlaying("shoot"));
  EXPECT_FLOAT_EQ(r.x(), 8.75f);
  r.seconds(0.25f);  // passes the end: the end pose, then stopped and rewound
  EXPECT_FLOAT_EQ(r.x(), 10);
  EXPECT_FALSE(r.anim->isPlaying("shoot"));
  EXPECT_FALSE(r.anim->isPlaying());
  EXPECT_FLOAT_EQ(r.anim->state("shoot")->time, 0);

  r.body->transform().setLocalPosition({3, 0, 0});  // nothing plays: the game's value stays
  r.seconds(0.5f);
  EXPECT_FLOAT_EQ(r.x(), 3);

  r.anim->play("shoot");  // a finished clip starts over
  r.seconds(0.25f);
  EXPECT_FLOAT_EQ(r.x(), 2.5f);
}

// Time moves by 0.125 * -2 = -0.25 a frame. From 0.5 the first frame lands on 0.25, so x is 2.5;
// the next two reach and pass 0, where the clip holds its first pose and stops.
TEST(Animation, OnceBackwardsStopsAtTheStart) {
  Rig r;
  r.anim->addClip(slide("reload", 0, 10, WrapMode::Once));
  AnimationState* s = r.anim->state("reload");
  // Set before play, which must keep it. Were play to reset a stopped state to 0, the first frame
  // would already be past the start.
  s->time = 0.5f;
  s->speed = -2;
  r.anim->play("reload");
  r.seconds(0.125f);
  EXPECT_FLOAT_EQ(r.x(), 2.5f);
  r.seconds(0.25f);
  EXPECT_FLOAT_EQ(r.x(), 0);
  EXPECT_FALSE(r.anim->isPlaying("reload"));
}

TEST(Animation, CrossFadeMovesWeightsOverTheFadeTime) {
  Rig r;
  r.anim->addClip(hold("low", 0));
  r.anim->addClip(hold("high", 10));
  r.anim->play("low");
  // One frame alone first, so the fade begins from a clip that is already showing.
  r.seconds(0.125f);
  r.anim->crossFade("high", 0.5f);
  r.seconds(0.25f);  // halfway through the fade
  // After 0.25 of 0.5 s the old state has gone from 1 to 0.5 and the new one from 0 to 0.5. The
  // mix is 0.5 * 0 + 0.5 * 10 = 5.
  EXPECT_FLOAT_EQ(r.anim->state("low")->weight, 0.5f);
  EXPECT_FLOAT_EQ(r.anim->state("high")->weight, 0.5f);
  EXPECT_FLOAT_EQ(r.x(), 5);
  EXPECT_TRUE(r.anim->isPlaying("low"));
  r.seconds(0.25f);
  EXPECT_FLOAT_EQ(r.x(), 10);
  EXPECT_FALSE(r.anim->isPlaying("low"));  // faded out, then stopped
  EXPECT_TRUE(r.anim->isPlaying("high"));
}

// The fade time covers whatever distance is left, not a full trip from 0 to 1. Half a second into
// the second fade, "low" is at 0.5 + 0.5 * 0.5 = 0.75; a rate of one full weight per second would
// have brought it to 1 by then.
TEST(Animation, CrossFadeFromAPartlyFadedStateTakesTheFadeTime) {
  Rig r;
  r.anim->addClip(hold("low", 0));
  r.anim->addClip(hold("high", 10));
  r.anim->play("low");
  r.anim->crossFade("high", 0.5f);
  r.seconds(0.25f);
  r.anim->crossFade("low", 1.0f);  // from 0.5 back to 1 over a full second
  r.seconds(0.5f);
  EXPECT_FLOAT_EQ(r.anim->state("low")->weight, 0.75f);
  EXPECT_FLOAT_EQ(r.x(), 2.5f);
  r.seconds(0.5f);
  EXPECT_FLOAT_EQ(r.x(), 0);
  EXPECT_FALSE(r.anim->isPlaying("high"));
}

// An upper layer takes its weight first and the layer below gets the rest, separately for each
// animated property. The steps run in order on one rig, so each starts from what the last one
// left.
TEST(Animation, HigherLayersTakePrecedence) {
  Rig r;
  r.anim->addClip(hold("walk", 10, true, 5));  // x and y
  r.anim->addClip(hold("shoot", 20));          // x only
  // A negative layer puts "walk" beneath "shoot", which stays on its default layer.
  r.anim->state("walk")->layer = -1;
  r.anim->play("walk");

  struct Step {
    const char* what;
    std::function<void(Animation&)> act;
    float x, y;
  };
  // At a quarter weight x is 0.25 * 20 + 0.75 * 10 = 12.5. y stays 5 throughout because "shoot"
  // has no y curve. The zero fade lengths make the new weight count in the very next frame.
  const Step steps[] = {
      {"lower layer alone", [](Animation&) {}, 10, 5},
      {"upper at a quarter", [](Animation& a) { a.blend("shoot", 0.25f, 0); }, 12.5f, 5},
      {"upper in full keeps the lower layer's other curves",
       [](Animation& a) { a.blend("shoot", 1, 0); }, 20, 5},
      {"upper stopped", [](Animation& a) { a.stop("shoot"); }, 10, 5},
      {"cross-fade on the upper layer leaves the lower one playing",
       [](Animation& a) { a.crossFade("shoot", 0); }, 20, 5},
  };
  for (const Step& s : steps) {
    s.act(*r.anim);
    r.seconds(0.125f);
    EXPECT_FLOAT_EQ(r.x(), s.x) << s.what;
    EXPECT_FLOAT_EQ(r.y(), s.y) << s.what;
    EXPECT_TRUE(r.anim->isPlaying("walk")) << s.what;
  }
}

TEST(Animation, WeightsOfOneLayerShareWhatIsLeft) {
  Rig r;
  r.anim->addClip(hold("a", 0));
  r.anim->addClip(hold("b", 10));
  r.anim->addClip(hold("top", 40));
  r.anim->state("top")->layer = 1;
  r.anim->blend("a", 1, 0);
  r.anim->blend("b", 1, 0);
  r.seconds(0.125f);
  EXPECT_FLOAT_EQ(r.x(), 5);  // weights past 1 are scaled down
  r.anim->blend("top", 0.5f, 0);
  r.seconds(0.125f);
  EXPECT_FLOAT_EQ(r.x(), 0.5f * 40 + 0.25f * 0 + 0.25f * 10);
}

TEST(Animation, OnceOnTheUpperLayerHandsBackToTheLowerLayer) {
  Rig r;
  r.anim->addClip(hold("idle", 10));
  r.anim->addClip(slide("shoot", 20, 30));
  r.anim->setWrapMode(WrapMode::Loop);  // every clip loops but the shot
  r.anim->state("idle")->layer = -1;
  // The state's own mode has to win over the component-wide Loop set above, or the shot would
  // never end.
  r.anim->state("shoot")->wrapMode = WrapMode::Once;
  r.anim->play("idle");
  r.anim->play("shoot");  // other layer: idle keeps playing
  r.seconds(0.5f);
  EXPECT_FLOAT_EQ(r.x(), 25);
  r.seconds(0.5f);
  EXPECT_FALSE(r.anim->isPlaying("shoot"));
  // The frame in which a Once clip ends still shows its last pose, so the lower layer's value is
  // read one frame later.
  r.seconds(0.125f);
  EXPECT_FLOAT_EQ(r.x(), 10);
  EXPECT_TRUE(r.anim->isPlaying("idle"));
}

// By default, starting a clip stops others on its own layer: "run" ends "walk" but leaves "shoot"
// on layer 1. StopAll reaches across layers, over the fade time for crossFade and at once for
// play.
TEST(Animation, PlayModeChoosesWhichStatesStop) {
  Rig r;
  r.anim->addClip(hold("walk", 10));
  r.anim->addClip(hold("run", 20));
  r.anim->addClip(hold("shoot", 30));
  r.anim->state("shoot")->layer = 1;
  r.anim->play("walk");
  r.anim->play("shoot");
  EXPECT_TRUE(r.anim->isPlaying("walk"));
  r.anim->play("run");
  EXPECT_FALSE(r.anim->isPlaying("walk"));
  EXPECT_TRUE(r.anim->isPlaying("shoot"));
  r.anim->crossFade("walk", 0.25f, PlayMode::StopAll);
  r.seconds(0.25f);
  EXPECT_TRUE(r.anim->isPlaying("walk"));
  EXPECT_FALSE(r.anim->isPlaying("run"));
  EXPECT_FALSE(r.anim->isPlaying("shoot"));
  r.anim->play("shoot", PlayMode::StopAll);
  EXPECT_FALSE(r.anim->isPlaying("walk"));
}

// The second play must carry on from 0.5, so one more frame gives 0.625 and x 6.25. A restart
// would give 1.25.
TEST(Animation, PlayDoesNotRewindAPlayingClip) {
  Rig r;
  r.anim->addClip(slide("slide", 0, 10, WrapMode::Loop));
  r.anim->play("slide");
  r.seconds(0.5f);
  r.anim->play("slide");
  r.seconds(0.125f);
  EXPECT_FLOAT_EQ(r.x(), 6.25f);
}

// Runs each call that takes a clip name with one that was never added, while another clip plays.
// The call must log once and leave that clip's time, weight and playing flag alone.
TEST(Animation, MissingClipNameLogsOneLineAndChangesNothing) {
  struct Case {
    const char* what;
    std::function<void(Animation&)> act;
  };
  const Case cases[] = {
      {"play", [](Animation& a) { EXPECT_FALSE(a.play("nope")); }},
      {"cross-fade", [](Animation& a) { a.crossFade("nope", 0.2f); }},
      {"blend", [](Animation& a) { a.blend("nope"); }},
      {"stop", [](Animation& a) { a.stop("nope"); }},
      {"rewind", [](Animation& a) { a.rewind("nope"); }},
      {"look up", [](Animation& a) { EXPECT_EQ(a["nope"], nullptr); }},
  };
  for (const Case& c : cases) {
    Rig r;
    r.anim->addClip(slide("slide", 0, 10, WrapMode::Loop));
    r.anim->play("slide");
    r.seconds(0.25f);
    // Created after the setup, so that the count below covers the call under test and nothing
    // before it.
    test::LogCapture log;
    c.act(*r.anim);
    EXPECT_EQ(log.lines.size(), 1u) << c.what;
    EXPECT_TRUE(r.anim->isPlaying("slide")) << c.what;
    EXPECT_FLOAT_EQ(r.anim->state("slide")->time, 0.25f) << c.what;
    EXPECT_FLOAT_EQ(r.anim->state("slide")->weight, 1) << c.what;
    // Playback has to go on as well: 0.25 + 0.25 s puts x at 5.
    r.seconds(0.25f);
    EXPECT_FLOAT_EQ(r.x(), 5) << c.what;
  }
}

// isPlaying, state and getClip may be asked about unknown names without a log line. That sets
// state apart from operator[], which returns null too but logs.
TEST(Animation, QueriesOnMissingClipsStayQuiet) {
  Rig r;
  test::LogCapture log;
  EXPECT_FALSE(r.anim->isPlaying("nope"));
  EXPECT_EQ(r.anim->state("nope"), nullptr);
  EXPECT_EQ(r.anim->getClip("nope"), nullptr);
  EXPECT_TRUE(log.lines.empty());
}

TEST(Animation, MissingPathOrFieldLogsOnceAndTheRestPlays) {
  Rig r;
  auto clip = slide("slide", 0, 10, WrapMode::Loop);
  clip->setCurve("ghost", CurveProperty::PositionX, AnimationCurve::linear({{0, 0}, {1, 1}}));
  clip->setFieldCurve("arm", "nothing", AnimationCurve::linear({{0, 0}, {1, 1}}));
  r.anim->addClip(clip);
  // In place before play, so a report counts whether it comes from starting the clip or from its
  // first frame. Four frames follow, and two lines in all means one per broken curve, not one per
  // frame.
  test::LogCapture log;
  r.anim->play("slide");
  r.seconds(0.5f);
  EXPECT_EQ(log.lines.size(), 2u);
  EXPECT_TRUE(log.contains("ghost"));
  EXPECT_TRUE(log.contains("nothing"));
  EXPECT_FLOAT_EQ(r.x(), 5);
}

// Removes an animated object in the middle of playback. The curves aimed at it must drop out while
// the body's own curve runs on to 0.25 + 0.5 = 0.75, x 7.5.
TEST(Animation, DestroyedChildIsSkipped) {
  Rig r;
  auto clip = std::make_shared<AnimationClip>("wave", WrapMode::Loop);
  clip->setCurve("arm", CurveProperty::PositionY, AnimationCurve::linear({{0, 0}, {1, 10}}));
  clip->setFieldCurve("arm", "needle", AnimationCurve::linear({{0, 0}, {1, 10}}));
  clip->setCurve("", CurveProperty::PositionX, AnimationCurve::linear({{0, 0}, {1, 10}}));
  r.anim->addClip(clip);
  r.anim->play("wave");
  r.seconds(0.25f);
  // The gauge is read before its object is destroyed; after that the test looks at the body alone.
  EXPECT_FLOAT_EQ(r.gauge->needle, 2.5f);
  r.e.destroy(r.arm);
  test::LogCapture log;
  r.seconds(0.5f);
  EXPECT_FLOAT_EQ(r.x(), 7.5f);
  EXPECT_EQ(log.lines.size(), 2u);  // the arm's two channels, once each
}

TEST(Animation, PlayAutomaticallyStartsTheDefaultClip) {
  struct Case {
    bool automatic;
    float x;
  };
  for (const Case c : {Case{true, 2.5f}, Case{false, 0}}) {
    Rig r;
    r.anim->setClip(slide("intro", 0, 10, WrapMode::Loop));
    // Set after setClip and still obeyed, so the automatic start is decided when the engine steps
    // and not when the clip is assigned.
    r.anim->playAutomatically = c.automatic;
    r.seconds(0.25f);
    EXPECT_FLOAT_EQ(r.x(), c.x) << c.automatic;
    EXPECT_EQ(r.anim->clip()->name(), "intro");
  }
  Rig r;
  r.anim->playAutomatically = false;
  r.anim->setClip(slide("intro", 0, 10, WrapMode::Loop));
  EXPECT_TRUE(r.anim->play());
  // With the default clip cleared, play without a name has nothing to start: it returns false and
  // logs one line.
  r.anim->setClip(nullptr);
  test::LogCapture log;
  EXPECT_FALSE(r.anim->play());
  EXPECT_EQ(log.lines.size(), 1u);
}

// The clip holds the curves, while speed and time belong to each component's own state. Doubling
// the speed on the second one must leave the first at 2.5.
TEST(Animation, SharedClipDrivesEachObjectItsOwnWay) {
  Rig r;
  auto clip = slide("slide", 0, 10, WrapMode::Loop);
  GameObject* other = r.e.createObject("other");
  Animation* second = other->addComponent<Animation>();
  r.anim->addClip(clip);
  second->addClip(clip);
  r.anim->play("slide");
  second->play("slide");
  (*second)["slide"]->speed = 2;
  r.seconds(0.25f);
  EXPECT_FLOAT_EQ(r.x(), 2.5f);
  EXPECT_FLOAT_EQ(other->transform().localPosition().x, 5);
}

TEST(Animation, LoneClipFadingInShowsItsOwnPose) {
  // Nothing else animates x, so a partial weight has nothing to blend with.
  Rig r;
  r.anim->addClip(hold("kick", 8));
  r.anim->crossFade("kick", 1.0f);
  // The weight is 0.25 by now. Mixing the clip with an x of 0 would show 2 instead of 8.
  r.seconds(0.25f);
  EXPECT_FLOAT_EQ(r.anim->state("kick")->weight, 0.25f);
  EXPECT_FLOAT_EQ(r.x(), 8);
}

TEST(Animation, EulerCurvesPastNinetyDegreesKeepTheirAxis) {
  // Angles read back from a quaternion flip past 90 degrees of pitch; the curve must not.
  Rig r;
  auto clip = std::make_shared<AnimationClip>("flip", WrapMode::ClampForever);
  clip->setCurve("arm", CurveProperty::EulerX, AnimationCurve::linear({{0, 0}, {1, 170}}));
  r.anim->addClip(clip);
  r.anim->play("flip");
  // Three quarters of 170 is 127.5 degrees, well past the point where angles read back from a
  // rotation change form, so the check compares rotations.
  r.seconds(0.75f);
  EXPECT_NEAR(engine::angleBetween(r.arm->transform().localRotation(), engine::euler(127.5f, 0, 0)),
              0, 0.05f);
}

// Equal weights of no turn and a quarter turn should meet at 45 degrees. Summing the raw
// components would mix w of 1 with -0.707 and give a yaw of -135, so signs have to be aligned
// before the blend.
TEST(Animation, QuaternionCurvesBlendWhateverTheirSign) {
  Rig r;
  float s45 = std::sqrt(0.5f);
  auto still = std::make_shared<AnimationClip>("still", WrapMode::Loop);
  still->setCurve("", CurveProperty::RotationW, AnimationCurve::linear({{0, 1}, {1, 1}}));
  auto turned = std::make_shared<AnimationClip>("turned", WrapMode::Loop);
  // A quarter turn about y written as its negative, the same rotation.
  turned->setCurve("", CurveProperty::RotationY, AnimationCurve::linear({{0, -s45}, {1, -s45}}));
  turned->setCurve("", CurveProperty::RotationW, AnimationCurve::linear({{0, -s45}, {1, -s45}}));
  r.anim->addClip(still);
  r.anim->addClip(turned);
  r.anim->blend("still", 0.5f, 0);
  r.anim->blend("turned", 0.5f, 0);
  r.seconds(0.125f);
  EXPECT_NEAR(engine::angleBetween(r.body->transform().localRotation(), engine::euler(0, 45, 0)), 0,
              0.05f);
}

namespace {

// Starts a clip from its own update and reads the pose in its late update.
struct Driver : engine::Component {
  // The test must fill this in before the first step, because update uses it without a check.
  Animation* anim = nullptr;
  // A value the slide never produces, so a late update that did not run cannot pass for a pose.
  float seenX = -1;
  void update() override {
    if (!anim->isPlaying()) anim->play("slide");
  }
  void lateUpdate() override { seenX = transform().localPosition().x; }
};

}  // namespace

TEST(Animation, EvaluatesAfterGameUpdatesAndBeforeLateUpdates) {
  Rig r;  // the Animation exists before the driver, so creation order alone would run it first
  r.anim->addClip(slide("slide", 0, 10, WrapMode::Loop));
  Driver* driver = r.body->addComponent<Driver>();
  driver->anim = r.anim;
  // One frame is enough: update starts the clip, the animation then moves it to 0.125, and
  // lateUpdate sees 1.25. Evaluated ahead of update, the clip would not have been playing yet and
  // the pose would lag a frame.
  r.seconds(0.125f);
  EXPECT_FLOAT_EQ(driver->seenX, 1.25f);
}
