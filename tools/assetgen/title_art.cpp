// The title picture and the splash emblem: the "Sunkeep" logotype (its own letterforms,
// built from brush strokes, with a bevel, a lit face and an extruded depth) and the
// scene of the keep at dusk, drawn at one pixel scale with the game's own figures.
#include <algorithm>
#include <cmath>
#include <vector>

#include "pictures.h"
#include "sprite.h"

namespace {

constexpr double kPi = 3.14159265358979;

struct Pt {
  double x, y;
};
// One letter: strokes as spines through points (smoothed), a common brush radius.
struct Letter {
  double width;
  std::vector<std::vector<Pt>> strokes;
};

// Lower case on a baseline at y 0, x-height 58, ascender 86, descender 24.
const Letter kWord[] = {
    {56, {{{50, -72}, {40, -81}, {24, -82}, {11, -75}, {8, -61}, {17, -50}, {32, -43}, {46, -35},
           {50, -20}, {43, -7}, {27, -1}, {13, -3}, {4, -11}}}},
    {54, {{{9, -58}, {9, -22}, {14, -8}, {27, -1}, {40, -7}, {45, -22}}, {{45, -58}, {45, -1}}}},
    {54, {{{9, -58}, {9, -1}}, {{9, -38}, {17, -53}, {29, -58}, {41, -52}, {45, -38}, {45, -1}}}},
    {52, {{{9, -86}, {9, -1}}, {{43, -58}, {12, -28}}, {{22, -37}, {46, -1}}}},
    {54, {{{10, -31}, {45, -31}},
          {{45, -31}, {43, -47}, {30, -58}, {16, -54}, {9, -40}, {9, -21}, {16, -6}, {30, -1}, {44, -8}}}},
    {54, {{{10, -31}, {45, -31}},
          {{45, -31}, {43, -47}, {30, -58}, {16, -54}, {9, -40}, {9, -21}, {16, -6}, {30, -1}, {44, -8}}}},
    {54, {{{9, -58}, {9, 24}}, {{9, -42}, {18, -55}, {32, -58}, {44, -48}, {47, -30}, {42, -10}, {28, -1}, {14, -5}, {9, -14}}}},
};
constexpr double kRadius = 8.5, kGap = 9;

// Catmull-Rom through the points, sampled densely.
std::vector<Pt> Smooth(const std::vector<Pt>& p) {
  std::vector<Pt> out;
  if (p.size() < 3) {
    for (size_t i = 0; i + 1 < p.size(); ++i)
      for (int s = 0; s <= 40; ++s)
        out.push_back({p[i].x + (p[i + 1].x - p[i].x) * s / 40.0, p[i].y + (p[i + 1].y - p[i].y) * s / 40.0});
    return out;
  }
  for (size_t i = 0; i + 1 < p.size(); ++i) {
    Pt p0 = p[i ? i - 1 : 0], p1 = p[i], p2 = p[i + 1], p3 = p[std::min(i + 2, p.size() - 1)];
    for (int s = 0; s < 24; ++s) {
      double t = s / 24.0, t2 = t * t, t3 = t2 * t;
      auto f = [&](double a, double b, double c, double d) {
        return 0.5 * (2 * b + (-a + c) * t + (2 * a - 5 * b + 4 * c - d) * t2 + (-a + 3 * b - 3 * c + d) * t3);
      };
      out.push_back({f(p0.x, p1.x, p2.x, p3.x), f(p0.y, p1.y, p2.y, p3.y)});
    }
  }
  out.push_back(p.back());
  return out;
}

// The word's shape at a scale: a mask with the baseline at `base`.
Canvas WordMask(double scale, int& width, int& height, int& base) {
  double total = 0;
  for (const Letter& l : kWord) total += l.width + kGap;
  total -= kGap;
  int pad = int(std::ceil(kRadius * scale)) + 2;
  width = int(std::ceil(total * scale)) + 2 * pad;
  base = int(std::ceil(86 * scale)) + pad;
  height = base + int(std::ceil(24 * scale)) + pad;
  Canvas m(width, height);
  double x0 = pad;
  double r = kRadius * scale;
  for (const Letter& l : kWord) {
    for (const auto& stroke : l.strokes)
      for (Pt q : Smooth(stroke)) {
        double cx = x0 + q.x * scale, cy = base + q.y * scale;
        for (int y = int(cy - r) - 1; y <= int(cy + r) + 1; ++y)
          for (int x = int(cx - r) - 1; x <= int(cx + r) + 1; ++x)
            if ((x + 0.5 - cx) * (x + 0.5 - cx) + (y + 0.5 - cy) * (y + 0.5 - cy) <= r * r) m.Set(x, y, pal::White);
      }
    x0 += (l.width + kGap) * scale;
  }
  return m;
}

// The logotype: gold letters lit from the upper left, a bright bevel on their lit edges,
// a dark one on the others, a bronze depth falling down to the right, inked all round.
Canvas Logotype(double scale) {
  int w, h, base;
  Canvas mask = WordMask(scale, w, h, base);
  int depth = std::max(2, int(std::lround(7 * scale)));
  int bevel = std::max(1, int(std::lround(3 * scale)));
  Canvas c(w + depth + 4, h + depth + 4);
  auto in = [&](int x, int y) { return AlphaOf(mask.Get(x, y)) != 0; };
  // Depth: the shape repeated down-right, darkening away from the face.
  for (int d = depth; d >= 1; --d)
    for (int y = 0; y < h; ++y)
      for (int x = 0; x < w; ++x)
        if (in(x, y)) c.Set(x + d + 2, y + d + 2, Mix(pal::Bronze, pal::Umber, double(d) / depth));
  int top = base - int(58 * scale), bottom = base;
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      if (!in(x, y)) continue;
      double t = std::clamp(double(y - top) / std::max(1, bottom - top), 0.0, 1.0);
      // A bright sky above a horizon line across the letters, warmer below it.
      Colour face = t < 0.45 ? Mix(Rgb(0xFF, 0xF4, 0x9C), pal::Yellow, t / 0.45)
                             : Mix(Rgb(0xF8, 0xB4, 0x2C), pal::Orange, (t - 0.45) / 0.55);
      bool lit = false, shaded = false;
      for (int k = 1; k <= bevel; ++k) {
        lit = lit || !in(x - k, y - k) || !in(x, y - k);
        shaded = shaded || !in(x + k, y + k) || !in(x, y + k);
      }
      if (lit && !shaded) face = Mix(face, pal::White, 0.55);
      else if (shaded && !lit) face = Mix(face, pal::Bronze, 0.6);
      c.Set(x + 2, y + 2, face);
    }
  Outline(c, pal::Ink, true);
  return c;
}

