// The play screen, one layer per drawer: background, wall decorations, room tiles,
// exit door, items, traps, thrown weapons, enemies, and the status bar below the room.
// Positions are pixels of the play view: (0, 0) is the room's top-left corner.
#include <algorithm>
#include <vector>

#include "shell/screens.h"
#include "world/media.h"
#include "world/state.h"

namespace {

using StaticOp = ShellState::StaticOp;
using StaticLayers = ShellState::StaticLayers;
using BackdropTile = ShellState::BackdropTile;

bool InRoomShown(int32_t rx, int32_t ry) { return rx == World.RoomX && ry == World.RoomY; }

void StepCycle(int32_t& value, int32_t& step) {
  value += step;
  if (value < 1 || value > 254) step = -step;
}

void StepBackground() {
  StepCycle(Shell.BgRed, Shell.BgRedStep);
  StepCycle(Shell.BgGreen, Shell.BgGreenStep);
}

void SetBackgroundColour() { SetColor(Shell.BgRed, Shell.BgGreen, 100); }

// The static layers go through a sink, which draws each picture or glow as it comes
// (DrawOp) or records it for the room cache, so both follow the same walk.
template <class Sink> void EmitPicture(Sink& sink, const Image* image, int32_t frame, int32_t x, int32_t y) {
  if (image && frame >= 0 && frame < image->frameCount) sink(StaticOp{image, frame, x, y});
}

void DrawOp(const StaticOp& op) {
  if (!op.image) {
    SetColor(Shell.StatusGlow, 0, 0);
    DrawFilledRect(static_cast<float>(op.x), static_cast<float>(op.y), 60, 58);
    return;
  }
  DrawUntinted(op.image, static_cast<float>(op.x), static_cast<float>(op.y), op.frame);
}

template <class Sink> void EmitStatuses(Sink&& sink) {
  WalkList(World.StatusIter, [&] {
    const bbstatuses& s = *World.StatusIter;
    if (!InRoomShown(s.roomx, s.roomy)) return;
    sink(StaticOp{nullptr, 0, s.x * 24 + 21, s.y * 24 + 15});
    EmitPicture(sink, Gfx.StatusImage, s.frame + World.BackdropFrame * 2, s.x * 24, s.y * 24);
  });
}

template <class Sink> void EmitRoomTiles(int32_t mapX0, int32_t mapY0, int32_t tileSet, Sink&& sink) {
  int32_t t = tileSet * 3;
  // A carried ladder cell (a stone block's or a stuck roller's) drawn as the tile pass would.
  auto carried = [&](int32_t code, int32_t x, int32_t y, int32_t wanted) {
    if (code != wanted) return;
    EmitPicture(sink, Gfx.BricksImage, code == TileLadder ? t + 2 : 18, x, y);
  };
  // Cells carried by stone blocks: the saved codes of the block's right column.
  WalkList(World.TrapIter, [&] {
    const bbTraps& trap = *World.TrapIter;
    if (trap.Kind != 2 || !InRoomShown(trap.Roomx, trap.Roomy)) return;
    int32_t x = (trap.X + 1) * 24, y = trap.Y * 24;
    carried(trap.Block2, x, y, TileLadder);
    carried(trap.Block4, x, y + 24, TileLadder);
    carried(trap.Block2, x, y, TileTrapLadder);
    carried(trap.Block4, x, y + 24, TileTrapLadder);
  });
  // Coffins of walkers and chasers, and the cells a stuck roller holds.
  WalkList(World.EnemyIter, [&] {
    const bbEnemies& e = *World.EnemyIter;
    if ((e.Kind == EnemyWalker || e.Kind == EnemyChaser) && InRoomShown(e.OriginRoomX, e.OriginRoomY)) {
      EmitPicture(sink, Gfx.DoorsImage, e.CoffineCounter + 24 + e.Kind * 3, e.CoffineX, e.CoffineY);
    } else if (e.Kind == EnemyRoller && e.State == EnemyStuck && InRoomShown(e.RoomX, e.RoomY)) {
      int32_t lx = e.x - e.RoomX * 768, ly = e.y - e.RoomY * 576;
      carried(e.Block1, lx, ly, TileLadder);
      carried(e.Block3, lx, ly + 24, TileLadder);
      carried(e.Block1, lx, ly, TileTrapLadder);
      carried(e.Block3, lx, ly + 24, TileTrapLadder);
      carried(e.Block2, lx + 24, ly, TileLadder);
      carried(e.Block4, lx + 24, ly + 24, TileLadder);
      carried(e.Block2, lx + 24, ly, TileTrapLadder);
      carried(e.Block4, lx + 24, ly + 24, TileTrapLadder);
    }
  });
  // The tiles themselves, over what the two passes drew.
  const Image* bricks = Gfx.BricksImage;
  if (!bricks) return;
  for (int32_t row = 0; row < 24; ++row) {
    for (int32_t col = 0; col < 32; ++col) {
      int32_t code = MapAt(mapX0 + col, mapY0 + row);
      if (code >= TileSolid && code <= TileLadder) {
        EmitPicture(sink, bricks, t + code - 1, col * 24, row * 24);
      } else if (code == TileTrapLadder) {
        EmitPicture(sink, bricks, 18, col * 24, row * 24);
      }
    }
  }
}

// The screen rectangle the viewport leaves to draw in, when the origin is a whole pixel.
struct ScreenRect {
  int32_t x0, y0, x1, y1;
  bool operator==(const ScreenRect&) const = default;
};

bool DrawArea(ScreenRect& area, int32_t& ox, int32_t& oy) {
  float fx, fy;
  GetDrawOrigin(fx, fy);
  ox = static_cast<int32_t>(fx);
  oy = static_cast<int32_t>(fy);
  if (static_cast<float>(ox) != fx || static_cast<float>(oy) != fy) return false;
  int32_t vx, vy, vw, vh;
  GetDrawViewport(vx, vy, vw, vh);
  area = {std::max(vx, 0), std::max(vy, 0), std::min(vx + vw, kScreenWidth), std::min(vy + vh, kScreenHeight)};
  return area.x0 < area.x1 && area.y0 < area.y1;
}

// The backdrop drawn over a uniform colour gives the same tile at every place of the grid,
// so each colour's tile is made once and then drawn as an opaque picture: the same pixels
// at a fraction of the blending work. Null when the tile cannot be made here: a see-through
// drawing, or no room for the copy at the origin inside the viewport.
const Image* ShadeTile(const Image* back, int32_t frame) {
  if (GetAlpha() != 1.0f) return nullptr;
  const int32_t blend = GetBlend();
  Shell.BackdropTilesClock += 1;
  for (BackdropTile& tile : Shell.BackdropTiles) {
    if (tile.red == Shell.BgRed && tile.green == Shell.BgGreen && tile.source == back && tile.frame == frame &&
        tile.blend == blend) {
      tile.lastUse = Shell.BackdropTilesClock;
      return tile.image;
    }
  }
  ScreenRect area;
  int32_t ox, oy;
  if (!DrawArea(area, ox, oy)) return nullptr;
  const int32_t fw = back->frameWidth, fh = back->frameHeight;
  if (ox < area.x0 || oy < area.y0 || ox + fw > area.x1 || oy + fh > area.y1) return nullptr;
  BackdropTile* slot = nullptr;
  if (Shell.BackdropTiles.size() < 64) {
    slot = &Shell.BackdropTiles.emplace_back();
  } else {
    slot = &*std::min_element(Shell.BackdropTiles.begin(), Shell.BackdropTiles.end(),
                              [](const BackdropTile& a, const BackdropTile& b) { return a.lastUse < b.lastUse; });
  }
  if (!slot->image || slot->image->frameWidth != fw || slot->image->frameHeight != fh) {
    delete slot->image;
    slot->image = CreateBlankImage(fw, fh, 1, kImageFlagsDefault);
  }
  // The colour and the backdrop drawn over the tile's own place only, then taken back;
  // whatever draws the background next covers that place again.
  int32_t vx, vy, vw, vh;
  GetDrawViewport(vx, vy, vw, vh);
  SetViewport(ox, oy, fw, fh);
  SetBackgroundColour();
  DrawFilledRect(0, 0, 800, 600);
  DrawUntintedTiles(back, 0, 0, frame);
  SetViewport(vx, vy, vw, vh);
  GrabScreenToImage(slot->image, ox, oy, 0);
  *slot = {Shell.BgRed, Shell.BgGreen, slot->image, back, frame, blend, Shell.BackdropTilesClock};
  return slot->image;
}

bool ValidBackdrop(const Image* back, int32_t frame) { return back && frame >= 0 && frame < back->frameCount; }

// The background colour and the backdrop, without stepping the colour.
void PaintBackground() {
  SetBackgroundColour();
  const Image* back = Gfx.BackImage;
  int32_t frame = World.BackdropFrame;
  if (!ValidBackdrop(back, frame)) {
    DrawFilledRect(0, 0, 800, 600);
    return;
  }
  const Image* tile = Shell.DrawFromScratch ? nullptr : ShadeTile(back, frame);
  if (tile) {
    DrawUntintedTiles(tile, 0, 0, 0);
  } else {
    DrawFilledRect(0, 0, 800, 600);
    DrawUntintedTiles(back, 0, 0, frame);
  }
}

// --- The room cache ------------------------------------------------------------------------
//
// Everything the static layers draw is a picture frame or a glow rectangle (the ops), over
// the background colour and the backdrop. The colour cycles every frame, so the cache
// keeps, for the ops as they stand, each pixel that no cycle can reach (some opaque
// picture pixel covers it after the last glow) with its final value; every other pixel
// shows the backdrop's tile of the current shade (one copy made per shade), except in
// the patches: the 24 by 24 squares where a glow or a part-transparent picture pixel lies
// over the changing colours, which are drawn anew from their own ops every frame. A frame
// whose ops differ from the cached ones (a cell, a coffin, a carried cell or a decoration
// changed, another room or tile set) or whose viewport or origin moved rebuilds the cache.

constexpr int32_t kPatch = 24;
enum PixelReach : uint8_t { ReachBackdrop = 0, ReachCycled = 1, ReachFixed = 2 };

// The screen pixels an op covers.
ScreenRect OpRect(const StaticOp& op, int32_t ox, int32_t oy) {
  if (!op.image) return {op.x + ox, op.y + oy, op.x + ox + 60, op.y + oy + 58};
  int32_t x = op.x + ox - op.image->handleX, y = op.y + oy - op.image->handleY;
  return {x, y, x + op.image->frameWidth, y + op.image->frameHeight};
}

void RebuildStaticLayers(StaticLayers& cache, const ScreenRect& area, int32_t ox, int32_t oy) {
  const int32_t w = area.x1 - area.x0, h = area.y1 - area.y0;
  // Which pixels the colour cycles reach, op by op in drawing order (kept between builds).
  static std::vector<uint8_t> reach;
  reach.assign(static_cast<size_t>(w) * h, ReachBackdrop);
  // n pixels of an op's row over n entries of `reach`, every pixel of alpha `alpha` (0:
  // look at each).
  auto paint = [](uint8_t* at, const uint32_t* src, int32_t n, uint32_t alpha) {
    if (alpha == 255) {
      std::fill(at, at + n, ReachFixed);
      return;
    }
    for (int32_t i = 0; i < n; ++i) {
      const uint32_t pa = alpha ? alpha : src[i] >> 24;
      if (pa == 255) {
        at[i] = ReachFixed;
      } else if (pa != 0 && at[i] != ReachFixed) {
        at[i] = ReachCycled;
      }
    }
  };
  for (const StaticOp& op : cache.ops) {
    const ScreenRect r = OpRect(op, ox, oy);
    const int32_t x0 = std::max(r.x0, area.x0), x1 = std::min(r.x1, area.x1);
    const int32_t y0 = std::max(r.y0, area.y0), y1 = std::min(r.y1, area.y1);
    if (x0 >= x1) continue;
    const Image* image = op.image;
    const Image::FrameRuns* runs = nullptr;
    if (image && static_cast<size_t>(op.frame) < image->rowRuns.size() &&
        image->rowRuns[op.frame].rowStart.size() == static_cast<size_t>(image->frameHeight) + 1) {
      runs = &image->rowRuns[op.frame];
    }
    // Frame columns [a, b) land on the area's columns from x0 on.
    const int32_t a = x0 - r.x0, b = x1 - r.x0;
    for (int32_t y = y0; y < y1; ++y) {
      uint8_t* line = reach.data() + static_cast<size_t>(y - area.y0) * w + (x0 - area.x0);
      if (!image) {
        std::fill(line, line + (b - a), ReachCycled);
        continue;
      }
      const uint32_t* src = image->Frame(op.frame) + static_cast<size_t>(y - r.y0) * image->frameWidth;
      if (!runs) {
        paint(line, src + a, b - a, 0);
        continue;
      }
      // Clear pixels lie between the runs and change nothing.
      const Image::Run* run = runs->runs.data() + runs->rowStart[y - r.y0];
      const Image::Run* end = runs->runs.data() + runs->rowStart[y - r.y0 + 1];
      for (; run != end; ++run) {
        const int32_t ra = std::max<int32_t>(run->x0, a), rb = std::min<int32_t>(run->x1, b);
        if (ra < rb) paint(line + (ra - a), src + ra, rb - ra, run->alpha);
      }
    }
  }
  // The screen as just drawn holds the final value of every fixed pixel.
  const uint32_t* screen = ScreenPixels();
  cache.fixed.resize(static_cast<size_t>(w) * h);
  for (int32_t y = 0; y < h; ++y) {
    const uint32_t* from = screen + static_cast<size_t>(y + area.y0) * kScreenWidth + area.x0;
    const uint8_t* at = reach.data() + static_cast<size_t>(y) * w;
    uint32_t* to = cache.fixed.data() + static_cast<size_t>(y) * w;
    for (int32_t x = 0; x < w; ++x) to[x] = (0xFF000000u | from[x]) & (0u - static_cast<uint32_t>(at[x] == ReachFixed));
  }
  // Each square: a patch when a cycle reaches one of its pixels (patches are joined along
  // each row of squares), else what the compose finds there.
  cache.patches.clear();
  cache.squares.clear();
  for (int32_t py = area.y0; py < area.y1; py += kPatch) {
    const int32_t py1 = std::min(py + kPatch, area.y1);
    StaticLayers::Patch* open = nullptr;
    for (int32_t px = area.x0; px < area.x1; px += kPatch) {
      const int32_t px1 = std::min(px + kPatch, area.x1);
      uint32_t seen = 0;   // bit r set when a pixel's reach is r
      for (int32_t y = py; y < py1; ++y) {
        const uint8_t* line = reach.data() + static_cast<size_t>(y - area.y0) * w + (px - area.x0);
        for (int32_t x = 0; x < px1 - px; ++x) seen |= 1u << line[x];
      }
      if (seen & (1u << ReachCycled)) {
        // Drawn anew every frame over the backdrop: none of its pixels is kept.
        cache.squares.push_back(SquarePattern);
        if (open) {
          open->x1 = px1;
        } else {
          open = &cache.patches.emplace_back(StaticLayers::Patch{px, py, px1, py1, {}});
        }
        continue;
      }
      open = nullptr;
      const bool fixed = seen & (1u << ReachFixed), backdrop = seen & (1u << ReachBackdrop);
      cache.squares.push_back(fixed && backdrop ? SquareMixed : fixed ? SquareLayer : SquarePattern);
    }
  }
  for (StaticLayers::Patch& patch : cache.patches) {
    for (int32_t y = patch.y0; y < patch.y1; ++y) {
      uint32_t* line = cache.fixed.data() + static_cast<size_t>(y - area.y0) * w + (patch.x0 - area.x0);
      std::fill(line, line + (patch.x1 - patch.x0), 0u);
    }
    for (size_t i = 0; i < cache.ops.size(); ++i) {
      const ScreenRect r = OpRect(cache.ops[i], ox, oy);
      if (r.x0 < patch.x1 && patch.x0 < r.x1 && r.y0 < patch.y1 && patch.y0 < r.y1) {
        patch.ops.push_back(static_cast<int32_t>(i));
      }
    }
  }
}

// The background, the decorations and the room's tiles, their colours already stepped.
void PaintStaticLayers() {
  std::vector<StaticOp>& ops = Shell.RoomOps;
  ops.clear();
  ops.reserve(1024);
  auto record = [&](const StaticOp& op) { ops.push_back(op); };
  EmitStatuses(record);
  EmitRoomTiles(World.RoomX * 32, World.RoomY * 24, World.TileSet, record);

  const Image* back = Gfx.BackImage;
  const int32_t frame = World.BackdropFrame;
  ScreenRect area;
  int32_t ox = 0, oy = 0;
  const Image* tile = nullptr;
  const bool cacheable = !Shell.DrawFromScratch && GetBlend() == kBlendAlpha && GetAlpha() == 1.0f &&
                         ValidBackdrop(back, frame) && DrawArea(area, ox, oy) && (tile = ShadeTile(back, frame));
  StaticLayers& cache = Shell.RoomLayers;
  const bool hit = cacheable && cache.valid && cache.back == back && cache.backFrame == frame &&
                   ScreenRect{cache.x0, cache.y0, cache.x1, cache.y1} == area && cache.ox == ox && cache.oy == oy &&
                   cache.ops == ops;
  const bool glow = std::any_of(ops.begin(), ops.end(), [](const StaticOp& op) { return !op.image; });
  if (!hit) {
    PaintBackground();
    for (const StaticOp& op : ops) DrawOp(op);
    if (!cacheable) {
      cache.valid = false;
      return;
    }
    cache.ops.swap(ops);
    cache.back = back;
    cache.backFrame = frame;
    cache.x0 = area.x0, cache.y0 = area.y0, cache.x1 = area.x1, cache.y1 = area.y1;
    cache.ox = ox, cache.oy = oy;
    cache.glow = glow;
    RebuildStaticLayers(cache, area, ox, oy);
    cache.valid = true;
    cache.builds += 1;
    ClearScreenDamage();
    return;
  }
  // The squares of fixed pixels that nothing has drawn over since the last frame still
  // hold them and are left alone.
  ComposeOverPattern(cache.fixed.data(), area.x0, area.y0, area.x1 - area.x0, area.y1 - area.y0, tile, 0, ox, oy,
                     cache.squares.data(), kPatch);
  int32_t vx, vy, vw, vh;
  GetDrawViewport(vx, vy, vw, vh);
  for (const StaticLayers::Patch& patch : cache.patches) {
    SetViewport(patch.x0, patch.y0, patch.x1 - patch.x0, patch.y1 - patch.y0);
    for (int32_t i : patch.ops) DrawOp(cache.ops[i]);
  }
  SetViewport(vx, vy, vw, vh);
  ClearScreenDamage();
  // The colour the drawers leave: the glow after a decoration, else the background's.
  if (cache.glow) {
    SetColor(Shell.StatusGlow, 0, 0);
  } else {
    SetBackgroundColour();
  }
}

}  // namespace

