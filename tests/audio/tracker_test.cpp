// The music notation: note names, chord tones and how a score is laid out step by step.
#include <gtest/gtest.h>

#include <string>

#include "tracker.h"

namespace {

using audio::Chord;
using audio::NoteNumber;
using audio::ParseChord;
using audio::ParseScore;
using audio::Score;

// Two kinds of token resolve here to MIDI note numbers. A letter with an octave digit is absolute
// and takes nothing from the chord or the octave beside it, while a bare number is a chord tone
// counted from the chord's root in the given octave.
TEST(Tracker, NotesAndChordTones) {
  struct Case {
    const char* chord;
    int octave;
    const char* token;
    int note;
  };
  // Am in octave 2 has its root at 45, so "3" is 45 + 3 = 48 and "10", the same tone an octave up,
  // is 60. A trailing ' or , moves a note by 12: "5," is 45 + 7 - 12 = 40. In a sus4 chord "3"
  // yields the fourth, 62 + 5 = 67. Tokens that name no note give -1, including a letter without
  // its octave and a number with a stray character after it.
  const Case cases[] = {
      {"C", 4, "A4", 69},   {"C", 4, "C#5", 73},  {"C", 4, "Bb3", 58},  {"C", 4, "E5'", 88},
      {"Am", 2, "1", 45},   {"Am", 2, "3", 48},   {"Am", 2, "5,", 40},  {"Am", 2, "8", 57},
      {"Am", 2, "10", 60},  {"Am", 2, "12", 64},  {"E", 3, "3", 56},    {"B7", 3, "7", 69},
      {"Cmaj7", 4, "7", 71}, {"Bdim", 3, "5", 65}, {"Dsus4", 4, "3", 67}, {"F#m", 3, "1", 54},
      {"C", 4, "H4", -1},   {"C", 4, "C", -1},    {"C", 4, "5x", -1},   {"C", 4, "0", -1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.chord) + " " + c.token);
    Chord chord;
    ASSERT_TRUE(ParseChord(c.chord, chord));
    EXPECT_EQ(NoteNumber(c.token, chord, c.octave), c.note);
  }
  Chord chord;
  // An unknown root fails, and so does an unknown ending: "Cm9" must not pass as Cm with the rest
  // ignored.
  EXPECT_FALSE(ParseChord("Xm", chord));
  EXPECT_FALSE(ParseChord("Cm9", chord));
}

TEST(Tracker, ScoreIsLaidOutStepByStep) {
  // The // remarks lie inside the raw string, so the parser itself has to skip them. The lead
  // writes three bars, yet section A stays two bars long, as its chords are.
  const char* text = R"(
tempo 100
section A
chords | Am . F . | C |     // two chords in bar 1, one in bar 2
lead   | E5 . . . - . . . | G5
       | % |               // continues the lead: bar 3 would repeat bar 2
drums  | k...s...k...s..h |
section B
chords | G |
bass   | 1 5 |
order A B A
)";
  Score score;
  std::string error;
  ASSERT_TRUE(ParseScore(text, score, error)) << error;
  EXPECT_EQ(score.bpm, 100);
  ASSERT_EQ(score.bars, 5);
  // Sixteen steps a bar: A fills steps 0-31, B 32-47 and the second A 48-79. The fixed indices
  // below rely on this size.
  ASSERT_EQ(score.Steps(), 80);

  // Chords: Am for half of bar 1, then F, C in bar 2, G in bar 3, and A again.
  EXPECT_EQ(score.chords[0].root, 9);
  // Roots count semitones up from C = 0. Four chord tokens share the bar, four steps each, so Am
  // and its hold end at step 7.
  EXPECT_EQ(score.chords[7].root, 9);
  EXPECT_EQ(score.chords[8].root, 5);
  EXPECT_EQ(score.chords[16].root, 0);
  EXPECT_EQ(score.chords[32].root, 7);
  EXPECT_EQ(score.chords[48].root, 9);

  const audio::VoiceTrack* lead = score.Voice("lead");
  ASSERT_NE(lead, nullptr);
  ASSERT_EQ(lead->tokens.size(), 80u);
  EXPECT_EQ(lead->tokens[0], "E5");
  EXPECT_EQ(lead->tokens[1], ".");   // eight tokens a bar: each spans two steps
  EXPECT_EQ(lead->tokens[2], ".");
  EXPECT_EQ(lead->tokens[8], "-");
  EXPECT_EQ(lead->tokens[16], "G5");  // a one-token bar holds for the whole bar
  EXPECT_EQ(lead->tokens[17], ".");
  EXPECT_EQ(lead->tokens[32], "-");   // silent in section B
  EXPECT_EQ(lead->tokens[48], "E5");  // section A again

  const audio::VoiceTrack* drums = score.Voice("drums");
  ASSERT_NE(drums, nullptr);
  // Drum hits are written without spaces, one character a step.
  EXPECT_EQ(drums->tokens[4], "s");
  EXPECT_EQ(drums->tokens[15], "h");
  EXPECT_EQ(drums->tokens[20], "s");  // a one-bar line repeats over the section

  const audio::VoiceTrack* bass = score.Voice("bass");
  ASSERT_NE(bass, nullptr);
  EXPECT_EQ(bass->tokens[32], "1");
  // Two tokens split the bar into eight steps each: 32 + 8 = 40.
  EXPECT_EQ(bass->tokens[40], "5");
  EXPECT_EQ(bass->tokens[0], "-");    // not playing in section A
  EXPECT_EQ(bass->tokens[79], "-");
}

