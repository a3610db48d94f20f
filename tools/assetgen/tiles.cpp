// The six tile sets (solid block, diggable brick, ladder), the breaking brick pieces, the
// wall decorations, and the level overview's small pieces. All drawn by small routines
// with fixed seeds. Each set has its own material: dressed stone, sandstone, ice, mossy
// rock, iron and amethyst. A solid block is always one whole block filling its cell; a
// brick is always a cell of small bricks with mortar, so the two never look alike.
#include <algorithm>
#include <cmath>

#include "pictures.h"
#include "sprite.h"

namespace {

enum class Solid { Dressed, Sandstone, Ice, MossyRock, Iron, Amethyst };
enum class LadderKind { Oak, Bamboo, FrostedTimber, Birch, PaintedIron, Verdigris };

// The small bricks of a set: course height, brick length and corner rounding.
struct BrickStyle {
  int rowH, len;
  bool round;
  Colour light, face, dark, mortar, speck;
};

struct TileSet {
  Solid solid;
  Colour slabLight, slab, slabDark;        // solid block (also the decorations' stone)
  BrickStyle brick;
  LadderKind ladder;
  Colour railLight, rail, railDark, rung;  // ladder
  Colour trim;                             // decoration accents
};

const TileSet kSets[6] = {
    // 0 gatehouse: pale dressed stone, brown clay bricks, oak ladder
    {Solid::Dressed, Rgb(0xC4, 0xC6, 0xC8), Rgb(0x9C, 0x9E, 0xA3), Rgb(0x6A, 0x6C, 0x74),
     {6, 12, false, Rgb(0xC0, 0x6A, 0x4E), Rgb(0x9A, 0x4C, 0x38), Rgb(0x70, 0x34, 0x2A), Rgb(0x3C, 0x2A, 0x26), Rgb(0x5C, 0x2C, 0x24)},
     LadderKind::Oak, pal::Skin, pal::Tan, pal::Brown, pal::Tan, pal::Steel},
    // 1 quarry: layered sandstone, straw-flecked mud bricks, bamboo
    {Solid::Sandstone, Rgb(0xF0, 0xD0, 0x98), Rgb(0xD8, 0xAE, 0x72), Rgb(0xA8, 0x7C, 0x48),
     {8, 16, false, Rgb(0xD4, 0x8C, 0x54), Rgb(0xB4, 0x6C, 0x3A), Rgb(0x86, 0x4C, 0x2A), Rgb(0x3A, 0x26, 0x1A), pal::Skin},
     LadderKind::Bamboo, pal::Lime, Rgb(0x9C, 0xB4, 0x3E), pal::Moss, pal::Khaki, pal::Yellow},
    // 2 frozen halls: clear ice, packed snow bricks, frosted dark timber
    {Solid::Ice, pal::White, Rgb(0x9C, 0xD4, 0xF4), Rgb(0x4C, 0x8C, 0xC8),
     {8, 12, true, pal::White, Rgb(0xE2, 0xEA, 0xF4), Rgb(0xB0, 0xC0, 0xD8), Rgb(0x6A, 0x7E, 0xA0), Rgb(0xC8, 0xD4, 0xE8)},
     LadderKind::FrostedTimber, Rgb(0x9A, 0x64, 0x44), Rgb(0x74, 0x46, 0x30), Rgb(0x4A, 0x2C, 0x22), Rgb(0x8A, 0x58, 0x3C), pal::Ice},
    // 3 cloister: mossy boulders, cobbles, birch poles
    {Solid::MossyRock, Rgb(0xA8, 0xA8, 0x90), Rgb(0x80, 0x80, 0x6C), Rgb(0x58, 0x58, 0x4C),
     {6, 8, true, Rgb(0xB8, 0x98, 0x70), Rgb(0x94, 0x76, 0x54), Rgb(0x6C, 0x54, 0x3C), Rgb(0x30, 0x28, 0x20), Rgb(0x7A, 0x8C, 0x4C)},
     LadderKind::Birch, pal::White, Rgb(0xE4, 0xE0, 0xD0), Rgb(0xA8, 0xA4, 0x94), Rgb(0xE4, 0xE0, 0xD0), pal::Lime},
    // 4 foundry: riveted iron plate, cream fire bricks, orange-painted iron ladder
    {Solid::Iron, Rgb(0xC0, 0xCC, 0xD8), Rgb(0x86, 0x94, 0xA4), Rgb(0x4A, 0x54, 0x62),
     {6, 12, false, Rgb(0xF4, 0xE2, 0xB4), Rgb(0xDA, 0xC2, 0x8A), Rgb(0xB0, 0x94, 0x60), Rgb(0x4A, 0x40, 0x38), Rgb(0x8A, 0x6A, 0x40)},
     LadderKind::PaintedIron, pal::Yellow, pal::Orange, Rgb(0x9C, 0x48, 0x18), pal::Orange, pal::Orange},
    // 5 amethyst deep: faceted amethyst, lilac stone bricks, verdigris copper ladder
    {Solid::Amethyst, Rgb(0xD4, 0xAC, 0xFF), Rgb(0x9A, 0x5C, 0xD8), Rgb(0x5A, 0x2C, 0x92),
     {8, 12, false, Rgb(0xD8, 0xD0, 0xE0), Rgb(0xB4, 0xAA, 0xC0), Rgb(0x8C, 0x82, 0x9C), Rgb(0x3A, 0x30, 0x4C), Rgb(0x9A, 0x8E, 0xAC)},
     LadderKind::Verdigris, Rgb(0x9C, 0xF0, 0xC8), Rgb(0x4C, 0xC0, 0x9C), Rgb(0x2A, 0x7C, 0x6A), Rgb(0x4C, 0xC0, 0x9C), pal::Pink},
};

uint32_t Noise(int x, int y, uint32_t seed) {
  uint32_t h = uint32_t(x) * 73856093u ^ uint32_t(y) * 19349663u ^ seed * 83492791u;
  h ^= h >> 13;
  h *= 0x5BD1E995u;
  return h ^ (h >> 15);
}

// A bevel all round the cell: lit top and left, shadowed bottom and right.
void Bevel(Canvas& c, int ox, int oy, Colour light, Colour dark, int depth) {
  for (int d = 0; d < depth; ++d) {
    double k = depth > 1 ? 1.0 - 0.5 * d / (depth - 1) : 1.0;
    for (int i = d; i < 24 - d; ++i) {
      c.Set(ox + i, oy + d, Mix(c.Get(ox + i, oy + d), light, k));
      c.Set(ox + d, oy + i, Mix(c.Get(ox + d, oy + i), light, k));
      c.Set(ox + i, oy + 23 - d, Mix(c.Get(ox + i, oy + 23 - d), dark, k));
      c.Set(ox + 23 - d, oy + i, Mix(c.Get(ox + 23 - d, oy + i), dark, k));
    }
  }
}

void SolidBlock(Canvas& c, int ox, int oy, const TileSet& t, uint32_t seed) {
  auto at = [&](int x, int y, Colour col) { c.Set(ox + x, oy + y, col); };
  switch (t.solid) {
    case Solid::Dressed:
      // One ashlar: a drafted margin round a finely tooled face.
      for (int y = 0; y < 24; ++y)
        for (int x = 0; x < 24; ++x) {
          Colour col = t.slab;
          if (x >= 4 && x <= 19 && y >= 4 && y <= 19 && x % 2 == 0) col = Mix(t.slab, t.slabDark, 0.18);
          if (Noise(x, y, seed) % 13 == 0) col = Mix(col, t.slabDark, 0.35);
          at(x, y, col);
        }
      for (int i = 3; i <= 20; ++i) {
        at(i, 3, Mix(t.slab, t.slabDark, 0.45));
        at(3, i, Mix(t.slab, t.slabDark, 0.45));
        at(i, 20, Mix(t.slab, t.slabLight, 0.5));
        at(20, i, Mix(t.slab, t.slabLight, 0.5));
      }
      Bevel(c, ox, oy, t.slabLight, t.slabDark, 2);
      at(23, 23, pal::Ink);
      break;
    case Solid::Sandstone:
      // Wavy bedding layers in warm tones, a softly rounded block.
      for (int y = 0; y < 24; ++y)
        for (int x = 0; x < 24; ++x) {
          double wave = y + 1.6 * std::sin(x * 0.33 + 1.0) + 0.8 * std::sin(x * 0.9);
          int layer = int(std::floor(wave / 4.0));
          double tone = (layer % 3 == 0) ? 0.28 : (layer % 3 == 1 ? -0.1 : 0.08);
          Colour col = tone > 0 ? Mix(t.slab, t.slabLight, tone) : Mix(t.slab, t.slabDark, -tone);
          if (std::fmod(wave, 4.0) < 0.9) col = Mix(t.slab, t.slabDark, 0.4);
          if (Noise(x, y, seed) % 17 == 0) col = Mix(col, t.slabDark, 0.5);
          at(x, y, col);
        }
      Bevel(c, ox, oy, t.slabLight, t.slabDark, 2);
      at(0, 0, t.slabDark);
      at(23, 0, t.slabDark);
      at(0, 23, t.slabDark);
      at(23, 23, pal::Ink);
      break;
    case Solid::Ice:
      // Clear ice: a deeper core, diagonal glints and trapped bubbles.
      for (int y = 0; y < 24; ++y)
        for (int x = 0; x < 24; ++x) {
          double d = std::max(std::fabs(x - 11.5), std::fabs(y - 11.5)) / 12.0;
          Colour col = Mix(t.slabDark, t.slab, 0.35 + 0.65 * d);
          int diag = (x + y) % 24;
          if (diag == 8 || (diag == 9 && x < 12)) col = Mix(col, pal::White, 0.6);
          if ((x - y + 24) % 24 == 5 && x > 10) col = Mix(col, t.slabLight, 0.35);
          at(x, y, col);
        }
      for (auto [bx, by] : {std::pair{6, 16}, {15, 7}, {17, 17}}) {
        at(bx, by, pal::White);
        at(bx + 1, by + 1, t.slabDark);
      }
      Bevel(c, ox, oy, pal::White, Rgb(0x2C, 0x5C, 0x9C), 1);
      for (int i = 1; i < 23; ++i) at(i, 1, Mix(t.slab, pal::White, 0.6));
      break;
    case Solid::MossyRock:
      // A rough boulder, cracked, with moss over its top and dripping down one side.
      for (int y = 0; y < 24; ++y)
        for (int x = 0; x < 24; ++x) {
          uint32_t n = Noise(x / 2, y / 2, seed);
          Colour col = Mix(t.slab, n % 3 ? t.slabLight : t.slabDark, 0.18 + (n % 5) * 0.04);
          at(x, y, col);
        }
      c.Line(ox + 5, oy + 9, ox + 10, oy + 15, t.slabDark);
      c.Line(ox + 10, oy + 15, ox + 9, oy + 21, t.slabDark);
      c.Line(ox + 16, oy + 11, ox + 20, oy + 18, t.slabDark);
      Bevel(c, ox, oy, t.slabLight, t.slabDark, 2);
      for (int x = 0; x < 24; ++x) {
        int depth = 3 + int(Noise(x, 0, seed + 1) % 3) + (x > 14 && x < 19 ? 4 : 0);
        for (int y = 0; y < depth; ++y)
          at(x, y, y == 0 ? pal::Lime : (Noise(x, y, seed + 2) % 4 == 0 ? pal::Green : pal::Moss));
        at(x, depth, Mix(t.slabDark, pal::Moss, 0.4));
      }
      at(23, 23, pal::Ink);
      break;
    case Solid::Iron:
      // A riveted plate: raised rim, a rivet at each corner, a brushed sheen.
      for (int y = 0; y < 24; ++y)
        for (int x = 0; x < 24; ++x) {
          Colour col = t.slab;
          int diag = x + y;
          if (diag >= 14 && diag <= 18) col = Mix(t.slab, t.slabLight, 0.3);
          if (y % 3 == 0) col = Mix(col, t.slabDark, 0.12);
          at(x, y, col);
        }
      c.Frame(ox + 3, oy + 3, 18, 18, t.slabDark);
      c.HLine(ox + 4, ox + 19, oy + 4, Mix(t.slab, t.slabLight, 0.4));
      Bevel(c, ox, oy, t.slabLight, t.slabDark, 2);
      for (int sx : {5, 17})
        for (int sy : {5, 17}) {
          c.Fill(ox + sx, oy + sy, 2, 2, t.slabLight);
          at(sx + 1, sy + 1, t.slabDark);
          at(sx + 2, sy + 1, pal::Ink);
          at(sx + 1, sy + 2, pal::Ink);
        }
      break;
    case Solid::Amethyst:
      // A cut gem block: facets round a table, each lit by its slope to the upper left.
      for (int y = 0; y < 24; ++y)
        for (int x = 0; x < 24; ++x) {
          int dx = x - 12, dy = y - 12;
          Colour col;
          if (std::abs(dx) <= 5 && std::abs(dy) <= 5) col = Mix(t.slab, t.slabLight, 0.2);  // table
          else if (std::abs(dy) >= std::abs(dx)) col = dy < 0 ? t.slabLight : t.slabDark;
          else col = dx < 0 ? Mix(t.slab, t.slabLight, 0.45) : Mix(t.slab, t.slabDark, 0.5);
          if (std::abs(std::abs(dx) - std::abs(dy)) == 0 && std::abs(dx) > 5) col = Mix(col, pal::White, 0.3);
          at(x, y, col);
        }
      c.Frame(ox + 6, oy + 6, 12, 12, Mix(t.slab, t.slabDark, 0.35));
      at(8, 8, pal::White);
      at(9, 8, t.slabLight);
      Bevel(c, ox, oy, t.slabLight, Rgb(0x3A, 0x18, 0x66), 1);
      break;
  }
}

// Small bricks in running bond, each its own tone, with mortar between.
void Brick(Canvas& c, int ox, int oy, const TileSet& t, uint32_t seed) {
  const BrickStyle& b = t.brick;
  Rng rng(seed);
  for (int row = 0; row * b.rowH < 24; ++row) {
    int shift = row % 2 ? b.len / 2 : 0;
    for (int k = -1; k * b.len < 24 + b.len; ++k) {
      int bx = k * b.len + shift;
      double tone = rng.Unit() * 0.4;
      Colour face = Mix(b.face, rng.Range(0, 2) ? b.dark : b.light, tone);
      for (int y = 0; y < b.rowH; ++y)
        for (int x = 0; x < b.len; ++x) {
          int px = bx + x, py = row * b.rowH + y;
          if (px < 0 || px >= 24 || py >= 24) continue;
          Colour col = face;
          bool lastX = x == b.len - 1, lastY = y == b.rowH - 1;
          bool corner = b.round && (x == 0 || x == b.len - 2) && (y == 0 || y == b.rowH - 2);
          if (lastX || lastY || corner) col = b.mortar;
          else if (y == 0 || x == 0) col = b.light;
          else if (y == b.rowH - 2 || x == b.len - 2) col = b.dark;
          else if (Noise(px, py, seed) % 9 == 0) col = b.speck;
          c.Set(ox + px, oy + py, col);
        }
    }
  }
}

void Ladder(Canvas& c, int ox, int oy, const TileSet& t) {
  // Two rails near the cells' outer edges, a rung every 8 px; lit from the upper left,
  // inked round, each kind with its own marks.
  const int railW = 4;
  for (int rx : {5, 39}) {
    for (int y = 0; y < 24; ++y) {
      c.Set(ox + rx - 1, oy + y, pal::Ink);
      c.Set(ox + rx, oy + y, t.railLight);
      c.Set(ox + rx + 1, oy + y, t.rail);
      c.Set(ox + rx + 2, oy + y, t.rail);
      c.Set(ox + rx + 3, oy + y, t.railDark);
      c.Set(ox + rx + railW, oy + y, pal::Ink);
    }
    switch (t.ladder) {
      case LadderKind::Bamboo:   // nodes every 12 px
        for (int y : {5, 17}) {
          c.HLine(ox + rx, ox + rx + 3, oy + y, t.railDark);
          c.HLine(ox + rx, ox + rx + 3, oy + y + 1, t.railLight);
        }
        break;
      case LadderKind::Birch:    // dark bark marks
        for (int y : {3, 12, 20}) c.HLine(ox + rx + 1, ox + rx + 2 + (y % 2), oy + y, pal::Ink);
        break;
      case LadderKind::PaintedIron:   // hazard stripes
        for (int y = 0; y < 24; ++y)
          if ((y / 4) % 2) c.HLine(ox + rx + 1, ox + rx + 2, oy + y, pal::Ink);
        break;
      case LadderKind::Verdigris:   // rivets down the rails
        for (int y : {6, 18}) c.Set(ox + rx + 1, oy + y, pal::White);
        break;
      default:
        break;
    }
  }
  int x0 = ox + 10, x1 = ox + 37;
  for (int ry = 2; ry < 24; ry += 8) {
    for (int x = x0; x <= x1; ++x) {
      c.Set(x, oy + ry, Mix(t.rung, pal::White, 0.35));
      c.Set(x, oy + ry + 1, t.rung);
      c.Set(x, oy + ry + 2, t.railDark);
      c.Set(x, oy + ry + 3, pal::Ink);
    }
    if (t.ladder == LadderKind::FrostedTimber) {
      // Snow lying on each rung.
      for (int x = x0; x <= x1; ++x)
        if (Noise(x, ry, 2) % 4) c.Set(x, oy + ry - 1, pal::White);
    } else if (t.ladder == LadderKind::Oak) {
      c.Set(x0 + 7, oy + ry + 1, t.railDark);   // pegs
      c.Set(x1 - 7, oy + ry + 1, t.railDark);
    }
  }
}

// The vanishing ladder: a frayed rope ladder, twisted straw rails with pink lashings and
// a missing rung, like no plain ladder of any set.
void FrailLadder(Canvas& c, int ox, int oy) {
  const Colour rope = Rgb(0xF0, 0xDC, 0x8C), ropeDark = Rgb(0xB0, 0x90, 0x48);
  for (int rx : {5, 39})
    for (int y = 0; y < 24; ++y) {
      int twist = (y / 2) % 2;
      c.Set(ox + rx - 1 + twist, oy + y, pal::Ink);
      c.Set(ox + rx + twist, oy + y, rope);
      c.Set(ox + rx + 1 + twist, oy + y, (y % 4 < 2) ? ropeDark : rope);
      c.Set(ox + rx + 2 + twist, oy + y, pal::Ink);
    }
  int x0 = ox + 9, x1 = ox + 38;
  for (int ry : {2, 18}) {
    for (int x = x0; x <= x1; ++x) {
      int sag = (x - x0) * (x1 - x) > 120 ? 1 : 0;
      c.Set(x, oy + ry + sag, rope);
      c.Set(x, oy + ry + 1 + sag, ropeDark);
      c.Set(x, oy + ry + 2 + sag, pal::Ink);
    }
    for (int lx : {x0 - 4, x1}) {
      c.Fill(lx, oy + ry - 1, 4, 3, pal::Pink);
      c.HLine(lx, lx + 3, oy + ry + 2, pal::Plum);
    }
  }
  // The broken rung: two frayed stubs.
  c.Line(x0, oy + 10, x0 + 7, oy + 13, rope);
  c.Line(x0, oy + 11, x0 + 7, oy + 14, pal::Ink);
  c.Line(x1, oy + 10, x1 - 5, oy + 12, rope);
  c.Line(x1, oy + 11, x1 - 5, oy + 13, pal::Ink);
}

// A piece of brick breaking: stage 0 cracked, 1 holed, 2 mostly gone. Chunks fall away
// from the side the digger stands on (`fromRight`).
Canvas Breaking(const TileSet& t, int w, int h, int stage, bool fromRight, bool fromTop, uint32_t seed) {
  Canvas c(w, h);
  for (int y = 0; y < h; y += 24)
    for (int x = 0; x < w; x += 24) Brick(c, x, y, t, seed + x + y);
  Rng rng(seed * 7 + stage);
  // Distance from the broken side decides what stays.
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      double d = fromTop ? double(h - 1 - y) / h : (fromRight ? double(x) / w : double(w - 1 - x) / w);
      double keep = 1.0 - stage * 0.36;
      double noise = ((x * 13 + y * 7 + (x / 3) * (y / 3)) % 11) / 11.0 * 0.25;
      if (d + noise > keep + 0.12) c.Set(x, y, kClear);
    }
  // Cracks.
  for (int k = 0; k < 3 + stage * 2; ++k) {
    int x = rng.Range(1, w - 2), y = rng.Range(1, h - 2);
    for (int s = 0; s < 8; ++s) {
      if (AlphaOf(c.Get(x, y))) c.Set(x, y, pal::Ink);
      x += rng.Range(-1, 1);
      y += rng.Range(0, 1) ? 1 : -1;
    }
  }
  // Falling crumbs.
  for (int k = 0; k < stage * 4; ++k) {
    int x = rng.Range(0, w - 2), y = rng.Range(0, h - 2);
    if (!AlphaOf(c.Get(x, y))) c.Fill(x, y, 2, 2, t.brick.dark);
  }
  return c;
}

