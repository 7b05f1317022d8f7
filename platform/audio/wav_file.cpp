/*
 * Turns the bytes of a 16-bit PCM RIFF/WAVE file into interleaved samples, and samples back into
 * such bytes. Reading walks the chunks in file order: the format chunk is parsed and checked as
 * soon as it is met, and the first data chunk after it is decoded and ends the walk. Refused input
 * comes back as a result with ok false and a one-line reason. Writing builds the whole file image
 * in memory before the file is opened.
 */
#include "platform/audio/wav_file.h"

#include <fstream>
#include <iterator>
#include <optional>

namespace engine {
namespace {

constexpr std::uint16_t kFormatPcm = 1;
constexpr std::uint16_t kFormatExtensible = 0xFFFE;
constexpr int kMinRate = 8000;
constexpr int kMaxRate = 192000;

// Puts the little-endian bytes together one by one, so host byte order and alignment don't matter;
// the caller makes sure four bytes exist at that place. The top byte is made unsigned before the
// shift, as 0x80 or more shifted by 24 would not fit an int.
std::uint32_t readU32(std::span<const std::uint8_t> b, std::size_t at) {
  return b[at] | (b[at + 1] << 8) | (b[at + 2] << 16) |
         (static_cast<std::uint32_t>(b[at + 3]) << 24);
}
std::uint16_t readU16(std::span<const std::uint8_t> b, std::size_t at) {
  return static_cast<std::uint16_t>(b[at] | (b[at + 1] << 8));
}
bool tagIs(std::span<const std::uint8_t> b, std::size_t at, const char* tag) {
  for (int i = 0; i < 4; ++i) {
    if (b[at + i] != static_cast<std::uint8_t>(tag[i])) return false;
  }
  return true;
}

struct Format {
  std::uint16_t tag = 0;
  int channels = 0;
  int rate = 0;
  int blockAlign = 0;
  int bits = 0;
};

WavReadResult failure(std::string why) {
  return {false, {}, std::move(why)};
}

// Needs at least 16 bytes, which parseWav checks first. A rate too large for an int turns negative
// here and is then refused by the lower limit in unsupported().
Format parseFormat(std::span<const std::uint8_t> chunk) {
  Format f;
  f.tag = readU16(chunk, 0);
  f.channels = readU16(chunk, 2);
  f.rate = static_cast<int>(readU32(chunk, 4));
  f.blockAlign = readU16(chunk, 12);
  f.bits = readU16(chunk, 14);
  // An extensible header names the real format in the first bytes of its sub-format id.
  if (f.tag == kFormatExtensible && chunk.size() >= 26) f.tag = readU16(chunk, 24);
  return f;
}

// Answers nullopt for a format that can be decoded, otherwise the reason it can't.
std::optional<std::string> unsupported(const Format& f) {
  if (f.tag != kFormatPcm || f.bits != 16) {
    return "unsupported format (tag " + std::to_string(f.tag) + ", " + std::to_string(f.bits) +
           " bits): only 16-bit PCM is read";
  }
  if (f.channels < 1 || f.channels > 2) {
    return "unsupported channel count " + std::to_string(f.channels);
  }
  if (f.rate < kMinRate || f.rate > kMaxRate) {
    return "unsupported sample rate " + std::to_string(f.rate);
  }
  // Leaves only 2 (mono) or 4 (stereo), so decodeSamples can divide by the block size without
  // meeting zero.
  if (f.blockAlign != f.channels * 2) return "inconsistent block size";
  return std::nullopt;
}

// Needs a format that unsupported() accepted. In stereo a frame is 4 bytes: 10 bytes are refused,
// while 12 give 6 samples, three for each channel.
WavReadResult decodeSamples(const Format& f, std::span<const std::uint8_t> data) {
  if (data.size() % static_cast<std::size_t>(f.blockAlign) != 0) {
    return failure("data chunk ends inside a sample frame");
  }
  // Zero bytes pass the remainder test above, so an empty chunk needs its own check.
  if (data.empty()) return failure("has no samples");
  WavReadResult out{true, {}, {}};
  out.sound.channels = f.channels;
  out.sound.sampleRate = f.rate;
  out.sound.samples.resize(data.size() / 2);
  for (std::size_t i = 0; i < out.sound.samples.size(); ++i) {
    out.sound.samples[i] = static_cast<std::int16_t>(readU16(data, i * 2));
  }
  return out;
}

}  // namespace

// The size stored at offset 4 is not consulted; the length of the span sets the limits.
WavReadResult parseWav(std::span<const std::uint8_t> bytes) {
  if (bytes.size() < 12 || !tagIs(bytes, 0, "RIFF") || !tagIs(bytes, 8, "WAVE")) {
    return failure("not a RIFF/WAVE file");
  }
  std::optional<Format> format;
  std::size_t at = 12;
  // Fewer than 8 bytes left can't hold a chunk header, so such a tail is ignored.
  while (at + 8 <= bytes.size()) {
    std::size_t size = readU32(bytes, at + 4);
    std::size_t body = at + 8;
    // The loop condition keeps body within the file, so the subtraction can't wrap, whereas body +
    // size could where size_t has 32 bits.
    if (size > bytes.size() - body) {
      return failure(tagIs(bytes, at, "data") ? "truncated data chunk" : "truncated chunk");
    }
    auto chunk = bytes.subspan(body, size);
    if (tagIs(bytes, at, "fmt ")) {
      if (size < 16) return failure("format chunk too short");
      format = parseFormat(chunk);
      if (auto why = unsupported(*format)) return failure(*why);
    } else if (tagIs(bytes, at, "data")) {
      if (!format) return failure("data chunk before the format chunk");
      return decodeSamples(*format, chunk);
    }
    // Other chunks are skipped this way too. A 5-byte chunk at 12 has its body at 20 and the next
    // header at 26.
    at = body + size + (size & 1);  // chunks are padded to an even size
  }
  return failure(format ? "no data chunk" : "no format chunk");
}

WavReadResult readWavFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return failure("cannot be opened");
  std::vector<std::uint8_t> bytes((std::istreambuf_iterator<char>(in)),
                                  std::istreambuf_iterator<char>());
  return parseWav(bytes);
}

