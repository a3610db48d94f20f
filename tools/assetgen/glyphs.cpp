/*
 * Turns letter shapes drawn as text into glyphs keyed by code point, then paints styled text and
 * builds the font pictures from them. The grids are parsed once, on the first lookup, into a map
 * that later lookups share. Utf8ToCodes decodes both the grid headers and the text to paint, so
 * their keys agree. Painted text gets its shadow and outline on a separate layer before it reaches
 * the target.
 */
#include "glyphs.h"

#include <map>
#include <string>
#include <vector>

#include "palette.h"

namespace {

const char* const kGlyphGrids =
#include "glyph_grids.inc"
    ;

// Returns views into text, not copies, so the text must outlive them. Blank lines stay as empty
// views, which ParseGlyphs needs to end a block.
std::vector<std::string_view> SplitLines(std::string_view text) {
  std::vector<std::string_view> lines;
  size_t start = 0;
  while (start < text.size()) {
    size_t end = text.find('\n', start);
    if (end == std::string_view::npos) end = text.size();
    lines.push_back(text.substr(start, end - start));
    start = end + 1;
  }
  return lines;
}

std::vector<std::string_view> SplitCells(std::string_view row) {
  std::vector<std::string_view> cells;
  size_t start = 0;
  for (;;) {
    size_t bar = row.find('|', start);
    cells.push_back(row.substr(start, bar == std::string_view::npos ? std::string_view::npos
                                                                      : bar - start));
    if (bar == std::string_view::npos) break;
    start = bar + 1;
  }
  return cells;
}

// A block is a header line starting with @, its characters listed after the first space, then grid
// rows up to a blank line or the next header. Cell g of each row belongs to character g; a code
// defined twice keeps its last grid.
std::map<char32_t, Glyph> ParseGlyphs() {
  std::map<char32_t, Glyph> glyphs;
  std::vector<std::string_view> lines = SplitLines(kGlyphGrids);
  size_t i = 0;
  while (i < lines.size()) {
    std::string_view line = lines[i];
    if (line.substr(0, 1) != "@") {
      ++i;
      continue;
    }
    // A @^ block starts with two accent rows, so its grid row 2 is the cap line.
    int lift = line.substr(0, 2) == "@^" ? 2 : 0;
    std::u32string chars = Utf8ToCodes(line.substr(line.find(' ') + 1));
    std::vector<std::vector<std::string_view>> rows;
    // Stops on the ending line without consuming it, so the outer loop still sees a header that
    // follows directly.
    for (++i; i < lines.size() && !lines[i].empty() && lines[i][0] != '@'; ++i)
      rows.push_back(SplitCells(lines[i]));
    for (size_t g = 0; g < chars.size(); ++g) {
      Glyph glyph;
      glyph.top = lift;
      for (const auto& r : rows)
        if (g < r.size()) glyph.width = std::max(glyph.width, int(r[g].size()));
      glyph.ink = Canvas(glyph.width, int(rows.size()));
      for (size_t y = 0; y < rows.size(); ++y) {
        if (g >= rows[y].size()) continue;
        std::string_view cell = rows[y][g];
        for (size_t x = 0; x < cell.size(); ++x)
          if (cell[x] == '#') glyph.ink.Set(int(x), int(y), pal::White);
      }
      glyphs[chars[g]] = std::move(glyph);
    }
  }
  return glyphs;
}

const std::map<char32_t, Glyph>& Glyphs() {
  // Built on first use and never changed afterwards, which keeps the pointers handed out by
  // FindGlyph valid.
  static const std::map<char32_t, Glyph> glyphs = ParseGlyphs();
  return glyphs;
}

// Paints one glyph's ink at (x, y) (cap line), scaled, with the vertical gradient.
void PaintGlyph(Canvas& c, int x, int y, const Glyph& g, const TextStyle& s) {
  const int capRows = 7;
  for (int gy = 0; gy < g.ink.h; ++gy)
    for (int gx = 0; gx < g.ink.w; ++gx) {
      if (!g.ink.Opaque(gx, gy)) continue;
      int row = gy - g.top;   // relative to the cap line
      for (int sy = 0; sy < s.scale; ++sy) {
        // Runs from 0 on the first cap pixel row to 1 on the last: at scale 2, row 6 with sy 1
        // gives 13 / 13. Accent rows fall below 0 and descenders above 1.
        double t = (row * s.scale + sy) / double(capRows * s.scale - 1);
        Colour col = Mix(s.top, s.bottom, t);
        for (int sx = 0; sx < s.scale; ++sx)
          c.Set(x + gx * s.scale + sx, y + row * s.scale + sy, col);
      }
    }
}

}  // namespace

