/*
 * Checks what a source does when it is played, paused, stopped, disabled or destroyed, as seen
 * through isPlaying, time, the module's sound count and its play log. Time passes only through
 * engine.step at 60 frames a second, so a clip of 0.5 seconds ends on exactly the 30th frame and
 * the tests look one frame before and at the end. A source can have one main sound from play and
 * further one-shots beside it, and isPlaying covers both. The last test uses an engine without an
 * audio module.
 */
#include <gtest/gtest.h>

#include "platform/core/log.h"
#include "tests/audio/audio_fixture.h"
#include "tests/support/log_capture.h"

using engine::AudioSource;
using engine::GameObject;
using engine::PlayKind;
using engine::PlayRecord;
using engine::Ref;
using engine::Vec3;
using test::AudioSources;

TEST_F(AudioSources, PlaysAreLoggedWithClipVolumePitchPositionAndTime) {
  // Moves the clock off zero, so that a record with an unset time or frame would be noticed.
  engine.step(3);
  AudioSource* gun = sourceAt("Gun", halfSecond, {1, 2, 3});
  gun->volume = 0.8f;
  gun->pitch = 1.25f;
  gun->spatialBlend = 1;
  gun->play();
  gun->playOneShot(tick, 0.5f);
  AudioSource::playClipAtPoint(tick, {4, 5, 6}, 0.7f);

  ASSERT_EQ(audio->plays().size(), 3u);
  const PlayRecord& play = audio->plays()[0];
  EXPECT_EQ(play.clip, "half_second");
  EXPECT_EQ(play.kind, PlayKind::Play);
  EXPECT_FLOAT_EQ(play.volume, 0.8f);
  EXPECT_FLOAT_EQ(play.pitch, 1.25f);
  EXPECT_FLOAT_EQ(play.spatialBlend, 1.0f);
  EXPECT_EQ(play.position, Vec3(1, 2, 3));
  EXPECT_EQ(play.source, "Gun");
  EXPECT_DOUBLE_EQ(play.time, engine.time().time);
  EXPECT_EQ(play.frame, 3u);

  const PlayRecord& oneShot = audio->plays()[1];
  EXPECT_EQ(oneShot.clip, "tick");
  EXPECT_EQ(oneShot.kind, PlayKind::OneShot);
  EXPECT_FLOAT_EQ(oneShot.volume, 0.4f);  // source volume x scale
  EXPECT_EQ(oneShot.source, "Gun");

  const PlayRecord& atPoint = audio->plays()[2];
  EXPECT_EQ(atPoint.kind, PlayKind::AtPoint);
  EXPECT_FLOAT_EQ(atPoint.volume, 0.7f);
  EXPECT_FLOAT_EQ(atPoint.spatialBlend, 1.0f);
  EXPECT_EQ(atPoint.position, Vec3(4, 5, 6));
  EXPECT_EQ(atPoint.source, "One shot audio");
  // One tick came from the source and one from the point: the count goes by clip name, whatever
  // the kind of play.
  EXPECT_EQ(audio->countPlays("tick"), 2);
}

TEST_F(AudioSources, PlayOnAwakeStartsAtEveryActivation) {
  AudioSource* music = nullptr;
  AudioSource* quiet = nullptr;
  GameObject* go = nullptr;
  // Objects made inside build wake when it returns, which leaves time to set the clip and
  // playOnAwake first.
  engine.build([&] {
    go = engine.createObject("Music");
    music = go->addComponent<AudioSource>();
    music->clip = halfSecond;  // set before the object wakes
    quiet = go->addComponent<AudioSource>();
    quiet->clip = tick;
    quiet->playOnAwake = false;
  });
  EXPECT_TRUE(music->isPlaying());
  EXPECT_FALSE(quiet->isPlaying());
  EXPECT_EQ(audio->plays().size(), 1u);

  go->setActive(false);
  EXPECT_FALSE(music->isPlaying());
  // Activation starts a new play rather than resuming the old one, so the log now holds two for
  // this clip.
  go->setActive(true);
  EXPECT_TRUE(music->isPlaying());
  EXPECT_EQ(audio->countPlays("half_second"), 2);
  EXPECT_EQ(audio->countPlays("tick"), 0);
}

