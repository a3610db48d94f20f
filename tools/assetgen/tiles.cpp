// The six tile sets (solid block, diggable brick, ladder), the breaking brick pieces, the
// twelve backdrops with their wall decorations, and the level overview's small pieces.
// All drawn by small routines with fixed seeds. Solid blocks are always single dressed
// slabs with a bevel; bricks are always small bricks in running bond with mortar, so the
// two never look alike in any set.
#include <cmath>

#include "pictures.h"
#include "sprite.h"

namespace {

struct TileSet {
  Colour slabLight, slab, slabDark;        // solid block
  Colour brickLight, brick, brickDark, mortar;
  Colour rail, railDark, rung;             // ladder
  Colour wallA, wallB, wallDark;           // backdrop stones (drawn part-transparent)
  Colour trim;                             // decoration accents
};

const TileSet kSets[6] = {
    // 0 castle: grey granite, red clay bricks, oak ladder
    {pal::Steel, pal::Grey, pal::Charcoal, pal::Rose, pal::Red, pal::Plum, pal::Umber,
     pal::Tan, pal::Brown, pal::Tan, pal::DimGrey, pal::Charcoal, pal::Ink, pal::Steel},
    // 1 desert: sandstone slabs, mud bricks, bamboo
    {pal::Skin, pal::Tan, pal::Bronze, pal::Tan, pal::Orange, pal::Brown, pal::Umber,
     pal::Khaki, pal::Olive, pal::Lime, pal::Bronze, pal::Olive, pal::Umber, pal::Yellow},
    // 2 ice: blue ice slabs, snow bricks, steel ladder
    {pal::Ice, pal::Sky, pal::Blue, pal::White, pal::Ice, pal::Steel, pal::Navy,
     pal::Steel, pal::DimGrey, pal::White, pal::Navy, pal::Indigo, pal::Ink, pal::Ice},
    // 3 jungle: mossy stone, green bricks, vine ladder
    {pal::Khaki, pal::Moss, pal::DarkSlate, pal::Lime, pal::Green, pal::Teal, pal::DarkSlate,
     pal::Green, pal::Moss, pal::Lime, pal::Moss, pal::DarkSlate, pal::Ink, pal::Lime},
    // 4 forge: basalt, glowing red-brown bricks, iron ladder
    {pal::DimGrey, pal::Charcoal, pal::Ink, pal::Orange, pal::Brown, pal::Umber, pal::Ink,
     pal::Grey, pal::Charcoal, pal::Steel, pal::Plum, pal::Umber, pal::Ink, pal::Orange},
    // 5 crypt: purple marble, bone bricks, bone ladder
    {pal::Pink, pal::Purple, pal::Plum, pal::White, pal::Ice, pal::Steel, pal::Indigo,
     pal::Ice, pal::Steel, pal::White, pal::Indigo, pal::Plum, pal::Ink, pal::Pink},
};

void Solid(Canvas& c, int ox, int oy, const TileSet& t, uint32_t seed) {
  Rng rng(seed);
  c.Fill(ox, oy, 24, 24, t.slab);
  for (int k = 0; k < 22; ++k) c.Set(ox + rng.Range(3, 20), oy + rng.Range(3, 20), Mix(t.slab, t.slabDark, 0.5));
  for (int k = 0; k < 10; ++k) c.Set(ox + rng.Range(3, 20), oy + rng.Range(3, 20), Mix(t.slab, t.slabLight, 0.5));
  c.HLine(ox, ox + 23, oy, t.slabLight);
  c.VLine(ox, oy, oy + 23, t.slabLight);
  c.HLine(ox + 1, ox + 22, oy + 1, Mix(t.slab, t.slabLight, 0.5));
  c.VLine(ox + 1, oy + 1, oy + 22, Mix(t.slab, t.slabLight, 0.5));
  c.HLine(ox + 1, ox + 23, oy + 23, t.slabDark);
  c.VLine(ox + 23, oy + 1, oy + 23, t.slabDark);
  c.HLine(ox + 2, ox + 22, oy + 22, Mix(t.slab, t.slabDark, 0.5));
  c.VLine(ox + 22, oy + 2, oy + 22, Mix(t.slab, t.slabDark, 0.5));
  // Corner studs mark the slab as unbreakable.
  for (int sx : {4, 18})
    for (int sy : {4, 18}) {
      c.Set(ox + sx, oy + sy, t.slabLight);
      c.Set(ox + sx + 1, oy + sy, t.slabDark);
      c.Set(ox + sx, oy + sy + 1, t.slabDark);
      c.Set(ox + sx + 1, oy + sy + 1, t.slabDark);
    }
}

// Running bond: rows of 6 px, bricks of 12 px, half-offset on alternate rows.
void Brick(Canvas& c, int ox, int oy, const TileSet& t, uint32_t seed) {
  Rng rng(seed);
  for (int row = 0; row < 4; ++row) {
    int shift = row % 2 ? 6 : 0;
    for (int b = -1; b < 3; ++b) {
      int bx = b * 12 + shift;
      double tone = rng.Unit() * 0.35;
      Colour face = Mix(t.brick, t.brickDark, tone);
      for (int y = 0; y < 6; ++y)
        for (int x = 0; x < 12; ++x) {
          int px = bx + x, py = row * 6 + y;
          if (px < 0 || px >= 24) continue;
          Colour col = face;
          if (y == 5 || x == 11) col = t.mortar;
          else if (y == 0 || x == 0) col = t.brickLight;
          else if (y == 4 || x == 10) col = t.brickDark;
          c.Set(ox + px, oy + py, col);
        }
    }
  }
}

void Ladder(Canvas& c, int ox, int oy, const TileSet& t, bool frail) {
  // Two rails near the cells' outer edges, a rung every 8 px; rails and rungs lit from
  // the upper left, with a dark line under each rung. The vanishing ladder is thinner,
  // weathered grey, tied with rope, with a split rung and a missing one.
  Colour light = frail ? pal::Steel : Mix(t.rail, pal::White, 0.3);
  Colour base = frail ? pal::Grey : t.rail;
  Colour dark = frail ? pal::Charcoal : t.railDark;
  int railW = frail ? 3 : 4;
  for (int rx : {5, 39 + (4 - railW)}) {
    c.Fill(ox + rx, oy, railW, 24, base);
    c.VLine(ox + rx, oy, oy + 23, light);
    c.VLine(ox + rx + railW - 1, oy, oy + 23, dark);
    c.VLine(ox + rx - 1, oy, oy + 23, pal::Ink);
    c.VLine(ox + rx + railW, oy, oy + 23, pal::Ink);
  }
  int x0 = ox + 5 + railW + 1, x1 = ox + 38 + (4 - railW) - 1;
  for (int ry = 2; ry < 24; ry += 8) {
    if (frail && ry == 10) {
      // The split rung: two stubs hanging from the rails.
      c.Line(x0, oy + ry, x0 + 8, oy + ry + 4, base);
      c.Line(x0, oy + ry + 1, x0 + 8, oy + ry + 5, pal::Ink);
      c.Line(x1, oy + ry, x1 - 6, oy + ry + 3, base);
      c.Line(x1, oy + ry + 1, x1 - 6, oy + ry + 4, pal::Ink);
      continue;
    }
    int sag = frail ? 1 : 0;
    for (int x = x0; x <= x1; ++x) {
      int dy = sag && x > (x0 + x1) / 2 - 8 && x < (x0 + x1) / 2 + 8 ? 1 : 0;
      c.Set(x, oy + ry + dy, light);
      c.Set(x, oy + ry + 1 + dy, frail ? dark : base);
      if (!frail) c.Set(x, oy + ry + 2, dark);
      c.Set(x, oy + ry + (frail ? 2 : 3) + dy, pal::Ink);
    }
  }
  if (frail) {
    // Rope lashings where the rungs meet the rails.
    for (int ry : {2, 18})
      for (int rx : {4, 40}) {
        c.Fill(ox + rx, oy + ry, 5, 2, pal::Tan);
        c.HLine(ox + rx, ox + rx + 4, oy + ry + 2, pal::Bronze);
      }
  }
}

const TileSet kVanishing{pal::Steel, pal::Grey, pal::Charcoal, pal::Rose, pal::Red, pal::Plum,
                         pal::Umber, pal::Rose, pal::Plum, pal::Pink, pal::DimGrey, pal::Charcoal,
                         pal::Ink, pal::Steel};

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
    if (!AlphaOf(c.Get(x, y))) c.Fill(x, y, 2, 2, t.brickDark);
  }
  return c;
}