// The lead byte tells how many following bytes add six bits each: hex C3 A9 gives code E9. A
// sequence cut off by the end of the text yields the bits gathered so far.
std::u32string Utf8ToCodes(std::string_view text) {
  std::u32string out;
  for (size_t i = 0; i < text.size();) {
    unsigned char b = static_cast<unsigned char>(text[i]);
    char32_t code = b;
    int extra = 0;
    if (b >= 0xF0) { code = b & 0x07; extra = 3; }
    else if (b >= 0xE0) { code = b & 0x0F; extra = 2; }
    else if (b >= 0xC0) { code = b & 0x1F; extra = 1; }
    ++i;
    for (int k = 0; k < extra && i < text.size(); ++k, ++i)
      code = (code << 6) | (static_cast<unsigned char>(text[i]) & 0x3F);
    out.push_back(code);
  }
  return out;
}

const Glyph* FindGlyph(char32_t code) {
  auto it = Glyphs().find(code);
  return it == Glyphs().end() ? nullptr : &it->second;
}

// Tracking goes before every character but the first, even a space or one without a glyph. By
// default two 5-wide letters around a space take 5 + 1 + 4 + 1 + 5 = 16. DrawText must advance by
// the same rules, since this width sizes its layer.
int TextWidth(std::string_view utf8, const TextStyle& style) {
  int width = 0;
  bool first = true;
  for (char32_t code : Utf8ToCodes(utf8)) {
    if (!first) width += style.tracking;
    first = false;
    if (code == U' ') {
      width += style.space;
      continue;
    }
    if (const Glyph* g = FindGlyph(code)) width += g->width;
  }
  return width * style.scale;
}

int DrawText(Canvas& c, int x, int y, std::string_view utf8, const TextStyle& style) {
  // The letters go on their own layer first so the outline and the shadow can ring the
  // whole word without covering a neighbouring letter.
  int width = TextWidth(utf8, style);
  // The 2 px margin holds the shadow's 1 px step plus the outline's 1 px ring. The 9 rows are 7
  // for capitals and 2 below the baseline; above makes room for lifted accents.
  const int pad = 2, above = 2 * style.scale, rows = 9 * style.scale + above;
  Canvas layer(width + 2 * pad, rows + 2 * pad);
  int pen = pad;
  bool first = true;
  for (char32_t code : Utf8ToCodes(utf8)) {
    if (!first) pen += style.tracking * style.scale;
    first = false;
    if (code == U' ') {
      pen += style.space * style.scale;
      continue;
    }
    const Glyph* g = FindGlyph(code);
    if (!g) continue;
    PaintGlyph(layer, pen, pad + above, *g, style);
    pen += g->width * style.scale;
  }
  // Shadow tests read this copy; testing the layer itself would take fresh shadow pixels for
  // letters and smear them diagonally.
  Canvas base = layer;
  if (AlphaOf(style.shadow)) {
    for (int yy = 0; yy < base.h; ++yy)
      for (int xx = 0; xx < base.w; ++xx)
        if (base.Opaque(xx, yy) && !layer.Opaque(xx + 1, yy + 1)) layer.Set(xx + 1, yy + 1, style.shadow);
  }
  if (AlphaOf(style.outline)) Outline(layer, style.outline);
  c.Blit(layer, x - pad, y - pad - above);
  return width;
}

int DrawTextCentred(Canvas& c, int cx, int y, std::string_view utf8, const TextStyle& style) {
  int width = TextWidth(utf8, style);
  DrawText(c, cx - width / 2, y, utf8, style);
  return width;
}

