// Doors.png (sliding and swing door panels, the coffins) and XDoor.png (the exit door:
// one door drawn with a counter of the gold still missing, the walk-in, the crumbling
// floor strip).
#include <algorithm>
#include <string>
#include <string_view>

#include "glyphs.h"
#include "pictures.h"
#include "sprite.h"

namespace {

// An iron sliding panel: riveted plates, 24 px wide, opaque edge to edge.
void SlidingPanel(Canvas& c, int x, int height) {
  c.Fill(x, 0, 24, height, pal::Grey);
  for (int y = 0; y < height; ++y) {
    c.Set(x, y, pal::Steel);
    c.Set(x + 1, y, pal::Steel);
    c.Set(x + 22, y, pal::Charcoal);
    c.Set(x + 23, y, pal::Ink);
  }
  for (int y0 = 0; y0 < height; y0 += 24) {
    c.HLine(x, x + 23, y0, pal::Steel);
    c.HLine(x + 1, x + 23, y0 + 23, pal::Charcoal);
    c.HLine(x + 2, x + 21, y0 + 11, pal::DimGrey);
    c.HLine(x + 2, x + 21, y0 + 12, pal::Steel);
    for (int rx : {x + 4, x + 19})
      for (int ry : {y0 + 4, y0 + 19}) {
        c.Set(rx, ry, pal::White);
        c.Set(rx + 1, ry + 1, pal::Charcoal);
      }
  }
  c.HLine(x, x + 23, height - 1, pal::Ink);
}

// A wooden swing door: planks with two iron straps; `width` < 24 when seen turning.
void SwingPanel(Canvas& c, int x, int width, int height) {
  for (int i = 0; i < width; ++i) {
    int plank = (i * 24 / width) / 6;
    Colour wood = plank % 2 ? mat::Wood.base : Rgb(0x9A, 0x5E, 0x40);
    c.VLine(x + i, 0, height - 1, wood);
  }
  for (int i = 1; i < 4; ++i) c.VLine(x + i * width / 4, 0, height - 1, pal::Umber);
  c.VLine(x, 0, height - 1, pal::Tan);
  c.VLine(x + width - 1, 0, height - 1, pal::Ink);
  for (int sy : {6, height - 12}) {
    c.Fill(x, sy, width, 4, pal::Charcoal);
    c.HLine(x, x + width - 1, sy, pal::Steel);
  }
  c.HLine(x, x + width - 1, 0, pal::Tan);
  c.HLine(x, x + width - 1, height - 1, pal::Ink);
  if (width >= 12) {
    c.Set(x + width / 2 - 2, height / 2, pal::Yellow);
    c.Set(x + width / 2 - 2, height / 2 + 1, pal::Bronze);
  }
}

// An upright coffin in rows 24..71 (the tile rows above and below cover the rest).
void Coffin(Canvas& c, bool chaser, int step) {
  Colour body = chaser ? mat::Cloth.base : mat::Wood.base;
  Colour trim = chaser ? pal::Yellow : pal::Steel;
  Canvas box(48, 96);
  // Six-sided outline: wide at the shoulders, narrow at the head and foot.
  for (int y = 22; y < 74; ++y) {
    int half = y < 32 ? 12 + (y - 22) / 2 : 17 - (y - 32) / 8;
    box.HLine(24 - half, 23 + half, y, body);
  }
  Finish(box);
  if (step == 0) {
    // The lid's emblem: a cross of bandage for the walker, a skull for the chaser.
    if (chaser) {
      box.Disc(24, 42, 5, pal::Ice);
      box.Fill(21, 41, 2, 2, pal::Ink);
      box.Fill(26, 41, 2, 2, pal::Ink);
      box.HLine(22, 26, 47, pal::Ice);
    } else {
      for (int k = 0; k < 22; ++k) {
        box.Fill(14 + k, 34 + k, 3, 2, mat::Bandage.base);
        box.Fill(31 - k, 34 + k, 3, 2, mat::Bandage.base);
      }
      box.Fill(20, 30, 8, 3, trim);
    }
    c.Blit(box, 0, 0);
    return;
  }
  // Opening: the dark inside shows; the lid swings off to the side.
  Canvas inside(48, 96);
  for (int y = 26; y < 70; ++y) {
    int half = y < 34 ? 9 + (y - 26) / 2 : 13 - (y - 34) / 8;
    inside.HLine(24 - half, 23 + half, y, y < 40 ? pal::Plum : pal::Ink);
  }
  c.Blit(box, 0, 0);
  c.Blit(inside, 0, 0);
  if (step == 1) {
    Canvas lid(48, 96);
    for (int y = 24; y < 72; ++y) lid.HLine(30, 41, y, body);
    lid.Fill(34, 30, 3, 30, trim);
    Finish(lid);
    c.Blit(lid, 0, 0);
  }
}

// --- The exit door -----------------------------------------------------------------------

// The stone arch; the doorway is x 26..69, y 22..95.
void Arch(Canvas& c) {
  for (int y = 6; y < 96; ++y)
    for (int x = 12; x < 84; ++x) {
      bool arch = y >= 22 || (x - 48) * (x - 48) + (y - 30) * (y - 30) * 3 < 36 * 36 * 3 / 4 + 600;
      if (!arch) continue;
      int bx = (x - 12 + ((y / 12) % 2) * 8) / 16, by = y / 12;
      bool mortar = (x - 12 + ((y / 12) % 2) * 8) % 16 == 0 || y % 12 == 0;
      Colour stone = Mix(pal::Steel, pal::Grey, ((bx * 7 + by * 3) % 5) / 5.0);
      c.Set(x, y, mortar ? pal::Charcoal : stone);
    }
  Outline(c, pal::Ink);
}

void Doorway(Canvas& c, Colour top, Colour bottom) {
  bool lit = top == pal::Yellow;
  for (int y = 14; y < 96; ++y)
    for (int x = 26; x < 70; ++x) {
      bool inside = y >= 30 || (x - 47.5) * (x - 47.5) + (y - 30) * (y - 30) * 2.2 < 22 * 22;
      if (!inside) continue;
      Colour col = Mix(top, bottom, (y - 14) / 82.0);
      // Light pouring out: paler shafts slanting down from the upper left.
      if (lit && ((x - y / 3) % 11 == 0 || (x - y / 3) % 11 == 1)) col = Mix(col, pal::White, 0.45);
      c.Set(x, y, col);
    }
  if (lit) {
    // The open leaves, turned inward, edge-on at both sides of the doorway.
    c.Fill(26, 30, 3, 66, pal::Umber);
    c.Fill(67, 30, 3, 66, pal::Umber);
    c.VLine(29, 30, 95, pal::Ink);
    c.VLine(66, 30, 95, pal::Ink);
  }
}

// Two oak leaves closing over the doorway; `gap` pixels still open in the middle.
void Leaves(Canvas& c, int gap) {
  Canvas leaves(96, 96);
  int leafW = (44 - gap) / 2;
  if (leafW > 0) {
    for (int y = 14; y < 96; ++y)
      for (int x = 26; x < 70; ++x) {
        bool inside = y >= 30 || (x - 47.5) * (x - 47.5) + (y - 30) * (y - 30) * 2.2 < 22 * 22;
        bool onLeaf = x < 26 + leafW || x >= 70 - leafW;
        if (!inside || !onLeaf) continue;
        int plank = ((x < 48 ? x - 26 : 69 - x) / 5) % 2;
        leaves.Set(x, y, plank ? mat::Wood.base : Rgb(0x9A, 0x5E, 0x40));
      }
    for (int sy : {40, 76}) {
      leaves.HLine(26, 25 + leafW, sy, pal::Charcoal);
      leaves.HLine(70 - leafW, 69, sy, pal::Charcoal);
    }
    leaves.VLine(25 + leafW, 20, 95, pal::Ink);
    leaves.VLine(70 - leafW, 20, 95, pal::Umber);
  }
  c.Blit(leaves, 0, 0);
}

Canvas ExitDoorBase() {
  Canvas c(96, 96);
  Arch(c);
  return c;
}

// The sun plaque on the keystone; closed doors carry a bronze plate with the number of
// gold pieces still to find, large enough to read across the room.
void Plaque(Canvas& c, int count) {
  c.Fill(38, 1, 20, 14, pal::Bronze);
  c.Frame(38, 1, 20, 14, pal::Ink);
  c.HLine(39, 56, 2, pal::Yellow);
  c.VLine(39, 2, 13, pal::Yellow);
  c.Disc(48, 8, 3, pal::Yellow);
  for (int k : {-6, 6}) {
    c.Set(48 + k, 8, pal::Yellow);
    c.Set(48, 8 + k / 2 * 1, pal::Yellow);
  }
  if (count <= 0) return;
  TextStyle digits;
  digits.scale = 2;
  digits.top = pal::Yellow;
  digits.bottom = pal::Orange;
  digits.outline = pal::Ink;
  std::string text = std::to_string(count);
  int w = TextWidth(text, digits);
  int px = 48 - (w + 10) / 2;
  c.Fill(px, 44, w + 10, 22, pal::Bronze);
  c.Frame(px, 44, w + 10, 22, pal::Ink);
  c.HLine(px + 1, px + w + 8, 45, pal::Tan);
  c.VLine(px + 1, 45, 64, pal::Tan);
  c.HLine(px + 1, px + w + 8, 64, pal::Umber);
  DrawText(c, px + 5, 48, text, digits);
}

}  // namespace

