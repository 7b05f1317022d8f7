/*
 * Creates sound clips from samples or WAV files and owns them in one process-wide library. Clips
 * made through the static functions go into an owning list that is never trimmed, which is why the
 * plain pointers handed out stay good. A separate name index serves lookups: create() and find()
 * write to it, while load() on its own does not.
 */
#include "platform/audio/audio_clip.h"

#include <map>
#include <memory>

#include "platform/audio/wav_file.h"
#include "platform/core/assets.h"
#include "platform/core/log.h"

namespace engine {
namespace {

// Owns every clip ever made; lookups by name point into it.
struct ClipLibrary {
  std::vector<std::unique_ptr<AudioClip>> clips;
  std::map<std::string, AudioClip*, std::less<>> byName;  // null: known to be missing

  AudioClip* keep(std::unique_ptr<AudioClip> clip) {
    clips.push_back(std::move(clip));
    return clips.back().get();
  }
};

ClipLibrary& library() {
  static ClipLibrary lib;
  return lib;
}

}  // namespace

// Divides by channels and frequency, so both must be above zero: 88200 samples in 2 channels at
// 44100 Hz give 44100 frames and a length of 1 second.
AudioClip::AudioClip(std::string name, std::vector<std::int16_t> samples, int channels,
                     int frequency)
    : name_(std::move(name)),
      samples_(std::move(samples)),
      channels_(channels),
      frequency_(frequency),
      frames_(static_cast<int>(samples_.size() / static_cast<std::size_t>(channels))),
      length_(static_cast<float>(static_cast<double>(frames_) / frequency)) {}

AudioClip* AudioClip::create(std::string name, std::vector<std::int16_t> samples, int channels,
                             int frequency) {
  if (channels < 1 || channels > 2 || frequency <= 0 || samples.empty() ||
      samples.size() % static_cast<std::size_t>(channels) != 0) {
    logError(str("Audio: clip '", name, "' not made: bad samples, channels or rate"));
    return nullptr;
  }
  // Copied before name is moved into the clip, because the index still needs it.
  std::string key = name;
  AudioClip* clip = library().keep(
      std::make_unique<AudioClip>(std::move(name), std::move(samples), channels, frequency));
  // Replaces an earlier entry, even a remembered miss; the older clip stays in the library, so
  // pointers to it still work.
  library().byName[key] = clip;
  return clip;
}

AudioClip* AudioClip::load(const std::string& path, std::string name) {
  WavReadResult read = readWavFile(path);
  if (!read.ok) {
    logError(str("Audio: ", path, ": ", read.error));
    return nullptr;
  }
  return library().keep(std::make_unique<AudioClip>(std::move(name), std::move(read.sound.samples),
                                                    read.sound.channels, read.sound.sampleRate));
}

AudioClip* AudioClip::find(std::string_view name) {
  ClipLibrary& lib = library();
  if (auto it = lib.byName.find(name); it != lib.byName.end()) return it->second;
  AudioClip* clip = load(assetPath(str("audio/", name, ".wav")), std::string(name));
  lib.byName.emplace(std::string(name), clip);
  return clip;
}

}  // namespace engine
