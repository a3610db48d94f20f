// The two music tracks: scores in the tracker notation (tracker.h), played by small
// synthesised instruments into a stereo mix a whole number of bars long, so each track
// loops on the beat; the last bar ends dry, so the start never hears the end.
#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <functional>
#include <map>
#include <string>
#include <thread>
#include <vector>

#include "audio.h"
#include "ogg_writer.h"
#include "synth.h"
#include "tracker.h"

namespace audio {
namespace {

// --- The scores --------------------------------------------------------------------------
//
// Drums: k kick, s snare, g ghost snare, h closed hat (a shaker in the soft kit), o open
// hat, x crash with a kick, r rim knock (soft kit only). A capital letter is the same hit
// accented.

// The title: calm and a little mysterious, A minor; harp arpeggios and a soft pad under a
// breathy lead, brushed percussion.
const char* const kTitleScore = R"(
tempo 84

section Intro
chords | Am | F | C | E |
pad    | * |
arp    | 1 5 8 10 12 10 8 5 |
bass   | 1 . . . 5, . 1 . |
drums  | ................ | % | % | ............r.rr |

section A
chords | Am | F | C | G | Am | F | Dm | E |
lead   | E5 . . . . . A5 . . . B5 . C6 . . . | A5 . . . . . . . - . . . F5 . G5 .
       | E5 . . . . . G5 . . . E5 . D5 . C5 . | D5 . . . . . . . . . . . - . . .
       | E5 . . . . . A5 . . . B5 . C6 . D6 . | E6 . . . . . D6 . C6 . . . A5 . . .
       | D6 . . . C6 . A5 . F5 . . . A5 . . . | G#5 . . . . . . . . . . . - . . . |
pad    | * |
arp    | 1 5 8 10 12 10 8 5 |
bass   | 1 . . . 5, . 1 . |
drums  | k...r..hk..hr..h |

section B
chords | F | G | Em | Am | Dm | G | C | E |
lead   | C6 . . . . . . . A5 . . . C6 . . . | D6 . . . . . . . B5 . . . G5 . . .
       | B5 . . . . . G5 . E5 . . . G5 . B5 . | A5 . . . . . . . . . . . - . . .
       | F5 . . . A5 . . . D6 . . . C6 . . . | B5 . . . D6 . . . G6 . . . F6 . . .
       | E6 . . . . . D6 . C6 . . . G5 . . . | B5 . . . . . . . G#5 . . . E5 . . . |
pad    | * |
arp    | 1 5 8 10 8 5 10 8 |
bass   | 1 . . . 5, . 8 . |
drums  | k..hr..hk.khr.hh | % | % | % | % | % | % | k..hr..hk.r.r.rr |

section Outro
chords | Dm | Am | F | E |
lead   | F5 . . . . . . . E5 . . . D5 . . . | E5 . . . . . . . . . . . - . . .
       | C5 . . . . . . . A4 . . . C5 . . . | B4 . . . . . . . . . . . - . . . |
pad    | * |
arp    | 1 5 8 10 12 10 8 5 |
bass   | 1 . . . 5, . 1 . |
drums  | k.......r....... | % | % | k.......r...r.r. |

order Intro A B Outro
)";

// The level song: driving, E minor, heard from its start at every level and every death,
// so it opens straight on the groove and its first twenty seconds (the intro and the
// main theme) are its strongest. Each section has its own bass figure and drum bars; the
// bridge (C) breathes in half time before the theme comes back; the turnaround leads
// back to the start and ends dry, so the loop opens clean.
const char* const kSong1Score = R"(
tempo 140

section Intro
chords | Em | C . D . |
lead   | E5 . . . G5 . . . B5 . A5 . G5 . F#5 . | E5 . . . . . . . G4 . A4 . B4 . D5 . |
pad    | * |
stab   | - - * - - - * - - - * - - * - - |
bass   | 1 1 8 1 1 8 1 5 | 1 8 1 8 1 8 5, 8 |
arp    | 1 5 8 5 10 8 5 8 1 5 8 5 10 8 12 8 |
drums  | X.hHs.hkk.hHS.hh | k.hHS.hkk.sHS.gS |

section A
chords | Em | C | D | Em | Em | C | Am | B |
lead   | E5 . . . B4 . E5 . G5 . . . F#5 . E5 . | G5 . . . E5 . . . C5 . . . E5 . G5 .
       | A5 . . . F#5 . . . D5 . E5 . F#5 . A5 . | G5 . . . . . . . E5 . . . - . . .
       | E5 . . . B4 . E5 . G5 . . . A5 . B5 . | C6 . . . B5 . G5 . E5 . . . G5 . . .
       | A5 . . . G5 . E5 . C5 . . . E5 . A5 . | F#5 . . . . . . . D#5 . . . B4 . . . |
pad    | * |
stab   | - - * - - - * - - - * - - * - - | - - * - - - * - - - * - * - * - |
bass   | 1 1 8 1 1 8 1 5 | 1 1 8 1 10 . 8 5 |
arp    | 1 5 8 5 10 8 5 8 1 5 8 5 10 8 12 8 |
drums  | X.hHS.hkk.hHS.hO | k.hHS.hkk.hHS.hh | k.hHS.hkk.hHS.hO | k.hHS.hkk.sHS.gs
       | X.hHS.hkk.hHS.hO | k.hHS.hkk.hhS.hH | k.hHS.hkk.hHS.hO | k.sHS.hkk.sgS.SS |

section B
chords | Am | D | G | Em | Am | D | B | B |
lead   | C6 . . . B5 . A5 . E5 . . . A5 . . . | A5 . F#5 . D5 . . . F#5 . A5 . D6 . . .
       | B5 . . . A5 . G5 . D5 . . . G5 . B5 . | B5 . . . . . . . - . . . E5 . G5 .
       | A5 . . . C6 . . . B5 . A5 . E5 . . . | F#5 . . . A5 . . . D6 . C6 . A5 . F#5 .
       | D#5 . . . F#5 . . . B5 . . . A5 . F#5 . | D#5 . . . . . . . . . . . - . . . |
pad    | * |
bass   | 1 . 1 8 . 1 5 . 1 . 8 1 . 5 8 . | 1 . 1 8 . 1 10 . 8 . 5 . 1 . 5, . |
arp    | 8 5 10 8 12 10 8 5 8 5 10 8 12 10 15 12 |
drums  | X.HhS.hkk.HhS.ho | k.HhS.hgk.HhS.hh | k.HhS.hkk.HkS.ho | k.HhS.hgkkHhSsgs
       | X.HhS.hkk.HhS.ho | k.HhS.hgk.HhS.hk | k.HhS.hkk.HkS.ho | kkHhS.hgkSHhSSsS |

section C
chords | C | D | Bm | Em | C | D | B7 | B7 |
lead   | E5 . . . . . . . G5 . . . . . . . | F#5 . . . . . . . A5 . . . . . . .
       | B5 . . . . . . . D6 . . . B5 . . . | E5 . . . . . . . . . . . - . . .
       | E5 . G5 . C6 . . . B5 . G5 . E5 . G5 . | F#5 . A5 . D6 . . . C6 . A5 . F#5 . A5 .
       | B5 . . . A5 . . . F#5 . . . D#5 . . . | B4 . . . D#5 . . . F#5 . . . A5 . . . |
pad    | * |
bass   | 1 . . . . . . . 5, . . . 8 . . . | 1 . . . 1 . 5, . 1 . . . 8 . 5 . |
arp    | 8 . 12 . 10 . 15 . 12 . 10 . 8 . 5 . |
drums  | x.h.h.h.S.h.h.hk | k.h.h.hkS.h.h.h. | k.h.h.h.S.h.hkh. | k.h.h.hkS.hgs.ss
       | x.h.h.h.S.h.h.hk | k.h.h.hkS.h.h.hO | k.h.hkh.S.h.hkh. | k.s.s.sskSs.sgSS |

section A2 like A
stab   | - |
bass   | 1 8 1 8 1 8 5 8 | 1 1 8 1 1 8 10 8 |
arp    | 1' 5 8 5 10 8 5 8 1 5 8 5 10 8 12 8 |
drums  | X.hhShhkk.hhShhO | k.hHShhkk.hhShhh | k.hhShhkk.hHShhO | k.hhShhkk.sHS.gs
       | X.hhShhkk.hhShhO | k.hHShhkk.hhShhh | k.hhShhkk.hHShhO | k.hhShhkk.sgS.SS |

section Turn
chords | C | B7 |
lead   | E5 . G5 . C6 . B5 . G5 . E5 . G5 . . . | F#5 . . . D#5 . . . B4 . . . - . . . |
pad    | * |
bass   | 1 1 8 1 1 8 1 5 | 1 . 1 . 5, . 5, . 1 . 1 . 5 . 8 . |
arp    | 1 5 8 5 10 8 5 8 1 5 8 5 10 8 12 8 |
drums  | k.hHS.hkk.hHS.hh | k.s.s.sskSs.sgSS |

order Intro A B C A2 Turn
)";

