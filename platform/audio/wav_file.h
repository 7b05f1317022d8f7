// RIFF/WAVE files of 16-bit PCM: the only sound format the game ships.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <vector>

namespace engine {

// Interleaved 16-bit samples; channels 1 or 2, sampleRate in Hz (8000..192000).
struct PcmSound {
  std::vector<std::int16_t> samples;
  int channels = 1;
  int sampleRate = 22050;
};

// What reading a file gave: the sound, or why there is none.
struct WavReadResult {
  bool ok = false;
  PcmSound sound;
  std::string error;  // one line, empty when ok
};

WavReadResult parseWav(std::span<const std::uint8_t> bytes);
WavReadResult readWavFile(const std::string& path);

std::vector<std::uint8_t> encodeWav(const PcmSound& sound);
// False when the file cannot be written.
bool writeWavFile(const std::string& path, const PcmSound& sound);

}  // namespace engine
