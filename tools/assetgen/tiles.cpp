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