// --- Wall decorations --------------------------------------------------------------------

// Decoration 0: a tall window with a cross of mullions; decoration 1: a fireplace with
// logs on a grate. The glow rectangle (21, 15)-(80, 72) shows through both; both keep
// solid stone and wood across the middle, which is where a click picks them.
Canvas Decoration(int frame) {
  const TileSet& t = kSets[(frame / 2) / 2];
  bool fireplace = frame % 2 == 1;
  bool second = (frame / 2) % 2 == 1;   // the second backdrop of the set: rounder forms
  Canvas c(96, 96);
  Colour stone = t.slab, light = t.slabLight, dark = t.slabDark;
  if (!fireplace) {
    c.Fill(14, 8, 68, 72, stone);
    c.Fill(18, 78, 60, 6, dark);   // sill
    c.HLine(14, 81, 8, light);
    c.VLine(14, 8, 79, light);
    c.VLine(81, 8, 79, dark);
    c.Fill(21, 15, 54, 58, kClear);
    // Square-headed under a lintel, or a round arch on the second backdrop.
    if (second) {
      c.Fill(21, 15, 54, 14, stone);
      for (int y = 15; y < 29; ++y) {
        int half = int(std::sqrt(std::max(0.0, 27.0 * 27.0 - (29 - y) * (29 - y) * 3.7)));
        c.HLine(48 - std::min(half, 27), 47 + std::min(half, 27), y, kClear);
      }
    } else {
      c.HLine(21, 74, 15, dark);
      c.HLine(21, 74, 16, dark);
    }
    if (second) {
      // Leaded diamond panes.
      for (int y = 17; y < 73; ++y)
        for (int x = 21; x < 75; ++x)
          if (!AlphaOf(c.Get(x, y)) && ((x + y) % 10 == 0 || (x - y + 100) % 10 == 0))
            c.Set(x, y, WithAlpha(dark, 255));
    }
    c.Fill(46, 17, 5, 56, dark);    // mullions
    c.Fill(21, 46, 54, 5, dark);
    c.VLine(46, 17, 72, light);
    c.HLine(21, 74, 46, light);
    c.Fill(12, 80, 72, 4, light);
    c.HLine(12, 83, 84, pal::Ink);
  } else {
    c.Fill(12, 6, 72, 8, light);      // mantel
    c.HLine(12, 83, 6, pal::White);
    c.HLine(12, 83, 13, dark);
    c.Fill(14, 14, 8, 74, stone);     // jambs
    c.Fill(74, 14, 8, 74, stone);
    c.VLine(14, 14, 87, light);
    c.VLine(81, 14, 87, dark);
    c.Fill(22, 14, 52, 2, dark);
    c.Fill(10, 86, 76, 6, dark);      // hearth
    c.HLine(10, 85, 86, light);
    // Logs and grate across the middle of the fire.
    c.Fill(28, 56, 40, 7, mat::Wood.base);
    c.HLine(28, 67, 56, pal::Tan);
    c.Fill(34, 62, 30, 7, pal::Umber);
    c.HLine(34, 63, 62, pal::Brown);
    c.Fill(24, 69, 48, 3, pal::Charcoal);
    for (int x = 26; x < 72; x += 6) c.VLine(x, 66, 86, pal::Charcoal);
    c.Fill(22, 72, 52, 14, pal::Ink);
    if (second) {
      // A rounded hood and a kettle hung over the fire.
      for (int y = 14; y < 24; ++y) {
        int inner = int(std::sqrt(std::max(0.0, 26.0 * 26.0 - (24 - y) * (24 - y) * 6.0)));
        c.HLine(22, 73, y, stone);
        c.HLine(48 - inner, 47 + inner, y, kClear);
      }
      c.VLine(36, 16, 36, pal::Charcoal);
      c.Ellipse(30, 36, 13, 10, pal::Charcoal);
      c.HLine(31, 41, 37, pal::DimGrey);
      c.Fill(41, 39, 3, 2, pal::Charcoal);
    }
  }
  Outline(c, pal::Ink);
  // A trim colour of the set on the keystone or mantel.
  if (!fireplace) c.Fill(44, 9, 8, 5, t.trim);
  else c.Fill(42, 7, 12, 5, t.trim);
  return c;
}

