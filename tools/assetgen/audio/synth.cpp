#include "synth.h"

#include <algorithm>

namespace audio {

float Noise::Next() {
  state_ ^= state_ << 13;
  state_ ^= state_ >> 17;
  state_ ^= state_ << 5;
  return static_cast<float>(state_) * (2.0f / 4294967296.0f) - 1.0f;
}

namespace {

// Correction around a step of a naive waveform; t is the phase 0..1, dt the step per sample.
float PolyBlep(float t, float dt) {
  if (t < dt) {
    t /= dt;
    return t + t - t * t - 1.0f;
  }
  if (t > 1.0f - dt) {
    t = (t - 1.0f) / dt;
    return t * t + t + t + 1.0f;
  }
  return 0.0f;
}

}  // namespace

float Oscillator::Advance(float freq) {
  const float p = phase_;
  phase_ += freq / kRate;
  phase_ -= std::floor(phase_);
  return p;
}

float Oscillator::Sine(float freq) { return std::sin(kTwoPi * Advance(freq)); }

float Oscillator::Triangle(float freq) {
  const float p = Advance(freq);
  return 4.0f * std::fabs(p - 0.5f) - 1.0f;
}

float Oscillator::Saw(float freq) {
  const float dt = std::min(freq / kRate, 0.5f);
  const float p = Advance(freq);
  return 2.0f * p - 1.0f - PolyBlep(p, dt);
}

float Oscillator::Pulse(float freq, float width) {
  const float dt = std::min(freq / kRate, 0.5f);
  const float p = Advance(freq);
  float v = p < width ? 1.0f : -1.0f;
  v += PolyBlep(p, dt);
  float q = p - width;
  q -= std::floor(q);
  v -= PolyBlep(q, dt);
  return v + 1.0f - 2.0f * width;
}

float OnePole::LowPass(float x, float cutoff) {
  if (cutoff != cutoff_) {
    cutoff_ = cutoff;
    a_ = 1.0f - std::exp(-kTwoPi * std::min(cutoff, 20000.0f) / kRate);
  }
  z_ += a_ * (x - z_);
  return z_;
}

Svf::Out Svf::Process(float x, float cutoff, float q) {
  // Trapezoidal state-variable filter: stable under fast cutoff sweeps.
  if (cutoff != cutoff_) {
    cutoff_ = cutoff;
    g_ = std::tan(kPi * std::clamp(cutoff, 10.0f, 0.45f * kRate) / kRate);
  }
  const float g = g_;
  const float k = 1.0f / std::max(q, 0.05f);
  const float a1 = 1.0f / (1.0f + g * (g + k));
  const float a2 = g * a1;
  const float a3 = g * a2;
  const float v3 = x - ic2_;
  const float v1 = a1 * ic1_ + a2 * v3;
  const float v2 = ic2_ + a2 * ic1_ + a3 * v3;
  ic1_ = 2.0f * v1 - ic1_;
  ic2_ = 2.0f * v2 - ic2_;
  return {v2, v1, x - k * v1 - v2};
}

Biquad Biquad::LowPass(float cutoff) {
  const float w = kTwoPi * cutoff / kRate, c = std::cos(w), alpha = std::sin(w) / std::sqrt(2.0f);
  const float a0 = 1.0f + alpha;
  Biquad q;
  q.b0_ = q.b2_ = 0.5f * (1.0f - c) / a0;
  q.b1_ = (1.0f - c) / a0;
  q.a1_ = -2.0f * c / a0;
  q.a2_ = (1.0f - alpha) / a0;
  return q;
}

Biquad Biquad::HighPass(float cutoff) {
  const float w = kTwoPi * cutoff / kRate, c = std::cos(w), alpha = std::sin(w) / std::sqrt(2.0f);
  const float a0 = 1.0f + alpha;
  Biquad q;
  q.b0_ = q.b2_ = 0.5f * (1.0f + c) / a0;
  q.b1_ = -(1.0f + c) / a0;
  q.a1_ = -2.0f * c / a0;
  q.a2_ = (1.0f - alpha) / a0;
  return q;
}

float Biquad::Process(float x) {
  // Transposed direct form II.
  const float y = b0_ * x + z1_;
  z1_ = b1_ * x - a1_ * y + z2_;
  z2_ = b2_ * x - a2_ * y;
  return y;
}

float DcBlocker::Process(float x) {
  // One pole at 20 Hz: y = x - x[-1] + r * y[-1].
  constexpr float r = 1.0f - kTwoPi * 20.0f / kRate;
  y1_ = x - x1_ + r * y1_;
  x1_ = x;
  return y1_;
}

SpeakerBand::SpeakerBand()
    : stages_{Biquad::HighPass(kSpeakerBandLow), Biquad::HighPass(kSpeakerBandLow),
              Biquad::LowPass(kSpeakerBandHigh), Biquad::LowPass(kSpeakerBandHigh)} {}

float SpeakerBand::Process(float x) {
  for (Biquad& stage : stages_) x = stage.Process(x);
  return x;
}

float Adsr(float t, float attack, float decay, float sustain, float hold, float release) {
  if (t < 0) return 0;
  auto level = [&](float u) {
    if (u < attack) return u / attack;
    return sustain + (1.0f - sustain) * std::exp(-(u - attack) / std::max(decay, 1e-4f));
  };
  if (t < hold) return level(t);
  const float r = (t - hold) / std::max(release, 1e-4f);
  return r >= 1.0f ? 0.0f : level(hold) * (1.0f - r);
}

void AddModes(Buffer& out, int start, const std::vector<Mode>& modes, float gain) {
  for (const Mode& m : modes) {
    const int length = Frames(m.tau * 7.0f);
    if (static_cast<int>(out.size()) < start + length) out.resize(start + length, 0.0f);
    // Recursive sine: cheap and exact enough for a few thousand samples of a decaying mode.
    const float w = kTwoPi * m.freq / kRate;
    const float decay = std::exp(-1.0f / (m.tau * kRate));
    const float c = 2.0f * std::cos(w);
    float y1 = 0, y2 = -std::sin(w);
    float env = gain * m.amp;
    for (int i = 0; i < length; ++i) {
      const float y = c * y1 - y2;
      y2 = y1;
      y1 = y;
      // A 1 ms ramp keeps the strike from clicking.
      const float ramp = std::min(1.0f, static_cast<float>(i) / 44.0f);
      out[start + i] += y * env * ramp;
      env *= decay;
    }
  }
}

Buffer Pluck(float freq, float seconds, float brightness, float damping, uint32_t seed) {
  Buffer out(Frames(seconds), 0.0f);
  const float period = kRate / freq;
  const int length = std::max(2, static_cast<int>(period));
  const float frac = period - length;  // fractional delay by linear interpolation
  std::vector<float> line(length + 1);
  Noise noise(seed);
  OnePole tone;
  for (float& v : line) v = tone.LowPass(noise.Next(), 500.0f + 9000.0f * brightness);
  size_t pos = 0;
  float last = 0;
  for (float& sample : out) {
    const size_t a = pos % line.size();
    const size_t b = (pos + 1) % line.size();
    const float current = line[a] * (1.0f - frac) + line[b] * frac;
    sample = current;
    // Averaging two neighbours is the string's loss; damping shortens the ring.
    const float next = damping * 0.5f * (current + last);
    last = current;
    line[a] = next;
    ++pos;
  }
  return out;
}

void MixInto(Buffer& dst, const Buffer& src, int offset, float gain) {
  if (offset < 0) return;
  if (dst.size() < offset + src.size()) dst.resize(offset + src.size(), 0.0f);
  for (size_t i = 0; i < src.size(); ++i) dst[offset + i] += src[i] * gain;
}

void FadeEdges(Buffer& buf, float inSeconds, float outSeconds) {
  const int n = static_cast<int>(buf.size());
  const int in = std::min(n, Frames(inSeconds));
  const int out = std::min(n, Frames(outSeconds));
  for (int i = 0; i < in; ++i) buf[i] *= 0.5f - 0.5f * std::cos(kPi * i / in);
  for (int i = 0; i < out; ++i) buf[n - 1 - i] *= 0.5f - 0.5f * std::cos(kPi * i / out);
}

float LoudestWindowRms(const Buffer& buf, float windowSeconds) {
  const size_t window = std::max(1, Frames(windowSeconds));
  const size_t step = kRate / 100;
  float best = 0;
  for (size_t start = 0; start < buf.size(); start += step) {
    const size_t end = std::min(buf.size(), start + window);
    double sum = 0;
    for (size_t i = start; i < end; ++i) sum += static_cast<double>(buf[i]) * buf[i];
    best = std::max(best, static_cast<float>(std::sqrt(sum / window)));
    if (end == buf.size()) break;
  }
  return best;
}

float SoftLimit(float x, float ceiling) {
  const float knee = 0.6f * ceiling;
  const float a = std::fabs(x);
  if (a <= knee) return x;
  return std::copysign(knee + (ceiling - knee) * std::tanh((a - knee) / (ceiling - knee)), x);
}

void LimitPeaks(Buffer& buf, float ceiling) {
  // The gain each sample needs, held over the next `look` samples and recovering after,
  // then averaged over `look`: every sample of the average window around a peak already
  // holds that peak's gain, so the peak ends at the ceiling, and the gain moves smoothly.
  const int n = static_cast<int>(buf.size());
  const int look = Frames(0.0015f);
  const float recover = std::exp(-1.0f / (0.01f * kRate));
  std::vector<float> need(n);
  for (int i = 0; i < n; ++i) {
    const float a = std::fabs(buf[i]);
    need[i] = a > ceiling ? ceiling / a : 1.0f;
  }
  std::vector<float> held(n);
  float gain = 1.0f;
  for (int i = 0; i < n; ++i) {
    float lowest = 1.0f;
    for (int k = i; k < std::min(n, i + look); ++k) lowest = std::min(lowest, need[k]);
    gain = std::min(lowest, 1.0f - (1.0f - gain) * recover);
    held[i] = gain;
  }
  double sum = 0;
  for (int i = 0; i < n; ++i) {
    sum += held[i];
    if (i >= look) sum -= held[i - look];
    const int count = std::min(i + 1, look);
    // Before the start the gain is taken to have been the first sample's already.
    const float smooth = static_cast<float>((sum + (look - count) * held[0]) / look);
    buf[i] *= smooth;
  }
}

void NormaliseLoudness(Buffer& buf, float targetBandRms, float maxPeak) {
  // A few rounds of gain and limiting: limiting lowers the level a little, so the gain is
  // measured again after it.
  for (int round = 0; round < 6; ++round) {
    Buffer band(buf.size());
    SpeakerBand weight;
    for (size_t i = 0; i < buf.size(); ++i) band[i] = weight.Process(buf[i]);
    const float rms = LoudestWindowRms(band, kLoudnessWindow);
    if (rms <= 0) return;
    const float gain = targetBandRms / rms;
    for (float& v : buf) v *= gain;
    LimitPeaks(buf, maxPeak);
  }
}

}  // namespace audio
