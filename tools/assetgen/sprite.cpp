/*
 * Gives flat-coloured drawings their light, outline and shape. Artwork is painted in the base
 * colours of the material ramps, by Limb or through the letters of SpritePalette, and Shade later
 * recognises those exact colours and replaces edge pixels with the ramp's light or dark tone.
 * Finish runs Shade and then adds the ink outline, which RimLight in turn needs to find the
 * right-hand border. RotateSprite copies colours unmixed, so a turned drawing can still be shaded.
 */
#include "sprite.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace mat {
// Each ramp goes from light through base to dark. The base is also the key by which RampOf finds
// the ramp, so no two may share one. A plain palette colour equal to a base is shaded too:
// pal::Orange, for instance, takes the Gold ramp.
const Ramp Skin{pal::Skin, Rgb(0xEE, 0xC3, 0x9B), pal::Tan};
const Ramp SkinFar{Rgb(0xE4, 0xAE, 0x7C), Rgb(0xC8, 0x8E, 0x5C), Rgb(0x9A, 0x64, 0x3E)};
const Ramp Shirt{pal::Cyan, pal::Navy, pal::Indigo};
const Ramp ShirtFar{pal::Navy, Rgb(0x30, 0x60, 0x83), pal::Indigo};
const Ramp Hat{pal::Tan, Rgb(0xD9, 0xA0, 0x67), pal::Bronze};
const Ramp Trousers{pal::Tan, pal::Brown, pal::Umber};
const Ramp TrousersFar{pal::Brown, pal::Umber, pal::Plum};
const Ramp Boot{pal::Umber, Rgb(0x66, 0x39, 0x32), pal::Plum};
const Ramp Pack{pal::Khaki, pal::Moss, pal::DarkSlate};
const Ramp Scarf{pal::Rose, pal::Red, pal::Plum};
const Ramp Steel{pal::White, pal::Steel, pal::DimGrey};
const Ramp Wood{pal::Tan, Rgb(0x8F, 0x56, 0x3C), pal::Umber};
const Ramp Gold{pal::Yellow, pal::Orange, pal::Bronze};
const Ramp Bandage{pal::White, pal::Ice, pal::Grey};
const Ramp Bone{pal::White, Rgb(0xCB, 0xDB, 0xFD), pal::Steel};
const Ramp Stone{pal::Steel, pal::Grey, pal::Charcoal};
const Ramp Cloth{pal::Pink, pal::Purple, pal::Plum};
const Ramp Slime{pal::Lime, pal::Green, pal::Teal};
const Ramp Crimson{Rgb(0xFF, 0x7A, 0x6E), Rgb(0xDC, 0x30, 0x34), Rgb(0x8E, 0x16, 0x24)};
const Ramp CrimsonDeep{Rgb(0xC8, 0x3C, 0x3C), Rgb(0x9A, 0x1C, 0x28), Rgb(0x5C, 0x0E, 0x1A)};
const Ramp Turquoise{Rgb(0x8C, 0xFF, 0xE6), Rgb(0x22, 0xC8, 0xAE), Rgb(0x10, 0x7A, 0x72)};
const Ramp TurquoiseDeep{Rgb(0x3C, 0xB4, 0xA0), Rgb(0x16, 0x84, 0x78), Rgb(0x0A, 0x4E, 0x4C)};
const Ramp Magenta{Rgb(0xFF, 0x9C, 0xE4), Rgb(0xE8, 0x3C, 0xB4), Rgb(0x96, 0x1C, 0x78)};
const Ramp MagentaDeep{Rgb(0xD0, 0x50, 0xA8), Rgb(0xA2, 0x22, 0x84), Rgb(0x62, 0x10, 0x54)};
const Ramp Sulphur{Rgb(0xFF, 0xF6, 0x9A), Rgb(0xF0, 0xD2, 0x2C), Rgb(0xA8, 0x86, 0x12)};
const Ramp SulphurDeep{Rgb(0xE0, 0xB0, 0x2C), Rgb(0xB8, 0x86, 0x16), Rgb(0x74, 0x52, 0x0C)};
}  // namespace mat

namespace {
// A ramp missing from this table is never found, and its material would stay flat. On equal bases
// the earlier entry wins.
const Ramp* const kRamps[] = {&mat::Skin, &mat::SkinFar, &mat::Shirt, &mat::ShirtFar, &mat::Hat,
                              &mat::Trousers, &mat::TrousersFar, &mat::Boot, &mat::Pack,
                              &mat::Scarf, &mat::Steel, &mat::Wood, &mat::Gold,
                              &mat::Bandage, &mat::Bone, &mat::Stone, &mat::Cloth,
                              &mat::Slime, &mat::Crimson, &mat::CrimsonDeep,
                              &mat::Turquoise, &mat::TurquoiseDeep, &mat::Magenta,
                              &mat::MagentaDeep, &mat::Sulphur, &mat::SulphurDeep};
// Compares the exact colour and returns null for one that is no base, which Shade leaves as it is.
const Ramp* RampOf(Colour c) {
  for (const Ramp* r : kRamps)
    if (r->base == c) return r;
  return nullptr;
}
}  // namespace