// --- Level overview pieces ---------------------------------------------------------------

Canvas Shrink(const Canvas& src, int w, int h) {
  Canvas out(w, h);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) out.Set(x, y, src.Get(x * src.w / w, y * src.h / h));
  return out;
}

}  // namespace

Canvas MakeBricks() {
  Canvas sheet(144, 168);
  for (int s = 0; s < 6; ++s) {
    SolidBlock(sheet, 0, s * 24, kSets[s], 10 + s);
    Brick(sheet, 48, s * 24, kSets[s], 20 + s);
    Ladder(sheet, 96, s * 24, kSets[s]);
  }
  FrailLadder(sheet, 0, 144);
  return sheet;
}

Canvas MakeHDigBlock() {
  Canvas sheet(288, 144);
  for (int s = 0; s < 6; ++s)
    for (int side = 0; side < 2; ++side)
      for (int stage = 0; stage < 3; ++stage) {
        int f = s * 6 + side * 3 + stage;
        // Digging left the character stands to the right of the piece.
        Canvas piece = Breaking(kSets[s], 24, 48, stage, side == 0, false, 20 + s);
        sheet.Blit(piece, (f % 12) * 24, (f / 12) * 48, false);
      }
  return sheet;
}

Canvas MakeVDigBlock() {
  Canvas sheet(288, 72);
  for (int s = 0; s < 6; ++s)
    for (int stage = 0; stage < 3; ++stage) {
      int f = s * 3 + stage;
      Canvas piece = Breaking(kSets[s], 48, 24, stage, false, true, 20 + s);
      sheet.Blit(piece, (f % 6) * 48, (f / 6) * 24, false);
    }
  return sheet;
}