Canvas MakeFontPicture() {
  // Light letters with a dark drop shadow read on every background the font meets. Each
  // glyph starts one column in from its cell's left edge: the advance the game measures
  // (rightmost opaque column + 1) then includes the spacing on the left.
  Canvas font(256, 96, pal::Mask);
  for (int code = 33; code <= 126; ++code) {
    const Glyph* g = FindGlyph(char32_t(code));
    if (!g) continue;
    // Cells run from code 32 in rows of 16: A, code 65, has n 33 and lands at (16, 32).
    int n = code - 32, cx = (n % 16) * 16, cy = (n / 16) * 16;
    Canvas cell(16, 16);
    for (int y = 0; y < g->ink.h; ++y)
      for (int x = 0; x < g->ink.w; ++x)
        if (g->ink.Opaque(x, y)) {
          // Cap line at row 3; a faint cool tint toward the baseline.
          cell.Set(1 + x, 3 + y, y >= 5 ? pal::Ice : pal::White);
        }
    Canvas shaded = cell;
    for (int y = 0; y < 16; ++y)
      for (int x = 0; x < 16; ++x)
        if (cell.Opaque(x, y) && !cell.Opaque(x + 1, y + 1)) shaded.Set(x + 1, y + 1, pal::Ink);
    for (int y = 0; y < 16; ++y)
      for (int x = 0; x < 16; ++x)
        if (shaded.Opaque(x, y)) font.Set(cx + x, cy + y, shaded.Get(x, y));
  }
  return font;
}

namespace {
// The capitals font's three special glyphs, as doubled-up grids like the letters.
const char* const kUpArrow = R"(
..##..
.####.
######
..##..
..##..
..##..
..##..
)";
const char* const kDownArrow = R"(
..##..
..##..
..##..
..##..
######
.####.
..##..
)";
}  // namespace

// Lays codes 32 to 90 side by side, 59 * 16 = 944 px. The slots of #, $ and & hold an up arrow, a
// down arrow and a block pattern.
Canvas MakeCapsFontPicture(int style) {
  Colour top = style == 0 ? pal::Yellow : pal::Ice;
  Colour mid = style == 0 ? pal::Orange : pal::Sky;
  Colour bottom = style == 0 ? pal::Brown : pal::Blue;
  Colour edge = style == 0 ? pal::Umber : pal::Indigo;
  Canvas strip(944, 16);
  GridPalette ink{{{'#', pal::White}}};
  for (int n = 0; n < 59; ++n) {
    int code = 32 + n;
    Canvas cell(16, 16);
    if (code == '&') {
      // Nine small blocks that run on seamlessly when several are set side by side.
      for (int by = 0; by < 3; ++by)
        for (int bx = 0; bx < 3; ++bx) {
          // Blocks start at columns 1, 6 and 12; the extra step takes the last to column 15,
          // leaving a one-pixel gap before the next cell's first block.
          int x0 = 1 + bx * 5 + (bx == 2 ? 1 : 0), y0 = 1 + by * 5;
          cell.Fill(x0, y0, 4, 4, mid);
          cell.HLine(x0, x0 + 3, y0, top);
          cell.VLine(x0, y0, y0 + 3, top);
          cell.HLine(x0 + 1, x0 + 3, y0 + 3, bottom);
          cell.VLine(x0 + 3, y0 + 1, y0 + 3, bottom);
        }
    } else if (code != ' ') {
      Canvas shape;
      if (code == '#') {
        shape = FromGrid(kUpArrow, ink);
      } else if (code == '$') {
        shape = FromGrid(kDownArrow, ink);
      } else if (const Glyph* g = FindGlyph(char32_t(code))) {
        shape = g->ink;
      }
      // A 5 x 7 shape becomes 10 x 14 at column 3, rows 1 to 14, which leaves a row free above and
      // below for the outline.
      int gw = shape.w * 2, ox = (16 - gw) / 2, oy = 1;
      for (int y = 0; y < shape.h; ++y)
        for (int x = 0; x < shape.w; ++x) {
          if (!shape.Opaque(x, y)) continue;
          for (int sy = 0; sy < 2; ++sy) {
            int row = y * 2 + sy;
            Colour c = row < 5 ? Mix(top, mid, row / 5.0) : Mix(mid, bottom, (row - 5) / 9.0);
            for (int sx = 0; sx < 2; ++sx) cell.Set(ox + x * 2 + sx, oy + row, c);
          }
        }
      // A lit pixel at the top-left of every stroke, light from the upper left.
      Canvas body = cell;
      // Both neighbours must be empty, so a straight edge gets one lit pixel at its corner, not a
      // lit line.
      for (int y = 0; y < 16; ++y)
        for (int x = 0; x < 16; ++x)
          if (body.Opaque(x, y) && !body.Opaque(x - 1, y) && !body.Opaque(x, y - 1))
            cell.Set(x, y, pal::White);
      Outline(cell, edge);
    }
    strip.Blit(cell, n * 16, 0, false);
  }
  return strip;
}