uint32_t Speck(int x, int y, uint32_t seed) {
  uint32_t h = uint32_t(x) * 73856093u ^ uint32_t(y) * 19349663u ^ seed * 83492791u;
  h ^= h >> 13;
  h *= 0x5BD1E995u;
  return h ^ (h >> 15);
}

// An ordered dither between two colours: smooth skies at one pixel scale.
Colour Dither(Colour a, Colour b, double t, int x, int y) {
  static const int kBayer[4][4] = {{0, 8, 2, 10}, {12, 4, 14, 6}, {3, 11, 1, 9}, {15, 7, 13, 5}};
  double steps = 4.0;
  double v = std::clamp(t, 0.0, 1.0) * steps;
  int lo = int(v);
  double frac = v - lo;
  if (frac * 16 > kBayer[y & 3][x & 3] + 0.5) ++lo;
  return Mix(a, b, std::min(1.0, lo / steps));
}

// The keep: a great tower flanked by two lesser ones, with coursed stone, battlements,
// lit windows and a gate, lit from the sun behind it (dark faces, bright rims).
void Tower(Canvas& c, int x, int baseY, int w, int h, bool great) {
  Colour face = Rgb(0x2A, 0x26, 0x3E), course = Rgb(0x22, 0x1F, 0x33), rim = pal::Orange;
  int merlon = great ? 8 : 6;
  for (int y = baseY - h; y < baseY; ++y)
    for (int xx = x; xx < x + w; ++xx) {
      Colour col = face;
      int row = (y - (baseY - h)) / 6;
      if ((y - (baseY - h)) % 6 == 5) col = course;
      else if ((xx - x + (row % 2) * 7) % 14 == 13) col = course;
      c.Set(xx, y, col);
    }
  for (int k = 0; k * merlon * 2 <= w - merlon; ++k)
    c.Fill(x + k * merlon * 2, baseY - h - merlon, merlon, merlon, face);
  // Sunlit rims on the edges toward the sun (the tower's inner side).
  c.VLine(x, baseY - h, baseY - 1, Mix(face, rim, 0.35));
  c.VLine(x + w - 1, baseY - h, baseY - 1, Mix(face, rim, 0.35));
  for (int k = 0; k * merlon * 2 <= w - merlon; ++k) c.HLine(x + k * merlon * 2, x + k * merlon * 2 + merlon - 1, baseY - h - merlon, rim);
  // Windows: lit slits, two rows on the great tower.
  auto window = [&](int cx, int top, int wh, Colour glow) {
    c.Fill(cx - 2, top, 4, wh, glow);
    c.Set(cx - 2, top, face);
    c.Set(cx + 1, top, face);
    c.HLine(cx - 3, cx + 2, top + wh, pal::Ink);
  };
  if (great) {
    for (int cx : {x + w / 4, x + w / 2, x + 3 * w / 4}) window(cx, baseY - h + 14, 10, pal::Yellow);
    for (int cx : {x + w / 3, x + 2 * w / 3}) window(cx, baseY - h + 40, 8, pal::Orange);
    int gw = 22;
    c.Fill(x + w / 2 - gw / 2, baseY - 26, gw, 26, pal::Ink);
    c.Disc(x + w / 2, baseY - 26, gw / 2, pal::Ink);
    for (int k = 0; k < 5; ++k) c.VLine(x + w / 2 - 8 + k * 4, baseY - 30, baseY - 1, Rgb(0x3A, 0x32, 0x3C));
  } else {
    window(x + w / 2, baseY - h + 12, 8, pal::Orange);
  }
}

}  // namespace

