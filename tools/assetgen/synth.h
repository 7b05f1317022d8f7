// Small synthesis kit for the game's sounds: oscillators, noise, filters, envelopes, mixing.
// Mono float samples at kRate; -1..1 is full scale.
#pragma once

#include <cstdint>
#include <initializer_list>
#include <vector>

namespace assetgen {

constexpr int kRate = 22050;
using Samples = std::vector<float>;

int framesFor(double seconds);

// Seeded noise: the same seed gives the same sound on every build.
class Rng {
 public:
  explicit Rng(std::uint64_t seed) : state_(seed ? seed : 0x9E3779B97F4A7C15ull) {}
  float uniform();                  // 0..1
  float range(float lo, float hi);  // lo..hi
  float bipolar() { return range(-1.0f, 1.0f); }

 private:
  std::uint64_t state_;
};

enum class Shape { Sine, Triangle, Saw, Square };

// A decaying sine partial: the building block of anything struck (metal, wood, glass).
struct Mode {
  float frequency;  // Hz
  float decay;      // seconds to fall to 1/e
  float amplitude;
};

// Sources.
Samples silence(double seconds);
Samples whiteNoise(Rng& rng, double seconds);
Samples brownNoise(Rng& rng, double seconds);  // deep rumble, normalised to about +-1
// Frequency glides exponentially from f0 to f1 over the length.
Samples oscillator(Shape shape, float f0, float f1, double seconds);
Samples modes(std::initializer_list<Mode> partials, double seconds);

// Envelopes (in place).
void decay(Samples& s, double tau, double attack = 0.0005);
void envelope(Samples& s, double attack, double hold, double release);  // linear segments
void fadeOut(Samples& s, double seconds);
void tremolo(Samples& s, float rateHz, float depth);

// Filters (in place): RBJ biquads; q about 0.7 is flat.
void lowpass(Samples& s, float cutoff, float q = 0.707f);
void highpass(Samples& s, float cutoff, float q = 0.707f);
void bandpass(Samples& s, float centre, float q);
enum class FilterKind { Lowpass, Highpass, Bandpass };
// Cutoff moving exponentially from f0 to f1 over the length.
void sweep(Samples& s, FilterKind kind, float f0, float f1, float q);

// Level and mixing.
void gain(Samples& s, float factor);
void softClip(Samples& s, float drive);
float peak(const Samples& s);
void normalise(Samples& s, float target);
// Adds src into dst starting at `at` seconds; dst grows to fit.
void mix(Samples& dst, const Samples& src, double at, float level = 1.0f);
// Repeats fed back through a low-pass: a cheap room or valley.
void echo(Samples& s, double delay, float feedback, int repeats, float cutoff);

// Loops: fold whatever rings past loopFrames back onto the start (periodic music) ...
void wrapTail(Samples& s, int loopFrames);
// ... or blend the extra frames past loopFrames into the start (noise beds).
void crossfadeLoop(Samples& s, int loopFrames);

}  // namespace assetgen
