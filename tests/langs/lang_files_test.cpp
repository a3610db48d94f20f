// Checks the four shipped language files: 177 Latin-1 lines each, every shown line
// fitting the place and the font it is drawn in (measured with the game's own fonts), and the translations agreeing with the
// English file wherever the game or the player depends on the exact form of a line.
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <ostream>
#include <regex>
#include <set>
#include <string>
#include <vector>

#include "platform/embedded_assets.h"
#include "platform/platform.h"
#include "shell/screens.h"
#include "world/media.h"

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

// How a line is placed: capitals drawn by DrawCapsText start 16 pixels right of x;
// centred capitals start at (46 - n) * 8 + 16; proportional lines centred on c start at
// c - FontTextWidth / 2 = c - 4n.
enum class Layout { CapsAt, CapsCentred, PropAt, PropCentredOn, Sys8At, Dialog };

// Every line the game shows: where it is drawn and the free space there, in the drawing
// coordinates of its screen. `left` and `right` are where the neighbours begin (another
// column of text, a picture, a button, the edge of the view or of a field); `gap` is the
// blank the line keeps from them, one capitals cell beside other text and pictures.
// `extra` counts the characters drawn right after the line (a number, a typed answer).
struct Place {
    int first, last;
    Font font;
    Layout layout;
    int x;
    int left, right, gap;
    int extra = 0;
};

constexpr int kPlay = 768;     // the play view's width
constexpr int kScreen = 800;   // whole-screen pages
constexpr int kCell = 16;      // one capitals cell

const Place kPlaces[] = {
    // Tutorial titles: picker (centred on 440), caption (432), status bar (432, inside
    // its frame from x 1 to 766).
    {0, 10, Font::Prop, Layout::PropCentredOn, 440, 0, kPlay, 0},
    {0, 10, Font::Prop, Layout::PropCentredOn, 432, 1, 766, 0},
    // Options page (whole screen): labels from x 250, values from 500 or the volume
    // number from 460, descriptions centred on 390, the hint centred.
    {11, 13, Font::CapsStored, Layout::CapsAt, 500, 0, kScreen, 0},
    {17, 18, Font::CapsUpper, Layout::CapsAt, 250, 0, 516, kCell},
    {20, 21, Font::CapsUpper, Layout::CapsAt, 250, 0, 476, kCell},
    {22, 22, Font::CapsUpper, Layout::CapsAt, 250, 0, 516, kCell},
    {23, 23, Font::CapsUpper, Layout::CapsAt, 250, 0, kScreen, 0},
    {24, 25, Font::Prop, Layout::PropCentredOn, 390, 0, kScreen, 0},
    {27, 29, Font::Prop, Layout::PropCentredOn, 390, 0, kScreen, 0},
    {31, 31, Font::Prop, Layout::PropCentredOn, 390, 0, kScreen, 0},
    {32, 35, Font::CapsStored, Layout::CapsAt, 500, 0, kScreen, 0},
    {36, 36, Font::CapsUpper, Layout::CapsCentred, 0, 0, kScreen, 0},
    // Level start (play view): the words are followed by the number, up to two digits.
    {42, 43, Font::CapsUpper, Layout::CapsCentred, 0, 0, kPlay, 0, 2},
    {44, 44, Font::CapsUpper, Layout::CapsCentred, 0, 0, kPlay, 0},
    {50, 50, Font::CapsUpper, Layout::CapsCentred, 0, 0, kPlay, 0},
    // Editor (whole screen): caption, information field x 90..640, prompts on the
    // 512-pixel band with two places left for the answer, tool tips in x 473..640.
    {53, 53, Font::CapsUpper, Layout::CapsCentred, 0, 0, kScreen, 0},
    {54, 54, Font::Sys8, Layout::Sys8At, 90, 90, 640, 0},
    {55, 55, Font::CapsUpper, Layout::CapsAt, 3, 0, kPlay, 0},
    {56, 56, Font::CapsUpper, Layout::CapsCentred, 0, 0, kPlay, 0},
    {60, 60, Font::Sys8, Layout::Sys8At, 0, 0, 512, 0, 2},
    {61, 61, Font::CapsStored, Layout::CapsAt, 3, 0, kPlay, 0},
    // Help pages (whole screen): two header columns, the left one ending before the
    // right one at x 376; the legend's left column before the pictures at x 450 (the
    // bricks beside line 76 reach y 497), its right column to the screen's edge.
    {62, 64, Font::CapsUpper, Layout::CapsAt, 5, 0, 376, kCell},
    {65, 67, Font::CapsUpper, Layout::CapsAt, 360, 0, kScreen, 0},
    {68, 76, Font::CapsUpper, Layout::CapsAt, 50, 0, 450, kCell},
    {77, 77, Font::CapsUpper, Layout::CapsAt, 50, 0, kScreen, 0},
    {78, 86, Font::CapsUpper, Layout::CapsAt, 490, 0, kScreen, 0},
    {87, 87, Font::CapsUpper, Layout::CapsCentred, 0, 0, kScreen, 0},
    {88, 105, Font::Prop, Layout::PropAt, 6, 0, kScreen, 0},
    {106, 106, Font::CapsUpper, Layout::CapsCentred, 0, 0, kScreen, 0},
    {107, 119, Font::Prop, Layout::PropAt, 6, 0, kScreen, 0},
    {120, 120, Font::CapsUpper, Layout::CapsCentred, 0, 0, kScreen, 0},
    {121, 121, Font::Sys8, Layout::Sys8At, 0, 0, 512, 0, 2},
    // The file dialogs' titles; without the dialog program they ask on the prompt band,
    // followed by ": " and a name of 20 characters.
    {122, 123, Font::Dialog, Layout::Dialog, 0, 0, 512, 0, 22},
    {124, 124, Font::Sys8, Layout::Sys8At, 0, 0, 512, 0, 2},
    // Editor counters from x 495 (panels shown: the right panel starts at 641) or 656:
    // label and count, the count up to two digits (three for the items).
    {125, 126, Font::CapsUpper, Layout::CapsAt, 495, 0, 641, 0, 2},
    {127, 127, Font::CapsUpper, Layout::CapsAt, 495, 0, 641, 0, 3},
    {128, 130, Font::CapsUpper, Layout::CapsAt, 495, 0, 641, 0, 2},
    {125, 126, Font::CapsUpper, Layout::CapsAt, 656, 0, kScreen, 0, 2},
    {127, 127, Font::CapsUpper, Layout::CapsAt, 656, 0, kScreen, 0, 3},
    {128, 130, Font::CapsUpper, Layout::CapsAt, 656, 0, kScreen, 0, 2},
    // Select screens (play view): the picker's heading clear of tutorial 11's button
    // (x 10..84), the line along the bottom.
    {131, 131, Font::CapsUpper, Layout::CapsCentred, 0, 85, kPlay - 85, kCell},
    {132, 132, Font::CapsUpper, Layout::CapsCentred, 0, 0, kPlay, 0},
    // Level overview (play view): title, the level label before its number at x 401,
    // statistics labels before their numbers at x 286 and 676, the room map panel from
    // x 512 with its grid from x 520.
    {134, 134, Font::CapsUpper, Layout::CapsCentred, 0, 0, kPlay, 0},
    {135, 135, Font::CapsStored, Layout::CapsAt, 270, 0, 401, kCell},
    {136, 136, Font::CapsUpper, Layout::CapsAt, 385, 0, kPlay, 0},
    {137, 137, Font::CapsUpper, Layout::CapsAt, 10, 0, 286, kCell},
    {139, 139, Font::CapsUpper, Layout::CapsAt, 10, 0, 286, kCell},
    {141, 141, Font::CapsUpper, Layout::CapsAt, 10, 0, 286, kCell},
    {138, 138, Font::CapsUpper, Layout::CapsAt, 400, 0, 676, kCell},
    {140, 140, Font::CapsUpper, Layout::CapsAt, 400, 0, 676, kCell},
    {142, 142, Font::CapsUpper, Layout::CapsAt, 400, 0, 676, kCell},
    {143, 143, Font::CapsUpper, Layout::CapsAt, 540, 512, kPlay, 0},
    {144, 144, Font::CapsUpper, Layout::CapsAt, 530, 512, kPlay, 0},
    {145, 145, Font::CapsUpper, Layout::CapsAt, 555, 512, kPlay, 0},
    {146, 146, Font::CapsUpper, Layout::CapsCentred, 0, 0, kPlay, 0},
    {147, 172, Font::Sys8, Layout::Sys8At, 473, 473, 641, 0},
};