// --- Backdrops ---------------------------------------------------------------------------

// Backdrops repeat every 192 x 96 pixels, so everything on them is drawn wrapped.
struct Wall {
  Canvas c{192, 96};
  void Set(int x, int y, Colour col) { c.Set(((x % 192) + 192) % 192, ((y % 96) + 96) % 96, col); }
  void Fill(int x, int y, int w, int h, Colour col) {
    for (int j = 0; j < h; ++j)
      for (int i = 0; i < w; ++i) Set(x + i, y + j, col);
  }
  void Clear(int x, int y, int w, int h) { Fill(x, y, w, h, kClear); }
};

// Courses of stones, part transparent so the play screen's pulsing colour tints them; on
// the faintest walls the joints are open.
void Stones(Wall& w, const TileSet& t, int stoneW, int rowH, int alpha, int seed) {
  for (int y = 0; y < 96; ++y)
    for (int x = 0; x < 192; ++x) {
      int row = y / rowH, shift = (row % 2) * (stoneW / 2);
      int bx = ((x + shift) % 192) / stoneW, lx = (x + shift) % stoneW, ly = y % rowH;
      uint32_t h = uint32_t(bx * 73856093u) ^ uint32_t(row * 19349663u) ^ uint32_t(seed * 83492791u);
      // Backdrops sit a step darker than the tiles so blocks and bricks stand out.
      Colour face = Mix(Mix(t.wallA, t.wallB, (h % 100) / 100.0), pal::Ink, 0.22);
      Colour col = WithAlpha(face, alpha);
      if (lx == 0 || ly == 0) col = WithAlpha(Mix(face, pal::White, 0.2), alpha);
      if (lx == stoneW - 1 || ly == rowH - 1)
        col = alpha < 160 ? kClear : WithAlpha(t.wallDark, std::min(255, alpha + 40));
      w.c.Set(x, y, col);
    }
  // A few chips and speckles.
  Rng rng(seed);
  for (int k = 0; k < 60; ++k) w.Set(rng.Range(0, 191), rng.Range(0, 95), WithAlpha(t.wallDark, alpha));
}

