/*
 * Reads a text score and lays it out as one token per step for each voice, with the chord in force
 * at each step. ParseScore first collects sections of voice lines, then walks the order list and
 * appends each named section to the song, its chords line setting the length. Chord symbols are
 * parsed last, over the whole song, so a chord carries on across bars and sections. Voice tokens
 * stay as text; NoteNumber turns one into a note number, given a chord and an octave.
 */
#include "tracker.h"

#include <cctype>
#include <cstdlib>
#include <map>
#include <sstream>

namespace audio {

namespace {

// Semitones above C, in either letter case, or -1 for any other character.
int PitchClass(char letter) {
  switch (std::toupper(static_cast<unsigned char>(letter))) {
    case 'C': return 0;
    case 'D': return 2;
    case 'E': return 4;
    case 'F': return 5;
    case 'G': return 7;
    case 'A': return 9;
    case 'B': return 11;
  }
  return -1;
}

// Carriage returns count as blanks, so text with Windows line ends parses the same.
std::string Trim(const std::string& s) {
  size_t a = s.find_first_not_of(" \t\r");
  if (a == std::string::npos) return "";
  size_t b = s.find_last_not_of(" \t\r");
  return s.substr(a, b - a + 1);
}

std::vector<std::string> Words(const std::string& s) {
  std::vector<std::string> out;
  std::istringstream in(s);
  for (std::string w; in >> w;) out.push_back(w);
  return out;
}

// One voice's part in a section. Each bar holds its own tokens, and bars of one line may differ in
// how many they have.
struct Line {
  std::string voice;
  std::vector<std::vector<std::string>> bars;
  bool inherited = false;  // taken over from the section named after "like"
};

struct Section {
  std::vector<Line> lines;
};

// Matches by prefix, so "drum" and "drums2" both count.
bool IsDrumVoice(const std::string& name) { return name.rfind("drum", 0) == 0; }

}  // namespace

// The pointer leads into `voices`, so it lasts only until that vector changes; null when no voice
// has the name.
const VoiceTrack* Score::Voice(const std::string& name) const {
  for (const VoiceTrack& v : voices)
    if (v.name == name) return &v;
  return nullptr;
}

// The chord is reset before the quality is checked, so an unknown quality returns false with
// `chord` already overwritten.
bool ParseChord(const std::string& symbol, Chord& chord) {
  if (symbol.empty()) return false;
  int root = PitchClass(symbol[0]);
  if (root < 0) return false;
  size_t i = 1;
  // A flat adds 11 instead of taking 1 away, so the remainder below never sees a negative: Cb
  // gives 0 + 11 = 11, Bb gives 22 % 12 = 10.
  if (i < symbol.size() && symbol[i] == '#') root += 1, ++i;
  else if (i < symbol.size() && symbol[i] == 'b') root += 11, ++i;
  chord = Chord{};
  chord.root = root % 12;
  const std::string quality = symbol.substr(i);
  bool withSeventh = false;
  if (quality == "") {
  } else if (quality == "m") {
    chord.third = 3;
  } else if (quality == "7") {
    withSeventh = true;
  } else if (quality == "m7") {
    chord.third = 3, withSeventh = true;
  } else if (quality == "maj7") {
    chord.seventh = 11, withSeventh = true;
  } else if (quality == "sus4") {
    chord.third = 5;
  } else if (quality == "sus2") {
    chord.third = 2;
  } else if (quality == "dim") {
    // The seventh set here does not join `tones`, as withSeventh stays false; it only decides what
    // degree 7 means in NoteNumber.
    chord.third = 3, chord.fifth = 6, chord.seventh = 9;
  } else {
    return false;
  }
  chord.tones = {0, chord.third, chord.fifth};
  if (withSeventh) chord.tones.push_back(chord.seventh);
  return true;
}

// A token that starts with a digit is a degree above the chord's root, in the given octave; one
// that starts with a letter is an absolute pitch and ignores both. Anything else, such as "-" or
// ".", gives -1.
int NoteNumber(const std::string& token, const Chord& chord, int octave) {
  if (token.empty()) return -1;
  size_t i = 0;
  int note = -1;
  if (std::isdigit(static_cast<unsigned char>(token[0]))) {
    int degree = 0;
    while (i < token.size() && std::isdigit(static_cast<unsigned char>(token[i])))
      degree = degree * 10 + (token[i++] - '0');
    if (degree < 1) return -1;
    // Degrees above 7 are the same tones an octave (or two) higher.
    const int octaves = (degree - 1) / 7;
    int semis = 0;
    switch ((degree - 1) % 7 + 1) {
      case 1: semis = 0; break;
      case 2: semis = 2; break;
      case 3: semis = chord.third; break;
      case 4: semis = 5; break;
      case 5: semis = chord.fifth; break;
      case 6: semis = 9; break;
      case 7: semis = chord.seventh; break;
    }
    // For "10" over Am in octave 3: one octave up, degree 3, so 48 + 9 + 3 + 12 = 72.
    note = 12 * (octave + 1) + chord.root + semis + 12 * octaves;
  } else {
    int pc = PitchClass(token[0]);
    if (pc < 0) return -1;
    ++i;
    if (i < token.size() && token[i] == '#') ++pc, ++i;
    else if (i < token.size() && token[i] == 'b') --pc, ++i;
    // The octave is a single required digit. "Bb3" gives 12 * 4 + 10 = 58, while "C10" fails below
    // on its second digit.
    if (i >= token.size() || !std::isdigit(static_cast<unsigned char>(token[i]))) return -1;
    const int oct = token[i++] - '0';
    note = 12 * (oct + 1) + pc;
  }
  // Trailing marks add up, an octave each; any other character rejects the whole token.
  for (; i < token.size(); ++i) {
    if (token[i] == '\'') note += 12;
    else if (token[i] == ',') note -= 12;
    else return -1;
  }
  return note;
}

bool ParseScore(const std::string& text, Score& score, std::string& error) {
  score = Score{};
  std::map<std::string, Section> sections;
  std::vector<std::string> order;
  Section* current = nullptr;
  std::istringstream in(text);
  int lineNumber = 0;
  auto fail = [&](const std::string& why) {
    error = "line " + std::to_string(lineNumber) + ": " + why;
    return false;
  };
  for (std::string raw; std::getline(in, raw);) {
    ++lineNumber;
    // Without a "//", find returns npos and substr keeps the whole line.
    const std::string line = Trim(raw.substr(0, raw.find("//")));
    if (line.empty()) continue;
    const std::vector<std::string> words = Words(line);
    if (words[0] == "tempo" && words.size() == 2) {
      char* end = nullptr;
      score.bpm = std::strtod(words[1].c_str(), &end);
      // Written as a negated range so that "nan", which strtod accepts, fails too.
      if (*end != '\0' || !(score.bpm >= 20 && score.bpm <= 400)) return fail("bad tempo");
    } else if (words[0] == "section" && words.size() == 2) {
      // Naming an existing section again reopens it, and new lines are added to it. Map entries
      // don't move on insertion, so `current` stays valid.
      current = &sections[words[1]];
    } else if (words[0] == "section" && words.size() == 4 && words[2] == "like") {
      auto model = sections.find(words[3]);
      if (model == sections.end()) return fail("no section " + words[3] + " before this one");
      // Worked on as a copy, so the inherited marks don't reach the model's own lines.
      Section copy = model->second;
      for (Line& l : copy.lines) l.inherited = true;
      current = &sections[words[1]];
      *current = copy;
    } else if (words[0] == "order") {
      order.assign(words.begin() + 1, words.end());
    } else {
      if (!current) return fail("a voice line outside any section");
      const size_t bar = line.find('|');
      if (bar == std::string::npos) return fail("no bars");
      // A line that starts with "|" carries on the voice of the line above.
      const bool continued = bar == 0;
      if (continued && (current->lines.empty() || current->lines.back().inherited))
        return fail("nothing to continue");
      Line l;
      if (continued) {
        // The line is taken out, extended with the new bars and pushed back below, so a "%" that
        // opens a continuation repeats the last bar of the line above.
        l = current->lines.back();
        current->lines.pop_back();
      } else {
        l.voice = Trim(line.substr(0, bar));
        // A line written in a section "like" another replaces the one it took over.
        std::erase_if(current->lines, [&](const Line& old) { return old.inherited && old.voice == l.voice; });
      }
      // Bars lie between bar lines; the closing one may be left off.
      std::vector<std::string> segments;
      std::string rest = line.substr(bar + 1);
      for (size_t next; (next = rest.find('|')) != std::string::npos; rest = rest.substr(next + 1))
        segments.push_back(rest.substr(0, next));
      if (Trim(rest) != "") segments.push_back(rest);
      for (const std::string& segment : segments) {
        std::vector<std::string> tokens = Words(segment);
        if (tokens.size() == 1 && tokens[0] == "%") {
          if (l.bars.empty()) return fail("% with no bar before it");
          // The copied bar is already split into tokens, so a repeated drum bar must not go
          // through the splitting below.
          tokens = l.bars.back();
        } else if (IsDrumVoice(l.voice) && tokens.size() == 1) {
          // Drum bars are written as one word, a character a step.
          const std::string hits = tokens[0];
          tokens.clear();
          for (char c : hits) tokens.push_back(std::string(1, c));
        }
        // Tokens share the bar evenly, so their number must divide kStepsPerBar; layOut relies on
        // this for its span. An empty bar between two bar lines fails here as well.
        if (tokens.empty() || kStepsPerBar % static_cast<int>(tokens.size()) != 0)
          return fail(l.voice + ": a bar of " + std::to_string(tokens.size()) + " tokens");
        l.bars.push_back(tokens);
      }
      if (l.bars.empty()) return fail("no bars");
      current->lines.push_back(l);
    }
  }
  if (order.empty()) return fail("no order");

  // Lay every section out in turn.
  std::vector<std::string> chordTokens;
  std::map<std::string, std::vector<std::string>> voiceTokens;
  std::vector<std::string> voiceOrder;
  for (const std::string& name : order) {
    auto found = sections.find(name);
    if (found == sections.end()) return fail("no section " + name);
    const Section& section = found->second;
    const Line* chords = nullptr;
    for (const Line& l : section.lines)
      if (l.voice == "chords") chords = &l;
    if (!chords) return fail("section " + name + " has no chords");
    // The chords line alone sets the section's length. Shorter voices loop and longer ones are
    // cut: over four bars of chords, a two-bar voice plays bars 0, 1, 0, 1.
    const int bars = static_cast<int>(chords->bars.size());
    const int start = score.bars * kStepsPerBar;
    const int steps = bars * kStepsPerBar;
    auto layOut = [&](const Line& l, std::vector<std::string>& out) {
      // A voice that first appears in a later section gets "-" for all the steps before it.
      out.resize(start + steps, "-");
      for (int b = 0; b < bars; ++b) {
        const std::vector<std::string>& tokens = l.bars[b % l.bars.size()];
        const int span = kStepsPerBar / static_cast<int>(tokens.size());
        // A token stands on the first step of its span and "." fills the rest.
        for (int s = 0; s < kStepsPerBar; ++s)
          out[start + b * kStepsPerBar + s] = s % span == 0 ? tokens[s / span] : ".";
      }
    };
    for (const Line& l : section.lines) {
      if (&l == chords) continue;
      // The map sorts by name, so first appearance is recorded apart. The check must come before
      // the indexing below, which creates the entry.
      if (!voiceTokens.count(l.voice)) voiceOrder.push_back(l.voice);
      layOut(l, voiceTokens[l.voice]);
    }
    layOut(*chords, chordTokens);
    score.bars += bars;
    // Voices absent from this section are padded too, which keeps every track at score.bars *
    // kStepsPerBar tokens.
    for (auto& [voice, tokens] : voiceTokens) tokens.resize(score.bars * kStepsPerBar, "-");
  }

  Chord chord;
  bool haveChord = false;
  for (const std::string& token : chordTokens) {
    // Both fillers keep the previous chord, so each step gets a full Chord of its own.
    if (token != "." && token != "-") {
      if (!ParseChord(token, chord)) return fail("bad chord " + token);
      haveChord = true;
    }
    if (!haveChord) return fail("the song does not start with a chord");
    score.chords.push_back(chord);
  }
  for (const std::string& name : voiceOrder) score.voices.push_back({name, voiceTokens[name]});
  return true;
}

}  // namespace audio
