// The game's 25 sound effects, each built from oscillators, noise, envelopes and filters,
// then faded at both ends and brought to one common loudness.
#include <algorithm>
#include <atomic>
#include <cmath>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "audio.h"
#include "ogg_writer.h"
#include "synth.h"

namespace audio {
namespace {

// Fills `seconds` of sound sample by sample: f(t) with t in seconds. The last few
// milliseconds fade out, so a part cut off while still ringing does not click.
Buffer Render(float seconds, const std::function<float(float)>& f) {
  Buffer out(Frames(seconds));
  for (size_t i = 0; i < out.size(); ++i) out[i] = f(Seconds(static_cast<int>(i)));
  FadeEdges(out, 0.0f, 0.004f);
  return out;
}

// A bell-like tone: sine partials at non-integer ratios, the upper ones dying first.
Buffer Bell(float freq, float seconds, float tau) {
  return Render(seconds, [=, a = Oscillator(), b = Oscillator(), c = Oscillator()](float t) mutable {
    const float env = Strike(t, 0.002f, tau);
    return env * (0.7f * a.Sine(freq) + 0.25f * std::exp(-t / (tau * 0.3f)) * b.Sine(freq * 2.76f) +
                  0.12f * std::exp(-t / (tau * 0.15f)) * c.Sine(freq * 5.4f));
  });
}

// A short burst of filtered noise: the body of knocks, thuds and scrapes.
Buffer NoiseBurst(float seconds, float cutoff, float q, float tau, uint32_t seed) {
  return Render(seconds, [=, n = Noise(seed), f = Svf()](float t) mutable {
    return Strike(t, 0.001f, tau) * f.Process(n.Next(), cutoff, q).band;
  });
}

// A low thump: a sine whose pitch falls quickly, as a heavy thing meeting the ground.
Buffer Thump(float from, float to, float seconds, float tau) {
  return Render(seconds, [=, o = Oscillator()](float t) mutable {
    const float freq = to + (from - to) * std::exp(-t / 0.03f);
    return Strike(t, 0.002f, tau) * o.Sine(freq);
  });
}

// Wood or stone knock: a few resonant modes with a click of noise.
void AddKnock(Buffer& out, float at, float pitch, float gain, uint32_t seed) {
  const int start = Frames(at);
  AddModes(out, start, {{pitch, 0.05f, 1.0f}, {pitch * 2.31f, 0.025f, 0.5f}, {pitch * 3.9f, 0.012f, 0.3f}},
           gain);
  MixInto(out, NoiseBurst(0.06f, pitch * 3.0f, 1.2f, 0.008f, seed), start, gain * 0.8f);
}

// A creak: stick-slip friction as an uneven train of pulses through body resonances.
Buffer Creak(float seconds, float rateFrom, float rateTo, uint32_t seed) {
  Noise jitter(seed);
  Svf body1, body2, body3;
  Buffer out(Frames(seconds));
  float phase = 0;
  for (size_t i = 0; i < out.size(); ++i) {
    const float t = Seconds(static_cast<int>(i));
    const float u = t / seconds;
    const float rate = Lerp(rateFrom, rateTo, u) * (1.0f + 0.25f * std::sin(kTwoPi * 3.0f * t));
    phase += rate / kRate;
    float pulse = 0;
    if (phase >= 1.0f) {
      phase -= 1.0f + 0.3f * jitter.Uniform();  // irregular slips
      pulse = 0.6f + 0.4f * jitter.Uniform();
    }
    const float env = std::sin(kPi * Clamp01(u)) * (0.7f + 0.3f * std::sin(kTwoPi * 1.7f * t));
    const float x = pulse * env;
    out[i] = body1.Process(x, 520.0f, 9.0f).band + 0.7f * body2.Process(x, 1180.0f, 7.0f).band +
             0.4f * body3.Process(x, 2650.0f, 6.0f).band;
  }
  return out;
}

// Gritty rubbing: low noise grains with a rough amplitude.
Buffer Grind(float seconds, float cutoff, float roughness, uint32_t seed) {
  Noise n(seed), grain(seed * 7 + 3);
  Svf f;
  OnePole smooth;
  Buffer out(Frames(seconds));
  float target = 0.5f;
  for (size_t i = 0; i < out.size(); ++i) {
    if (i % 220 == 0) target = 0.3f + roughness * grain.Uniform();
    const float amp = smooth.LowPass(target, 60.0f);
    out[i] = amp * f.Process(n.Next(), cutoff, 0.9f).low;
  }
  return out;
}

// A run of notes (MIDI numbers) on a soft square, each `step` seconds after the one before
// and ringing for `ring`; the last rings longer.
Buffer Notes(const std::vector<float>& notes, float step, float ring, float cutoff) {
  Buffer out;
  for (size_t k = 0; k < notes.size(); ++k) {
    const float freq = MidiFrequency(notes[k]);
    const bool last = k + 1 == notes.size();
    const float length = last ? ring * 1.6f : ring;
    Buffer note = Render(length + 0.02f, [=, o = Oscillator(), f = OnePole()](float t) mutable {
      const float env = Adsr(t, 0.004f, length * 0.5f, 0.35f, length * 0.7f, length * 0.3f);
      return env * f.LowPass(o.Pulse(freq * (1.0f + 0.004f * std::sin(kTwoPi * 5.5f * t)), 0.5f), cutoff);
    });
    MixInto(out, note, Frames(step * k));
  }
  return out;
}

// A few milliseconds of silence on both sides of every effect keep the codec's smearing
// of a sharp attack off the very first samples.
constexpr float kEdgeSilence = 0.005f;

// --- The effects -----------------------------------------------------------------------

// A gold coin: two bright bell strikes a fifth apart, the second ringing out.
Buffer Gold() {
  Buffer out = Bell(MidiFrequency(88), 0.25f, 0.06f);  // E6
  MixInto(out, Bell(MidiFrequency(95), 0.5f, 0.13f), Frames(0.07f));  // B6
  MixInto(out, Bell(MidiFrequency(100), 0.45f, 0.09f), Frames(0.12f), 0.35f);  // E7 sparkle
  return out;
}

// Menu tick: a short bright blip, a falling sine with its octave, over a click of noise.
Buffer Options() {
  Buffer out = Render(0.1f, [o = Oscillator()](float t) mutable {
    const float s = o.Sine(1900.0f - 2500.0f * t);
    return Strike(t, 0.001f, 0.03f) * (0.8f * s + 0.3f * (2.0f * s * s - 1.0f));
  });
  MixInto(out, NoiseBurst(0.03f, 4200.0f, 2.0f, 0.003f, 11), 0, 0.6f);
  return out;
}

// Jump: a rounded square wave sliding up.
Buffer Jump() {
  return Render(0.3f, [o = Oscillator(), f = OnePole()](float t) mutable {
    const float freq = 260.0f + 520.0f * std::sqrt(t / 0.3f);
    const float env = Adsr(t, 0.005f, 0.15f, 0.5f, 0.2f, 0.1f);
    return env * f.LowPass(o.Pulse(freq, 0.35f), 2500.0f);
  });
}

// Landing: boots meeting the floor. A short soft thud under the slap of the soles (the
// 1-3 kHz attack a small speaker plays) and a breath of dust; short and dry, so that two
// copies a frame apart merge into one step.
Buffer HitFloor() {
  Buffer out = Thump(140.0f, 70.0f, 0.16f, 0.03f);
  for (float& v : out) v *= 0.22f;
  MixInto(out, NoiseBurst(0.06f, 1900.0f, 0.9f, 0.014f, 23), 0, 1.0f);
  AddModes(out, 0, {{330.0f, 0.03f, 1.0f}, {760.0f, 0.016f, 0.6f}}, 0.3f);
  MixInto(out, NoiseBurst(0.1f, 3200.0f, 0.6f, 0.025f, 29), Frames(0.012f), 0.12f);
  out.resize(Frames(0.18f), 0.0f);
  return out;
}

// Drill: a motor whining up to speed with the grind of the bit.
Buffer Drill() {
  Noise n(31);
  Svf grit;
  Oscillator motor, wobble;
  OnePole tone;
  return Render(0.72f, [&](float t) {
    const float spin = Clamp01(t / 0.18f);
    const float freq = 90.0f + 130.0f * spin + 6.0f * wobble.Sine(27.0f);
    const float whine = tone.LowPass(motor.Saw(freq), 1800.0f);
    const float bite = grit.Process(n.Next(), 2200.0f + 600.0f * std::sin(kTwoPi * 13.0f * t), 2.5f).band;
    const float chatter = 0.75f + 0.25f * std::sin(kTwoPi * 31.0f * t);
    return Adsr(t, 0.03f, 0.2f, 0.85f, 0.62f, 0.1f) * (0.6f * whine + 0.8f * bite * chatter);
  });
}

// Pick: three quick strikes of a steel point on stone: a hard high click, a thin ringing
// "ting" of the steel and a few chips flying; almost nothing low.
Buffer Pick() {
  Buffer out;
  const float times[] = {0.0f, 0.17f, 0.34f};
  Noise chips(43);
  for (int k = 0; k < 3; ++k) {
    const int at = Frames(times[k]);
    const float p = 3100.0f * (1.0f - 0.03f * k);
    const float g = 1.0f - 0.12f * k;
    MixInto(out, NoiseBurst(0.02f, 5200.0f, 1.5f, 0.002f, 41 + k), at, 1.0f * g);
    AddModes(out, at, {{p, 0.05f, 1.0f}, {p * 1.51f, 0.03f, 0.6f}, {p * 0.73f, 0.03f, 0.5f}, {p * 2.03f, 0.015f, 0.3f}},
             0.55f * g);
    for (int c = 0; c < 3; ++c) {
      const float when = times[k] + 0.015f + 0.05f * chips.Uniform();
      MixInto(out, NoiseBurst(0.015f, 3500.0f + 3000.0f * chips.Uniform(), 3.0f, 0.002f, 47 + 3 * k + c),
              Frames(when), 0.3f * g);
    }
  }
  out.resize(Frames(0.55f), 0.0f);
  return out;
}

// Scoop: a shovel scraping in, then the loose earth tossed aside.
Buffer Scoop() {
  Noise n(53);
  Svf f;
  Buffer out = Render(0.3f, [&](float t) {
    const float u = t / 0.3f;
    const float cutoff = 700.0f + 1900.0f * u;
    const float rough = 0.7f + 0.3f * std::sin(kTwoPi * 47.0f * t);
    return std::sin(kPi * u) * rough * f.Process(n.Next(), cutoff, 2.2f).band;
  });
  Buffer toss = Grind(0.26f, 1400.0f, 1.2f, 59);
  for (size_t i = 0; i < toss.size(); ++i) toss[i] *= Strike(Seconds(static_cast<int>(i)), 0.01f, 0.08f);
  MixInto(out, toss, Frames(0.31f), 0.7f);
  return out;
}

// Hammer: two heavy blows on brick, a beat apart: the iron head's short clank (an
// inharmonic ring around 1.3 kHz), the brick cracking in the middle, a body thud, and
// the broken bits rattling after each blow.
Buffer Hammer() {
  Buffer out;
  const float times[] = {0.0f, 0.3f};
  Noise bits(67);
  for (int k = 0; k < 2; ++k) {
    const int at = Frames(times[k]);
    const float g = 1.0f - 0.12f * k;
    const float p = 1320.0f * (1.0f + 0.03f * k);
    AddModes(out, at, {{p, 0.045f, 1.0f}, {p * 1.58f, 0.03f, 0.7f}, {p * 2.49f, 0.015f, 0.4f}}, 0.5f * g);
    MixInto(out, NoiseBurst(0.08f, 1100.0f, 0.9f, 0.016f, 61 + k), at, 0.9f * g);
    MixInto(out, Thump(170.0f, 80.0f, 0.12f, 0.03f), at, 0.55f * g);
    for (int c = 0; c < 5; ++c) {
      const float when = times[k] + 0.04f + 0.16f * std::pow(bits.Uniform(), 1.5f);
      MixInto(out, NoiseBurst(0.02f, 900.0f + 1600.0f * bits.Uniform(), 2.5f, 0.004f, 71 + 5 * k + c),
              Frames(when), 0.25f * g);
    }
  }
  out.resize(Frames(0.62f), 0.0f);
  return out;
}

// Falling: a descending whistle with a slight wobble.
Buffer Fall() {
  return Render(0.8f, [o = Oscillator(), v = Oscillator()](float t) mutable {
    const float u = t / 0.8f;
    const float freq = 1500.0f * std::pow(0.3f, u) * (1.0f + 0.012f * v.Sine(6.0f));
    const float env = Adsr(t, 0.04f, 0.3f, 0.8f, 0.62f, 0.18f);
    return env * (0.8f * o.Sine(freq) + 0.2f * std::sin(2.0f * kTwoPi * o.Phase()));
  });
}

// Item: a quick upward three-note pickup on a soft square.
Buffer Item() {
  return Notes({79, 84, 91}, 0.055f, 0.13f, 3200.0f);  // G5 C6 G6
}

// A whoosh: noise through a band that sweeps up and back, swelling and fading.
Buffer Whoosh(float seconds, float low, float high, float spin, uint32_t seed) {
  Noise n(seed);
  Svf f;
  return Render(seconds, [&, seconds](float t) {
    const float u = t / seconds;
    const float sweep = std::sin(kPi * u);
    const float cutoff = low + (high - low) * sweep;
    const float flutter = spin > 0 ? 0.55f + 0.45f * std::cos(kTwoPi * spin * t) : 1.0f;
    return std::pow(sweep, 1.5f) * flutter * f.Process(n.Next(), cutoff, 1.6f).band;
  });
}

Buffer Knife() { return Whoosh(0.32f, 500.0f, 3800.0f, 0.0f, 71); }

// Boomerang: a whoosh that flutters as it spins, with a faint hum under it.
Buffer Boome() {
  Buffer out = Whoosh(0.55f, 350.0f, 2200.0f, 15.0f, 73);
  Buffer hum = Render(0.55f, [o = Oscillator()](float t) mutable {
    const float u = t / 0.55f;
    return std::sin(kPi * u) * (0.6f + 0.4f * std::cos(kTwoPi * 15.0f * t)) * o.Triangle(210.0f + 60.0f * u);
  });
  MixInto(out, hum, 0, 0.35f);
  return out;
}

// Vanishing ladder: a creak of the rungs, then the pieces clattering down.
Buffer Ladder() {
  Buffer out = Creak(0.38f, 70.0f, 140.0f, 79);
  const float knocks[] = {0.36f, 0.45f, 0.51f, 0.6f, 0.64f, 0.72f};
  for (int k = 0; k < 6; ++k) AddKnock(out, knocks[k], 380.0f + 95.0f * ((k * 5) % 4), 0.8f - 0.08f * k, 83 + k);
  out.resize(Frames(0.85f), 0.0f);
  return out;
}

// Crumbling floor: a crack, then many small grains of debris thinning out over a rumble.
Buffer Floor() {
  Buffer out;
  AddKnock(out, 0.0f, 300.0f, 1.0f, 89);
  Noise when(97);
  for (int k = 0; k < 40; ++k) {
    const float at = 0.03f + 0.7f * std::pow(when.Uniform(), 1.6f);
    const float pitch = 500.0f + 1500.0f * when.Uniform();
    MixInto(out, NoiseBurst(0.03f, pitch, 2.5f, 0.006f, 101 + k), Frames(at), 0.5f * (1.0f - at));
  }
  Buffer rumble = Grind(0.75f, 260.0f, 0.8f, 103);
  for (size_t i = 0; i < rumble.size(); ++i) rumble[i] *= Strike(Seconds(static_cast<int>(i)), 0.02f, 0.25f);
  MixInto(out, rumble, 0, 1.4f);
  out.resize(Frames(0.8f), 0.0f);
  return out;
}

// Growing wall / coffin rising: stone scraping over stone, a rough grainy rasp in the
// middle band over a low grind, ending on a dry knock as the brick sets.
Buffer CrtWall() {
  constexpr float kScrape = 0.42f;
  Noise n(107), grain(211);
  Svf rasp;
  OnePole smooth;
  float target = 0.5f;
  int sample = 0;
  Buffer out = Render(kScrape, [&](float t) {
    if (sample++ % 330 == 0) target = 0.25f + grain.Uniform();  // grains about 130 a second
    const float u = t / kScrape;
    const float env = Clamp01(t / 0.05f) * Clamp01((kScrape - t) / 0.08f) * (0.7f + 0.3f * u);
    const float cutoff = 900.0f + 600.0f * u;
    return env * smooth.LowPass(target, 90.0f) * rasp.Process(n.Next(), cutoff, 1.4f).band;
  });
  Buffer low = Grind(kScrape, 320.0f, 1.0f, 109);
  for (size_t i = 0; i < low.size(); ++i) low[i] *= std::sin(kPi * Seconds(static_cast<int>(i)) / kScrape);
  MixInto(out, low, 0, 0.6f);
  AddKnock(out, 0.4f, 260.0f, 0.6f, 113);
  MixInto(out, NoiseBurst(0.03f, 2000.0f, 1.5f, 0.004f, 117), Frames(0.4f), 0.5f);
  out.resize(Frames(0.55f), 0.0f);
  return out;
}

// Heavy lid shut / block landing: a deep boom with a wooden slap, the crack of the lid's
// edge and the lid rattling twice as it settles; the longest and lowest of the knocks.
Buffer CloseCof() {
  Buffer out = Thump(100.0f, 42.0f, 0.45f, 0.1f);
  for (float& v : out) v *= 0.5f;
  AddModes(out, 0, {{75.0f, 0.1f, 0.3f}}, 1.0f);
  AddKnock(out, 0.0f, 140.0f, 0.8f, 119);
  MixInto(out, NoiseBurst(0.04f, 2600.0f, 1.4f, 0.006f, 123), 0, 0.9f);
  AddKnock(out, 0.065f, 420.0f, 0.3f, 127);
  AddKnock(out, 0.11f, 520.0f, 0.15f, 129);
  MixInto(out, NoiseBurst(0.03f, 1500.0f, 1.2f, 0.005f, 131), Frames(0.065f), 0.3f);
  out.resize(Frames(0.48f), 0.0f);
  return out;
}

// The character's death: a sad descending phrase sinking into a low warble.
Buffer Killed() {
  Buffer out = Notes({72, 71, 70, 69}, 0.14f, 0.13f, 2000.0f);  // C5 B4 Bb4 A4
  Buffer sink = Render(1.0f, [o = Oscillator(), v = Oscillator(), f = OnePole()](float t) mutable {
    const float freq = MidiFrequency(57.0f - 14.0f * t) * (1.0f + 0.03f * v.Sine(7.0f));
    return Adsr(t, 0.02f, 0.4f, 0.6f, 0.7f, 0.3f) * f.LowPass(o.Pulse(freq, 0.3f), 1400.0f);
  });
  MixInto(out, sink, Frames(0.56f));
  return out;
}

// An enemy undone: a zap falling in pitch over a puff of noise.
Buffer KillEnmy() {
  Buffer out = Render(0.45f, [o = Oscillator(), f = OnePole()](float t) mutable {
    const float freq = 900.0f * std::pow(0.1f, t / 0.45f);
    return Adsr(t, 0.003f, 0.15f, 0.5f, 0.32f, 0.13f) * f.LowPass(o.Saw(freq), 3000.0f);
  });
  Buffer puff = NoiseBurst(0.4f, 1200.0f, 0.7f, 0.09f, 131);
  MixInto(out, puff, 0, 0.9f);
  return out;
}

// Jumper's spring: a soft-edged boing rising with a wobble (stacked copies blend).
Buffer Pony() {
  return Render(0.22f, [o = Oscillator()](float t) mutable {
    const float u = t / 0.22f;
    const float freq = 180.0f + 300.0f * u + 40.0f * std::sin(kTwoPi * 28.0f * t);
    return Adsr(t, 0.025f, 0.08f, 0.6f, 0.15f, 0.07f) * o.Triangle(freq);
  });
}

// Materialising: shimmering tones gliding upward, swelling in and out.
Buffer CrtPony() {
  return Render(1.3f, [a = Oscillator(), b = Oscillator(0.3f), c = Oscillator(0.6f), trem = Oscillator()](float t) mutable {
    const float u = t / 1.3f;
    const float rise = std::exp2(1.2f * u);
    const float shimmer = 0.6f + 0.4f * trem.Sine(11.0f + 6.0f * u);
    const float env = std::pow(std::sin(kPi * u), 1.3f);
    return env * shimmer *
           (0.5f * a.Sine(330.0f * rise) + 0.35f * b.Sine(495.0f * rise * 1.003f) + 0.25f * c.Sine(660.0f * rise * 0.997f));
  });
}

// A door sliding or swinging open: a creak that speeds up, ending in a bump.
Buffer RLDoor() {
  Buffer out = Creak(0.45f, 45.0f, 110.0f, 137);
  MixInto(out, Grind(0.45f, 700.0f, 0.6f, 139), 0, 0.5f);
  AddKnock(out, 0.42f, 190.0f, 0.5f, 149);
  out.resize(Frames(0.55f), 0.0f);
  return out;
}

// A stone block pushed one column: a low gritty scrape.
Buffer PushSton() {
  Buffer out = Grind(0.4f, 320.0f, 1.4f, 151);
  Noise n(157);
  Svf hi;
  for (size_t i = 0; i < out.size(); ++i) {
    const float t = Seconds(static_cast<int>(i));
    const float env = Adsr(t, 0.04f, 0.1f, 0.8f, 0.3f, 0.1f);
    out[i] = env * (out[i] + 0.25f * hi.Process(n.Next(), 1500.0f, 1.5f).band);
  }
  return out;
}

// Roller stuck: a stone ball striking the wall, a hard bright clack (pitched modes from
// 1.6 to 4 kHz, higher than the hammer's clank) over a light thump, and one small bounce.
Buffer RollStop() {
  auto clack = [](Buffer& out, float at, float scale, float gain, uint32_t seed) {
    const int start = Frames(at);
    MixInto(out, NoiseBurst(0.02f, 3500.0f, 2.0f, 0.0025f, seed), start, gain);
    AddModes(out, start,
             {{1650.0f * scale, 0.03f, 1.0f}, {2630.0f * scale, 0.02f, 0.6f}, {3950.0f * scale, 0.012f, 0.4f},
              {880.0f * scale, 0.03f, 0.3f}},
             0.7f * gain);
  };
  Buffer out = Thump(260.0f, 120.0f, 0.15f, 0.025f);
  for (float& v : out) v *= 0.2f;
  clack(out, 0.0f, 1.0f, 1.0f, 163);
  clack(out, 0.075f, 1.05f, 0.35f, 167);
  out.resize(Frames(0.3f), 0.0f);
  return out;
}

// The last gold piece: a rising bell arpeggio landing on a ringing chord.
Buffer AllGold() {
  Buffer out;
  const float notes[] = {76, 79, 84, 88, 91, 96};  // E5 G5 C6 E6 G6 C7
  for (int k = 0; k < 6; ++k) MixInto(out, Bell(MidiFrequency(notes[k]), 0.5f, 0.12f), Frames(0.09f * k), 0.8f);
  for (float n : {84.0f, 88.0f, 91.0f, 96.0f})
    MixInto(out, Bell(MidiFrequency(n), 1.3f, 0.45f), Frames(0.6f), 0.45f);
  out.resize(Frames(1.85f), 0.0f);
  return out;
}

// Leaving the level: a brass fanfare that rises to the dominant, answers itself and
// lands on a held major chord with bells, ringing through the walk out of the door (325
// frames at 60 Hz).
Buffer Exiting() {
  struct Hit { float at, length, note; };
  const Hit hits[] = {
      {0.0f, 0.14f, 67},  {0.15f, 0.14f, 72}, {0.3f, 0.14f, 76},  {0.45f, 0.3f, 79},   // G4 C5 E5 G5
      {0.78f, 0.14f, 76}, {0.93f, 0.7f, 79},  {0.93f, 0.7f, 74},  {0.93f, 0.7f, 71},   // E5, G chord
      {1.75f, 0.12f, 76}, {1.9f, 0.12f, 77},  {2.05f, 0.12f, 79}, {2.2f, 0.3f, 81},    // E5 F5 G5 A5
      {2.55f, 0.12f, 79}, {2.7f, 0.25f, 83},                                            // G5 B5
      {3.0f, 1.7f, 84},   {3.0f, 1.7f, 79},   {3.0f, 1.7f, 76},   {3.0f, 1.7f, 72},   {3.0f, 1.7f, 48}};
  Buffer out;
  for (const Hit& h : hits) {
    const float freq = MidiFrequency(h.note);
    const float len = h.length;
    const float release = len > 1.0f ? 0.6f : 0.1f;
    Buffer note = Render(len + release, [=, o = Oscillator(), p = Oscillator(0.25f), f = Svf(), v = Oscillator()](float t) mutable {
      // The filter opens with the attack as a brass note does.
      const float env = Adsr(t, 0.015f, 0.1f, 0.7f, len, release);
      const float vib = 1.0f + (t > 0.25f ? 0.005f * v.Sine(5.0f) : 0.0f);
      const float raw = 0.6f * o.Saw(freq * vib) + 0.4f * p.Saw(freq * vib * 1.004f);
      return env * f.Process(raw, 600.0f + 2600.0f * env, 0.8f).low;
    });
    MixInto(out, note, Frames(h.at), h.note < 60 ? 0.5f : 0.6f);
  }
  const float bells[] = {84, 88, 91, 96};  // C6 E6 G6 C7, rolled over the last chord
  for (int k = 0; k < 4; ++k) MixInto(out, Bell(MidiFrequency(bells[k]), 2.2f, 0.5f), Frames(3.0f + 0.06f * k), 0.3f);
  out.resize(Frames(5.45f) - 2 * Frames(kEdgeSilence), 0.0f);  // with the silent edges, 5.45 s
  return out;
}

struct Effect {
  const char* name;
  Buffer (*make)();
};

// In the order of the game's list: each file's serial number is its place in it.
const Effect kEffects[] = {
#define MEDIA_PICTURE(file, slot, cellW, cellH, frames, byLanguage, barStep)
#define MEDIA_EFFECT(name, barStep) {#name, name},
#include "world/media_files.inc"
#undef MEDIA_PICTURE
#undef MEDIA_EFFECT
};

// Peaks stay below full scale.
constexpr float kEffectPeak = 0.8f;

}  // namespace
}  // namespace audio

