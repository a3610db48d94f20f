/*
 * Sizes a tile grid from the picture's cell, paints each frame enlarged over a checkerboard, and
 * writes the sheets one by one until a write fails.
 */
#include "contact_sheet.h"

#include <algorithm>
#include <filesystem>

#include "glyphs.h"
#include "palette.h"

Canvas MakeContactSheet(const PictureFile& p) {
  int cw = p.cellW ? p.cellW : p.image.w, ch = p.cellH ? p.cellH : p.image.h;
  int frames = p.cellW ? p.frames : 1;
  // A 48 by 96 cell is too tall for 4x and gets 2x, so its tile is 102 by 212 and 30 frames fill 2
  // rows of up to 17.
  int scale = cw <= 48 && ch <= 72 ? 4 : (cw <= 160 && ch <= 160 ? 2 : 1);
  const int gap = 6, label = 14;
  int tileW = cw * scale + gap, tileH = ch * scale + gap + label;
  // At least 1, even for a tile wider than 1800, as the next line divides by it.
  int perRow = std::max(1, std::min(frames, 1800 / tileW));
  int rows = (frames + perRow - 1) / perRow;
  Canvas sheet(perRow * tileW + gap, rows * tileH + gap + 16, pal::Ink);
  TextStyle text;
  text.shadow = pal::Black;
  DrawText(sheet, gap, 4, p.name, text);
  for (int f = 0; f < frames; ++f) {
    int fx = p.cellW ? (f % (p.image.w / cw)) * cw : 0;
    int fy = p.cellW ? (f / (p.image.w / cw)) * ch : 0;
    int ox = gap + (f % perRow) * tileW, oy = 16 + gap + (f / perRow) * tileH;
    DrawText(sheet, ox, oy + 2, std::to_string(f), text);
    oy += label;
    for (int y = 0; y < ch * scale; ++y)
      for (int x = 0; x < cw * scale; ++x) {
        bool dark = ((x / 8) + (y / 8)) % 2;
        Colour back = dark ? Rgb(150, 150, 160) : Rgb(200, 200, 210);
        Colour c = p.image.Get(fx + x / scale, fy + y / scale);
        // Cleared mask pixels stay at alpha 0 below, so the checkerboard shows through them.
        if (!p.alpha && c == pal::Mask) c = kClear;
        sheet.Set(ox + x, oy + y, back);
        if (!p.alpha) c = WithAlpha(c, c ? 255 : 0);
        sheet.Blend(ox + x, oy + y, c);
      }
  }
  return sheet;
}

bool WriteContactSheets(const std::string& dir, const std::vector<PictureFile>& pictures) {
  for (const PictureFile& p : pictures) {
    std::string file = p.name;
    // A slash left in the name would point into a subfolder of dir.
    std::replace(file.begin(), file.end(), '/', '_');
    if (!WritePng((std::filesystem::path(dir) / file).string(), MakeContactSheet(p), false))
      return false;
  }
  return true;
}