// --- The instruments -----------------------------------------------------------------------

enum class Kind { Flute, Harp, Pad, SoftBass, Lead, Pluck, SynthBass, SoftKit, DriveKit };

struct Instrument {
  Kind kind;
  int octave;        // for chord tones
  float gain;
  float pan;         // -1 left .. 1 right
  float echo;        // send to the echo
  float reverb;      // send to the reverb
  float gate;        // share of the written length a note sounds
  float width = 0;   // above 0: two unlike takes of each note, panned to -width and +width
};

struct Song {
  const char* file;
  const char* score;
  std::map<std::string, Instrument> instruments;
  float echoSteps;   // echo delay in steps
  float echoFeedback;
  float reverbRoom;
  float level;       // RMS in the speaker band the whole track is brought to
};

const Song kSongs[] = {
    {"Title", kTitleScore,
     {{"lead", {Kind::Flute, 5, 0.5f, 0.05f, 0.35f, 0.45f, 0.97f}},
      {"arp", {Kind::Harp, 3, 0.48f, 0.3f, 0.0f, 0.5f, 1.0f, 0.45f}},
      {"pad", {Kind::Pad, 3, 0.16f, 0.0f, 0.0f, 0.6f, 1.0f, 0.7f}},
      {"bass", {Kind::SoftBass, 2, 0.41f, 0.0f, 0.0f, 0.15f, 0.95f}},
      {"drums", {Kind::SoftKit, 0, 0.5f, 0.0f, 0.0f, 0.3f, 1.0f}}},
     3.0f, 0.35f, 0.86f, kMusicBandRms},
    {"Song1", kSong1Score,
     {{"lead", {Kind::Lead, 5, 0.34f, 0.05f, 0.25f, 0.25f, 0.92f}},
      {"arp", {Kind::Pluck, 3, 0.2f, -0.5f, 0.0f, 0.25f, 0.8f}},
      {"pad", {Kind::Pad, 3, 0.19f, 0.0f, 0.0f, 0.4f, 1.0f, 1.0f}},
      {"stab", {Kind::Pluck, 4, 0.13f, 0.0f, 0.2f, 0.2f, 0.5f, 0.7f}},
      {"bass", {Kind::SynthBass, 2, 0.7f, 0.0f, 0.0f, 0.05f, 0.8f}},
      {"drums", {Kind::DriveKit, 0, 0.62f, 0.0f, 0.0f, 0.15f, 1.0f}}},
     3.0f, 0.3f, 0.8f, kMusicBandRms},
};