bool GenerateEffects(const std::string& outDir) {
  using namespace audio;
  const std::string dir = outDir + "/Sfx";
  if (!MakeFolders(dir)) return false;
  // Four workers share the effects; each file depends only on its own recipe.
  constexpr int kCount = static_cast<int>(std::size(kEffects));
  constexpr int kWorkers = 4;
  std::atomic<bool> ok{true};
  std::vector<std::thread> workers;
  for (int w = 0; w < kWorkers; ++w) {
    workers.emplace_back([&, w] {
      for (int k = w; k < kCount; k += kWorkers) {
        Buffer mono = kEffects[k].make();
        DcBlocker blocker, after;
        for (float& v : mono) v = blocker.Process(v);
        FadeEdges(mono, 0.002f, 0.015f);
        NormaliseLoudness(mono, kEffectBandRms, kEffectPeak);
        // Limiting a low thud bends it unevenly; the blocker takes out what that leaves.
        for (float& v : mono) v = after.Process(v);
        FadeEdges(mono, 0.002f, 0.01f);
        mono.insert(mono.begin(), Frames(kEdgeSilence), 0.0f);
        mono.insert(mono.end(), Frames(kEdgeSilence), 0.0f);
        Pcm pcm;
        pcm.channels = 2;
        pcm.samples.resize(mono.size() * 2);
        for (size_t i = 0; i < mono.size(); ++i) pcm.samples[2 * i] = pcm.samples[2 * i + 1] = mono[i];
        const int serial = 0x53460001 + k;  // fixed serial numbers keep the files byte-identical
        if (!WriteFile(dir + "/" + kEffects[k].name + ".ogg", EncodeOgg(pcm, serial, 0.4f))) ok = false;
      }
    });
  }
  for (std::thread& worker : workers) worker.join();
  return ok;
}
