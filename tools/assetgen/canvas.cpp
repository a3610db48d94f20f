/*
 * Implements the drawing surface the art tools paint on: pixels are drawn, composited, transformed
 * or read from text grids, then packed into a PNG. Shapes and copies overwrite what lies beneath,
 * alpha included; only Blend, which BlitPart calls when asked to composite, mixes with it. Sub,
 * the mirrors, Rotate90 and Scale build a new canvas and leave their source alone, while Outline
 * and HardenAlpha change the canvas they are given. EncodePng turns the result into bytes in
 * memory, and WritePng puts those on disk.
 */
#include "canvas.h"

#include <png.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>

// Alpha is interpolated like the colour channels, each rounded to nearest. With t = 0.25, a
// channel going from 16 to 32 gives 20. A t outside 0..1 is clamped, so a channel cannot overflow
// into its neighbour.
Colour Mix(Colour a, Colour b, double t) {
  t = std::clamp(t, 0.0, 1.0);
  auto ch = [&](int shift) {
    double va = (a >> shift) & 255, vb = (b >> shift) & 255;
    return uint32_t(std::lround(va + (vb - va) * t)) << shift;
  };
  return ch(24) | ch(16) | ch(8) | ch(0);
}

void Canvas::Blend(int x, int y, Colour c) {
  if (!Inside(x, y)) return;
  int a = AlphaOf(c);
  if (a == 0) return;
  Colour& d = px[size_t(y) * w + x];
  // A fully clear destination has no colour worth mixing, so the source replaces it, keeping its
  // own alpha.
  if (a == 255 || AlphaOf(d) == 0) {
    d = c;
    return;
  }
  // Source over destination, straight alpha.
  double sa = a / 255.0, da = AlphaOf(d) / 255.0;
  // The source alpha is above zero here, so oa is too and the division below holds. White at alpha
  // 128 over opaque black gives oa = 1 and channels of 128.
  double oa = sa + da * (1 - sa);
  auto ch = [&](int shift) {
    double s = (c >> shift) & 255, t = (d >> shift) & 255;
    return uint32_t(std::lround((s * sa + t * da * (1 - sa)) / oa)) << shift;
  };
  d = (uint32_t(std::lround(oa * 255)) << 24) | ch(16) | ch(8) | ch(0);
}

void Canvas::Fill(int x, int y, int fw, int fh, Colour c) {
  // Clipping the loop bounds to the canvas is what allows the direct writes to px; a zero or
  // negative size draws nothing.
  for (int j = std::max(0, y); j < std::min(h, y + fh); ++j)
    for (int i = std::max(0, x); i < std::min(w, x + fw); ++i) px[size_t(j) * w + i] = c;
}

void Canvas::Frame(int x, int y, int fw, int fh, Colour c) {
  HLine(x, x + fw - 1, y, c);
  HLine(x, x + fw - 1, y + fh - 1, c);
  VLine(x, y, y + fh - 1, c);
  VLine(x + fw - 1, y, y + fh - 1, c);
}

void Canvas::HLine(int x0, int x1, int y, Colour c) {
  if (x0 > x1) std::swap(x0, x1);
  for (int x = x0; x <= x1; ++x) Set(x, y, c);
}

void Canvas::VLine(int x, int y0, int y1, Colour c) {
  if (y0 > y1) std::swap(y0, y1);
  for (int y = y0; y <= y1; ++y) Set(x, y, c);
}

// Bresenham's line with both end points drawn. dy is kept negative so that one error term serves
// all directions: from (0,0) to (3,1) it visits (0,0), (1,0), (2,1), (3,1).
void Canvas::Line(int x0, int y0, int x1, int y1, Colour c) {
  int dx = std::abs(x1 - x0), sx = x0 < x1 ? 1 : -1;
  int dy = -std::abs(y1 - y0), sy = y0 < y1 ? 1 : -1;
  int err = dx + dy;
  for (;;) {
    Set(x0, y0, c);
    if (x0 == x1 && y0 == y1) break;
    int e2 = 2 * err;
    if (e2 >= dy) { err += dy; x0 += sx; }
    if (e2 <= dx) { err += dx; y0 += sy; }
  }
}

void Canvas::ThickLine(int x0, int y0, int x1, int y1, int thickness, Colour c) {
  // The offsets form a square brush exactly thickness wide; even sizes lean right and down.
  // Thickness 3 gives -1..1, thickness 4 gives -1..2.
  int lo = -(thickness - 1) / 2, hi = thickness / 2;
  for (int oy = lo; oy <= hi; ++oy)
    for (int ox = lo; ox <= hi; ++ox) Line(x0 + ox, y0 + oy, x1 + ox, y1 + oy, c);
}