// The stereo bus: two channels plus echo and reverb sends. Nothing wraps round: a sound
// still ringing at the end of the last bar is choked over its last few milliseconds, so
// the first bar never hears the tail of the last.
constexpr float kChokeSeconds = 0.012f;

struct Mix {
  explicit Mix(int frames) : left(frames), right(frames), echo(frames), reverb(frames) {}
  Buffer left, right, echo, reverb;
  int Frames() const { return static_cast<int>(left.size()); }
  void Add(const Buffer& mono, int start, float gain, float pan, float echoSend, float reverbSend) {
    const float angle = (pan + 1.0f) * kPi / 4.0f;
    const float gl = gain * std::cos(angle) * 1.41421356f, gr = gain * std::sin(angle) * 1.41421356f;
    const int n = Frames();
    const int length = std::min(static_cast<int>(mono.size()), n - start);
    const bool choked = length < static_cast<int>(mono.size());
    const int choke = audio::Frames(kChokeSeconds);
    for (int i = 0; i < length; ++i) {
      const int at = start + i;
      const int remaining = length - i;
      const float v = mono[i] * (choked && remaining < choke ? static_cast<float>(remaining) / choke : 1.0f);
      left[at] += v * gl;
      right[at] += v * gr;
      if (echoSend > 0) echo[at] += v * gain * echoSend;
      if (reverbSend > 0) reverb[at] += v * gain * reverbSend;
    }
  }
};

// Drum sounds are the same hit every time; they are made once per kit.
struct Kit {
  std::map<char, Buffer> hits;
  std::map<char, float> pans;
};

