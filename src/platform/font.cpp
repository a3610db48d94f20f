// The built-in fixed font: 8 x 16 cells for codes 32..127. Each glyph is drawn on a 5 x 8
// grid below; rows 0..6 are doubled into pixel rows 1..14 and row 7 (descenders) becomes
// pixel row 15. Columns land on pixel columns 1..5.
#include "platform/platform.h"

namespace {

constexpr int kFirstCode = 32;
constexpr int kGlyphCount = 96;   // 32..127
// The cell is wider than the 5-column drawing: pixel columns 0, 6 and 7 stay clear, as does pixel
// row 0, which keeps neighbouring letters apart without any extra spacing when text is drawn.
constexpr int kCellW = 8, kCellH = 16;

// Eight rows of five columns, separated by '|'; '#' is ink.
const char* const kGlyphs[kGlyphCount] = {
    "     |     |     |     |     |     |     |     ",   // space
    "  #  |  #  |  #  |  #  |  #  |     |  #  |     ",   // !
    " # # | # # |     |     |     |     |     |     ",   // "
    " # # | # # |#####| # # |#####| # # | # # |     ",   // #
    "  #  | ####|# #  | ### |  # #|#### |  #  |     ",   // $
    "##   |##  #|   # |  #  | #   |#  ##|   ##|     ",   // %
    " ##  |#  # |# #  | #   |# # #|#  # | ## #|     ",   // &
    "  #  |  #  | #   |     |     |     |     |     ",   // '
    "   # |  #  | #   | #   | #   |  #  |   # |     ",   // (
    " #   |  #  |   # |   # |   # |  #  | #   |     ",   // )
    "     |  #  |# # #| ### |# # #|  #  |     |     ",   // *
    "     |  #  |  #  |#####|  #  |  #  |     |     ",   // +
    "     |     |     |     |     |  #  |  #  | #   ",   // ,
    "     |     |     |#####|     |     |     |     ",   // -
    "     |     |     |     |     | ##  | ##  |     ",   // .
    "     |    #|   # |  #  | #   |#    |     |     ",   // /
    " ### |#   #|#  ##|# # #|##  #|#   #| ### |     ",   // 0
    "  #  | ##  |  #  |  #  |  #  |  #  | ### |     ",   // 1
    " ### |#   #|    #|   # |  #  | #   |#####|     ",   // 2
    "#####|   # |  #  |   # |    #|#   #| ### |     ",   // 3
    "   # |  ## | # # |#  # |#####|   # |   # |     ",   // 4
    "#####|#    |#### |    #|    #|#   #| ### |     ",   // 5
    "  ## | #   |#    |#### |#   #|#   #| ### |     ",   // 6
    "#####|    #|   # |  #  | #   | #   | #   |     ",   // 7
    " ### |#   #|#   #| ### |#   #|#   #| ### |     ",   // 8
    " ### |#   #|#   #| ####|    #|   # | ##  |     ",   // 9
    "     | ##  | ##  |     | ##  | ##  |     |     ",   // :
    "     | ##  | ##  |     | ##  | ##  |  #  | #   ",   // ;
    "   # |  #  | #   |#    | #   |  #  |   # |     ",   // <
    "     |     |#####|     |#####|     |     |     ",   // =
    " #   |  #  |   # |    #|   # |  #  | #   |     ",   // >
    " ### |#   #|    #|   # |  #  |     |  #  |     ",   // ?
    " ### |#   #|    #| ## #|# # #|# # #| ### |     ",   // @
    " ### |#   #|#   #|#####|#   #|#   #|#   #|     ",   // A
    "#### |#   #|#   #|#### |#   #|#   #|#### |     ",   // B
    " ### |#   #|#    |#    |#    |#   #| ### |     ",   // C
    "###  |#  # |#   #|#   #|#   #|#  # |###  |     ",   // D
    "#####|#    |#    |#### |#    |#    |#####|     ",   // E
    "#####|#    |#    |#### |#    |#    |#    |     ",   // F
    " ### |#   #|#    |# ###|#   #|#   #| ####|     ",   // G
    "#   #|#   #|#   #|#####|#   #|#   #|#   #|     ",   // H
    " ### |  #  |  #  |  #  |  #  |  #  | ### |     ",   // I
    "  ###|   # |   # |   # |   # |#  # | ##  |     ",   // J
    "#   #|#  # |# #  |##   |# #  |#  # |#   #|     ",   // K
    "#    |#    |#    |#    |#    |#    |#####|     ",   // L
    "#   #|## ##|# # #|# # #|#   #|#   #|#   #|     ",   // M
    "#   #|#   #|##  #|# # #|#  ##|#   #|#   #|     ",   // N
    " ### |#   #|#   #|#   #|#   #|#   #| ### |     ",   // O
    "#### |#   #|#   #|#### |#    |#    |#    |     ",   // P
    " ### |#   #|#   #|#   #|# # #|#  # | ## #|     ",   // Q
    "#### |#   #|#   #|#### |# #  |#  # |#   #|     ",   // R
    " ####|#    |#    | ### |    #|    #|#### |     ",   // S
    "#####|  #  |  #  |  #  |  #  |  #  |  #  |     ",   // T
    "#   #|#   #|#   #|#   #|#   #|#   #| ### |     ",   // U
    "#   #|#   #|#   #|#   #|#   #| # # |  #  |     ",   // V
    "#   #|#   #|#   #|# # #|# # #|# # #| # # |     ",   // W
    "#   #|#   #| # # |  #  | # # |#   #|#   #|     ",   // X
    "#   #|#   #| # # |  #  |  #  |  #  |  #  |     ",   // Y
    "#####|    #|   # |  #  | #   |#    |#####|     ",   // Z
    " ### | #   | #   | #   | #   | #   | ### |     ",   // [
    "     |#    | #   |  #  |   # |    #|     |     ",   // backslash
    " ### |   # |   # |   # |   # |   # | ### |     ",   // ]
    "  #  | # # |#   #|     |     |     |     |     ",   // ^
    "     |     |     |     |     |     |     |#####",   // _
    " #   |  #  |   # |     |     |     |     |     ",   // `
    "     |     | ### |    #| ####|#   #| ####|     ",   // a
    "#    |#    |# ## |##  #|#   #|#   #|#### |     ",   // b
    "     |     | ### |#    |#    |#   #| ### |     ",   // c
    "    #|    #| ## #|#  ##|#   #|#   #| ####|     ",   // d
    "     |     | ### |#   #|#####|#    | ### |     ",   // e
    "  ## | #  #| #   |###  | #   | #   | #   |     ",   // f
    "     |     | ####|#   #|#   #| ####|    #| ### ",   // g
    "#    |#    |# ## |##  #|#   #|#   #|#   #|     ",   // h
    "  #  |     | ##  |  #  |  #  |  #  | ### |     ",   // i
    "   # |     |  ## |   # |   # |   # |#  # | ##  ",   // j
    "#    |#    |#  # |# #  |##   |# #  |#  # |     ",   // k
    " ##  |  #  |  #  |  #  |  #  |  #  | ### |     ",   // l
    "     |     |## # |# # #|# # #|# # #|# # #|     ",   // m
    "     |     |# ## |##  #|#   #|#   #|#   #|     ",   // n
    "     |     | ### |#   #|#   #|#   #| ### |     ",   // o
    "     |     |#### |#   #|#   #|#### |#    |#    ",   // p
    "     |     | ####|#   #|#   #| ####|    #|    #",   // q
    "     |     |# ## |##  #|#    |#    |#    |     ",   // r
    "     |     | ####|#    | ### |    #|#### |     ",   // s
    " #   | #   |###  | #   | #   | #  #|  ## |     ",   // t
    "     |     |#   #|#   #|#   #|#  ##| ## #|     ",   // u
    "     |     |#   #|#   #|#   #| # # |  #  |     ",   // v
    "     |     |#   #|#   #|# # #|# # #| # # |     ",   // w
    "     |     |#   #| # # |  #  | # # |#   #|     ",   // x
    "     |     |#   #|#   #| ####|    #|#   #| ### ",   // y
    "     |     |#####|   # |  #  | #   |#####|     ",   // z
    "   ##|  #  |  #  |##   |  #  |  #  |   ##|     ",   // {
    "  #  |  #  |  #  |  #  |  #  |  #  |  #  |     ",   // |
    "##   |  #  |  #  |   ##|  #  |  #  |##   |     ",   // }
    "     | #  #|# # #|#  # |     |     |     |     ",   // ~
    "#####|#   #|#   #|#   #|#   #|#   #|#####|     ",   // 127: a box
};

// White ink on transparent cells, built once.
const Image& FontImage() {
  // The lambda runs on the first call only, and the language makes that initialisation
  // thread-safe. The image is never freed, so the returned reference stays valid for the rest of
  // the program.
  static const Image* font = [] {
    // One frame for each glyph, with frame 0 for code 32, so a code's frame number is the code
    // minus kFirstCode. The frames start out fully transparent, which is why the loops below write
    // ink pixels and nothing else.
    Image* image = CreateBlankImage(kCellW, kCellH, kGlyphCount);
    for (int g = 0; g < kGlyphCount; ++g) {
      // The frame's pixels lie row after row, kCellW to a row, so pixel (x, y) is at y * kCellW +
      // x.
      uint32_t* px = image->Frame(g);
      const char* rows = kGlyphs[g];
      for (int row = 0; row < 8; ++row) {
        for (int col = 0; col < 5; ++col) {
          // A row takes six characters, five columns and the separator, so row r starts at r * 6.
          // The last row has no separator after it; the highest index used is 7 * 6 + 4 = 46, the
          // final character of a 47-character string.
          if (rows[row * 6 + col] != '#') continue;
          // Shifting by one leaves pixel column 0 clear as the left margin.
          const int x = col + 1;
          // Each of the rows 0 to 6 fills two pixel rows, 1 + 2r and 2 + 2r. The dot of '!' is in
          // row 6, column 2, so it lands on pixel rows 13 and 14 at x = 3, indexes 107 and 115.
          if (row < 7) {
            px[(1 + 2 * row) * kCellW + x] = 0xFFFFFFFFu;
            px[(2 + 2 * row) * kCellW + x] = 0xFFFFFFFFu;
          } else {
            // Only one pixel row is left under the doubled ones, so a descender is a single pixel
            // high. The bottom stroke of 'g', columns 1 to 3, becomes pixels 2 to 4 of row 15.
            px[15 * kCellW + x] = 0xFFFFFFFFu;
          }
        }
      }
      // CreateBlankImage computed the mask, opaque box and row runs while the frame was still
      // empty. They must be computed again once the ink is in, or they would go on describing a
      // blank frame.
      image->RebuildMask(g);
    }
    return image;
  }();
  return *font;
}

}  // namespace

