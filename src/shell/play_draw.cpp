// The play screen, one layer per drawer: background, wall decorations, room tiles,
// exit door, items, traps, thrown weapons, enemies, and the status bar below the room.
// Positions are pixels of the play view: (0, 0) is the room's top-left corner.
#include "shell/screens.h"
#include "world/media.h"
#include "world/state.h"

namespace {

bool InRoomShown(int32_t rx, int32_t ry) { return rx == World.RoomX && ry == World.RoomY; }

// A carried ladder cell (a stone block's or a stuck roller's) drawn as the tile pass would.
void DrawCarriedCell(int32_t code, int32_t x, int32_t y, int32_t t, int32_t wanted) {
  if (code != wanted) return;
  if (code == TileLadder) DrawUntinted(Gfx.BricksImage, static_cast<float>(x), static_cast<float>(y), t + 2);
  if (code == TileTrapLadder) DrawUntinted(Gfx.BricksImage, static_cast<float>(x), static_cast<float>(y), 18);
}

void StepCycle(int32_t& value, int32_t& step) {
  value += step;
  if (value < 1 || value > 254) step = -step;
}

using BackdropTile = ShellState::BackdropTile;

// The backdrop drawn over a uniform colour gives the same tile at every place of the grid,
// so each colour's tile is grabbed once from the screen and then drawn as an opaque
// picture: the same pixels at a fraction of the blending work.
BackdropTile* CachedBackdrop(const Image* back, int32_t frame, bool& grabbable) {
  grabbable = false;
  if (GetAlpha() != 1.0f) return nullptr;
  if (Shell.BackdropTilesSource != back || Shell.BackdropTilesFrame != frame ||
      Shell.BackdropTilesBlend != GetBlend()) {
    for (BackdropTile& tile : Shell.BackdropTiles) tile.red = tile.green = -1;
    Shell.BackdropTilesSource = back;
    Shell.BackdropTilesFrame = frame;
    Shell.BackdropTilesBlend = GetBlend();
  }
  for (BackdropTile& tile : Shell.BackdropTiles) {
    if (tile.red == Shell.BgRed && tile.green == Shell.BgGreen) return &tile;
  }
  // The copy at (0, 0) must lie wholly inside the viewport to be grabbed.
  float ox, oy;
  GetDrawOrigin(ox, oy);
  int32_t vx, vy, vw, vh;
  GetDrawViewport(vx, vy, vw, vh);
  int32_t x = static_cast<int32_t>(ox), y = static_cast<int32_t>(oy);
  grabbable = static_cast<float>(x) == ox && static_cast<float>(y) == oy && x >= vx && y >= vy &&
              x + back->frameWidth <= vx + vw && y + back->frameHeight <= vy + vh &&
              x + back->frameWidth <= kScreenWidth && y + back->frameHeight <= kScreenHeight;
  return nullptr;
}

void GrabBackdrop(const Image* back) {
  BackdropTile* slot = nullptr;
  for (BackdropTile& tile : Shell.BackdropTiles) {
    if (tile.red < 0) {
      slot = &tile;
      break;
    }
  }
  if (!slot) {
    if (Shell.BackdropTiles.size() >= 64) return;
    Shell.BackdropTiles.push_back({});
    slot = &Shell.BackdropTiles.back();
    slot->image = CreateBlankImage(back->frameWidth, back->frameHeight, 1, kImageFlagsDefault);
  }
  float ox, oy;
  GetDrawOrigin(ox, oy);
  GrabScreenToImage(slot->image, static_cast<int32_t>(ox), static_cast<int32_t>(oy), 0);
  slot->red = Shell.BgRed;
  slot->green = Shell.BgGreen;
}

}  // namespace

void DrawRectOutline(float x0, float y0, float x1, float y1) {
  DrawLineSegment(x0, y0, x1, y0, 1);
  DrawLineSegment(x0, y0, x0, y1, 1);
  DrawLineSegment(x1, y0, x1, y1, 1);
  DrawLineSegment(x0, y1, x1, y1, 1);
}

void DrawBackground() {
  StepCycle(Shell.BgRed, Shell.BgRedStep);
  StepCycle(Shell.BgGreen, Shell.BgGreenStep);
  SetColor(Shell.BgRed, Shell.BgGreen, 100);
  const Image* back = Gfx.BackImage;
  int32_t frame = World.BackdropFrame;
  if (!back || frame < 0 || frame >= back->frameCount) {
    DrawFilledRect(0, 0, 800, 600);
    return;
  }
  bool grabbable = false;
  BackdropTile* cached = CachedBackdrop(back, frame, grabbable);
  SetColor(255, 255, 255);
  if (cached) {
    TileImageFrame(cached->image, 0, 0, 0);
  } else {
    SetColor(Shell.BgRed, Shell.BgGreen, 100);
    DrawFilledRect(0, 0, 800, 600);
    SetColor(255, 255, 255);
    TileImageFrame(back, 0, 0, frame);
    if (grabbable) GrabBackdrop(back);
  }
  SetColor(Shell.BgRed, Shell.BgGreen, 100);
}