Buffer Kick(float punch, float tau, float seconds) {
  Buffer out(Frames(seconds));
  Oscillator o;
  for (size_t i = 0; i < out.size(); ++i) {
    const float t = Seconds(static_cast<int>(i));
    const float freq = 48.0f + punch * std::exp(-t / 0.025f);
    out[i] = Strike(t, 0.0015f, tau) * std::tanh(1.5f * o.Sine(freq));
  }
  return out;
}

Buffer Snare(float tone, float noiseTau, float seconds, uint32_t seed, float gain) {
  Buffer out(Frames(seconds));
  Oscillator o;
  Noise n(seed);
  Svf f;
  for (size_t i = 0; i < out.size(); ++i) {
    const float t = Seconds(static_cast<int>(i));
    const float body = Strike(t, 0.001f, 0.04f) * o.Sine(tone * (1.0f + 0.5f * std::exp(-t / 0.01f)));
    const float rattle = Strike(t, 0.001f, noiseTau) * f.Process(n.Next(), 3500.0f, 0.6f).band;
    out[i] = gain * (0.5f * body + 1.1f * rattle);
  }
  return out;
}

// A hat: bright noise with a metallic shimmer of six square waves at unrelated pitches,
// both above 7 kHz.
Buffer Hat(float tau, float seconds, uint32_t seed, float gain) {
  Buffer out(Frames(seconds));
  Noise n(seed);
  Svf f, g;
  const float metal[] = {3217.0f, 4771.0f, 5797.0f, 8198.0f, 8470.0f, 12546.0f};
  Oscillator o[6];
  for (size_t i = 0; i < out.size(); ++i) {
    const float t = Seconds(static_cast<int>(i));
    float ring = 0;
    for (int k = 0; k < 6; ++k) ring += o[k].Pulse(metal[k] * 0.5f, 0.5f);
    const float sizzle = f.Process(n.Next(), 8000.0f, 1.0f).high;
    const float shimmer = g.Process(ring / 6.0f, 7000.0f, 0.9f).high;
    out[i] = gain * Strike(t, 0.0008f, tau) * (0.75f * sizzle + 0.6f * shimmer);
  }
  return out;
}

Buffer Rim(uint32_t seed) {
  Buffer out;
  AddModes(out, 0, {{820.0f, 0.018f, 1.0f}, {1650.0f, 0.01f, 0.5f}}, 0.6f);
  Buffer click(Frames(0.03f));
  Noise n(seed);
  Svf f;
  for (size_t i = 0; i < click.size(); ++i)
    click[i] = Strike(Seconds(static_cast<int>(i)), 0.0005f, 0.004f) * f.Process(n.Next(), 2500.0f, 1.5f).band;
  MixInto(out, click, 0, 0.8f);
  return out;
}

Kit MakeKit(Kind kind) {
  Kit kit;
  if (kind == Kind::SoftKit) {
    // Brushed and soft: a round kick, a rim knock and a shaker.
    kit.hits['k'] = Kick(70.0f, 0.12f, 0.45f);
    kit.hits['r'] = Rim(201);
    kit.hits['h'] = Hat(0.035f, 0.12f, 203, 0.7f);
    kit.pans = {{'k', 0.0f}, {'r', 0.2f}, {'h', -0.35f}};
  } else {
    kit.hits['k'] = Kick(120.0f, 0.16f, 0.4f);
    kit.hits['s'] = Snare(190.0f, 0.09f, 0.3f, 211, 0.8f);
    kit.hits['g'] = Snare(190.0f, 0.04f, 0.12f, 213, 0.3f);
    kit.hits['h'] = Hat(0.03f, 0.1f, 217, 1.0f);
    kit.hits['o'] = Hat(0.16f, 0.4f, 219, 0.8f);
    Buffer crash = Hat(0.6f, 1.6f, 223, 0.4f);
    MixInto(crash, kit.hits['k'], 0);
    kit.hits['x'] = crash;
    kit.pans = {{'k', 0.0f}, {'s', 0.05f}, {'g', -0.1f}, {'h', 0.45f}, {'o', 0.55f}, {'x', -0.4f}};
  }
  // Each hit's decaying tail is faded out before its buffer ends.
  for (auto& [name, hit] : kit.hits) FadeEdges(hit, 0.0f, 0.3f * Seconds(static_cast<int>(hit.size())));
  return kit;
}