void DrawRectOutline(float x0, float y0, float x1, float y1) {
  DrawLineSegment(x0, y0, x1, y0, 1);
  DrawLineSegment(x0, y0, x0, y1, 1);
  DrawLineSegment(x1, y0, x1, y1, 1);
  DrawLineSegment(x0, y1, x1, y1, 1);
}

void DrawBackground() {
  StepBackground();
  PaintBackground();
  SetBackgroundColour();
}

void DrawStatuses() {
  StepCycle(Shell.StatusGlow, Shell.StatusGlowStep);
  EmitStatuses(DrawOp);
}

void DrawRoomTiles(int32_t mapX0, int32_t mapY0, int32_t tileSet) { EmitRoomTiles(mapX0, mapY0, tileSet, DrawOp); }

void DrawExitDoor() {
  const bbExitDoors& door = *World.ExitDoor;
  if (door.State > DoorNotPlaced && InRoomShown(door.roomx, door.roomy)) {
    DrawUntinted(Gfx.XDoorImage, static_cast<float>(door.x * 24), static_cast<float>(door.y * 24), door.Frame);
  }
}

void DrawItems() {
  Shell.ItemAnimTick += 1;
  if (Shell.ItemAnimTick >= 8) {
    Shell.ItemAnimTick = 0;
    Shell.ItemAnimFrame = (Shell.ItemAnimFrame + 1) % 8;
  }
  WalkList(World.ItemIter, [&] {
    const bbItems& item = *World.ItemIter;
    if (!InRoomShown(item.RoomX, item.RoomY)) return;
    DrawUntinted(Gfx.ItemsImage, static_cast<float>(item.X * 24), static_cast<float>(item.Y * 24),
                 item.frame + Shell.ItemAnimFrame);
  });
}