void Canvas::Disc(int cx, int cy, int r, Colour c) {
  for (int y = -r; y <= r; ++y)
    for (int x = -r; x <= r; ++x)
      if (x * x + y * y <= r * r + r / 2) Set(cx + x, cy + y, c);
}

void Canvas::Ellipse(int x, int y, int ew, int eh, Colour c) {
  double rx = ew / 2.0, ry = eh / 2.0, cx = x + rx, cy = y + ry;
  for (int j = y; j < y + eh; ++j)
    for (int i = x; i < x + ew; ++i) {
      // Measuring from pixel centres keeps the shape symmetrical for even and odd sizes alike.
      double u = (i + 0.5 - cx) / rx, v = (j + 0.5 - cy) / ry;
      if (u * u + v * v <= 1.0) Set(i, j, c);
    }
}

void Canvas::Ring(int cx, int cy, int r0, int r1, Colour c) {
  for (int y = -r1; y <= r1; ++y)
    for (int x = -r1; x <= r1; ++x) {
      int d2 = x * x + y * y;
      // The inner radius is included and the outer one left out, so rings that share a radius meet
      // without overlapping.
      if (d2 >= r0 * r0 && d2 < r1 * r1) Set(cx + x, cy + y, c);
    }
}

void Canvas::Blit(const Canvas& src, int dx, int dy, bool over) {
  BlitPart(src, 0, 0, src.w, src.h, dx, dy, over);
}

void Canvas::BlitPart(const Canvas& src, int sx, int sy, int sw, int sh, int dx, int dy,
                      bool over) {
  for (int j = 0; j < sh; ++j)
    for (int i = 0; i < sw; ++i) {
      if (!src.Inside(sx + i, sy + j)) continue;
      Colour c = src.Get(sx + i, sy + j);
      if (over) {
        Blend(dx + i, dy + j, c);
      } else {
        // A plain copy carries clear pixels across too, erasing what was there.
        Set(dx + i, dy + j, c);
      }
    }
}

Canvas Canvas::Sub(int x, int y, int sw, int sh) const {
  Canvas out(sw, sh);
  out.BlitPart(*this, x, y, sw, sh, 0, 0, false);
  return out;
}

Canvas Canvas::MirrorX() const {
  Canvas out(w, h);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) out.Set(w - 1 - x, y, Get(x, y));
  return out;
}

Canvas Canvas::MirrorY() const {
  Canvas out(w, h);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) out.Set(x, h - 1 - y, Get(x, y));
  return out;
}

Canvas Canvas::Rotate90() const {
  Canvas out(h, w);
  // A clockwise quarter turn: the top left pixel lands at the top right, and width and height
  // swap.
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) out.Set(h - 1 - y, x, Get(x, y));
  return out;
}

Canvas Canvas::Scale(int factor) const {
  Canvas out(w * factor, h * factor);
  for (int y = 0; y < out.h; ++y)
    for (int x = 0; x < out.w; ++x) out.Set(x, y, Get(x / factor, y / factor));
  return out;
}

void Outline(Canvas& c, Colour ink, bool diagonals) {
  // Neighbours are tested on an untouched copy; otherwise fresh ink would count as picture and the
  // outline would spread as the scan moves on.
  Canvas src = c;
  for (int y = 0; y < c.h; ++y)
    for (int x = 0; x < c.w; ++x) {
      if (AlphaOf(src.Get(x, y)) != 0) continue;
      bool near = src.Opaque(x - 1, y) || src.Opaque(x + 1, y) || src.Opaque(x, y - 1) ||
                  src.Opaque(x, y + 1);
      if (!near && diagonals)
        near = src.Opaque(x - 1, y - 1) || src.Opaque(x + 1, y - 1) ||
               src.Opaque(x - 1, y + 1) || src.Opaque(x + 1, y + 1);
      if (near) c.Set(x, y, ink);
    }
}

void HardenAlpha(Canvas& c) {
  for (Colour& p : c.px) p = AlphaOf(p) >= 128 ? WithAlpha(p, 255) : kClear;
}

Colour GridPalette::Lookup(char ch) const {
  for (const auto& [key, colour] : entries)
    if (key == ch) return colour;
  return kClear;
}