// Renders one pitched note (several for a chord) of `seconds` written length, with its tail.
Buffer PlayNote(Kind kind, const std::vector<float>& notes, float seconds, uint32_t seed) {
  Buffer out;
  for (size_t k = 0; k < notes.size(); ++k) {
    const float freq = MidiFrequency(notes[k]);
    Buffer note;
    switch (kind) {
      case Kind::Flute: {
        const float release = 0.18f;
        note.resize(Frames(seconds + release));
        Oscillator o, vib;
        Noise breath(seed);
        Svf air;
        for (size_t i = 0; i < note.size(); ++i) {
          const float t = Seconds(static_cast<int>(i));
          // Vibrato fades in once the note has settled.
          const float depth = 0.005f * Clamp01((t - 0.15f) / 0.3f);
          const float f = freq * (1.0f + depth * vib.Sine(5.2f));
          const float env = Adsr(t, 0.045f, 0.3f, 0.8f, seconds, release);
          const float s = o.Sine(f);
          const float tone = s + 0.18f * s * s - 0.09f + 0.06f * s * s * s;
          const float puff = air.Process(breath.Next(), freq * 2.0f, 2.0f).band;
          note[i] = env * (0.8f * tone + 0.12f * puff);
        }
        break;
      }
      case Kind::Harp: {
        note = Pluck(freq, seconds + 1.2f, 0.6f, 0.9975f, seed + k);
        FadeEdges(note, 0.0f, 0.3f);
        break;
      }
      case Kind::Pad: {
        const float release = 0.9f;
        note.resize(Frames(seconds + release));
        // Phases and detuning come from the seed, so two takes of a chord differ.
        Noise spread(seed + 101u * static_cast<uint32_t>(k));
        Oscillator a(spread.Uniform()), b(spread.Uniform()), lfo(spread.Uniform());
        const float detune = 0.002f + 0.002f * spread.Uniform();
        OnePole f1, f2;
        float cutoff = 800.0f;
        for (size_t i = 0; i < note.size(); ++i) {
          const float t = Seconds(static_cast<int>(i));
          const float env = Adsr(t, 0.7f, 1.0f, 0.85f, seconds, release);
          const float raw = a.Saw(freq * (1.0f + detune)) + b.Saw(freq * (1.0f - detune));
          // The slow sweep moves the cutoff in small steps, which keeps the filter cheap.
          if (i % 64 == 0) cutoff = 800.0f + 300.0f * lfo.Sine(0.3f * 64.0f);
          note[i] = env * 0.5f * f2.LowPass(f1.LowPass(raw, cutoff), cutoff * 1.5f);
        }
        break;
      }
      case Kind::SoftBass: {
        const float release = 0.08f;
        note.resize(Frames(seconds + release));
        Oscillator o;
        OnePole f;
        for (size_t i = 0; i < note.size(); ++i) {
          const float t = Seconds(static_cast<int>(i));
          const float env = Adsr(t, 0.01f, 0.4f, 0.6f, seconds, release);
          note[i] = env * f.LowPass(0.7f * o.Triangle(freq) + 0.5f * std::sin(kTwoPi * o.Phase()), 900.0f);
        }
        break;
      }
      case Kind::Lead: {
        const float release = 0.1f;
        note.resize(Frames(seconds + release));
        Oscillator a, b(0.5f), vib;
        Svf f;
        for (size_t i = 0; i < note.size(); ++i) {
          const float t = Seconds(static_cast<int>(i));
          const float depth = 0.006f * Clamp01((t - 0.2f) / 0.2f);
          const float fr = freq * (1.0f + depth * vib.Sine(5.5f));
          const float env = Adsr(t, 0.008f, 0.25f, 0.7f, seconds, release);
          const float raw = 0.6f * a.Pulse(fr, 0.3f) + 0.4f * b.Saw(fr * 1.005f);
          // Bright on the attack and still open after it, so the tune cuts through.
          const float cutoff = 2600.0f + 4000.0f * std::exp(-t / 0.15f);
          note[i] = env * f.Process(raw, cutoff, 1.1f).low;
        }
        break;
      }
      case Kind::Pluck: {
        const float release = 0.06f;
        note.resize(Frames(seconds + release));
        Oscillator a, b(0.3f);
        Svf f;
        for (size_t i = 0; i < note.size(); ++i) {
          const float t = Seconds(static_cast<int>(i));
          const float env = Adsr(t, 0.003f, 0.07f, 0.15f, seconds, release);
          const float raw = a.Saw(freq) + 0.5f * b.Pulse(freq * 2.0f, 0.25f);
          note[i] = env * f.Process(raw, 700.0f + 4000.0f * std::exp(-t / 0.04f), 1.4f).low;
        }
        break;
      }
      case Kind::SynthBass: {
        const float release = 0.03f;
        note.resize(Frames(seconds + release));
        Oscillator a, sub;
        Svf f;
        for (size_t i = 0; i < note.size(); ++i) {
          const float t = Seconds(static_cast<int>(i));
          const float env = Adsr(t, 0.004f, 0.12f, 0.7f, seconds, release);
          const float raw = 0.7f * a.Saw(freq) + 0.6f * sub.Sine(freq);
          note[i] = env * f.Process(raw, 250.0f + 1400.0f * std::exp(-t / 0.06f), 1.3f).low;
        }
        break;
      }
      case Kind::SoftKit:
      case Kind::DriveKit:
        break;
    }
    MixInto(out, note, 0, 1.0f / std::sqrt(static_cast<float>(notes.size())));
  }
  return out;
}