Canvas MakeTitle() {
  Canvas c(800, 600);
  // Dusk sky, dithered from deep blue at the top to a glow at the horizon.
  for (int y = 0; y < 360; ++y)
    for (int x = 0; x < 800; ++x) {
      double t = y / 360.0;
      Colour col = t < 0.55 ? Dither(Rgb(0x1C, 0x1C, 0x3C), Rgb(0x5A, 0x34, 0x6A), t / 0.55, x, y)
                            : Dither(Rgb(0x5A, 0x34, 0x6A), Rgb(0xE0, 0x6C, 0x30), (t - 0.55) / 0.45, x, y);
      c.Set(x, y, col);
    }
  Rng rng(28);
  for (int k = 0; k < 110; ++k) {
    int x = rng.Range(0, 799), y = rng.Range(0, 170);
    c.Set(x, y, k % 6 ? pal::Ice : pal::White);
    if (k % 17 == 0) {
      c.Set(x - 1, y, pal::Steel);
      c.Set(x + 1, y, pal::Steel);
      c.Set(x, y - 1, pal::Steel);
      c.Set(x, y + 1, pal::Steel);
    }
  }
  // The low sun: a glow, a disc and rays, behind the keep.
  const int sx = 400, sy = 250;
  for (int y = sy - 120; y < sy + 120; ++y)
    for (int x = sx - 200; x < sx + 200; ++x) {
      double d = std::hypot((x - sx) / 1.6, double(y - sy)) / 120.0;
      if (d < 1.0 && y < 360) c.Set(x, y, Dither(c.Get(x, y), pal::Orange, (1.0 - d) * 0.8, x, y));
    }
  for (int k = 0; k < 20; ++k) {
    double a = kPi + k * kPi / 19;
    double len = k % 2 ? 86 : 120;
    for (double s = 54; s < len; s += 0.5) {
      int x = sx + int(std::lround(std::cos(a) * s)), y = sy + int(std::lround(std::sin(a) * s));
      c.Set(x, y, Dither(c.Get(x, y), pal::Yellow, 0.55 * (1.0 - (s - 54) / (len - 54)), x, y));
    }
  }
  c.Disc(sx, sy, 50, pal::Orange);
  c.Disc(sx, sy, 46, Rgb(0xF8, 0xB4, 0x2C));
  c.Disc(sx - 4, sy - 4, 38, pal::Yellow);
  c.Disc(sx - 10, sy - 12, 16, Rgb(0xFF, 0xF4, 0x9C));
  // Far mountains: a jagged ridge with snow-lit edges toward the sun.
  for (int x = 0; x < 800; ++x) {
    int h = 300 + int(22 * std::sin(x * 0.013) + 12 * std::sin(x * 0.041 + 1.0) + 5 * std::sin(x * 0.11));
    for (int y = h; y < 600; ++y) c.Set(x, y, Dither(Rgb(0x5A, 0x34, 0x6A), Rgb(0x3A, 0x24, 0x4C), (y - h) / 60.0, x, y));
    c.Set(x, h, Rgb(0xC8, 0x6A, 0x5A));
  }
  // The crag under the keep: rock with ledges lit on their tops.
  for (int x = 120; x < 680; ++x) {
    double d = std::fabs(x - 400) / 280.0;
    int h = 336 + int(d * d * 150 + 5 * std::sin(x * 0.09) + 3 * std::sin(x * 0.23));
    for (int y = h; y < 600; ++y) {
      Colour col = Dither(Rgb(0x45, 0x28, 0x3C), Rgb(0x2A, 0x1C, 0x2C), (y - h) / 120.0, x, y);
      if (Speck(x, y, 1) % 60 == 0) col = Rgb(0x22, 0x18, 0x26);
      c.Set(x, y, col);
    }
    c.Set(x, h, Rgb(0x8A, 0x4A, 0x3C));
    c.Set(x, h + 1, Rgb(0x66, 0x39, 0x31));
  }
  Tower(c, 360, 340, 80, 108, true);
  Tower(c, 318, 340, 34, 64, false);
  Tower(c, 448, 340, 34, 64, false);
  c.Fill(352, 318, 8, 22, Rgb(0x2A, 0x26, 0x3E));   // curtain walls between the towers
  c.Fill(440, 318, 8, 22, Rgb(0x2A, 0x26, 0x3E));
  // A banner on the great tower, catching the wind.
  c.VLine(400, 200, 232, pal::Ink);
  for (int k = 0; k < 14; ++k) c.VLine(401 + k, 202 + (k / 5), 210 - (k / 4), k % 5 ? pal::Yellow : pal::Orange);
  // Near ground on both sides: rocky ledges where the explorer and a walker stand.
  for (int x = 0; x < 800; ++x) {
    int h = 480 + int(14 * std::sin(x * 0.011 + 2.0) + 4 * std::sin(x * 0.07));
    for (int y = h; y < 600; ++y) {
      Colour col = Dither(Rgb(0x2A, 0x1C, 0x2C), Rgb(0x16, 0x12, 0x1E), (y - h) / 70.0, x, y);
      if (Speck(x, y, 2) % 80 == 0) col = Rgb(0x45, 0x28, 0x3C);
      c.Set(x, y, col);
    }
    c.Set(x, h, Rgb(0x66, 0x39, 0x31));
  }
  auto groundAt = [](int x) { return 480 + int(14 * std::sin(x * 0.011 + 2.0) + 4 * std::sin(x * 0.07)); };
  Canvas hero = PlayerFrame(7);
  c.Blit(hero, 150, groundAt(174) - 72 + 1);
  Canvas enemies = MakeEnemies();
  c.Blit(enemies.Sub(0, 0, 48, 48), 620, groundAt(644) - 48 + 1);      // a walker coming
  c.Blit(enemies.Sub(6 * 48, 0, 48, 48), 690, groundAt(714) - 48 + 1);  // and a chaser
  // The name.
  Canvas name = Logotype(1.0);
  c.Blit(name, 400 - name.w / 2, 22);
  // Fully opaque, and the mask colour nowhere.
  for (Colour& p : c.px) {
    p = WithAlpha(p, 255);
    if (p == pal::Mask) p = Rgb(254, 0, 255);
  }
  return c;
}

