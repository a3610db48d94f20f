// The game's letters. One set of hand-drawn glyph grids (5 x 7 capitals and digits, lower
// case with descenders, punctuation, and the accented letters the translated pictures
// need) serves three uses: the proportional font picture, the capitals font pictures
// (the same shapes doubled and shaded), and the text painted into pictures.
#pragma once

#include <string>
#include <string_view>

#include "canvas.h"
#include "palette.h"

struct Glyph {
  int width = 0;
  int top = 0;          // rows above the cap line (accents over capitals)
  Canvas ink;           // one colour: opaque where the letter is
};

// The glyph for a code point; null when there is none.
const Glyph* FindGlyph(char32_t code);
// Decodes UTF-8 text into code points.
std::u32string Utf8ToCodes(std::string_view text);

// How text is painted: glyphs at `scale` (cap height 7 at 1:1), a vertical gradient, an
// optional outline and drop shadow.
struct TextStyle {
  int scale = 1;
  Colour top = pal::White;      // fill gradient from the cap line...
  Colour bottom = pal::White;   // ...to the baseline
  Colour outline = kClear;      // ring of 1 px around the letters (kClear: none)
  Colour shadow = kClear;       // 1 px drop shadow down-right (kClear: none)
  int tracking = 1;             // blank columns between letters (before scaling)
  int space = 4;                // width of a space (before scaling)
};

int TextWidth(std::string_view utf8, const TextStyle& style);
// Paints the text with the cap line's top-left at (x, y); returns the width.
int DrawText(Canvas& c, int x, int y, std::string_view utf8, const TextStyle& style);
// Centred on cx.
int DrawTextCentred(Canvas& c, int cx, int y, std::string_view utf8, const TextStyle& style);

// The three font pictures.
Canvas MakeFontPicture();          // Font.png: 95 glyphs, codes 32..126, on the mask colour
Canvas MakeCapsFontPicture(int style);   // optAlpha.png (0, gold) / optAlpha2.png (1, blue)