// The tones a pad sounds for a chord: the chord upward from its root in the instrument's
// octave (the bass has the root below).
std::vector<float> Voicing(const Chord& chord, int octave) {
  std::vector<float> notes;
  const int base = 12 * (octave + 1) + chord.root;
  for (int tone : chord.tones) notes.push_back(static_cast<float>(base + tone));
  return notes;
}

// Velocity from the position in the bar (downbeats a little stronger, off-beats lighter),
// varied a little from note to note by a fixed hash of the step and the voice, as a
// player never strikes twice alike.
float Accent(int step, uint32_t voice) {
  float base = 0.78f;
  if (step % 16 == 0) base = 1.0f;
  else if (step % 4 == 0) base = 0.92f;
  else if (step % 2 == 0) base = 0.84f;
  uint32_t h = static_cast<uint32_t>(step) * 0x9E3779B1u ^ voice * 0x85EBCA77u;
  h ^= h >> 15;
  h *= 0x2C1B3C6Du;
  h ^= h >> 12;
  return base * (0.94f + 0.12f * static_cast<float>(h & 0xFFFF) / 65535.0f);
}

// A feedback echo. It starts empty and what is left of it at the end is let go: the last
// bar sends nothing to it, so little is.
void AddEcho(Mix& mix, int delay, float feedback) {
  std::vector<float> line(delay, 0.0f);
  size_t pos = 0;
  for (int at = 0; at < mix.Frames(); ++at) {
    const float out = line[pos];
    line[pos] = mix.echo[at] + out * feedback;
    if (++pos == line.size()) pos = 0;
    // The repeats lean a little to the left.
    mix.left[at] += out * 0.8f;
    mix.right[at] += out * 0.6f;
  }
}

// A plain comb-and-allpass reverb, started empty like the echo.
void AddReverb(Mix& mix, float room) {
  struct Comb {
    std::vector<float> line;
    size_t pos = 0;
    float store = 0;
    float Process(float x, float feedback, float damp) {
      const float out = line[pos];
      store = out * (1.0f - damp) + store * damp;
      line[pos] = x + store * feedback;
      if (++pos == line.size()) pos = 0;
      return out;
    }
  };
  struct Allpass {
    std::vector<float> line;
    size_t pos = 0;
    float Process(float x) {
      const float delayed = line[pos];
      line[pos] = x + delayed * 0.5f;
      if (++pos == line.size()) pos = 0;
      return delayed - x;
    }
  };
  const int combLengths[] = {1116, 1188, 1277, 1356, 1422, 1491};
  const int allpassLengths[] = {556, 441, 341};
  std::vector<Comb> combs[2];
  std::vector<Allpass> allpasses[2];
  for (int c = 0; c < 2; ++c) {
    for (int len : combLengths) combs[c].push_back({std::vector<float>(len + 23 * c, 0.0f)});
    for (int len : allpassLengths) allpasses[c].push_back({std::vector<float>(len + 23 * c, 0.0f)});
  }
  for (int at = 0; at < mix.Frames(); ++at) {
    const float in = mix.reverb[at] * 0.06f;
    float out[2];
    for (int c = 0; c < 2; ++c) {
      float sum = 0;
      for (Comb& comb : combs[c]) sum += comb.Process(in, room, 0.35f);
      for (Allpass& ap : allpasses[c]) sum = ap.Process(sum);
      out[c] = sum;
    }
    mix.left[at] += out[0];
    mix.right[at] += out[1];
  }
}