Canvas MakeLogo() {
  // The emblem: the sun rising over the keep inside a round bronze seal, the name under
  // it in the logotype. Hard edges: it is drawn before blending is on.
  Canvas c(300, 300, pal::Black);
  const int cx = 150, cy = 116, r = 104;
  c.Disc(cx, cy, r + 4, pal::Ink);
  c.Disc(cx, cy, r + 1, pal::Bronze);
  c.Disc(cx, cy, r - 4, pal::Umber);
  for (int y = cy - r; y <= cy + r; ++y)
    for (int x = cx - r; x <= cx + r; ++x) {
      int dx = x - cx, dy = y - cy;
      if (dx * dx + dy * dy > (r - 6) * (r - 6)) continue;
      c.Set(x, y, Dither(Rgb(0x5A, 0x34, 0x6A), pal::Orange, (y - (cy - r)) / 130.0, x, y));
    }
  c.Disc(cx, cy + 4, 34, pal::Orange);
  c.Disc(cx - 3, cy + 1, 29, pal::Yellow);
  c.Disc(cx - 8, cy - 6, 11, Rgb(0xFF, 0xF4, 0x9C));
  for (int y = cy + 34; y <= cy + r; ++y)
    for (int x = cx - r; x <= cx + r; ++x) {
      int dx = x - cx, dy = y - cy;
      if (dx * dx + dy * dy <= (r - 6) * (r - 6)) c.Set(x, y, y < cy + 58 ? Rgb(0x45, 0x28, 0x3C) : pal::Ink);
    }
  Tower(c, cx - 26, cy + 70, 52, 64, true);
  Tower(c, cx - 58, cy + 70, 24, 38, false);
  Tower(c, cx + 34, cy + 70, 24, 38, false);
  c.Ring(cx, cy, r - 6, r - 4, pal::Tan);
  Canvas name = Logotype(0.42);
  c.Blit(name, cx - name.w / 2, 216);
  // The slot of the loading bar.
  c.Fill(46, 278, 178, 16, pal::Ink);
  c.Frame(45, 277, 180, 18, pal::Bronze);
  HardenAlpha(c);
  return c;
}