// The proportional font's advances, measured from the game's own font picture as the
// game measures them at start-up.
class ProportionalFont {
public:
    ProportionalFont() {
        RegisterAllEmbeddedFiles();
        Gfx.FontImage = LoadImageStrip("incbin::Images/Font.png", 16, 16, 0, 95, 9);
        MeasureFontWidths();
    }
    int Width(const std::string& text) const { return ProportionalTextWidth(text); }
};

const ProportionalFont& Proportional() {
    static const ProportionalFont font;
    return font;
}

// The pixels a line covers where it is drawn, the characters drawn after it included.
struct Span {
    int from, to;   // to is one past the last pixel
};

Span SpanOf(const Place& place, const std::string& line) {
    const int n = static_cast<int>(line.size()) + place.extra;
    switch (place.layout) {
        case Layout::CapsAt:
            return {place.x + kCell, place.x + kCell + kCell * n};
        case Layout::CapsCentred:
            return {(46 - n) * 8 + kCell, (46 - n) * 8 + kCell + kCell * n};
        case Layout::PropAt:
            return {place.x, place.x + Proportional().Width(line)};
        case Layout::PropCentredOn: {
            const int from = place.x - 4 * static_cast<int>(line.size());
            return {from, from + Proportional().Width(line)};
        }
        case Layout::Sys8At:
        case Layout::Dialog:
            return {place.x, place.x + 8 * n};
    }
    return {0, 0};
}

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
            const Span span = SpanOf(place, line);
            EXPECT_GE(span.from, place.left + (place.left > 0 ? place.gap : 0))
                << "starts left of its space";
            EXPECT_LE(span.to + place.gap, place.right)
                << "runs " << span.to + place.gap - place.right << " pixels into what is beside it";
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

TEST_P(LangFile, TheLegendNamesEachToolAndWeaponAsItsToolTipDoes) {
    // Legend lines 68..73 (knife, boomerang, drill, hammer, pick, scoop) begin with the
    // word of the editor's tips 150..155, so one tool has one name in a language.
    for (int k = 0; k < 6; ++k) {
        std::string tip = Line(150 + k);
        for (char& c : tip)
            if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
        EXPECT_EQ(Line(68 + k).rfind(tip, 0), 0u) << Line(68 + k) << " / " << Line(150 + k);
    }
}

TEST(LangGerman, WritesAeOeUeAndSsForLettersTheFontsLack) {
    // Drawn without their dots, "dr\xfccken", "t\xf6ten" or "z\xe4hlt" read as other words.
    const std::string bytes = ReadBytes(PathOf(kLanguages[2]));
    for (unsigned char c : {0xC4, 0xD6, 0xDC, 0xE4, 0xF6, 0xFC, 0xDF})
        EXPECT_EQ(bytes.find(static_cast<char>(c)), std::string::npos) << "byte " << int(c);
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
