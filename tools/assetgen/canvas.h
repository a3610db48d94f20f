// A plain 32-bit picture to paint on, and the small set of painting tools the asset
// routines share. Pixels are 0xAARRGGBB; alpha 0 is transparent.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

using Colour = uint32_t;

constexpr Colour Rgb(int r, int g, int b) {
  return 0xFF000000u | (uint32_t(r & 255) << 16) | (uint32_t(g & 255) << 8) | uint32_t(b & 255);
}
constexpr Colour WithAlpha(Colour c, int a) { return (c & 0x00FFFFFFu) | (uint32_t(a & 255) << 24); }
constexpr int AlphaOf(Colour c) { return int(c >> 24); }
constexpr int RedOf(Colour c) { return int((c >> 16) & 255); }
constexpr int GreenOf(Colour c) { return int((c >> 8) & 255); }
constexpr int BlueOf(Colour c) { return int(c & 255); }
constexpr Colour kClear = 0;

// Linear mix of two colours (t 0..1 toward b), alpha mixed too.
Colour Mix(Colour a, Colour b, double t);

struct Canvas {
  int w = 0, h = 0;
  std::vector<Colour> px;

  Canvas() = default;
  Canvas(int width, int height, Colour fill = kClear)
      : w(width), h(height), px(size_t(width) * size_t(height), fill) {}

  bool Inside(int x, int y) const { return x >= 0 && y >= 0 && x < w && y < h; }
  Colour Get(int x, int y) const { return Inside(x, y) ? px[size_t(y) * w + x] : kClear; }
  void Set(int x, int y, Colour c) {
    if (Inside(x, y)) px[size_t(y) * w + x] = c;
  }
  // Paints c over the pixel with its alpha (source-over).
  void Blend(int x, int y, Colour c);
  bool Opaque(int x, int y) const { return AlphaOf(Get(x, y)) >= 128; }

  void Fill(int x, int y, int fw, int fh, Colour c);
  void FillAll(Colour c) { Fill(0, 0, w, h, c); }
  void Frame(int x, int y, int fw, int fh, Colour c);   // 1-px outline
  void HLine(int x0, int x1, int y, Colour c);
  void VLine(int x, int y0, int y1, Colour c);
  void Line(int x0, int y0, int x1, int y1, Colour c);
  void ThickLine(int x0, int y0, int x1, int y1, int thickness, Colour c);
  void Disc(int cx, int cy, int r, Colour c);
  void Ellipse(int x, int y, int ew, int eh, Colour c);   // filled, in the box
  void Ring(int cx, int cy, int r0, int r1, Colour c);    // r0 <= d < r1

  // Copies src with its top-left at (dx, dy): transparent source pixels are skipped
  // (over = true blends partial alpha, over = false copies every pixel).
  void Blit(const Canvas& src, int dx, int dy, bool over = true);
  // Copies a rectangle of src.
  void BlitPart(const Canvas& src, int sx, int sy, int sw, int sh, int dx, int dy,
                bool over = true);

  Canvas Sub(int x, int y, int sw, int sh) const;
  Canvas MirrorX() const;
  Canvas MirrorY() const;
  Canvas Rotate90() const;   // clockwise
  Canvas Scale(int factor) const;
  // Recolours every opaque pixel through fn.
  template <class Fn>
  void Map(Fn fn) {
    for (Colour& c : px) c = fn(c);
  }
};

// A dark outline around every opaque pixel (4-neighbours), drawn on transparent pixels.
void Outline(Canvas& c, Colour ink, bool diagonals = false);
// Turns every pixel with alpha >= 128 fully opaque and every other transparent: hard
// edges for pictures drawn in mask mode.
void HardenAlpha(Canvas& c);

// A sprite from a text grid: one character a pixel, rows separated by newlines; the
// palette maps characters to colours, '.' and ' ' are transparent. Leading and trailing
// blank lines of the text are ignored.
struct GridPalette {
  std::vector<std::pair<char, Colour>> entries;
  Colour Lookup(char ch) const;
};
Canvas FromGrid(std::string_view text, const GridPalette& palette);

// Small deterministic random numbers (fixed seeds keep the generator reproducible).
struct Rng {
  uint32_t state;
  explicit Rng(uint32_t seed) : state(seed * 2654435761u + 0x9E3779B9u) {}
  uint32_t Next() {
    state ^= state << 13;
    state ^= state >> 17;
    state ^= state << 5;
    return state;
  }
  int Range(int lo, int hi) { return lo + int(Next() % uint32_t(hi - lo + 1)); }   // inclusive
  double Unit() { return (Next() & 0xFFFFFF) / double(0x1000000); }
};

// Writes a PNG: RGBA, or RGB when withAlpha is false (the pixels' alpha is dropped).
// Deterministic bytes: no time or text chunks.
bool WritePng(const std::string& path, const Canvas& c, bool withAlpha);
// PNG bytes in memory (same encoding as WritePng).
std::vector<uint8_t> EncodePng(const Canvas& c, bool withAlpha);