// An arched opening cleared right through the wall, with a dark reveal and a sill.
void Opening(Wall& w, const TileSet& t, int cx, int top, int width, int height) {
  for (int y = top; y < top + height; ++y)
    for (int x = cx - width / 2; x < cx + width / 2; ++x) {
      double ax = (x + 0.5 - cx) / (width / 2.0), ay = double(top + width / 2 - y) / (width / 2.0);
      if (y < top + width / 2 && ax * ax + ay * ay > 1.0) continue;
      w.Set(x, y, kClear);
    }
  Canvas hole = w.c;
  for (int y = top - 2; y < top + height + 2; ++y)
    for (int x = cx - width / 2 - 2; x < cx + width / 2 + 2; ++x)
      if (AlphaOf(hole.Get(x, y)) && (!AlphaOf(hole.Get(x - 1, y)) || !AlphaOf(hole.Get(x + 1, y)) ||
                                      !AlphaOf(hole.Get(x, y - 1)) || !AlphaOf(hole.Get(x, y + 1))))
        w.Set(x, y, WithAlpha(t.wallDark, 255));
  w.Fill(cx - width / 2 - 3, top + height, width + 6, 3, WithAlpha(Mix(t.trim, t.wallDark, 0.45), 255));
  w.Fill(cx - width / 2 - 3, top + height + 3, width + 6, 1, pal::Ink);
}

// A hanging vine (or chain) down the whole height, wavy, with leaves.
void Vine(Wall& w, int x0, Colour stem, Colour leaf, bool chain) {
  for (int y = 0; y < 96; ++y) {
    int x = x0 + int(std::lround(2.5 * std::sin(y * 2 * 3.14159265358979 / 48.0)));
    if (chain) {
      bool link = (y / 3) % 2 == 0;
      w.Set(x, y, link ? stem : leaf);
      w.Set(x + 1, y, link ? leaf : stem);
      continue;
    }
    w.Set(x, y, stem);
    w.Set(x + 1, y, pal::Ink);
    if (y % 12 == 4) {
      int side = (y / 12) % 2 ? 1 : -3;
      w.Fill(x + side, y - 1, 3, 2, leaf);
      w.Set(x + side + (side > 0 ? 2 : 0), y + 1, pal::Ink);
    }
  }
}

