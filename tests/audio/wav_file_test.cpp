/*
 * Checks the WAV reader and writer, and the clips made from them, against files built byte by
 * byte. The helpers nest: put16 and put32 write numbers, fmt and pcm make chunk bodies, chunk adds
 * tag and size, and riff wraps the chunks into a file. The WavFile tests hand such bytes to
 * parseWav in memory, while the AudioClip tests go through temporary files, assets or samples
 * given in code.
 */
#include "platform/audio/wav_file.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>

#include "platform/audio/audio_clip.h"
#include "platform/core/assets.h"
#include "tests/support/log_capture.h"

namespace {

using Bytes = std::vector<std::uint8_t>;

// Low byte first, as WAV files store numbers: 0x1234 becomes 34 12. The casts drop the higher
// bits.
void put16(Bytes& b, unsigned v) {
  b.push_back(static_cast<std::uint8_t>(v));
  b.push_back(static_cast<std::uint8_t>(v >> 8));
}
void put32(Bytes& b, unsigned v) {
  put16(b, v & 0xFFFF);
  put16(b, v >> 16);
}

// A body of odd length gets a pad byte that the size field does not count: "abc" is stored with
// size 3 and takes 4 + 4 + 3 + 1 = 12 bytes. The tag must have four characters, hence the space in
// "fmt ". SIZE_MAX stands for the body's real size.
Bytes chunk(const char* tag, const Bytes& body, std::size_t claimedSize = SIZE_MAX) {
  Bytes b(tag, tag + 4);
  put32(b, static_cast<unsigned>(claimedSize == SIZE_MAX ? body.size() : claimedSize));
  b.insert(b.end(), body.begin(), body.end());
  if (body.size() % 2) b.push_back(0);
  return b;
}

// The basic 16-byte format body. Bytes per second and bytes per frame are derived: mono at 22050
// Hz and 16 bits gives 44100 and 2.
Bytes fmt(unsigned tag, unsigned channels, unsigned rate, unsigned bits) {
  Bytes b;
  put16(b, tag);
  put16(b, channels);
  put32(b, rate);
  put32(b, rate * channels * bits / 8);
  put16(b, channels * bits / 8);
  put16(b, bits);
  return b;
}

Bytes riff(std::initializer_list<Bytes> chunks) {
  Bytes body{'W', 'A', 'V', 'E'};
  for (const Bytes& c : chunks) body.insert(body.end(), c.begin(), c.end());
  Bytes b{'R', 'I', 'F', 'F'};
  // The size counts the WAVE tag and the chunks, but not the 8 bytes of the RIFF tag and the size
  // itself.
  put32(b, static_cast<unsigned>(body.size()));
  b.insert(b.end(), body.begin(), body.end());
  return b;
}

Bytes pcm(std::initializer_list<int> samples) {
  Bytes b;
  // Negative samples are stored in two's complement: -5 becomes 0xFFFB.
  for (int s : samples) put16(b, static_cast<unsigned>(s) & 0xFFFF);
  return b;
}

std::string writeTemp(const std::string& name, const Bytes& bytes) {
  auto path = (std::filesystem::temp_directory_path() / name).string();
  // The stream is a temporary that closes at the end of this statement, so the file is fully
  // written before its path is returned.
  std::ofstream(path, std::ios::binary)
      .write(reinterpret_cast<const char*>(bytes.data()),
             static_cast<std::streamsize>(bytes.size()));
  return path;
}

}  // namespace

TEST(WavFile, EncodedSoundReadsBackUnchanged) {
  engine::PcmSound sound;
  sound.channels = 2;
  sound.sampleRate = 44100;
  // Holds both ends of the 16-bit range and the values around zero, where a sign or rounding slip
  // would show. Eight samples make four stereo frames.
  sound.samples = {0, 1, -1, 32767, -32768, 1234, -4321, 7};
  engine::WavReadResult back = engine::parseWav(engine::encodeWav(sound));
  ASSERT_TRUE(back.ok) << back.error;
  EXPECT_EQ(back.sound.samples, sound.samples);
  EXPECT_EQ(back.sound.channels, 2);
  EXPECT_EQ(back.sound.sampleRate, 44100);
}

