/*
 * Makes and reshapes buffers of mono samples. Sources return a new buffer sized by framesFor,
 * while envelopes, filters and level changes rewrite the caller's buffer in place; mix, and echo
 * through it, can also lengthen it. Time in seconds becomes a frame index through kRate and comes
 * back through kDt. Filter history lasts for one call, so a sound filtered in pieces would restart
 * at each piece; only Rng carries state from call to call.
 */
#include "tools/assetgen/synth.h"

#include <algorithm>
#include <cmath>

namespace assetgen {
namespace {

constexpr double kPi = 3.14159265358979323846;
constexpr double kDt = 1.0 / kRate;

// One second-order section, direct form I.
struct Biquad {
  double b0 = 1, b1 = 0, b2 = 0, a1 = 0, a2 = 0;
  // The last two inputs and outputs. set leaves them alone, so sweep can retune the filter
  // mid-sound without a break.
  double x1 = 0, x2 = 0, y1 = 0, y2 = 0;

  void set(FilterKind kind, double f, double q) {
    // The upper limit, 9922.5 Hz, stays below half the sample rate; at or past that point alpha
    // would be zero or negative and the filter would no longer settle. The floor on q below avoids
    // a division by zero.
    f = std::clamp(f, 10.0, kRate * 0.45);
    double w = 2 * kPi * f / kRate;
    double alpha = std::sin(w) / (2 * std::max(q, 0.05));
    double c = std::cos(w);
    double a0 = 1 + alpha;
    switch (kind) {
      case FilterKind::Lowpass:
        b0 = (1 - c) / 2, b1 = 1 - c, b2 = (1 - c) / 2;
        break;
      case FilterKind::Highpass:
        b0 = (1 + c) / 2, b1 = -(1 + c), b2 = (1 + c) / 2;
        break;
      case FilterKind::Bandpass:  // 0 dB peak gain
        b0 = alpha, b1 = 0, b2 = -alpha;
        break;
    }
    b0 /= a0, b1 /= a0, b2 /= a0;
    a1 = -2 * c / a0;
    a2 = (1 - alpha) / a0;
  }

