// Small synthesis kit shared by the effects and the music: oscillators, noise, filters,
// envelopes and buffer helpers. Everything is deterministic: noise comes from seeded
// generators, never from the clock.
#pragma once

#include <cmath>
#include <cstdint>
#include <vector>

namespace audio {

constexpr int kRate = 44100;
constexpr float kPi = 3.14159265358979f;
constexpr float kTwoPi = 6.28318530717959f;

using Buffer = std::vector<float>;  // mono samples at kRate

inline int Frames(float seconds) { return static_cast<int>(std::lround(seconds * kRate)); }
inline float Seconds(int frame) { return static_cast<float>(frame) / kRate; }
// Equal-tempered pitch; 69 is A4 at 440 Hz.
inline float MidiFrequency(float note) { return 440.0f * std::exp2((note - 69.0f) / 12.0f); }
inline float Lerp(float a, float b, float t) { return a + (b - a) * t; }
inline float Clamp01(float x) { return x < 0 ? 0 : (x > 1 ? 1 : x); }

// Xorshift white noise in -1..1 with a fixed seed.
class Noise {
 public:
  explicit Noise(uint32_t seed = 0x2545F491u) : state_(seed ? seed : 1u) {}
  float Next();
  float Uniform() { return 0.5f * (Next() + 1.0f); }  // 0..1
 private:
  uint32_t state_;
};

// Phase-accumulating oscillator; the frequency may change every sample for slides.
class Oscillator {
 public:
  explicit Oscillator(float phase = 0) : phase_(phase) {}
  float Sine(float freq);
  float Triangle(float freq);
  float Saw(float freq);                  // band-limited edge (polyBLEP)
  float Pulse(float freq, float width);   // width 0..1, band-limited edges
  float Phase() const { return phase_; }
 private:
  float Advance(float freq);
  float phase_;
};

// One-pole low-pass.
class OnePole {
 public:
  float LowPass(float x, float cutoff);
 private:
  float z_ = 0;
  float cutoff_ = -1, a_ = 0;  // the coefficient is kept while the cutoff stays put
};

// State-variable filter (two poles) with resonance; q around 0.7 is flat, higher rings.
class Svf {
 public:
  struct Out { float low, band, high; };
  Out Process(float x, float cutoff, float q);
 private:
  float ic1_ = 0, ic2_ = 0;
  float cutoff_ = -1, g_ = 0;
};

// Linear attack, exponential-ish decay to a sustain level, linear release after `hold`.
float Adsr(float t, float attack, float decay, float sustain, float hold, float release);
// Fast attack then exponential decay with the given time constant.
inline float Strike(float t, float attack, float tau) {
  if (t < 0) return 0;
  if (t < attack) return t / attack;
  return std::exp(-(t - attack) / tau);
}

// A struck resonant body: decaying sine modes excited together.
struct Mode {
  float freq, tau, amp;
};
void AddModes(Buffer& out, int start, const std::vector<Mode>& modes, float gain);

// Plucked string by a delay line fed with seeded noise (Karplus-Strong).
Buffer Pluck(float freq, float seconds, float brightness, float damping, uint32_t seed);

// Adds src into dst at `offset` (growing dst when needed).
void MixInto(Buffer& dst, const Buffer& src, int offset, float gain = 1.0f);
// Short raised-cosine fades so an effect starts and ends on silence.
void FadeEdges(Buffer& buf, float inSeconds, float outSeconds);
// Scales so the loudest 50 ms window has the given RMS, softly limiting peaks to maxPeak.
void NormaliseLoudness(Buffer& buf, float targetRms, float maxPeak);
float LoudestWindowRms(const Buffer& buf);

}  // namespace audio