void DrawStatuses() {
  StepCycle(Shell.StatusGlow, Shell.StatusGlowStep);
  WalkList(World.StatusIter, [&] {
    const bbstatuses& s = *World.StatusIter;
    if (!InRoomShown(s.roomx, s.roomy)) return;
    SetColor(Shell.StatusGlow, 0, 0);
    DrawFilledRect(static_cast<float>(s.x * 24 + 21), static_cast<float>(s.y * 24 + 15), 60, 58);
    DrawUntinted(Gfx.StatusImage, static_cast<float>(s.x * 24), static_cast<float>(s.y * 24),
                 s.frame + World.BackdropFrame * 2);
  });
}

void DrawRoomTiles(int32_t mapX0, int32_t mapY0, int32_t tileSet) {
  int32_t t = tileSet * 3;
  // Cells carried by stone blocks: the saved codes of the block's right column.
  WalkList(World.TrapIter, [&] {
    const bbTraps& trap = *World.TrapIter;
    if (trap.Kind != TrapStoneBlock || !InRoomShown(trap.Roomx, trap.Roomy)) return;
    int32_t x = (trap.X + 1) * 24, y = trap.Y * 24;
    DrawCarriedCell(trap.Block2, x, y, t, TileLadder);
    DrawCarriedCell(trap.Block4, x, y + 24, t, TileLadder);
    DrawCarriedCell(trap.Block2, x, y, t, TileTrapLadder);
    DrawCarriedCell(trap.Block4, x, y + 24, t, TileTrapLadder);
  });
  // Coffins of walkers and chasers, and the cells a stuck roller holds.
  WalkList(World.EnemyIter, [&] {
    const bbEnemies& e = *World.EnemyIter;
    if ((e.Kind == EnemyWalker || e.Kind == EnemyChaser) && InRoomShown(e.OriginRoomX, e.OriginRoomY)) {
      DrawUntinted(Gfx.DoorsImage, static_cast<float>(e.CoffineX), static_cast<float>(e.CoffineY),
                   e.CoffineCounter + 24 + e.Kind * 3);
    } else if (e.Kind == EnemyRoller && e.State == EnemyStuck && InRoomShown(e.RoomX, e.RoomY)) {
      int32_t lx = e.x - e.RoomX * kRoomWidth, ly = e.y - e.RoomY * kRoomHeight;
      DrawCarriedCell(e.Block1, lx, ly, t, TileLadder);
      DrawCarriedCell(e.Block3, lx, ly + 24, t, TileLadder);
      DrawCarriedCell(e.Block1, lx, ly, t, TileTrapLadder);
      DrawCarriedCell(e.Block3, lx, ly + 24, t, TileTrapLadder);
      DrawCarriedCell(e.Block2, lx + 24, ly, t, TileLadder);
      DrawCarriedCell(e.Block4, lx + 24, ly + 24, t, TileLadder);
      DrawCarriedCell(e.Block2, lx + 24, ly, t, TileTrapLadder);
      DrawCarriedCell(e.Block4, lx + 24, ly + 24, t, TileTrapLadder);
    }
  });
  // The tiles themselves, over what the two passes drew.
  const Image* bricks = Gfx.BricksImage;
  if (!bricks) return;
  int r, g, b;
  GetDrawColor(r, g, b);
  SetColor(255, 255, 255);
  for (int32_t row = 0; row < 24; ++row) {
    for (int32_t col = 0; col < 32; ++col) {
      int32_t code = MapAt(mapX0 + col, mapY0 + row);
      int32_t frame;
      if (code >= TileSolid && code <= TileLadder) {
        frame = t + code - 1;
      } else if (code == TileTrapLadder) {
        frame = 18;
      } else {
        continue;
      }
      if (frame >= 0 && frame < bricks->frameCount) {
        DrawImageFrame(bricks, static_cast<float>(col * 24), static_cast<float>(row * 24), frame);
      }
    }
  }
  SetColor(r, g, b);
}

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
  DrawBackground();
  DrawStatuses();
  DrawRoomTiles(World.RoomX * 32, World.RoomY * 24, World.TileSet);
  DrawExitDoor();
  DrawItems();
  DrawTraps();
  DrawWeapons();
  DrawEnemies();
}