namespace {
void putU32(std::vector<std::uint8_t>& out, std::uint32_t v) {
  for (int i = 0; i < 4; ++i) out.push_back(static_cast<std::uint8_t>(v >> (8 * i)));
}
void putU16(std::vector<std::uint8_t>& out, std::uint16_t v) {
  out.push_back(static_cast<std::uint8_t>(v));
  out.push_back(static_cast<std::uint8_t>(v >> 8));
}
void putTag(std::vector<std::uint8_t>& out, const char* tag) {
  out.insert(out.end(), tag, tag + 4);
}
}  // namespace

// The header takes 44 bytes, and the RIFF size leaves out the first 8 of them: 100 mono samples
// give 200 data bytes, a RIFF size of 236 and 244 bytes in all. An empty sound gives a bare
// header, which parseWav refuses for having no samples.
std::vector<std::uint8_t> encodeWav(const PcmSound& sound) {
  auto dataBytes = static_cast<std::uint32_t>(sound.samples.size() * 2);
  auto channels = static_cast<std::uint16_t>(sound.channels);
  std::vector<std::uint8_t> out;
  out.reserve(44 + dataBytes);
  putTag(out, "RIFF");
  putU32(out, 36 + dataBytes);
  putTag(out, "WAVE");
  putTag(out, "fmt ");
  putU32(out, 16);
  putU16(out, kFormatPcm);
  putU16(out, channels);
  putU32(out, static_cast<std::uint32_t>(sound.sampleRate));
  putU32(out, static_cast<std::uint32_t>(sound.sampleRate * channels * 2));
  putU16(out, static_cast<std::uint16_t>(channels * 2));
  putU16(out, 16);
  putTag(out, "data");
  putU32(out, dataBytes);
  for (std::int16_t s : sound.samples) putU16(out, static_cast<std::uint16_t>(s));
  return out;
}

// An existing file is replaced. If the file can't be opened, the stream is already in a failed
// state, the write does nothing and the answer is false.
bool writeWavFile(const std::string& path, const PcmSound& sound) {
  std::vector<std::uint8_t> bytes = encodeWav(sound);
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(reinterpret_cast<const char*>(bytes.data()),
            static_cast<std::streamsize>(bytes.size()));
  return static_cast<bool>(out);
}

}  // namespace engine
