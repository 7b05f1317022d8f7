/*
 * Checks which sound holds which voice, what the backend is told and what ends up in the play log,
 * all on the engine's virtual clock. The AudioVoices tests put a scripted backend of two voices
 * behind the module: sources start sounds, engine.step moves time on, and the tests read the
 * result from the module and from backendLog. The AudioModule tests build their own engine
 * instead, with OpenAL or a plain config. Changes made to a source or listener after a sound has
 * started are checked only after a step, while starting and stopping are checked at once.
 */
#include <gtest/gtest.h>

#include <cstdlib>

#include "tests/audio/audio_fixture.h"
#include "tests/audio/scripted_backend.h"
#include "tests/support/log_capture.h"

using engine::AudioConfig;
using engine::AudioModule;
using engine::AudioSource;
using engine::Vec3;

namespace {

// OpenAL Soft reads its driver list once, at first use: its null driver stands in for a sound
// card in this program. A caller's own choice is kept.
const int kNullDriver = setenv("ALSOFT_DRIVERS", "null", 0);

AudioConfig withVoices(int voices) {
  AudioConfig c;
  c.voices = voices;
  return c;
}

AudioConfig openAl(std::string device = {}) {
  AudioConfig c;
  c.backend = engine::AudioBackendKind::OpenAl;
  c.device = std::move(device);
  return c;
}

// Bases are constructed in the order they are listed, so naming this holder before AudioSources
// makes backendLog exist when the backend's constructor fills it. It is also destroyed after the
// engine that owns the module. As a plain member of AudioVoices it would come to life too late and
// go too early.
struct BackendLogHolder {
  test::BackendLog backendLog;
};

// The audio module driving a scripted backend of two voices.
class AudioVoices : public BackendLogHolder, public test::AudioSources {
 protected:
  AudioVoices()
      : test::AudioSources(std::make_unique<AudioModule>(
            std::make_unique<test::ScriptedBackend>(backendLog, 2), withVoices(2))) {}

  // Gives the lowest voice that holds the clip, or -1 if none does. A stopped voice has its clip
  // name cleared, so it no longer matches.
  int voiceOf(const char* clip) const {
    for (std::size_t i = 0; i < backendLog.voices.size(); ++i) {
      if (backendLog.voices[i].clip == clip) return static_cast<int>(i);
    }
    return -1;
  }
};

}  // namespace

TEST_F(AudioVoices, FinishedSoundsFreeTheirVoicesAndTheOldestGivesWay) {
  engine::AudioClip* first = test::clipOf("first", 0.5);
  engine::AudioClip* second = test::clipOf("second", 0.5);
  AudioSource* s = sourceAt("speaker", nullptr);
  s->playOneShot(first);
  // One frame between the two sounds makes "first" the older one, so there is no tie when a voice
  // has to be given up.
  engine.step();
  s->playOneShot(second);
  s->playOneShot(tick);  // no voice free: the oldest sound goes on silently
  EXPECT_EQ(audio->busyVoices(), 2);
  EXPECT_EQ(voiceOf("first"), -1);
  EXPECT_NE(voiceOf("second"), -1);
  EXPECT_NE(voiceOf("tick"), -1);
  // Losing its voice does not end a sound: three are still timed while two are heard.
  EXPECT_EQ(audio->soundCount(), 3);

  // The tick lasts 6 frames and ends here, while "second" has played 6 of its 30. The 30 further
  // frames are enough to end "second" and the voiceless "first" as well.
  engine.step(6);
  EXPECT_EQ(audio->busyVoices(), 1);
  EXPECT_EQ(voiceOf("tick"), -1);
  engine.step(30);
  EXPECT_EQ(audio->busyVoices(), 0);
  EXPECT_EQ(audio->soundCount(), 0);
  EXPECT_FALSE(s->isPlaying());
}

// Two loops fill both voices, so the one-shot has only loops to displace. It must go without a
// voice, unlike in the test above, where a plain sound gave way.
TEST_F(AudioVoices, LoopsKeepTheirVoices) {
  AudioSource* music = sourceAt("music", halfSecond);
  music->loop = true;
  music->play();
  AudioSource* other = sourceAt("ambience", halfSecond);
  other->loop = true;
  other->play();
  AudioSource* gun = sourceAt("gun", nullptr);
  gun->playOneShot(tick);
  EXPECT_EQ(voiceOf("tick"), -1);  // heard nowhere, but timed all the same
  EXPECT_TRUE(gun->isPlaying());
  engine.step(6);
  EXPECT_FALSE(gun->isPlaying());
  EXPECT_EQ(audio->busyVoices(), 2);
  EXPECT_TRUE(backendLog.voices[0].params.loop);
}

