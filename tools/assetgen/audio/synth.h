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
  // Width 0..1, band-limited edges, centred on zero whatever the width (a narrow pulse
  // otherwise carries an offset of 2 * width - 1).
  float Pulse(float freq, float width);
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

// Two-pole Butterworth sections (low-pass or high-pass at a fixed cutoff).
class Biquad {
 public:
  static Biquad LowPass(float cutoff);
  static Biquad HighPass(float cutoff);
  float Process(float x);
 private:
  float b0_ = 1, b1_ = 0, b2_ = 0, a1_ = 0, a2_ = 0, z1_ = 0, z2_ = 0;
};

// Blocks the offset and the sub-sonic drift below about 20 Hz.
class DcBlocker {
 public:
  float Process(float x);
 private:
  float x1_ = 0, y1_ = 0;
};

// The band a small speaker plays, 250 Hz to 8 kHz (fourth-order edges), in which the
// effects and the music are levelled against each other.
class SpeakerBand {
 public:
  SpeakerBand();
  float Process(float x);
 private:
  Biquad stages_[4];
};
constexpr float kSpeakerBandLow = 250.0f, kSpeakerBandHigh = 8000.0f;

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
// The RMS of the loudest window of `windowSeconds` (stepped by 10 ms) of a buffer, as a
// listener hears the peak moment of an effect.
float LoudestWindowRms(const Buffer& buf, float windowSeconds);
// The window over which an effect's loudness is judged.
constexpr float kLoudnessWindow = 0.15f;
// Levels in the speaker band. The play music's whole-track RMS; and the loudest window of
// every effect, which the game plays at 0.3 of full volume over the music at full volume:
// there an effect stands 1 dB above the music, heard over it without jumping out.
constexpr float kMusicBandRms = 0.063f;  // -24 dB
constexpr float kEffectVolume = 0.3f;
constexpr float kEffectBandRms = kMusicBandRms * 1.122f / kEffectVolume;

// Scales so the loudest window of the speaker band has the given RMS, limiting full-band
// peaks to maxPeak.
void NormaliseLoudness(Buffer& buf, float targetBandRms, float maxPeak);
// A look-ahead limiter: the gain falls smoothly just before a peak above the ceiling and
// recovers over some 10 ms, so the waveform keeps its shape.
void LimitPeaks(Buffer& buf, float ceiling);
// Bends samples above 0.6 * ceiling smoothly towards the ceiling, never past it.
float SoftLimit(float x, float ceiling);

}  // namespace audio