// Draws one line of text with (x, y) as the position of the first cell. Each byte takes one cell,
// so a newline does not start a new line, and the text is expected in a single-byte encoding such
// as Latin-1, not UTF-8.
void DrawFontText(const std::string& text, float x, float y) {
  const Image& font = FontImage();
  for (size_t i = 0; i < text.size(); ++i) {
    // An accented letter shows as its plain letter, as in the game's own fonts.
    const int code = Latin1BaseLetter(static_cast<unsigned char>(text[i]));
    // Codes without a glyph are skipped: control characters, 128 to 191, and the 0 that
    // Latin1BaseLetter gives for a sign with no base letter. They still use up their cell, since
    // the position depends on i alone.
    if (code >= kFirstCode && code < kFirstCode + kGlyphCount) {
      // The place comes from the index rather than a running sum: the third character, i = 2, is
      // drawn at x + 16. 'A', code 65, uses frame 65 - 32 = 33.
      DrawImageFrame(&font, x + static_cast<float>(i * kCellW), y, code - kFirstCode);
    }
  }
}

// Counts bytes just as DrawFontText advances, including those that draw nothing, so the two agree
// when text is centred or aligned: "Hello" is 5 * 8 = 40 pixels wide, and empty text is 0.
int32_t FontTextWidth(const std::string& text) {
  return static_cast<int32_t>(text.size()) * kCellW;
}

// The height is that of one cell whatever the text, even when it is empty or contains newlines,
// because DrawFontText never moves down.
int32_t FontTextHeight(const std::string&) { return kCellH; }