// A filter run over a looping buffer: its last seconds first prime the state, so the
// filtered start follows on from the filtered end.
template <typename Filter>
Buffer AroundTheLoop(const Buffer& in, Filter&& filter) {
  const int n = static_cast<int>(in.size());
  const int warm = std::min(n, Frames(2.0f));
  for (int k = n - warm; k < n; ++k) filter(in[k]);
  Buffer out(in.size());
  for (int k = 0; k < n; ++k) out[k] = filter(in[k]);
  return out;
}

// How far before the first downbeat a track may start, and the samples eased at its ends.
constexpr float kMaxEarly = 0.015f;
constexpr int kEdge = 48;

// A step is a sixteenth note, a whole number of samples so that bars meet exactly.
int StepFrames(const Score& score) { return static_cast<int>(std::lround(kRate * 60.0 / score.bpm / 4.0)); }

struct Rendered {
  Pcm pcm;
  std::string error;
};

Rendered RenderSong(const Song& song) {
  Rendered result;
  Score score;
  if (!ParseScore(song.score, score, result.error)) return result;
  const int stepFrames = StepFrames(score);
  const float stepSeconds = Seconds(stepFrames);
  Mix mix(score.Steps() * stepFrames);
  std::map<std::string, Buffer> notesMade;

  for (const VoiceTrack& voice : score.voices) {
    auto found = song.instruments.find(voice.name);
    if (found == song.instruments.end()) {
      result.error = "no instrument for " + voice.name;
      return result;
    }
    const Instrument& inst = found->second;
    const uint32_t voiceSeed = static_cast<uint32_t>(std::hash<std::string>{}(voice.name) & 0xFFFFFFu);
    // The last bar sends nothing to the echo and the reverb, so the end is dry.
    const int lastBar = score.Steps() - kStepsPerBar;
    auto echoAt = [&](int step) { return step < lastBar ? inst.echo : 0.0f; };
    auto reverbAt = [&](int step) { return step < lastBar ? inst.reverb : 0.0f; };
    if (inst.kind == Kind::SoftKit || inst.kind == Kind::DriveKit) {
      Kit kit = MakeKit(inst.kind);
      for (int step = 0; step < score.Steps(); ++step) {
        const std::string& token = voice.tokens[step];
        if (token == "." || token == "-") continue;
        const char name = static_cast<char>(std::tolower(static_cast<unsigned char>(token[0])));
        auto hit = kit.hits.find(name);
        if (hit == kit.hits.end()) {
          result.error = "no drum " + token + " in " + voice.name;
          return result;
        }
        const float velocity = (name != token[0] ? 1.12f : 0.9f) * Accent(step, voiceSeed);
        mix.Add(hit->second, step * stepFrames, inst.gain * velocity, kit.pans[name], echoAt(step), reverbAt(step));
      }
      continue;
    }
    for (int step = 0; step < score.Steps(); ++step) {
      const std::string& token = voice.tokens[step];
      if (token == "." || token == "-") continue;
      int end = step + 1;
      while (end < score.Steps() && voice.tokens[end] == ".") ++end;
      std::vector<float> notes;
      if (token == "*") {
        notes = Voicing(score.chords[step], inst.octave);
      } else {
        const int note = NoteNumber(token, score.chords[step], inst.octave);
        if (note < 0) {
          result.error = "bad note " + token + " in " + voice.name;
          return result;
        }
        notes.push_back(static_cast<float>(note));
      }
      // The same note of the same length sounds the same each time, so it is made once;
      // a plucked string gets three takes in turn so that repeated notes are not clones.
      const int steps = end - step;
      const int take = inst.kind == Kind::Harp ? (step / 2) % 3 : 0;
      std::string key = std::to_string(static_cast<int>(inst.kind)) + ":" + std::to_string(steps) +
                        ":" + std::to_string(take);
      uint32_t seed = 0x9E3779B9u + 7919u * static_cast<uint32_t>(take);
      for (float n : notes) {
        key += " " + std::to_string(static_cast<int>(n));
        seed = seed * 31u + static_cast<uint32_t>(n);
      }
      // A wide voice is played twice, each take with its own phases, to either side.
      const int takes = inst.width > 0 ? 2 : 1;
      for (int side = 0; side < takes; ++side) {
        const std::string sideKey = key + (side ? " R" : "");
        auto cached = notesMade.find(sideKey);
        if (cached == notesMade.end()) {
          const uint32_t sideSeed = seed + 0x5BD1E995u * static_cast<uint32_t>(side);
          cached = notesMade.emplace(sideKey, PlayNote(inst.kind, notes, stepSeconds * steps * inst.gate, sideSeed)).first;
        }
        const float pan = takes == 2 ? (side ? inst.width : -inst.width) : inst.pan;
        const float gain = inst.gain * Accent(step, voiceSeed) / std::sqrt(static_cast<float>(takes));
        mix.Add(cached->second, step * stepFrames, gain, pan, echoAt(step), reverbAt(step));
      }
    }
  }

  AddEcho(mix, static_cast<int>(song.echoSteps * stepFrames), song.echoFeedback);
  AddReverb(mix, song.reverbRoom);

  // The pulse voices are centred, and the master is kept off any offset too; the blocker
  // runs around the loop so that the end and the start meet.
  for (Buffer* channel : {&mix.left, &mix.right}) {
    DcBlocker blocker;
    *channel = AroundTheLoop(*channel, [&](float v) { return blocker.Process(v); });
  }
  // One gain for both channels brings the track to its level in the speaker band; the
  // limiter keeps the rare peak below full scale.
  double sum = 0;
  for (const Buffer* channel : {&mix.left, &mix.right}) {
    SpeakerBand weight;
    for (float v : AroundTheLoop(*channel, [&](float x) { return weight.Process(x); }))
      sum += static_cast<double>(v) * v;
  }
  const float rms = static_cast<float>(std::sqrt(sum / (2.0 * mix.Frames())));
  const float gain = rms > 0 ? song.level / rms : 1.0f;
  auto limit = [&](float v) { return SoftLimit(v * gain, 0.9f); };
  // The codec starts and ends every stream on silence, so the file starts (and the loop
  // turns) at the quietest moment of the last few milliseconds before the first downbeat,
  // and the few samples on either side of that point are eased onto zero.
  const int n = mix.Frames();
  auto loudness = [&](int at) {
    float sum = 0;
    for (int k = -kEdge; k < kEdge; ++k) {
      const int i = (at + k + n) % n;
      sum += std::fabs(mix.left[i]) + std::fabs(mix.right[i]);
    }
    return sum;
  };
  int turn = 0;
  float quietest = loudness(0);
  for (int r = 1; r < Frames(kMaxEarly); ++r) {
    const float l = loudness(n - r);
    if (l < quietest) quietest = l, turn = r;
  }
  result.pcm.channels = 2;
  result.pcm.samples.resize(2 * static_cast<size_t>(n));
  for (int i = 0; i < n; ++i) {
    const int from = (i - turn + n) % n;
    const int edge = std::min(i, n - 1 - i);
    const float ease = edge < kEdge ? 0.5f - 0.5f * std::cos(kPi * edge / kEdge) : 1.0f;
    result.pcm.samples[2 * i] = ease * limit(mix.left[from]);
    result.pcm.samples[2 * i + 1] = ease * limit(mix.right[from]);
  }
  return result;
}

}  // namespace
}  // namespace audio

