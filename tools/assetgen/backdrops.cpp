// Back.png: the twelve backdrops, two for each tile set. Each is a 192 x 96 tile that the
// play screen repeats over the room, so everything here is drawn wrapped round the tile.
// The walls are fully opaque and a step darker and greyer than the tiles; only windows,
// slits and openings are see-through, so the play screen's slowly cycling colour shows as
// light beyond them and never swings the walls themselves. Courses vary in height, stones
// in width and tone, openings stand off any grid and each wall has a second motif and
// wear, so that a room's wall does not read as wallpaper.
#include <algorithm>
#include <cmath>
#include <vector>

#include "pictures.h"
#include "sprite.h"

namespace {

constexpr int kW = 192, kH = 96;

// The stone of one backdrop: face tones, the joints between stones and a motif accent.
struct Rock {
  Colour light, face, dark, joint, accent;
};

// Gatehouse grey, quarry sandstone, frozen blue, cloister moss, foundry iron, amethyst.
const Rock kRocks[6] = {
    {Rgb(0x6E, 0x70, 0x76), Rgb(0x55, 0x57, 0x5E), Rgb(0x3F, 0x41, 0x49), Rgb(0x29, 0x29, 0x33), pal::Steel},
    {Rgb(0x86, 0x6C, 0x4C), Rgb(0x6C, 0x55, 0x3B), Rgb(0x55, 0x41, 0x2D), Rgb(0x38, 0x2A, 0x20), pal::Tan},
    {Rgb(0x5E, 0x76, 0x92), Rgb(0x47, 0x5C, 0x79), Rgb(0x35, 0x46, 0x61), Rgb(0x22, 0x2C, 0x44), pal::Ice},
    {Rgb(0x5A, 0x64, 0x50), Rgb(0x47, 0x50, 0x3E), Rgb(0x36, 0x3D, 0x31), Rgb(0x24, 0x28, 0x22), pal::Khaki},
    {Rgb(0x46, 0x48, 0x4E), Rgb(0x36, 0x38, 0x3E), Rgb(0x28, 0x2A, 0x30), Rgb(0x1A, 0x1B, 0x21), pal::Orange},
    {Rgb(0x5C, 0x4C, 0x7A), Rgb(0x46, 0x39, 0x62), Rgb(0x35, 0x2B, 0x4C), Rgb(0x22, 0x1B, 0x33), Rgb(0x9A, 0x7C, 0xD8)},
};

int Wrap(int v, int n) { return ((v % n) + n) % n; }
uint32_t Hash(int a, int b, int c) {
  uint32_t h = uint32_t(a) * 73856093u ^ uint32_t(b) * 19349663u ^ uint32_t(c) * 83492791u;
  h ^= h >> 13;
  h *= 0x5BD1E995u;
  return h ^ (h >> 15);
}

struct Wall {
  Canvas c{kW, kH};
  Colour Get(int x, int y) const { return c.Get(Wrap(x, kW), Wrap(y, kH)); }
  void Set(int x, int y, Colour col) { c.Set(Wrap(x, kW), Wrap(y, kH), col); }
  void Fill(int x, int y, int w, int h, Colour col) {
    for (int j = 0; j < h; ++j)
      for (int i = 0; i < w; ++i) Set(x + i, y + j, col);
  }
  bool Open(int x, int y) const { return AlphaOf(Get(x, y)) == 0; }
};

// A stone face tone: the stone's own shade with a fine grain.
Colour Grain(const Rock& r, double tone, int x, int y, int seed) {
  Colour face = tone < 0 ? Mix(r.face, r.dark, -tone) : Mix(r.face, r.light, tone);
  uint32_t n = Hash(x, y, seed) % 100;
  if (n < 7) return Mix(face, r.dark, 0.45);
  if (n > 95) return Mix(face, r.light, 0.4);
  return face;
}

// Dressed courses: each course its own height, stones of varied width in running bond,
// each stone its own tone, lit on the top and left, shadowed on the bottom and right.
void Courses(Wall& w, const Rock& r, const std::vector<int>& heights, int minW, int maxW, int seed) {
  Rng rng(uint32_t(seed) * 31u + 7u);
  int y0 = 0;
  for (size_t row = 0; row < heights.size(); ++row) {
    int h = heights[row];
    // Stone widths that add up to the tile's width, starting at a random offset.
    std::vector<int> widths;
    int sum = 0;
    while (sum < kW) {
      int sw = rng.Range(minW, maxW);
      if (kW - sum - sw < minW && kW - sum - sw != 0) sw = kW - sum;
      widths.push_back(sw);
      sum += sw;
    }
    int x0 = rng.Range(0, kW - 1);
    for (size_t s = 0; s < widths.size(); ++s) {
      int sw = widths[s];
      double tone = rng.Unit() * 0.7 - 0.35;
      for (int y = 0; y < h; ++y)
        for (int x = 0; x < sw; ++x) {
          Colour col = Grain(r, tone, x0 + x, y0 + y, seed);
          if (x == sw - 1 || y == h - 1) col = r.joint;
          else if (y == 0 || x == 0) col = Mix(col, r.light, 0.45);
          else if (y == h - 2 || x == sw - 2) col = Mix(col, r.dark, 0.5);
          w.Set(x0 + x, y0 + y, col);
        }
      x0 += sw;
    }
    y0 += h;
  }
}

// Rough rock or rubble: irregular cells round seeded points (wrapped), joints where two
// cells meet, each cell lit on its upper-left side.
void Rubble(Wall& w, const Rock& r, int cells, int seed, int jointWidth) {
  Rng rng(uint32_t(seed) * 17u + 3u);
  std::vector<std::pair<int, int>> pts;
  std::vector<double> tones;
  for (int k = 0; k < cells; ++k) {
    pts.push_back({rng.Range(0, kW - 1), rng.Range(0, kH - 1)});
    tones.push_back(rng.Unit() * 0.7 - 0.35);
  }
  auto nearest = [&](int x, int y, int& best, double& d1, double& d2) {
    d1 = d2 = 1e9;
    best = 0;
    for (int k = 0; k < cells; ++k) {
      int dx = std::abs(x - pts[k].first), dy = std::abs(y - pts[k].second);
      dx = std::min(dx, kW - dx);
      dy = std::min(dy, kH - dy);
      double d = std::sqrt(double(dx * dx + dy * dy * 2));
      if (d < d1) {
        d2 = d1;
        d1 = d;
        best = k;
      } else if (d < d2) {
        d2 = d;
      }
    }
  };
  std::vector<int> owner(kW * kH);
  std::vector<double> edge(kW * kH);
  for (int y = 0; y < kH; ++y)
    for (int x = 0; x < kW; ++x) {
      int k;
      double d1, d2;
      nearest(x, y, k, d1, d2);
      owner[y * kW + x] = k;
      edge[y * kW + x] = d2 - d1;
    }
  for (int y = 0; y < kH; ++y)
    for (int x = 0; x < kW; ++x) {
      int k = owner[y * kW + x];
      double e = edge[y * kW + x];
      Colour col = Grain(r, tones[k], x, y, seed);
      if (e < jointWidth) {
        col = r.joint;
      } else if (e < jointWidth + 1.5) {
        // The edge toward the upper left catches the light, the other falls in shadow.
        int up = owner[Wrap(y - 2, kH) * kW + x], left = owner[y * kW + Wrap(x - 2, kW)];
        col = (up != k || left != k) ? Mix(col, r.light, 0.5) : Mix(col, r.dark, 0.55);
      }
      w.Set(x, y, col);
    }
}

// Wear: chipped corners, hairline cracks and stains, so no two stones look alike.
void Wear(Wall& w, const Rock& r, int cracks, int chips, int seed) {
  Rng rng(uint32_t(seed) * 101u + 11u);
  for (int k = 0; k < cracks; ++k) {
    int x = rng.Range(0, kW - 1), y = rng.Range(0, kH - 1);
    int len = rng.Range(5, 14), dir = rng.Range(0, 1) ? 1 : -1;
    for (int s = 0; s < len; ++s) {
      if (!w.Open(x, y)) w.Set(x, y, r.joint);
      if (!w.Open(x + 1, y) && s % 3 == 0) w.Set(x + 1, y, Mix(r.face, r.light, 0.3));
      x += rng.Range(0, 2) ? dir : 0;
      y += rng.Range(0, 3) ? 1 : 0;
    }
  }
  for (int k = 0; k < chips; ++k) {
    int x = rng.Range(0, kW - 1), y = rng.Range(0, kH - 1);
    int n = rng.Range(1, 3);
    for (int j = 0; j < n; ++j)
      for (int i = 0; i < n + 1 - j; ++i)
        if (!w.Open(x + i, y + j)) w.Set(x + i, y + j, Mix(r.dark, r.joint, 0.4));
  }
}

// Makes a region see-through and rings it with a dark reveal (the thickness of the wall),
// shadowed more on the top and left where the light comes from.
template <class Inside>
void Cut(Wall& w, const Rock& r, int x0, int y0, int x1, int y1, Inside inside) {
  for (int y = y0; y <= y1; ++y)
    for (int x = x0; x <= x1; ++x)
      if (inside(x, y)) w.Set(x, y, kClear);
  Canvas before = w.c;
  auto open = [&](int x, int y) { return AlphaOf(before.Get(Wrap(x, kW), Wrap(y, kH))) == 0; };
  for (int y = y0 - 3; y <= y1 + 3; ++y)
    for (int x = x0 - 3; x <= x1 + 3; ++x) {
      if (open(x, y)) continue;
      if (open(x + 1, y) || open(x, y + 1) || open(x - 1, y) || open(x, y - 1)) {
        w.Set(x, y, r.joint);
      } else if (open(x + 2, y) || open(x, y + 2)) {
        w.Set(x, y, Mix(r.dark, r.joint, 0.5));   // the reveal, facing down-right into the hole
      } else if (open(x - 2, y) || open(x, y - 2)) {
        w.Set(x, y, Mix(w.Get(x, y), r.light, 0.35));
      }
    }
}

// An arched window: a round head on straight jambs, with a short sill under it.
void ArchWindow(Wall& w, const Rock& r, int cx, int top, int width, int height, bool sill = true) {
  double rad = width / 2.0;
  Cut(w, r, cx - width / 2, top, cx + width / 2, top + height, [&](int x, int y) {
    double dx = x + 0.5 - cx;
    if (std::fabs(dx) > rad - 0.01) return false;
    if (y < top + rad) {
      double dy = top + rad - (y + 0.5);
      return dx * dx + dy * dy <= rad * rad;
    }
    return y < top + height;
  });
  if (sill) {
    Colour s = Mix(r.light, r.accent, 0.25);
    for (int x = cx - width / 2 - 2; x < cx + width / 2 + 2; ++x) {
      w.Set(x, top + height, s);
      w.Set(x, top + height + 1, r.dark);
      w.Set(x, top + height + 2, r.joint);
    }
  }
}

// An arrow slit: a narrow upright opening with a short cross.
void Slit(Wall& w, const Rock& r, int cx, int top, int height, bool cross) {
  Cut(w, r, cx - 6, top, cx + 6, top + height, [&](int x, int y) {
    if (cross && y >= top + height / 2 - 2 && y <= top + height / 2 && std::abs(x - cx) <= 5) return true;
    return std::abs(x + 0.5 - cx) <= 1.5 && y >= top && y < top + height;
  });
}

// A round window, its rim picked out in the stone's accent.
void Oculus(Wall& w, const Rock& r, int cx, int cy, int rad) {
  Cut(w, r, cx - rad, cy - rad, cx + rad, cy + rad,
      [&](int x, int y) { return (x - cx) * (x - cx) + (y - cy) * (y - cy) <= rad * rad; });
  for (int a = 0; a < 360; a += 3) {
    double t = a * 3.14159265358979 / 180.0;
    int x = cx + int(std::lround((rad + 3) * std::cos(t))), y = cy + int(std::lround((rad + 3) * std::sin(t)));
    w.Set(x, y, Mix(r.light, r.accent, 0.3));
  }
  // Four spokes of tracery across the opening.
  for (int d = -rad; d <= rad; ++d) {
    w.Set(cx + d, cy, r.dark);
    w.Set(cx, cy + d, r.dark);
  }
}

// A crack right through the rock: a jagged cleft, widest in its middle.
void Cleft(Wall& w, const Rock& r, int x, int top, int height, int seed) {
  Rng rng{uint32_t(seed)};
  std::vector<std::pair<int, int>> rows;
  int cx = x;
  for (int k = 0; k < height; ++k) {
    double t = double(k) / (height - 1);
    int half = int(std::lround(1 + 5 * std::sin(t * 3.14159265358979)));
    cx += rng.Range(-1, 1);
    rows.push_back({cx, half});
  }
  Cut(w, r, x - 16, top, x + 16, top + height, [&](int px, int py) {
    int k = py - top;
    if (k < 0 || k >= height) return false;
    return std::abs(px - rows[size_t(k)].first) <= rows[size_t(k)].second;
  });
}

// A hanging vine with leaves, down the whole height of the tile.
void Vine(Wall& w, int x0, double phase, Colour stem, Colour leaf, Colour leafDark) {
  for (int y = 0; y < kH; ++y) {
    int x = x0 + int(std::lround(2.5 * std::sin(phase + y * 2 * 3.14159265358979 / 48.0)));
    if (w.Open(x, y)) continue;
    w.Set(x, y, stem);
    w.Set(x + 1, y, Mix(stem, pal::Ink, 0.5));
    if ((y + int(phase * 7)) % 11 == 3) {
      int side = ((y / 11) % 2) ? 2 : -4;
      w.Fill(x + side, y - 1, 3, 2, leaf);
      w.Set(x + side + (side > 0 ? 2 : 0), y + 1, leafDark);
    }
  }
}

// Moss creeping over the tops of stones, in patches.
void Moss(Wall& w, Colour moss, Colour mossLight, int patches, int seed) {
  Rng rng(uint32_t(seed) * 13u + 5u);
  for (int k = 0; k < patches; ++k) {
    int cx = rng.Range(0, kW - 1), cy = rng.Range(0, kH - 1), rx = rng.Range(5, 12), ry = rng.Range(2, 5);
    for (int y = -ry; y <= ry; ++y)
      for (int x = -rx; x <= rx; ++x) {
        double d = double(x * x) / (rx * rx) + double(y * y) / (ry * ry);
        if (d > 1.0 || w.Open(cx + x, cy + y)) continue;
        if (Hash(cx + x, cy + y, seed) % 100 < 100 * (1.0 - d * 0.7))
          w.Set(cx + x, cy + y, Hash(cx + x, cy + y, 9) % 5 == 0 ? mossLight : moss);
      }
  }
}

// A cluster of crystals growing out of the wall, lit from the upper left.
void Crystals(Wall& w, int cx, int base, int count, Colour light, Colour mid, Colour dark, int seed) {
  Rng rng{uint32_t(seed)};
  for (int k = 0; k < count; ++k) {
    int x = cx + rng.Range(-7, 7), len = rng.Range(6, 14), lean = rng.Range(-1, 1), half = rng.Range(1, 2);
    for (int s = 0; s < len; ++s) {
      int px = x + (lean * s) / 3, py = base - s, wdt = s > len - 3 ? 0 : half;
      for (int d = -wdt; d <= wdt; ++d) w.Set(px + d, py, d < 0 ? light : (d == 0 ? mid : dark));
      w.Set(px + wdt + 1, py, pal::Ink);
    }
  }
}

// A vertical iron pipe with collars.
void Pipe(Wall& w, int x0, Colour light, Colour mid, Colour dark) {
  for (int y = 0; y < kH; ++y) {
    w.Set(x0, y, pal::Ink);
    w.Set(x0 + 1, y, light);
    w.Fill(x0 + 2, y, 3, 1, mid);
    w.Set(x0 + 5, y, dark);
    w.Set(x0 + 6, y, pal::Ink);
    if (y % 32 == 20) {
      w.Fill(x0 - 1, y, 9, 3, dark);
      w.Fill(x0 - 1, y, 9, 1, light);
    }
  }
}

// A column shaft with a capital and a base (the cloister arcade).
void Column(Wall& w, const Rock& r, int cx, int top, int bottom) {
  for (int y = top; y <= bottom; ++y) {
    for (int x = cx - 4; x <= cx + 4; ++x) {
      Colour col = x <= cx - 2 ? r.light : (x >= cx + 3 ? r.dark : Mix(r.face, r.light, 0.3));
      w.Set(x, y, col);
    }
    w.Set(cx - 5, y, r.joint);
    w.Set(cx + 5, y, r.joint);
  }
  for (int k : {top - 3, bottom}) {
    w.Fill(cx - 7, k, 15, 3, Mix(r.light, r.accent, 0.2));
    w.Fill(cx - 7, k + 3, 15, 1, r.joint);
  }
}

Canvas Backdrop(int frame) {
  const Rock& r = kRocks[frame / 2];
  Wall w;
  switch (frame) {
    case 0:   // gatehouse hall: ashlar of mixed courses, an arched window and an arrow slit
      Courses(w, r, {20, 14, 22, 16, 24}, 22, 52, 0);
      Wear(w, r, 7, 18, 0);
      ArchWindow(w, r, 62, 16, 18, 42);
      Slit(w, r, 150, 30, 30, true);
      break;
    case 1:   // gatehouse passage: smaller coursed stone, two slits at different heights
      Courses(w, r, {12, 10, 14, 11, 13, 12, 10, 14}, 14, 34, 1);
      Wear(w, r, 9, 24, 1);
      Slit(w, r, 40, 14, 34, false);
      Slit(w, r, 121, 46, 30, true);
      ArchWindow(w, r, 170, 8, 10, 20, false);
      break;
    case 2:   // quarry face: big cut blocks with chisel marks, drill holes and a cave mouth
      Courses(w, r, {30, 26, 40}, 34, 72, 2);
      for (int k = 0; k < 70; ++k) {
        uint32_t h = Hash(k, 2, 2);
        int x = int(h % kW), y = int((h >> 8) % kH);
        for (int s = 0; s < 4; ++s)
          if (!w.Open(x + s, y + s)) w.Set(x + s, y + s, Mix(r.dark, r.joint, 0.3));
      }
      Wear(w, r, 5, 10, 2);
      // A low cave mouth cut into the face, and a row of drill holes beside it.
      Cut(w, r, 110, 52, 146, 86, [&](int x, int y) {
        double dx = (x + 0.5 - 128) / 16.0, dy = (y + 0.5 - 86) / 32.0;
        return dx * dx + dy * dy <= 1.0 && y < 86;
      });
      for (int k = 0; k < 4; ++k) {
        int hx = 30 + k * 9, hy = 20 + (k % 2) * 2;
        w.Fill(hx, hy, 3, 3, r.joint);
        w.Set(hx + 3, hy + 1, r.light);
      }
      break;
    case 3:   // quarry gallery: rough-hewn rock, a square adit under a timber lintel, a slit
      Rubble(w, r, 22, 3, 1);
      Wear(w, r, 8, 16, 3);
      Cut(w, r, 22, 30, 43, 62, [](int x, int y) { return x >= 24 && x <= 41 && y >= 32 && y <= 62; });
      w.Fill(20, 28, 26, 3, mat::Wood.base);
      w.Fill(20, 28, 26, 1, pal::Tan);
      w.Fill(20, 31, 26, 1, pal::Ink);
      Slit(w, r, 170, 56, 22, false);
      break;
    case 4:   // frozen hall: ice blocks with frost cracks and a tall arched window
      Courses(w, r, {24, 18, 30, 24}, 26, 58, 4);
      Wear(w, r, 14, 6, 4);
      ArchWindow(w, r, 118, 12, 20, 52);
      for (int k = 0; k < 40; ++k) {
        uint32_t h = Hash(k, 4, 4);
        int x = int(h % kW), y = int((h >> 8) % kH);
        if (!w.Open(x, y)) w.Set(x, y, r.light);
      }
      break;
    case 5:   // frozen cavern: cracked ice rock, crystals and a cleft
      Rubble(w, r, 18, 5, 1);
      Wear(w, r, 10, 8, 5);
      Cleft(w, r, 58, 10, 60, 5);
      Crystals(w, 150, 80, 5, pal::White, pal::Ice, r.light, 5);
      Crystals(w, 20, 34, 3, pal::White, pal::Ice, r.light, 6);
      break;
    case 6:   // cloister arcade: two open arches on columns, vines between
      Courses(w, r, {16, 18, 14, 20, 28}, 20, 44, 6);
      Moss(w, Rgb(0x3D, 0x55, 0x2C), Rgb(0x55, 0x70, 0x38), 14, 6);
      ArchWindow(w, r, 50, 24, 22, 46, false);
      ArchWindow(w, r, 116, 24, 22, 46, false);
      Column(w, r, 83, 36, 76);
      Vine(w, 166, 0.7, pal::Moss, Rgb(0x55, 0x70, 0x38), pal::DarkSlate);
      Wear(w, r, 5, 12, 6);
      break;
    case 7:   // overgrown cloister wall: mossy rubble, ivy and a round window
      Rubble(w, r, 26, 7, 1);
      Moss(w, Rgb(0x3D, 0x55, 0x2C), Rgb(0x55, 0x70, 0x38), 20, 7);
      Oculus(w, r, 136, 40, 14);
      Vine(w, 40, 0.0, pal::Moss, Rgb(0x55, 0x70, 0x38), pal::DarkSlate);
      Vine(w, 84, 2.1, pal::Olive, Rgb(0x4B, 0x69, 0x2F), pal::DarkSlate);
      Wear(w, r, 6, 10, 7);
      break;
    case 8:   // foundry: riveted iron plates, a pipe and a glowing vent behind bars
      Courses(w, r, {32, 28, 36}, 40, 66, 8);
      for (int y = 0; y < kH; ++y)
        for (int x = 0; x < kW; ++x) {
          Colour p = w.Get(x, y);
          if (p == r.joint && Hash(x, y, 8) % 6 == 0) w.Set(x, y, Mix(r.joint, r.light, 0.3));
        }
      for (int k = 0; k < 26; ++k) {
        uint32_t h = Hash(k, 8, 8);
        int x = int(h % kW), y = int((h >> 8) % kH);
        w.Set(x, y, r.light);
        w.Set(x + 1, y + 1, r.joint);
      }
      Cut(w, r, 30, 52, 66, 76, [](int x, int y) { return x >= 32 && x <= 64 && y >= 54 && y <= 74; });
      for (int x = 35; x <= 62; x += 5) w.Fill(x, 54, 2, 21, Rgb(0x2E, 0x30, 0x36));
      Pipe(w, 120, r.light, r.face, r.joint);
      Slit(w, r, 170, 12, 24, false);
      Wear(w, r, 6, 14, 8);
      break;
    case 9:   // foundry store: dark, calm brick with two small vents (the help wallpaper)
      Courses(w, r, {12, 12, 12, 12, 12, 12, 12, 12}, 22, 30, 9);
      for (int y = 0; y < kH; ++y)
        for (int x = 0; x < kW; ++x) {
          Colour p = w.Get(x, y);
          w.Set(x, y, Mix(p, Rgb(0x1A, 0x1A, 0x22), 0.45));
        }
      Cut(w, r, 56, 30, 70, 42, [](int x, int y) { return x >= 58 && x <= 68 && y >= 32 && y <= 40; });
      Cut(w, r, 150, 74, 164, 86, [](int x, int y) { return x >= 152 && x <= 162 && y >= 76 && y <= 84; });
      break;
    case 10:  // amethyst deep: violet rock with crystal clusters and a cleft
      Rubble(w, r, 20, 10, 1);
      Wear(w, r, 8, 12, 10);
      Cleft(w, r, 140, 8, 72, 10);
      Crystals(w, 40, 70, 6, Rgb(0xC8, 0xB0, 0xF0), Rgb(0x9A, 0x7C, 0xD8), Rgb(0x5C, 0x44, 0x8C), 10);
      Crystals(w, 96, 28, 3, Rgb(0xC8, 0xB0, 0xF0), Rgb(0x9A, 0x7C, 0xD8), Rgb(0x5C, 0x44, 0x8C), 11);
      break;
    default:  // amethyst vault: cut violet blocks, a geode and a high window
      Courses(w, r, {18, 22, 16, 26, 14}, 24, 50, 11);
      Wear(w, r, 7, 16, 11);
      ArchWindow(w, r, 44, 22, 14, 40);
      for (int y = -9; y <= 9; ++y)
        for (int x = -12; x <= 12; ++x) {
          double d = x * x / 144.0 + y * y / 81.0;
          if (d > 1.0) continue;
          Colour col = d > 0.7 ? r.joint : (d > 0.45 ? Rgb(0x5C, 0x44, 0x8C) : ((x + y) % 3 ? Rgb(0x9A, 0x7C, 0xD8) : Rgb(0xC8, 0xB0, 0xF0)));
          w.Set(140 + x, 62 + y, col);
        }
      Slit(w, r, 104, 56, 26, false);
      break;
  }
  return w.c;
}

}  // namespace

Canvas MakeBackdrops() {
  Canvas sheet(1152, 192);
  for (int f = 0; f < 12; ++f) sheet.Blit(Backdrop(f), (f % 6) * 192, (f / 6) * 96, false);
  return sheet;
}