TEST(Tracker, ASectionLikeAnotherReplacesOnlyTheVoicesWritten) {
  const char* text = R"(
section A
chords | Am | F |
lead   | E5 | F5 |
bass   | 1 |
section B like A
bass   | 5 |
       | 8 |
order A B
)";
  Score score;
  std::string error;
  ASSERT_TRUE(ParseScore(text, score, error)) << error;
  ASSERT_EQ(score.bars, 4);
  EXPECT_EQ(score.chords[32].root, 9);   // the chords are copied
  EXPECT_EQ(score.chords[48].root, 5);
  const audio::VoiceTrack* lead = score.Voice("lead");
  const audio::VoiceTrack* bass = score.Voice("bass");
  ASSERT_NE(lead, nullptr);
  ASSERT_NE(bass, nullptr);
  EXPECT_EQ(lead->tokens[32], "E5");     // so is the lead
  EXPECT_EQ(lead->tokens[48], "F5");
  EXPECT_EQ(bass->tokens[0], "1");
  EXPECT_EQ(bass->tokens[32], "5");      // the bass is B's own, with its carried-on bar
  EXPECT_EQ(bass->tokens[48], "8");
}

// Each text must be refused with an error containing the given fragment; lines count from 1.
TEST(Tracker, MistakesAreReportedWithTheirLine) {
  struct Case {
    const char* text;
    const char* message;
  };
  // Three tokens cannot share sixteen steps evenly, and a % in the first bar has nothing to
  // repeat. In the last case the voices copied from A do not count as a line to continue.
  const Case cases[] = {
      {"section A\nchords | C |\nlead | C4 D4 E4 |\norder A\n", "line 3"},
      {"section A\nchords | C |\norder A B\n", "no section B"},
      {"section A\nlead | C4 |\norder A\n", "no chords"},
      {"section A\nchords | Q |\norder A\n", "bad chord Q"},
      {"chords | C |\n", "line 1"},
      {"section A\nchords | C |\n", "no order"},
      {"section A\nchords | % |\norder A\n", "line 2"},
      {"tempo fast\nsection A\nchords | C |\norder A\n", "line 1: bad tempo"},
      {"section B like A\nchords | C |\norder B\n", "line 1: no section A"},
      {"section A\nchords | C |\nsection B like A\n| D |\norder B\n", "line 4: nothing to continue"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    Score score;
    std::string error;
    EXPECT_FALSE(ParseScore(c.text, score, error));
    EXPECT_NE(error.find(c.message), std::string::npos) << error;
  }
}

}  // namespace