std::vector<MusicTrack> MusicTracks() {
  std::vector<MusicTrack> tracks;
  for (const audio::Song& song : audio::kSongs) {
    audio::Score score;
    std::string error;
    int64_t frames = 0;
    if (audio::ParseScore(song.score, score, error)) {
      frames = static_cast<int64_t>(audio::StepFrames(score)) * score.Steps();
    }
    tracks.push_back({std::string(song.file) + ".ogg", frames});
  }
  return tracks;
}

bool GenerateMusic(const std::string& musicDir) {
  using namespace audio;
  if (!MakeFolders(musicDir)) return false;
  // The tracks are made side by side; each depends only on its own score, so the bytes
  // do not depend on the threads.
  constexpr int kCount = static_cast<int>(std::size(kSongs));
  bool ok[kCount] = {};
  std::vector<std::thread> workers;
  for (int k = 0; k < kCount; ++k) {
    workers.emplace_back([&, k] {
      const Song& song = kSongs[k];
      Rendered track = RenderSong(song);
      if (!track.error.empty()) {
        std::fprintf(stderr, "music %s: %s\n", song.file, track.error.c_str());
        return;
      }
      const int serial = 0x4D550001 + k;  // fixed serial numbers keep the files byte-identical
      ok[k] = WriteFile(musicDir + "/" + song.file + ".ogg", EncodeOgg(track.pcm, serial, 0.4f));
    });
  }
  for (std::thread& worker : workers) worker.join();
  return std::all_of(std::begin(ok), std::end(ok), [](bool b) { return b; });
}