TEST(WavFile, SkipsUnknownChunksIncludingOddSizedOnes) {
  // A reader that forgot the pad byte would look for the next tag one byte early and miss the data
  // chunk.
  Bytes list = chunk("LIST", Bytes{'a', 'b', 'c'});  // odd size: one pad byte follows
  engine::WavReadResult r = engine::parseWav(
      riff({chunk("fmt ", fmt(1, 1, 22050, 16)), list, chunk("data", pcm({5, -5, 9}))}));
  ASSERT_TRUE(r.ok) << r.error;
  EXPECT_EQ(r.sound.samples, (std::vector<std::int16_t>{5, -5, 9}));
}

TEST(WavFile, ReadsExtensibleHeaderOfPcm) {
  // The tag 0xFFFE says that the real format is in the extension, so the reader has to look there
  // to find PCM.
  Bytes ext = fmt(0xFFFE, 1, 22050, 16);
  // 22 bytes follow: 2 for the valid bits, 4 for the channel mask and 16 for the sub-format id.
  put16(ext, 22);  // extension size
  put16(ext, 16);  // valid bits
  put32(ext, 4);   // channel mask
  put16(ext, 1);   // sub-format: PCM, then the rest of the id
  // These 14 bytes and the 2 above fill the 16 of the id.
  for (int i = 0; i < 14; ++i) ext.push_back(0);
  engine::WavReadResult r =
      engine::parseWav(riff({chunk("fmt ", ext), chunk("data", pcm({1, 2}))}));
  ASSERT_TRUE(r.ok) << r.error;
  EXPECT_EQ(r.sound.samples.size(), 2u);
}

TEST(WavFile, RejectsMalformedAndUnsupportedFiles) {
  Bytes good = riff({chunk("fmt ", fmt(1, 1, 22050, 16)), chunk("data", pcm({1, 2, 3, 4}))});
  // The data chunk still claims 8 bytes, but only 5 are left.
  Bytes truncated(good.begin(), good.end() - 3);
  struct Case {
    const char* what;
    Bytes bytes;
    const char* error;
  };
  // The exact message is compared, so a file refused for another reason than the intended one
  // fails too. In the half frame case, three samples are 6 bytes while a stereo frame takes 4, so
  // the second frame is cut in the middle.
  const Case cases[] = {
      {"empty", {}, "not a RIFF/WAVE file"},
      {"garbage", Bytes(64, 0x5A), "not a RIFF/WAVE file"},
      {"text", Bytes{'R', 'I', 'F', 'F', 0, 0, 0, 0, 'A', 'V', 'I', ' '}, "not a RIFF/WAVE file"},
      {"truncated data", truncated, "truncated data chunk"},
      {"8-bit", riff({chunk("fmt ", fmt(1, 1, 22050, 8)), chunk("data", Bytes{1, 2})}),
       "unsupported format (tag 1, 8 bits): only 16-bit PCM is read"},
      {"float", riff({chunk("fmt ", fmt(3, 1, 22050, 32)), chunk("data", Bytes(8, 0))}),
       "unsupported format (tag 3, 32 bits): only 16-bit PCM is read"},
      {"three channels", riff({chunk("fmt ", fmt(1, 3, 22050, 16)), chunk("data", pcm({1, 2, 3}))}),
       "unsupported channel count 3"},
      {"rate zero", riff({chunk("fmt ", fmt(1, 1, 0, 16)), chunk("data", pcm({1}))}),
       "unsupported sample rate 0"},
      {"data first", riff({chunk("data", pcm({1})), chunk("fmt ", fmt(1, 1, 22050, 16))}),
       "data chunk before the format chunk"},
      {"no data", riff({chunk("fmt ", fmt(1, 1, 22050, 16))}), "no data chunk"},
      {"no samples", riff({chunk("fmt ", fmt(1, 1, 22050, 16)), chunk("data", {})}),
       "has no samples"},
      {"half frame", riff({chunk("fmt ", fmt(1, 2, 22050, 16)), chunk("data", pcm({1, 2, 3}))}),
       "data chunk ends inside a sample frame"},
      {"short format", riff({chunk("fmt ", Bytes(8, 0)), chunk("data", pcm({1}))}),
       "format chunk too short"},
  };
  for (const Case& c : cases) {
    engine::WavReadResult r = engine::parseWav(c.bytes);
    EXPECT_FALSE(r.ok) << c.what;
    EXPECT_EQ(r.error, c.error) << c.what;
  }
}