TEST_F(AudioVoices, VoicesFollowTheirSourceAndTheListener) {
  engine::GameObject* camera = engine.createObject("Main Camera");
  camera->addComponent<engine::AudioListener>();
  AudioSource* s = sourceAt("soldier", halfSecond, {10, 0, 0});
  s->spatialBlend = 1;
  s->minDistance = 2;
  s->maxDistance = 40;
  s->play();
  // A reference into the log, so each later check sees the newest values sent to voice 0. It stays
  // valid because the backend sizes the voice list once, in its constructor.
  const engine::VoiceParams& sent = backendLog.voices[0].params;
  // No step has run yet: the parameters must already be right when the voice starts.
  EXPECT_FALSE(sent.relative);
  EXPECT_EQ(sent.position, Vec3(10, 0, 0));
  EXPECT_FLOAT_EQ(sent.minDistance, 2.0f);
  EXPECT_FLOAT_EQ(sent.maxDistance, 40.0f);

  s->transform().setPosition({20, 0, 0});
  camera->transform().setPosition({4, 0, 0});
  // A quarter turn about y points the listener's forward axis along +x. The rotation rounds, hence
  // the tolerance below.
  camera->transform().setEulerAngles({0, 90, 0});
  engine.step();
  EXPECT_EQ(sent.position, Vec3(20, 0, 0));
  EXPECT_NEAR(glm::distance(backendLog.listenerPosition, Vec3(4, 0, 0)), 0.0f, 1e-5f);
  EXPECT_NEAR(glm::distance(backendLog.listenerForward, Vec3(1, 0, 0)), 0.0f, 1e-5f);

  s->spatialBlend = 0.5f;  // half way between the ears and the object
  s->volume = 0.6f;
  s->pitch = 0.8f;
  engine.step();
  // The listener is at x = 4 and the object at x = 20, so a blend of 0.5 puts the voice at 4 + 0.5
  // * 16 = 12.
  EXPECT_NEAR(glm::distance(sent.position, Vec3(12, 0, 0)), 0.0f, 1e-5f);
  EXPECT_FLOAT_EQ(sent.gain, 0.6f);
  EXPECT_FLOAT_EQ(sent.pitch, 0.8f);

  s->spatialBlend = 0;
  s->mute = true;
  engine.step();
  // With no spatial part the voice is placed relative to the listener. Muting sends a gain of 0
  // although the volume is still 0.6.
  EXPECT_TRUE(sent.relative);
  EXPECT_FLOAT_EQ(sent.gain, 0.0f);
}

TEST_F(AudioVoices, ListenerPauseAndVolumeReachTheVoices) {
  AudioSource* s = sourceAt("speaker", halfSecond);
  AudioSource* menu = sourceAt("menu", halfSecond);
  menu->ignoreListenerPause = true;
  s->play();
  menu->play();
  engine::AudioListener::setPause(true);
  engine::AudioListener::setVolume(0.25f);
  engine.step();
  // Voice 0 belongs to the speaker and voice 1 to the menu, in the order they were played.
  EXPECT_TRUE(backendLog.voices[0].paused);
  EXPECT_FALSE(backendLog.voices[1].paused);
  EXPECT_FLOAT_EQ(backendLog.listenerVolume, 0.25f);

  s->playOneShot(tick);  // takes the voice of the oldest, and starts held
  // The scripted backend clears the paused flag on start, so the module has to pass the pause on
  // after starting the voice. No step comes between, so waiting for the next frame would be too
  // late.
  EXPECT_TRUE(backendLog.voices[0].paused);
  engine::AudioListener::setPause(false);
  engine.step();
  EXPECT_FALSE(backendLog.voices[0].paused);
}

TEST_F(AudioVoices, SecondActiveListenerIsReportedOnce) {
  test::LogCapture log;
  engine.createObject("a")->addComponent<engine::AudioListener>();
  engine.createObject("b")->addComponent<engine::AudioListener>();
  engine::GameObject* c = engine.createObject("c");
  c->addComponent<engine::AudioListener>();
  // The second listener causes the line and the third adds none.
  EXPECT_EQ(log.lines.size(), 1u);
  // The newest active listener is the one in use. When it is switched off, the one before it takes
  // over.
  EXPECT_EQ(&audio->listener()->gameObject(), c);
  c->setActive(false);
  EXPECT_EQ(audio->listener()->gameObject().name(), "b");
}