void DrawTraps() {
  WalkList(World.TrapIter, [&] {
    const bbTraps& trap = *World.TrapIter;
    if (!InRoomShown(trap.Roomx, trap.Roomy)) return;
    float x = static_cast<float>(trap.X * 24), y = static_cast<float>(trap.Y * 24);
    switch (trap.Kind) {
      case 0:
        if (World.InEditor == 1) {
          SetColor(0, 0, 200);
          DrawFilledRect(x, y, 24, static_cast<float>(trap.Height * 24 + 48));
        }
        DrawUntinted(Gfx.BricksImage, x, y, 19);
        break;
      case 1: DrawUntinted(Gfx.XDoorImage, x, y, 31); break;
      case 2: DrawUntinted(Gfx.ItemsImage, x, y, 63); break;
      case 3: DrawUntinted(Gfx.BricksImage, x, y, 18); break;
      case 4: case 5: case 6: case 7: DrawUntinted(Gfx.DoorsImage, x, y, trap.Frame); break;
      default: break;
    }
  });
}

void DrawWeapons() {
  WalkList(World.WeaponIter, [&] {
    const bbWeapons& w = *World.WeaponIter;
    if (!InRoomShown(w.roomx, w.roomy) || w.State == WeaponDone) return;
    DrawUntinted(Gfx.ItemsImage, static_cast<float>(w.x - w.roomx * kRoomWidth),
                 static_cast<float>(w.y - w.roomy * kRoomHeight), w.Frame + w.framecounter);
  });
}