TEST_F(AudioSources, DisablingDeactivatingOrDestroyingStopsEverySound) {
  struct Case {
    const char* what;
    // The lambdas capture nothing, so they convert to a plain function pointer.
    void (*silence)(engine::Engine&, AudioSource&);
  };
  const Case cases[] = {
      {"disable", [](engine::Engine&, AudioSource& s) { s.setEnabled(false); }},
      {"deactivate", [](engine::Engine&, AudioSource& s) { s.gameObject().setActive(false); }},
      {"deactivate parent",
       [](engine::Engine&, AudioSource& s) {
         s.transform().parent()->gameObject().setActive(false);
       }},
      {"destroy",
       [](engine::Engine& e, AudioSource& s) {
         e.destroy(&s.gameObject());
         // Destruction takes effect in the step. One frame is too short to end even the 6-frame
         // tick, so a count of 0 comes from the destruction and not from time. The other cases
         // must fall silent without any step.
         e.step();
       }},
  };
  for (const Case& c : cases) {
    GameObject* parent = engine.createObject("parent");
    AudioSource* s = sourceAt("speaker", halfSecond);
    s->transform().setParent(&parent->transform());
    s->play();
    s->playOneShot(tick);
    // Both the main sound and the one-shot are under way, so a case that stopped only one of them
    // would fail.
    ASSERT_EQ(audio->soundCount(), 2) << c.what;
    c.silence(engine, *s);
    EXPECT_EQ(audio->soundCount(), 0) << c.what;
    engine.destroy(parent);
    engine.step();
  }
}

TEST_F(AudioSources, SoundEndsWhenItsLengthHasPassedAtItsPitch) {
  struct Case {
    float pitch;
    int frames;  // at 60 frames a second
  };
  // Playing time is length divided by pitch: 0.5 s at pitch 2 takes 0.25 s, or 15 frames, and at
  // pitch 0.5 it takes 1 s, or 60 frames.
  const Case cases[] = {{1.0f, 30}, {2.0f, 15}, {0.5f, 60}};
  for (const Case& c : cases) {
    AudioSource* s = sourceAt("speaker", halfSecond);
    s->pitch = c.pitch;
    s->play();
    engine.step(c.frames - 1);
    EXPECT_TRUE(s->isPlaying()) << c.pitch;
    // The time is a position in the clip, not time on the clock: at pitch 2, 14 frames give 14 /
    // 60 * 2, about 0.467 s.
    EXPECT_NEAR(s->time(), (c.frames - 1) / 60.0 * c.pitch, 1e-4) << c.pitch;
    engine.step();
    EXPECT_FALSE(s->isPlaying()) << c.pitch;
    EXPECT_EQ(audio->soundCount(), 0) << c.pitch;
    engine.destroy(&s->gameObject());
  }
}

TEST_F(AudioSources, LoopingSoundKeepsPlayingAndWrapsItsTime) {
  AudioSource* s = sourceAt("speaker", halfSecond);
  s->loop = true;
  s->play();
  s->playOneShot(tick);  // one-shots never loop
  // 45 frames are 0.75 s, which wraps once around the 0.5 s clip to 0.25. The tick has long ended,
  // so one sound is left.
  engine.step(45);
  EXPECT_TRUE(s->isPlaying());
  EXPECT_NEAR(s->time(), 0.25, 1e-4);
  EXPECT_EQ(audio->soundCount(), 1);
}

TEST_F(AudioSources, TimeScaleZeroDoesNotHoldSoundsButTheListenerPauseDoes) {
  engine.time().timeScale = 0;
  AudioSource* s = sourceAt("speaker", halfSecond);
  s->play();
  // Sounds run on unscaled time: the clip ends after its 30 frames although game time stands
  // still.
  engine.step(30);
  EXPECT_FALSE(s->isPlaying());

  AudioSource* menu = sourceAt("menu click", halfSecond);
  menu->ignoreListenerPause = true;
  s->play();
  menu->play();
  engine::AudioListener::setPause(true);
  EXPECT_TRUE(engine::AudioListener::pause());
  // Twice the clip's length, so the menu sound, which ignores the pause, has ended while the held
  // one has not moved.
  engine.step(60);
  EXPECT_TRUE(s->isPlaying());  // held, still under way
  EXPECT_FLOAT_EQ(s->time(), 0.0f);
  EXPECT_FALSE(menu->isPlaying());
  engine::AudioListener::setPause(false);
  // The full 30 frames are still needed, since the pause came before the first frame was played.
  engine.step(30);
  EXPECT_FALSE(s->isPlaying());
}

TEST_F(AudioSources, PauseHoldsThePlaceAndPlayOrUnPauseResumes) {
  for (bool viaPlay : {true, false}) {
    AudioSource* s = sourceAt("speaker", halfSecond);
    s->play();
    s->playOneShot(halfSecond);
    engine.step(10);
    s->pause();
    // A source's own pause makes isPlaying false, unlike the listener's pause, under which a held
    // sound still counts as playing.
    EXPECT_FALSE(s->isPlaying());
    // Longer than the 20 frames that were left, so a sound that was not held would be over.
    engine.step(50);
    EXPECT_NEAR(s->time(), 10 / 60.0, 1e-4);
    viaPlay ? s->play() : s->unPause();
    EXPECT_TRUE(s->isPlaying());
    EXPECT_NEAR(s->time(), 10 / 60.0, 1e-4);
    // Resuming picks up the main sound and the one-shot, and adds no third.
    EXPECT_EQ(audio->soundCount(), 2);
    // The 10 frames before the pause and these 20 make up the clip's 30.
    engine.step(20);
    EXPECT_FALSE(s->isPlaying());
    engine.destroy(&s->gameObject());
  }
  EXPECT_EQ(audio->plays().size(), 4u);  // resuming is not a new play
}