Canvas MakeDecorations() {
  Canvas sheet(1152, 192);
  for (int f = 0; f < 24; ++f) sheet.Blit(Decoration(f), (f % 12) * 96, (f / 12) * 96, false);
  return sheet;
}

Canvas MakeMap() {
  Canvas sheet(96, 384);
  Canvas bricks = MakeBricks();
  auto put = [&](int f, const Canvas& piece) { sheet.Blit(piece, (f % 3) * 32, (f / 3) * 32, false); };
  for (int s = 0; s < 6; ++s) {
    put(s * 3, Shrink(bricks.Sub(0, s * 24, 24, 24), 16, 16));
    put(s * 3 + 1, Shrink(bricks.Sub(48, s * 24, 24, 24), 16, 16));
    put(s * 3 + 2, Shrink(bricks.Sub(96, s * 24, 48, 24), 32, 16));
  }
  put(18, Shrink(bricks.Sub(0, 144, 48, 24), 32, 16));
  // Door marks: a panel square on the side the door stands.
  static const Colour doorCols[4] = {pal::Steel, pal::Steel, pal::Tan, pal::Tan};
  for (int k = 0; k < 4; ++k) {
    Canvas m(32, 32);
    int x = (k % 2 == 0) ? 16 : 0;
    m.Fill(x, 0, 16, 16, doorCols[k]);
    m.Frame(x, 0, 16, 16, pal::Ink);
    m.VLine(x + 7, 2, 13, k < 2 ? pal::Charcoal : pal::Umber);
    put(19 + k, m);
  }
  Canvas enemies = MakeEnemies();
  static const int enemyFrames[4] = {22, 24, 26, 17};
  for (int k = 0; k < 4; ++k) {
    int ex = (enemyFrames[k] % 10) * 48, ey = (enemyFrames[k] / 10) * 48;
    put(23 + k, Shrink(enemies.Sub(ex, ey, 48, 48), 32, 32));
  }
  Canvas items = MakeItems();
  for (int k = 0; k < 7; ++k) put(27 + k, Shrink(items.Sub(48, k * 48, 48, 48), 32, 32));
  put(34, Shrink(items.Sub(7 * 48, 7 * 48, 48, 48), 32, 32));
  Canvas start(32, 32);
  Canvas who = PlayerFrame(5).Sub(0, 16, 48, 56);
  start.Blit(Shrink(who, 24, 28), 4, 2);
  put(35, start);
  return sheet;
}

Canvas MakeMap2() {
  Canvas sheet(128, 64);
  Canvas door = MakeExitDoor();
  sheet.Blit(Shrink(door.Sub(0, 0, 96, 96), 64, 64), 0, 0, false);
  Canvas floor = door.Sub(15 * 96, 96, 96, 96);
  sheet.Blit(Shrink(floor, 64, 64), 64, 0, false);
  return sheet;
}