Canvas FromGrid(std::string_view text, const GridPalette& palette) {
  std::vector<std::string_view> rows;
  size_t start = 0;
  // Using <= gives text ending in a newline one last empty row, which the trimming below removes.
  // The rows are views into text, not copies.
  while (start <= text.size()) {
    size_t end = text.find('\n', start);
    if (end == std::string_view::npos) end = text.size();
    rows.push_back(text.substr(start, end - start));
    start = end + 1;
  }
  auto blank = [](std::string_view r) { return r.find_first_not_of(" \t\r") == std::string_view::npos; };
  while (!rows.empty() && blank(rows.front())) rows.erase(rows.begin());
  while (!rows.empty() && blank(rows.back())) rows.pop_back();
  // Grids may be indented: strip the common leading spaces.
  size_t indent = std::string_view::npos;
  // Only spaces count as indent. Rows "  ab" and "    c" share two, leaving "ab" and "  c" and a
  // width of 3.
  for (auto r : rows)
    if (!blank(r)) indent = std::min(indent, r.find_first_not_of(' '));
  if (indent == std::string_view::npos) indent = 0;
  size_t width = 0;
  for (auto& r : rows) {
    // A blank row between drawn ones becomes empty but stays in the list, so the rows under it
    // keep their height.
    r = r.size() > indent ? r.substr(indent) : std::string_view();
    while (!r.empty() && (r.back() == '\r' || r.back() == ' ')) r.remove_suffix(1);
    width = std::max(width, r.size());
  }
  Canvas out(int(width), int(rows.size()));
  for (size_t y = 0; y < rows.size(); ++y)
    for (size_t x = 0; x < rows[y].size(); ++x) {
      char ch = rows[y][x];
      if (ch == '.' || ch == ' ') continue;
      out.Set(int(x), int(y), palette.Lookup(ch));
    }
  return out;
}

namespace {
void PngWriteToVector(png_structp png, png_bytep data, png_size_t length) {
  auto* out = static_cast<std::vector<uint8_t>*>(png_get_io_ptr(png));
  out->insert(out->end(), data, data + length);
}
// There is nothing to flush in memory, but a null here would make libpng fall back to its own
// flush, which expects a FILE.
void PngFlush(png_structp) {}
}  // namespace

std::vector<uint8_t> EncodePng(const Canvas& c, bool withAlpha) {
  std::vector<uint8_t> bytes;
  png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
  if (!png) return bytes;
  png_infop info = png_create_info_struct(png);
  if (!info || setjmp(png_jmpbuf(png))) {
    png_destroy_write_struct(&png, &info);
    return {};
  }
  png_set_write_fn(png, &bytes, PngWriteToVector, PngFlush);
  png_set_IHDR(png, info, c.w, c.h, 8, withAlpha ? PNG_COLOR_TYPE_RGBA : PNG_COLOR_TYPE_RGB,
               PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
  png_set_compression_level(png, 9);
  png_write_info(png, info);
  // Must agree with the colour type given in the header, since libpng reads that many bytes per
  // pixel from row.
  int channels = withAlpha ? 4 : 3;
  std::vector<uint8_t> row(size_t(c.w) * channels);
  for (int y = 0; y < c.h; ++y) {
    for (int x = 0; x < c.w; ++x) {
      Colour p = c.Get(x, y);
      uint8_t* d = &row[size_t(x) * channels];
      d[0] = uint8_t(RedOf(p));
      d[1] = uint8_t(GreenOf(p));
      d[2] = uint8_t(BlueOf(p));
      if (withAlpha) d[3] = uint8_t(AlphaOf(p));
    }
    png_write_row(png, row.data());
  }
  png_write_end(png, nullptr);
  png_destroy_write_struct(&png, &info);
  return bytes;
}

bool WritePng(const std::string& path, const Canvas& c, bool withAlpha) {
  // Encoding comes before opening, so a failed encode leaves an existing file as it was.
  std::vector<uint8_t> bytes = EncodePng(c, withAlpha);
  if (bytes.empty()) return false;
  FILE* f = std::fopen(path.c_str(), "wb");
  if (!f) return false;
  bool ok = std::fwrite(bytes.data(), 1, bytes.size(), f) == bytes.size();
  // Buffered data may fail to reach the disk only at close, so that result counts too. fclose
  // stands first so that it runs even after a short write.
  ok = std::fclose(f) == 0 && ok;
  return ok;
}