TEST(AudioClip, LoadGivesLengthAndRejectsBadFilesWithOneLine) {
  engine::PcmSound sound;
  sound.sampleRate = 8000;
  sound.samples.assign(4000, 100);
  Bytes goodBytes = engine::encodeWav(sound);
  std::string good = writeTemp("fps_audio_good.wav", goodBytes);
  // Loses 10 bytes, or 5 samples, while its header still promises all 4000.
  std::string bad = writeTemp("fps_audio_bad.wav", Bytes(goodBytes.begin(), goodBytes.end() - 10));

  test::LogCapture log;
  engine::AudioClip* clip = engine::AudioClip::load(good, "good");
  ASSERT_NE(clip, nullptr);
  EXPECT_EQ(clip->name(), "good");
  EXPECT_EQ(clip->sampleCount(), 4000);
  // 4000 frames at 8000 Hz.
  EXPECT_FLOAT_EQ(clip->length(), 0.5f);
  EXPECT_TRUE(log.lines.empty());

  EXPECT_EQ(engine::AudioClip::load(bad, "bad"), nullptr);
  EXPECT_EQ(engine::AudioClip::load("/nonexistent/dir/x.wav", "x"), nullptr);
  // Two failed loads give one line each, with the path first and then the reason.
  ASSERT_EQ(log.lines.size(), 2u);
  EXPECT_EQ(log.lines[0], "Audio: " + bad + ": truncated data chunk");
  EXPECT_EQ(log.lines[1], "Audio: /nonexistent/dir/x.wav: cannot be opened");
  std::remove(good.c_str());
  std::remove(bad.c_str());
}

TEST(AudioClip, FindReadsAnAssetOnceAndReportsAMissingOneOnce) {
  engine::AudioClip* first = engine::AudioClip::find("ui_click");
  ASSERT_NE(first, nullptr);
  // The same pointer comes back, so a clip found once is shared and not read again.
  EXPECT_EQ(engine::AudioClip::find("ui_click"), first);

  test::LogCapture log;
  EXPECT_EQ(engine::AudioClip::find("no_such_sound"), nullptr);
  // The failure is remembered as well: the second search returns null without another line.
  EXPECT_EQ(engine::AudioClip::find("no_such_sound"), nullptr);
  ASSERT_EQ(log.lines.size(), 1u);
  EXPECT_NE(log.lines[0].find(engine::assetPath("audio/no_such_sound.wav")), std::string::npos);
}

TEST(AudioClip, CreateRegistersTheNameAndRefusesBadSamples) {
  engine::AudioClip* made = engine::AudioClip::create("made_in_code", {1, 2, 3, 4}, 2, 1000);
  ASSERT_NE(made, nullptr);
  // Counted in frames: four samples over two channels make two.
  EXPECT_EQ(made->sampleCount(), 2);
  // No file of this name is needed, since create has registered the clip for find.
  EXPECT_EQ(engine::AudioClip::find("made_in_code"), made);

  test::LogCapture log;
  // Three samples cannot be split evenly over two channels. The other two calls have no samples
  // and a rate of zero, and each refusal logs one line.
  EXPECT_EQ(engine::AudioClip::create("odd", {1, 2, 3}, 2, 1000), nullptr);
  EXPECT_EQ(engine::AudioClip::create("empty", {}, 1, 1000), nullptr);
  EXPECT_EQ(engine::AudioClip::create("rate", {1}, 1, 0), nullptr);
  EXPECT_EQ(log.lines.size(), 3u);
}