TEST(AudioModule, WithoutASoundDeviceRunsSilentAfterOneLogLine) {
  test::LogCapture log;
  engine::Engine engine;
  auto* audio = engine.addModule(std::make_unique<AudioModule>(openAl("no such device 4711")));
  EXPECT_EQ(log.lines, (std::vector<std::string>{"Audio: no sound device, running silent"}));
  EXPECT_FALSE(audio->audible());
  EXPECT_STREQ(audio->backendName(), "silent");

  auto* s = engine.createObject("speaker")->addComponent<AudioSource>();
  s->playOneShot(test::clipOf("silent_clip", 0.1));
  EXPECT_TRUE(s->isPlaying());
  engine.step(6);
  EXPECT_FALSE(s->isPlaying());
  // Without a device the sound is still timed for its 6 frames and recorded, so game code behaves
  // the same with or without sound.
  EXPECT_EQ(audio->countPlays("silent_clip"), 1);
  EXPECT_EQ(log.lines.size(), 1u);
}

TEST(AudioModule, OpenAlDevicePlaysPausesAndFreesVoices) {
  // setenv also returns 0 when the variable was already set and is left alone, so this fails only
  // if the environment could not be changed.
  ASSERT_EQ(kNullDriver, 0);
  test::LogCapture log;
  engine::Engine engine;
  auto* audio = engine.addModule(std::make_unique<AudioModule>(openAl()));
  if (!audio->audible()) GTEST_SKIP() << "no OpenAL device, not even the null one";
  ASSERT_EQ(log.lines.size(), 1u);
  EXPECT_EQ(log.lines[0].rfind("Audio: playing through ", 0), 0u) << log.lines[0];
  engine.createObject("Main Camera")->addComponent<engine::AudioListener>();

  engine::AudioClip* clip = test::clipOf("openal_clip", 0.25);
  auto* s = engine.createObject("speaker")->addComponent<AudioSource>();
  s->spatialBlend = 1;
  s->playOneShot(clip);
  s->clip = clip;
  s->loop = true;
  s->play();
  AudioSource::playClipAtPoint(clip, {3, 0, 3});
  // One voice each for the one-shot, the loop and the clip at a point.
  EXPECT_EQ(audio->busyVoices(), 3);
  engine.step(5);
  // Holds the loop and the one-shot, both from this source, but not the clip at a point. At 15
  // frames long, that one ends by itself; the one-shot has 10 frames left and ends within the 20
  // that follow unPause.
  s->pause();
  // Moves the play position while the voice is paused, so seeking is tried in that state too.
  s->setTime(0.1f);
  engine.step(5);
  s->unPause();
  engine.step(20);
  EXPECT_EQ(audio->busyVoices(), 1);  // only the loop is left
  s->stop();
  EXPECT_EQ(audio->busyVoices(), 0);
  EXPECT_EQ(audio->plays().size(), 3u);
}

TEST(AudioModule, PlayLogKeepsTheNewestWithinItsLimit) {
  engine::Engine engine;
  AudioConfig config;
  config.recordLimit = 3;
  auto* audio = engine.addModule(std::make_unique<AudioModule>(config));
  auto* s = engine.createObject("speaker")->addComponent<AudioSource>();
  for (int i = 0; i < 5; ++i) s->playOneShot(test::clipOf("clip_" + std::to_string(i), 0.1));
  // Five plays with room for three: clip_0 and clip_1 are dropped, and the order stays oldest
  // first.
  ASSERT_EQ(audio->plays().size(), 3u);
  EXPECT_EQ(audio->plays().front().clip, "clip_2");
  EXPECT_EQ(audio->plays().back().clip, "clip_4");
}

// The module's listener list never holds a freed listener, however the listener went away.
TEST_F(AudioVoices, DestroyedListenerLeavesTheModule) {
  engine::GameObject* ears = engine.createObject("ears");
  ears->addComponent<engine::AudioListener>();
  engine.step();
  engine.destroy(ears);
  // The object is still there after destroy until the next step, so it can be switched off in
  // between. The listener then has two reasons to leave the list, and must do so without trouble.
  ears->setActive(false);
  engine.step();
  EXPECT_EQ(audio->listener(), nullptr);
  engine.step();  // the listener's pose is read every frame

  engine::GameObject* other = engine.createObject("other");
  auto* listener = other->addComponent<engine::AudioListener>();
  // The same again with only the component destroyed, while its object lives on.
  engine.destroy(listener);
  listener->setEnabled(false);
  engine.step();
  EXPECT_EQ(audio->listener(), nullptr);
}