// A horizontal carved band: the sun sign repeated.
void Frieze(Wall& w, const TileSet& t, int y, int height) {
  w.Fill(0, y, 192, height, WithAlpha(t.wallB, 230));
  w.Fill(0, y, 192, 1, WithAlpha(Mix(t.wallB, pal::White, 0.3), 255));
  w.Fill(0, y + height - 1, 192, 1, WithAlpha(t.wallDark, 255));
  for (int k = 0; k < 8; ++k) {
    int cx = 12 + k * 24, cy = y + height / 2;
    Colour sun = WithAlpha(Mix(t.trim, t.wallDark, 0.35), 255);
    w.c.Disc(cx, cy, height / 4, sun);
    w.c.Set(cx - height / 4 - 2, cy, sun);
    w.c.Set(cx + height / 4 + 2, cy, sun);
    w.c.Set(cx, cy - height / 4 - 2, sun);
  }
}

// Icicles hanging under a ledge of snow.
void Icicles(Wall& w, int y, int seed) {
  Rng rng(seed);
  w.Fill(0, y, 192, 2, WithAlpha(pal::Ice, 200));
  w.Fill(0, y + 2, 192, 1, WithAlpha(pal::Steel, 200));
  for (int x = 0; x < 192; x += rng.Range(5, 9)) {
    int len = rng.Range(3, 11);
    for (int k = 0; k < len; ++k) {
      int half = (len - k) / 5;
      for (int d = -half; d <= half; ++d)
        w.Set(x + d, y + 3 + k, WithAlpha(k < len / 2 ? pal::Ice : pal::Cyan, 210));
    }
  }
}

// Glowing seams in dark stone (the forge).
void Embers(Wall& w, int seed) {
  Rng rng(seed);
  for (int k = 0; k < 7; ++k) {
    int x = rng.Range(0, 191), y = rng.Range(0, 95);
    for (int s = 0; s < 14; ++s) {
      w.Set(x, y, s % 4 == 0 ? pal::Yellow : pal::Orange);
      x += rng.Range(0, 1) ? 1 : 0;
      y += rng.Range(-1, 1);
    }
  }
}

// A niche with a skull (the crypt).
void SkullNiche(Wall& w, const TileSet& t, int cx, int top) {
  w.Fill(cx - 9, top, 18, 20, WithAlpha(pal::Ink, 255));
  w.c.Disc(cx, top, 9, WithAlpha(pal::Ink, 255));
  w.c.Disc(cx, top + 10, 5, mat::Bone.base);
  w.Fill(cx - 3, top + 14, 7, 4, mat::Bone.base);
  w.Fill(cx - 3, top + 9, 2, 2, pal::Ink);
  w.Fill(cx + 2, top + 9, 2, 2, pal::Ink);
  w.Set(cx, top + 12, pal::Ink);
  w.Fill(cx - 11, top + 20, 22, 3, WithAlpha(t.trim, 255));
}

