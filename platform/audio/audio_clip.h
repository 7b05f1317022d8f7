// A named, immutable sound: interleaved 16-bit samples, 1 or 2 channels, rate in Hz.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

// Clips live as long as the process (like loaded assets), so plain pointers to them stay valid.
class AudioClip {
 public:
  AudioClip(std::string name, std::vector<std::int16_t> samples, int channels, int frequency);
  AudioClip(const AudioClip&) = delete;
  AudioClip& operator=(const AudioClip&) = delete;

  const std::string& name() const { return name_; }
  const std::vector<std::int16_t>& data() const { return samples_; }  // interleaved
  int channels() const { return channels_; }
  int frequency() const { return frequency_; }
  int sampleCount() const { return frames_; }  // per channel
  float length() const { return length_; }     // seconds

  // The asset "audio/<name>.wav", read on first use and kept; a missing or bad file logs
  // one line (once per name) and gives null.
  static AudioClip* find(std::string_view name);
  // Reads a WAV file into a new clip (no caching); null and one log line when it is rejected.
  static AudioClip* load(const std::string& path, std::string name);
  // A clip made in code; later find() calls for the name give this one.
  static AudioClip* create(std::string name, std::vector<std::int16_t> samples, int channels,
                           int frequency);

 private:
  std::string name_;
  std::vector<std::int16_t> samples_;
  int channels_;
  int frequency_;
  int frames_;
  float length_;
};

}  // namespace engine
