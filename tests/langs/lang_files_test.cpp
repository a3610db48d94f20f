// Checks the four shipped language files: 177 Latin-1 lines each, every shown line
// fitting the place and the font it is drawn in, and the translations agreeing with the
// English file wherever the game or the player depends on the exact form of a line.
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <ostream>
#include <regex>
#include <set>
#include <string>
#include <vector>

namespace {

struct Language {
    const char* name;
    const char* path;       // below data/Langs
    const char* levelWord;  // line 43, which also begins the numbered levels' solution names
};

const Language kLanguages[] = {
    {"English", "Lang.txt", "Level "},
    {"French", "fr/Lang.txt", "Niveau "},
    {"German", "gr/Lang.txt", "Level "},
    {"Italian", "it/Lang.txt", "Livello "},
};

void PrintTo(const Language& lang, std::ostream* os) { *os << lang.name; }

constexpr int kLineCount = 177;

enum class Font {
    CapsUpper,   // capitals font; the program upper-cases a..z before drawing
    CapsStored,  // capitals font, drawn exactly as stored
    Prop,        // proportional font
    Sys8,        // the platform's fixed 8-pixel font (editor)
    Dialog,      // a title handed to the system's file dialog
};

struct Place {
    int first, last;
    Font font;
    int maxChars;
};

// Every line the game shows and the room it has there. Capitals are 16 pixels a
// character, the fixed font 8; proportional lines are counted at a generous 10 pixels a
// character so that they fit however wide the glyphs come out.
const Place kPlaces[] = {
    {0, 10, Font::Prop, 40},          // tutorial titles: picker, caption, tutorial bar
    {11, 13, Font::CapsStored, 17},   // video mode values from x 516
    {17, 18, Font::CapsUpper, 15},    // option labels; values from x 516
    {20, 21, Font::CapsUpper, 13},    // volume labels; numbers from x 476
    {22, 23, Font::CapsUpper, 15},
    {24, 25, Font::Prop, 60},         // option descriptions centred on x 390
    {27, 29, Font::Prop, 60},
    {31, 31, Font::Prop, 60},
    {32, 35, Font::CapsStored, 17},   // game mode and gamepad values
    {36, 36, Font::CapsUpper, 48},    // centred hint
    {42, 43, Font::CapsUpper, 46},    // level-start words; two digits follow
    {44, 44, Font::CapsUpper, 48},
    {50, 50, Font::CapsUpper, 48},
    {53, 53, Font::CapsUpper, 48},
    {54, 54, Font::Sys8, 68},         // editor information line from x 90
    {55, 55, Font::CapsUpper, 46},    // replay caption from x 19
    {56, 56, Font::CapsUpper, 48},
    {60, 60, Font::Sys8, 62},         // prompt: 2 of the 64 places stay for the answer
    {61, 61, Font::CapsStored, 46},   // tutorial caption from x 19
    {62, 64, Font::CapsUpper, 22},    // help header, left column ends at x 376
    {65, 67, Font::CapsUpper, 26},    // help header, right column from x 376
    {68, 77, Font::CapsUpper, 24},    // legend, left; the right pictures start at x 450
    {78, 86, Font::CapsUpper, 18},    // legend, right column from x 506
    {87, 87, Font::CapsUpper, 48},
    {88, 105, Font::Prop, 79},        // help text: 794 pixels from x 6
    {106, 106, Font::CapsUpper, 48},
    {107, 119, Font::Prop, 79},
    {120, 120, Font::CapsUpper, 48},
    {121, 121, Font::Sys8, 62},
    {122, 123, Font::Dialog, 60},
    {124, 124, Font::Sys8, 62},
    {125, 126, Font::CapsUpper, 6},   // editor counters: label and number in 8 places
    {127, 127, Font::CapsUpper, 5},   // the item count may take three digits
    {128, 130, Font::CapsUpper, 6},
    {131, 131, Font::CapsUpper, 37},  // must stay clear of tutorial 11's button
    {132, 132, Font::CapsUpper, 48},
    {134, 134, Font::CapsUpper, 48},
    {135, 135, Font::CapsStored, 7},  // the level number follows at x 385
    {136, 136, Font::CapsUpper, 22},
    {137, 142, Font::CapsUpper, 16},  // statistics labels; numbers from x 286 / 676
    {143, 144, Font::CapsUpper, 13},
    {145, 145, Font::CapsUpper, 12},
    {146, 146, Font::CapsUpper, 48},
    {147, 172, Font::Sys8, 21},       // editor tool tips from x 473
};

// Lines that a number or the typed answer follows directly, so they end with a space.
const std::set<int> kEndInSpace = {42, 43, 60, 121, 124};
const int kYesNoPrompts[] = {60, 121, 124};

std::string ReadBytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    EXPECT_TRUE(in) << "cannot open " << path;
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

std::string PathOf(const Language& lang) {
    return std::string(SUNKEEP_LANGS_DIR) + "/" + lang.path;
}

// The lines of a file whose every line, the last included, ends with a line feed.
std::vector<std::string> ReadLines(const Language& lang) {
    std::vector<std::string> lines;
    std::string line;
    for (char c : ReadBytes(PathOf(lang))) {
        if (c == '\n') {
            lines.push_back(line);
            line.clear();
        } else {
            line += c;
        }
    }
    if (!line.empty()) lines.push_back(line);
    return lines;
}

bool IsLatin1Letter(unsigned char c) { return c >= 0xC0 && c != 0xD7 && c != 0xF7; }
bool IsUpperLatin1Letter(unsigned char c) { return c >= 0xC0 && c <= 0xDE && c != 0xD7; }

// Whether the font can show the character (accented letters show as their base letter).
bool FontShows(Font font, unsigned char c) {
    const bool capsGlyph = c >= 32 && c <= 90 && c != '#' && c != '$' && c != '&';
    switch (font) {
        case Font::CapsUpper:
            if (c >= 'a' && c <= 'z') return true;
            return capsGlyph || IsUpperLatin1Letter(c);
        case Font::CapsStored:
            return capsGlyph;
        case Font::Prop:
        case Font::Sys8:
            return (c >= 32 && c <= 126) || IsLatin1Letter(c);
        case Font::Dialog:
            return c >= 32 && c <= 126;
    }
    return false;
}

// The key names and numbers of a line, which every translation must keep.
std::multiset<std::string> KeysAndNumbers(const std::string& line) {
    static const std::regex token(R"(F\d+|\d+)");
    std::multiset<std::string> found;
    for (auto it = std::sregex_iterator(line.begin(), line.end(), token);
         it != std::sregex_iterator(); ++it)
        found.insert(it->str());
    return found;
}

class LangFile : public ::testing::TestWithParam<Language> {
protected:
    void SetUp() override { lines_ = ReadLines(GetParam()); }
    const std::string& Line(int n) const {
        static const std::string none;
        return n < static_cast<int>(lines_.size()) ? lines_[n] : none;
    }
    std::vector<std::string> lines_;
};

TEST_P(LangFile, HoldsExactly177LinesOfLatin1Text) {
    const std::string bytes = ReadBytes(PathOf(GetParam()));
    ASSERT_FALSE(bytes.empty());
    EXPECT_EQ(bytes.back(), '\n') << "the last line must end with a line feed";
    EXPECT_EQ(static_cast<int>(lines_.size()), kLineCount);
    // Printable ASCII and Latin-1 letters only: no carriage return, NUL or tab (the
    // reader would cut or keep them), and no UTF-8, whose bytes after the first are
    // never letters in Latin-1.
    for (size_t i = 0; i < bytes.size(); ++i) {
        const unsigned char c = bytes[i];
        EXPECT_TRUE(c == '\n' || (c >= 32 && c <= 126) || IsLatin1Letter(c))
            << "byte " << int(c) << " at offset " << i;
    }
}

TEST_P(LangFile, EveryShownLineFitsItsPlaceAndFont) {
    for (const Place& place : kPlaces) {
        for (int n = place.first; n <= place.last; ++n) {
            const std::string& line = Line(n);
            SCOPED_TRACE("line " + std::to_string(n) + ": \"" + line + "\"");
            EXPECT_FALSE(line.empty());
            EXPECT_LE(static_cast<int>(line.size()), place.maxChars);
            for (unsigned char c : line)
                EXPECT_TRUE(FontShows(place.font, c)) << "character " << int(c);
        }
    }
}

TEST_P(LangFile, OnlyLinesFollowedByANumberOrAnAnswerEndWithASpace) {
    for (int n = 0; n < kLineCount; ++n) {
        const std::string& line = Line(n);
        if (line.empty()) continue;
        SCOPED_TRACE("line " + std::to_string(n) + ": \"" + line + "\"");
        EXPECT_NE(line.front(), ' ');
        EXPECT_EQ(line.back() == ' ', kEndInSpace.count(n) == 1);
    }
}

TEST_P(LangFile, LevelWordBeginsTheSolutionFileNames) {
    EXPECT_EQ(Line(43), GetParam().levelWord);
}

TEST_P(LangFile, YesNoPromptsTellThePlayerToTypeY) {
    // The editor compares the lower-cased answer with "y" in every language.
    static const std::regex standaloneY(R"((^|[^A-Za-z])Y([^A-Za-z]|$))");
    for (int n : kYesNoPrompts)
        EXPECT_TRUE(std::regex_search(Line(n), standaloneY)) << "line " << n << ": " << Line(n);
}

TEST_P(LangFile, CounterLabelsEndWithASeparator) {
    for (int n = 125; n <= 130; ++n) {
        ASSERT_FALSE(Line(n).empty()) << "line " << n;
        EXPECT_EQ(Line(n).back(), ':') << "line " << n << ": " << Line(n);
    }
}

TEST_P(LangFile, TutorialTitlesAndToolTipsAreDistinct) {
    for (auto [first, last] : {std::pair{0, 10}, std::pair{147, 172}}) {
        std::set<std::string> seen;
        for (int n = first; n <= last; ++n)
            EXPECT_TRUE(seen.insert(Line(n)).second) << "line " << n << " repeats: " << Line(n);
    }
}

INSTANTIATE_TEST_SUITE_P(AllLanguages, LangFile, ::testing::ValuesIn(kLanguages),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(LangTranslations, KeepTheEnglishLayoutKeysAndNumbers) {
    const std::vector<std::string> english = ReadLines(kLanguages[0]);
    ASSERT_EQ(static_cast<int>(english.size()), kLineCount);
    for (const Language& lang : {kLanguages[1], kLanguages[2], kLanguages[3]}) {
        const std::vector<std::string> lines = ReadLines(lang);
        ASSERT_EQ(static_cast<int>(lines.size()), kLineCount) << lang.name;
        for (int n = 0; n < kLineCount; ++n) {
            SCOPED_TRACE(std::string(lang.name) + " line " + std::to_string(n) + ": \"" +
                         lines[n] + "\"");
            EXPECT_EQ(lines[n].empty(), english[n].empty());
            EXPECT_EQ(KeysAndNumbers(lines[n]), KeysAndNumbers(english[n]));
        }
        // The running help text is translated, not copied.
        for (int n = 87; n <= 120; ++n)
            EXPECT_NE(lines[n], english[n]) << lang.name << " line " << n;
    }
}

}  // namespace