void Shade(Canvas& c) {
  // Neighbours are read from this copy, so tones already written do not count as edges. For the
  // same reason a second run on a finished sprite would let the shading creep inwards.
  Canvas src = c;
  for (int y = 0; y < c.h; ++y)
    for (int x = 0; x < c.w; ++x) {
      Colour p = src.Get(x, y);
      if (AlphaOf(p) == 0) continue;
      const Ramp* r = RampOf(p);
      if (!r) continue;
      // Light comes from the upper left: a different neighbour to the right or below makes a dark
      // edge, one to the left or above a light edge. A pixel with both is light if its left
      // neighbour differs, so an upright one-pixel line turns light, while a level one turns dark
      // apart from its left end.
      bool darkEdge = src.Get(x + 1, y) != p || src.Get(x, y + 1) != p;
      bool lightEdge = src.Get(x - 1, y) != p || src.Get(x, y - 1) != p;
      if (darkEdge && !lightEdge) c.Set(x, y, r->dark);
      else if (lightEdge && !darkEdge) c.Set(x, y, r->light);
      else if (lightEdge && darkEdge) c.Set(x, y, src.Get(x - 1, y) != p ? r->light : r->dark);
    }
}

void Finish(Canvas& c) {
  Shade(c);
  Outline(c, pal::Ink);
}

// Works on outlined sprites only, as it looks for pal::Ink next to the shape.
void RimLight(Canvas& c, Colour rim) {
  Canvas src = c;
  auto clear = [&](int x, int y) { return AlphaOf(src.Get(x, y)) == 0; };
  for (int y = 0; y < c.h; ++y)
    for (int x = 0; x < c.w; ++x) {
      Colour p = src.Get(x, y);
      if (AlphaOf(p) == 0 || p == pal::Ink || p == pal::Black) continue;
      // The pixel just inside the outline on the right (or lower right) of the shape.
      bool edge = src.Get(x + 1, y) == pal::Ink && (clear(x + 2, y) || clear(x + 1, y - 1) || clear(x + 1, y + 1));
      if (edge) c.Set(x, y, rim);
    }
}

// Built once, on the first call, and shared afterwards. Letters bound to a ramp's base colour are
// shaded later; the others stay flat unless their colour happens to equal a base.
const GridPalette& SpritePalette() {
  static const GridPalette palette{{
      {'n', pal::Ink},        {'k', pal::Black},      {'W', pal::White},
      {'i', pal::Ice},        {'S', mat::Steel.base}, {'G', pal::Grey},
      {'D', pal::DimGrey},    {'C', pal::Charcoal},   {'s', mat::Skin.base},
      {'T', mat::Shirt.base}, {'h', mat::Hat.base},   {'H', pal::Umber},
      {'p', mat::Trousers.base}, {'b', mat::Boot.base}, {'g', mat::Pack.base},
      {'r', mat::Scarf.base}, {'w', mat::Wood.base},  {'o', mat::Gold.base},
      {'y', pal::Yellow},     {'B', pal::Bronze},     {'u', pal::Umber},
      {'a', mat::Bandage.base}, {'e', pal::Red},      {'E', pal::Yellow},
      {'x', mat::Bone.base},  {'t', mat::Stone.base}, {'c', mat::Cloth.base},
      {'l', mat::Slime.base}, {'L', pal::Lime},       {'m', pal::Moss},
      {'P', pal::Plum},       {'q', pal::Tan},        {'v', pal::Navy},
      {'R', pal::Rose},       {'O', pal::Orange},     {'K', pal::Khaki},
      {'z', pal::Purple},     {'Z', pal::Pink},       {'j', pal::Teal},
      {'f', pal::Sky},        {'F', pal::Cyan},
  }};
  return palette;
}

Canvas RotateSprite(const Canvas& src, double degrees, int size) {
  Canvas out(size, size);
  double a = degrees * 3.14159265358979 / 180.0, ca = std::cos(a), sa = std::sin(a);
  double cx = (src.w - 1) / 2.0, cy = (src.h - 1) / 2.0, oc = (size - 1) / 2.0;
  for (int y = 0; y < size; ++y)
    for (int x = 0; x < size; ++x) {
      double dx = x - oc, dy = y - oc;
      // Works backwards, from each target pixel to its source, so the result has no holes.
      // Positive angles turn clockwise on screen: at 90 degrees the pixel right of the centre
      // comes from above it. Positions may fall outside the source, and Get has to accept them.
      double sx = ca * dx + sa * dy + cx, sy = -sa * dx + ca * dy + cy;
      int ix = int(std::lround(sx)), iy = int(std::lround(sy));
      out.Set(x, y, src.Get(ix, iy));
    }
  return out;
}

void Limb(Canvas& c, int x0, int y0, int x1, int y1, int width, Colour base) {
  // A round brush of the limb's width stamped along the bone.
  int steps = std::max(std::abs(x1 - x0), std::abs(y1 - y0));
  // The brush is centred for odd widths and leans one pixel right and down for even ones: width 3
  // covers -1 to 1, width 4 covers -1 to 2.
  int lo = -(width - 1) / 2;
  for (int s = 0; s <= steps; ++s) {
    // One stamp per pixel of the longer axis, so there are no gaps. A limb of no length has 0
    // steps; the test avoids dividing by it and leaves a single stamp.
    int px = x0 + (steps ? int(std::lround((x1 - x0) * double(s) / steps)) : 0);
    int py = y0 + (steps ? int(std::lround((y1 - y0) * double(s) / steps)) : 0);
    for (int dy = 0; dy < width; ++dy)
      for (int dx = 0; dx < width; ++dx) {
        // From width 4 up the brush loses its four corners to look round; smaller brushes stay
        // square, since they would lose too much.
        bool corner = width >= 4 && (dx == 0 || dx == width - 1) && (dy == 0 || dy == width - 1);
        if (!corner) c.Set(px + lo + dx, py + lo + dy, base);
      }
  }
}