  float process(float x) {
    double y = b0 * x + b1 * x1 + b2 * x2 - a1 * y1 - a2 * y2;
    // Order matters: each older value must be saved before the newer one overwrites it.
    x2 = x1, x1 = x, y2 = y1, y1 = y;
    return static_cast<float>(y);
  }
};

void filter(Samples& s, FilterKind kind, float f, float q) {
  Biquad bq;
  bq.set(kind, f, q);
  for (float& x : s) x = bq.process(x);
}

double glide(double f0, double f1, double fraction) {
  // Equal times give equal pitch ratios: 200 to 800 Hz passes 400 at the halfway point. Both
  // frequencies must be above zero.
  return f0 * std::pow(f1 / f0, fraction);
}

// phase is counted in cycles and must lie in 0..1, with 1 excluded; oscillator wraps it to keep
// that.
float shapeAt(Shape shape, double phase) {
  switch (shape) {
    case Shape::Sine:
      return static_cast<float>(std::sin(2 * kPi * phase));
    case Shape::Triangle:
      return static_cast<float>(4 * std::abs(phase - 0.5) - 1);
    case Shape::Saw:
      return static_cast<float>(2 * phase - 1);
    case Shape::Square:
      return phase < 0.5 ? 1.0f : -1.0f;
  }
  return 0;
}

}  // namespace

int framesFor(double seconds) {
  return static_cast<int>(std::lround(seconds * kRate));
}

float Rng::uniform() {
  // xorshift64*: small, fast and the same everywhere.
  state_ ^= state_ >> 12;
  state_ ^= state_ << 25;
  state_ ^= state_ >> 27;
  std::uint64_t r = state_ * 0x2545F4914F6CDD1Dull;
  // The top 24 bits fit a float exactly, so the result can be 0 but stays below 1.
  return static_cast<float>((r >> 40) * (1.0 / 16777216.0));
}

float Rng::range(float lo, float hi) {
  return lo + (hi - lo) * uniform();
}

Samples silence(double seconds) {
  // seconds must not be negative, since the frame count is cast to an unsigned size.
  return Samples(static_cast<std::size_t>(framesFor(seconds)), 0.0f);
}

Samples whiteNoise(Rng& rng, double seconds) {
  Samples s = silence(seconds);
  for (float& x : s) x = rng.bipolar();
  return s;
}

Samples brownNoise(Rng& rng, double seconds) {
  Samples s = silence(seconds);
  double level = 0;
  for (float& x : s) {
    // A leaky integrator keeps the walk from drifting off.
    level = level * 0.995 + rng.bipolar() * 0.1;
    x = static_cast<float>(level);
  }
  // The leak of 0.005 a step lets level build up to as much as 0.1 / 0.005 = 20, far over full
  // scale.
  normalise(s, 1.0f);
  return s;
}

Samples oscillator(Shape shape, float f0, float f1, double seconds) {
  Samples s = silence(seconds);
  double phase = 0;
  double n = static_cast<double>(s.size());
  for (std::size_t i = 0; i < s.size(); ++i) {
    s[i] = shapeAt(shape, phase);
    // Adding up phase, rather than computing it from the time, keeps the wave continuous while the
    // frequency moves.
    phase += glide(f0, f1, static_cast<double>(i) / n) * kDt;
    phase -= std::floor(phase);
  }
  return s;
}

Samples modes(std::initializer_list<Mode> partials, double seconds) {
  Samples s = silence(seconds);
  for (const Mode& m : partials) {
    for (std::size_t i = 0; i < s.size(); ++i) {
      double t = static_cast<double>(i) * kDt;
      // Partials simply add, so the peak can reach the sum of their amplitudes.
      s[i] += static_cast<float>(m.amplitude * std::sin(2 * kPi * m.frequency * t) *
                                 std::exp(-t / m.decay));
    }
  }
  return s;
}

void decay(Samples& s, double tau, double attack) {
  for (std::size_t i = 0; i < s.size(); ++i) {
    double t = static_cast<double>(i) * kDt;
    // With an attack the first sample is zero, which avoids a click; the test also prevents 0 / 0
    // when attack is 0.
    double rise = attack > 0 ? std::min(1.0, t / attack) : 1.0;
    s[i] *= static_cast<float>(rise * std::exp(-t / tau));
  }
}

// A segment of length zero is skipped by its own comparison, so it never divides by zero. Samples
// past the release are silenced. With 0.1, 0.2 and 0.4, the gain at t = 0.5 is 1 - 0.2 / 0.4 =
// 0.5.
void envelope(Samples& s, double attack, double hold, double release) {
  for (std::size_t i = 0; i < s.size(); ++i) {
    double t = static_cast<double>(i) * kDt;
    double g = 0;
    if (t < attack) {
      g = t / attack;
    } else if (t < attack + hold) {
      g = 1;
    } else if (t < attack + hold + release) {
      g = 1 - (t - attack - hold) / release;
    }
    s[i] *= static_cast<float>(g);
  }
}

void fadeOut(Samples& s, double seconds) {
  std::size_t n = std::min(s.size(), static_cast<std::size_t>(framesFor(seconds)));
  for (std::size_t i = 0; i < n; ++i) {
    // i counts back from the end, so the last sample is multiplied by 0 and the gain climbs
    // towards 1 going backwards.
    s[s.size() - 1 - i] *= static_cast<float>(i) / static_cast<float>(n);
  }
}

void tremolo(Samples& s, float rateHz, float depth) {
  for (std::size_t i = 0; i < s.size(); ++i) {
    double t = static_cast<double>(i) * kDt;
    // The gain starts at 1 and dips to 1 - depth: a depth of 0.4 swings between 1 and 0.6.
    s[i] *= static_cast<float>(1 - depth * 0.5 * (1 - std::cos(2 * kPi * rateHz * t)));
  }
}

void lowpass(Samples& s, float cutoff, float q) {
  filter(s, FilterKind::Lowpass, cutoff, q);
}
void highpass(Samples& s, float cutoff, float q) {
  filter(s, FilterKind::Highpass, cutoff, q);
}
void bandpass(Samples& s, float centre, float q) {
  filter(s, FilterKind::Bandpass, centre, q);
}

void sweep(Samples& s, FilterKind kind, float f0, float f1, float q) {
  constexpr std::size_t kBlock = 32;  // coefficients change per block; the state carries over
  Biquad bq;
  double n = static_cast<double>(s.size());
  for (std::size_t i = 0; i < s.size(); ++i) {
    // Frame 0 also passes this test, so the filter is tuned before it handles a sample.
    if (i % kBlock == 0) bq.set(kind, glide(f0, f1, static_cast<double>(i) / n), q);
    s[i] = bq.process(s[i]);
  }
}

void gain(Samples& s, float factor) {
  for (float& x : s) x *= factor;
}

void softClip(Samples& s, float drive) {
  // Dividing by this maps an input of 1 back to 1, while quieter samples are lifted: at drive 2,
  // 0.5 becomes about 0.79. drive must not be 0.
  float norm = std::tanh(drive);
  for (float& x : s) x = std::tanh(x * drive) / norm;
}

float peak(const Samples& s) {
  float p = 0;
  for (float x : s) p = std::max(p, std::abs(x));
  return p;
}

void normalise(Samples& s, float target) {
  float p = peak(s);
  // A silent or empty buffer is left as it is, avoiding a division by zero.
  if (p > 0) gain(s, target / p);
}

void mix(Samples& dst, const Samples& src, double at, float level) {
  auto offset = static_cast<std::size_t>(std::max(0, framesFor(at)));
  // Growing first makes room for the writes below and lets callers start from an empty dst. A
  // negative start has already been moved to 0.
  if (dst.size() < offset + src.size()) dst.resize(offset + src.size(), 0.0f);
  for (std::size_t i = 0; i < src.size(); ++i) dst[offset + i] += src[i] * level;
}

void echo(Samples& s, double delay, float feedback, int repeats, float cutoff) {
  Samples tap = s;
  float level = 1;
  for (int r = 1; r <= repeats; ++r) {
    // tap is filtered again on each pass, so later repeats are duller as well as quieter: feedback
    // 0.5 gives levels 0.5, 0.25, 0.125.
    lowpass(tap, cutoff);
    level *= feedback;
    mix(s, tap, delay * r, level);
  }
}

void wrapTail(Samples& s, int loopFrames) {
  auto loop = static_cast<std::size_t>(loopFrames);
  // A tail longer than the loop wraps more than once: with a loop of 100, frame 250 lands on 50.
  // loopFrames must be above zero.
  for (std::size_t i = loop; i < s.size(); ++i) s[i % loop] += s[i];
  s.resize(loop, 0.0f);
}

void crossfadeLoop(Samples& s, int loopFrames) {
  auto loop = static_cast<std::size_t>(loopFrames);
  // The blend is limited by the spare frames and by the loop itself; with no spare frames nothing
  // is blended and the resize pads with silence.
  std::size_t overlap = s.size() > loop ? std::min(s.size() - loop, loop) : 0;
  for (std::size_t i = 0; i < overlap; ++i) {
    // Equal power: noise keeps its loudness through the blend.
    double a = std::sin(0.5 * kPi * static_cast<double>(i) / static_cast<double>(overlap));
    double b = std::cos(0.5 * kPi * static_cast<double>(i) / static_cast<double>(overlap));
    // At i = 0 this is exactly s[loop], the frame that followed s[loop - 1], so the jump back to
    // the start is seamless. The spare frames are read here, so the resize has to come after.
    s[i] = static_cast<float>(s[i] * a + s[loop + i] * b);
  }
  s.resize(loop, 0.0f);
}

}  // namespace assetgen