TEST_F(AudioSources, PlayAgainRestartsFromTheBeginning) {
  AudioSource* s = sourceAt("speaker", halfSecond);
  s->play();
  engine.step(20);
  s->play();
  EXPECT_FLOAT_EQ(s->time(), 0.0f);
  // Without the restart the sound would have ended after 10 of these frames.
  engine.step(29);
  EXPECT_TRUE(s->isPlaying());
  engine.step();
  EXPECT_FALSE(s->isPlaying());
  // Playing again while the sound runs is a new play in the log, unlike resuming a paused one.
  EXPECT_EQ(audio->plays().size(), 2u);
}

TEST_F(AudioSources, OneShotAloneCountsAsPlayingAndStopEndsIt) {
  AudioSource* s = sourceAt("speaker", nullptr);
  s->playOneShot(tick);
  s->playOneShot(halfSecond);
  EXPECT_TRUE(s->isPlaying());
  engine.step(6);
  // The tick is over after 6 frames and the longer one-shot is left for stop to end.
  EXPECT_EQ(audio->soundCount(), 1);
  s->stop();
  EXPECT_FALSE(s->isPlaying());
  EXPECT_EQ(audio->soundCount(), 0);
}

TEST_F(AudioSources, PlayClipAtPointRemovesItsObjectWhenTheClipEnds) {
  std::size_t before = engine.objectCount();
  AudioSource* s = AudioSource::playClipAtPoint(halfSecond, {1, 2, 3}, 0.5f);
  ASSERT_NE(s, nullptr);
  // The Ref turns false once the source is gone. The raw pointer must not be used after that, so
  // the later checks go through the Ref.
  Ref<AudioSource> temporary(s);
  EXPECT_EQ(engine.objectCount(), before + 1);
  EXPECT_EQ(s->transform().position(), Vec3(1, 2, 3));
  EXPECT_FLOAT_EQ(s->spatialBlend, 1.0f);
  engine.step(29);
  EXPECT_TRUE(temporary);
  // The object goes in the same step in which the clip ends, on frame 30.
  engine.step();
  EXPECT_FALSE(temporary);
  EXPECT_EQ(engine.objectCount(), before);
}

TEST_F(AudioSources, PlayClipAtPointInsideABuildPlaysWhenTheBuildEnds) {
  Ref<AudioSource> temporary;
  engine.build([&] {
    temporary = AudioSource::playClipAtPoint(tick, {0, 0, 0});
    // The source is returned at once, but its sound waits for the end of the build like any other
    // start on waking.
    EXPECT_TRUE(audio->plays().empty());
  });
  ASSERT_EQ(audio->plays().size(), 1u);
  EXPECT_EQ(audio->plays()[0].kind, PlayKind::AtPoint);
  engine.step(6);
  EXPECT_FALSE(temporary);
}

TEST_F(AudioSources, RefusedPlaysSayWhyInOneLine) {
  AudioSource* off = sourceAt("off", tick);
  off->setEnabled(false);
  AudioSource* empty = sourceAt("empty", nullptr);
  // Capturing starts after the setup, so the list below holds just the refusals, in the order of
  // the calls.
  test::LogCapture log;
  off->play();
  off->playOneShot(tick);
  empty->play();
  empty->playOneShot(nullptr);
  EXPECT_EQ(AudioSource::playClipAtPoint(nullptr, {0, 0, 0}), nullptr);
  EXPECT_EQ(log.lines, (std::vector<std::string>{
                           "AudioSource.play on 'off': the source is disabled",
                           "AudioSource.playOneShot on 'off': the source is disabled",
                           "AudioSource.play on 'empty': no clip",
                           "AudioSource.playOneShot on 'empty': no clip",
                           "AudioSource.playClipAtPoint: no clip",
                       }));
  // A refused play leaves no record, so counting plays in the log counts real starts.
  EXPECT_TRUE(audio->plays().empty());
}

TEST(AudioModule, AbsentModulePlaysNothingAndSaysSoOnce) {
  engine::Engine bare;
  engine::AudioClip* clip = test::clipOf("bare_clip", 0.1);
  auto* s = bare.createObject("speaker")->addComponent<AudioSource>();
  s->clip = clip;
  test::LogCapture log;
  // Three attempts in three different ways share a single log line, and the engine must still step
  // without the module.
  s->play();
  s->playOneShot(clip);
  EXPECT_EQ(AudioSource::playClipAtPoint(clip, {0, 0, 0}), nullptr);
  EXPECT_FALSE(s->isPlaying());
  bare.step();
  EXPECT_EQ(log.lines, (std::vector<std::string>{"Audio: no audio module, sounds are not played"}));
}