Canvas MakeDoors() {
  Canvas sheet(720, 192);
  auto put = [&](int f, const Canvas& frame) { sheet.Blit(frame, (f % 15) * 48, (f / 15) * 96, false); };
  for (int size = 0; size < 3; ++size) {
    int height = 48 + 24 * size;
    static const int slideX[4] = {24, 16, 8, 0};
    for (int k = 0; k < 4; ++k) {
      Canvas f(48, 96);
      SlidingPanel(f, slideX[k], height);
      put(size * 4 + k, f);
    }
    // Swing: closed in the right column, turning (foreshortened), closed in the left.
    static const int swingX[4] = {24, 18, 6, 0}, swingW[4] = {24, 12, 12, 24};
    for (int k = 0; k < 4; ++k) {
      Canvas f(48, 96);
      SwingPanel(f, swingX[k], swingW[k], height);
      put(12 + size * 4 + k, f);
    }
  }
  for (int chaser = 0; chaser < 2; ++chaser)
    for (int step = 0; step < 3; ++step) {
      Canvas f(48, 96);
      Coffin(f, chaser == 1, step);
      put(24 + chaser * 3 + step, f);
    }
  return sheet;
}

Canvas MakeExitDoor() {
  Canvas sheet(1536, 192);
  auto put = [&](int f, const Canvas& frame) { sheet.Blit(frame, (f % 16) * 96, (f / 16) * 96, false); };
  Canvas base = ExitDoorBase();
  for (int count = 0; count <= 16; ++count) {
    Canvas f = base;
    // Open: warm light pours from the doorway (drawn opaque: the way in is solid).
    if (count == 0) Doorway(f, pal::Yellow, pal::Orange);
    else {
      Doorway(f, pal::Plum, pal::Ink);
      Leaves(f, 0);
    }
    Plaque(f, count);
    put(count, f);
  }
  // The walk-in: seen from behind in the doorway (it fits whichever way the character
  // came and whatever it held), stepping in and fading into the light, then the leaves
  // closing behind.
  for (int step = 0; step < 14; ++step) {
    Canvas f = base;
    Doorway(f, pal::Yellow, pal::Orange);
    if (step < 7) {
      Canvas who = PlayerWalkingAway(step);
      double fade = step / 7.0;
      who.Map([&](Colour p) { return AlphaOf(p) ? Mix(p, pal::Yellow, fade) : p; });
      // Each step deeper: a little smaller, a little higher, paler in the light.
      double k = 1.0 - 0.07 * step;
      int w = int(48 * k), h = int(72 * k);
      int x0 = 24 + (48 - w) / 2, y0 = 24 + 72 - h - step * 2;
      for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) f.Blend(x0 + x, y0 + y, who.Get(int(x / k), int(y / k)));
    }
    if (step >= 7) Leaves(f, std::max(0, 44 - (step - 6) * 7));
    Plaque(f, 0);
    put(17 + step, f);
  }
  // The crumbling floor: four cells of worn planks in rows 24..47, split by cracks.
  Canvas floor(96, 96);
  Rng rng(31);
  for (int plank = 0; plank < 8; ++plank) {
    int x0 = plank * 12;
    Colour wood = plank % 2 ? mat::Wood.base : Rgb(0x9A, 0x5E, 0x40);
    for (int x = x0; x < x0 + 12; ++x)
      for (int y = 24; y < 48; ++y) {
        Colour col = wood;
        if (y == 24) col = pal::Tan;
        else if (x == x0) col = Mix(wood, pal::Tan, 0.5);
        else if (x == x0 + 11 || y == 47) col = pal::Umber;
        else if ((x * 7 + y * 3 + plank) % 11 == 0) col = pal::Umber;   // grain
        floor.Set(x, y, col);
      }
    floor.VLine(x0 + 11, 24, 47, pal::Ink);   // the gap between planks
    // Nails at both ends of the crosspiece.
    floor.Set(x0 + 3, 29, pal::Steel);
    floor.Set(x0 + 8, 29, pal::Steel);
    floor.Set(x0 + 3, 41, pal::Steel);
    floor.Set(x0 + 8, 41, pal::Steel);
    // Splits: a jagged dark crack from the top edge down across the plank.
    if (plank % 2 == 0 || plank == 5) {
      int x = x0 + rng.Range(3, 8), y = 24;
      for (int s = 0; s < 14 && y < 47; ++s) {
        floor.Set(x, y, pal::Ink);
        if (s % 3 == 2) x += rng.Range(0, 1) ? 1 : -1;
        x = std::clamp(x, x0 + 1, x0 + 10);
        ++y;
      }
    }
  }
  floor.HLine(0, 95, 47, pal::Ink);
  put(31, floor);
  return sheet;
}