void DrawEnemies() {
  WalkList(World.EnemyIter, [&] {
    const bbEnemies& e = *World.EnemyIter;
    if (!InRoomShown(e.RoomX, e.RoomY) || e.Visible != 1) return;
    DrawUntinted(Gfx.EnemiesImage, static_cast<float>(e.x - e.RoomX * kRoomWidth),
                 static_cast<float>(e.y - e.RoomY * kRoomHeight), e.frame + e.framecounter);
  });
}

void DrawStatusBar() {
  if (World.TutorialMode == 0) {
    DrawUntinted(Gfx.ScoreBarImage, 0, 576);
    DrawProportionalText(IntToString(World.Player->Score), 385, 583);
    return;
  }
  int32_t n = World.TutorialNumber;
  const std::string& title = (n >= 0 && n < 12) ? Shell.TutorialTitles[n] : Shell.TutorialTitles[0];
  int32_t w = FontTextWidth(title);
  SetColor(0, 200, 255);
  DrawLineSegment(0, 576, 767, 576, 1);
  DrawLineSegment(0, 576, 0, 599, 1);
  DrawLineSegment(767, 576, 767, 599, 1);
  DrawLineSegment(0, 599, 767, 599, 1);
  SetColor(0, 0, 0);
  DrawFilledRect(1, 577, 765, 22);
  DrawProportionalText(title, 432 - w / 2, 580);
  DrawCapsText(Line(LineTutorialBanner), 3, 3, 0);
}

void DrawRoom() {
  StepBackground();
  StepCycle(Shell.StatusGlow, Shell.StatusGlowStep);
  PaintStaticLayers();
  DrawExitDoor();
  DrawItems();
  DrawTraps();
  DrawWeapons();
  DrawEnemies();
}
