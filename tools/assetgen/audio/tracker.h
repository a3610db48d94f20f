// A small tracker-like notation for the music, read from text in the sources.
//
//   tempo 140                      beats per minute; a bar is 4 beats of 4 steps
//   section Verse                  starts a section; its bars come from the lines below
//   chords | Em . C . | D |        one chord per token; "." holds the previous one
//   lead   | E5 . G5 . - . . . |   a note, "." holds it, "-" silences the voice
//          | F#5 . . . A5 . . . |  a line starting with "|" carries on the line above
//   bass   | 1 . 8 . 5, . . . |    numbers are chord tones (1 root, 3 third, 5 fifth,
//                                   7 seventh, 8 octave, 10, 12 ...); "'" and "," shift
//                                   a note an octave up or down
//   pad    | * |                   "*" sounds the whole chord
//   drums  | k.h.s.h.k.h.s.h. |    a voice named drums... has one character a step
//   section Verse2 like Verse      a section that starts as a copy of Verse; a voice
//                                   written below replaces the copied one
//   order Intro Verse Verse        the sections played in turn, then back to the start
//
// Every bar holds 1, 2, 4, 8 or 16 tokens, each spanning an equal share of its 16 steps
// (a drum bar the same, a character a token). A bar "%" repeats the bar before it. A line
// with fewer bars than the section's chords repeats to fill the section; a voice missing
// from a section is silent there. "//" starts a comment.
#pragma once

#include <string>
#include <vector>

namespace audio {

constexpr int kStepsPerBar = 16;

struct Chord {
  int root = 0;                      // pitch class, 0 is C
  std::vector<int> tones{0, 4, 7};   // semitones above the root, in order of sounding
  int third = 4, fifth = 7, seventh = 10;
};

// One voice laid out over the whole song, step by step.
struct VoiceTrack {
  std::string name;
  std::vector<std::string> tokens;  // one a step: a note, a drum string, "." or "-"
};

struct Score {
  double bpm = 120;
  int bars = 0;
  std::vector<Chord> chords;        // the chord sounding at each step
  std::vector<VoiceTrack> voices;   // in order of first appearance
  int Steps() const { return bars * kStepsPerBar; }
  const VoiceTrack* Voice(const std::string& name) const;
};

// Reads a song; on a mistake returns false with a message naming the line.
bool ParseScore(const std::string& text, Score& score, std::string& error);
bool ParseChord(const std::string& symbol, Chord& chord);
// A note token ("C#5", "Bb3", or a chord tone "5'", "3,") as a MIDI number; -1 if not one.
int NoteNumber(const std::string& token, const Chord& chord, int octave);

}  // namespace audio