Canvas Backdrop(int frame) {
  const TileSet& t = kSets[frame / 2];
  Wall w;
  switch (frame) {
    case 0:   // castle hall: ashlar and one arched window (also the options wallpaper)
      Stones(w, t, 48, 24, 200, 0);
      Opening(w, t, 96, 16, 18, 50);
      break;
    case 1:   // castle gallery: smaller stones, two slits and banners
      Stones(w, t, 32, 16, 200, 1);
      Opening(w, t, 48, 22, 10, 40);
      Opening(w, t, 144, 22, 10, 40);
      for (int bx : {96 - 72, 96 + 24}) {
        w.Fill(bx - 7, 4, 14, 30, WithAlpha(pal::Red, 255));
        w.Fill(bx - 7, 4, 14, 2, WithAlpha(pal::Bronze, 255));
        w.Fill(bx - 7, 6, 1, 28, WithAlpha(pal::Rose, 255));
        w.c.Disc(bx, 18, 3, WithAlpha(pal::Yellow, 255));
        for (int k = 0; k < 7; ++k) {
          w.Fill(bx - 7 + k, 34, 1, 7 - k, pal::Red);
          w.Fill(bx + 6 - k, 34, 1, 7 - k, pal::Red);
        }
      }
      break;
    case 2:   // tomb of sand: big blocks under a carved band of suns
      Stones(w, t, 48, 24, 200, 2);
      Frieze(w, t, 0, 12);
      Opening(w, t, 96, 30, 16, 46);
      break;
    case 3:   // sandstone colonnade (also the level select's wallpaper)
      Stones(w, t, 24, 12, 200, 3);
      for (int cx : {48, 144}) {
        Colour shade = Mix(t.wallDark, pal::Ink, 0.3);
        w.Fill(cx - 12, 12, 24, 72, WithAlpha(shade, 235));
        w.Fill(cx - 5, 12, 10, 72, WithAlpha(Mix(t.wallA, pal::Ink, 0.25), 255));
        w.Fill(cx - 5, 12, 2, 72, WithAlpha(t.wallA, 255));
        w.Fill(cx + 3, 12, 2, 72, WithAlpha(t.wallDark, 255));
        w.Fill(cx - 8, 10, 16, 4, WithAlpha(pal::Bronze, 255));
        w.Fill(cx - 8, 82, 16, 4, WithAlpha(pal::Bronze, 255));
      }
      Opening(w, t, 96, 30, 10, 36);
      break;
    case 4:   // ice cave: blocks of ice under a snow ledge with icicles
      Stones(w, t, 48, 24, 180, 4);
      Icicles(w, 0, 4);
      Opening(w, t, 96, 34, 20, 44);
      break;
    case 5:   // frozen wall: cracked ice and crystals
      Stones(w, t, 32, 16, 170, 5);
      for (int cx : {40, 136}) {
        for (int k = 0; k < 12; ++k) {
          w.Fill(cx - 1 + k / 3, 40 + k * 3, 3, 3, pal::Ice);
          w.Fill(cx + 6 - k / 3, 44 + k * 3, 2, 3, pal::Cyan);
        }
      }
      Opening(w, t, 96, 22, 10, 44);
      break;
    case 6:   // overgrown ruin: mossy blocks and hanging vines
      Stones(w, t, 48, 24, 200, 6);
      Opening(w, t, 96, 18, 18, 48);
      Vine(w, 30, pal::Moss, pal::Green, false);
      Vine(w, 150, pal::Moss, pal::Lime, false);
      break;
    case 7:   // temple in the trees: small blocks, a slit, roots
      Stones(w, t, 32, 16, 200, 7);
      Opening(w, t, 48, 20, 10, 44);
      Opening(w, t, 144, 20, 10, 44);
      Vine(w, 96, pal::Olive, pal::Green, false);
      break;
    case 8:   // the forge: basalt with glowing seams and a grate
      Stones(w, t, 48, 24, 210, 8);
      Embers(w, 8);
      w.Clear(80, 24, 32, 40);
      for (int x = 80; x < 112; x += 6) w.Fill(x, 24, 2, 40, pal::Charcoal);
      w.Fill(78, 22, 36, 2, pal::Grey);
      w.Fill(78, 64, 36, 2, pal::Grey);
      break;
    case 9:   // plain dark brick, calm under the help pages' text
      Stones(w, t, 32, 16, 150, 9);
      break;
    case 10:  // crypt: marble with skull niches
      Stones(w, t, 48, 24, 200, 10);
      SkullNiche(w, t, 48, 34);
      Opening(w, t, 144, 20, 12, 44);
      break;
    default:  // ossuary: small blocks, chains, one window
      Stones(w, t, 32, 16, 200, 11);
      Vine(w, 24, pal::Steel, pal::DimGrey, true);
      Vine(w, 168, pal::Steel, pal::DimGrey, true);
      Opening(w, t, 96, 24, 14, 44);
      break;
  }
  return w.c;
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
    Solid(sheet, 0, s * 24, kSets[s], 10 + s);
    Brick(sheet, 48, s * 24, kSets[s], 20 + s);
    Ladder(sheet, 96, s * 24, kSets[s], false);
  }
  Ladder(sheet, 0, 144, kVanishing, true);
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

Canvas MakeBackdrops() {
  Canvas sheet(1152, 192);
  for (int f = 0; f < 12; ++f) sheet.Blit(Backdrop(f), (f % 6) * 192, (f / 6) * 96, false);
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
