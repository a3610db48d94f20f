// The mouse side of the editor: the palette, the room map and the bottom panel's
// buttons, placing objects with a left click, deleting them with a right click, and
// painting or erasing tiles while a button is held.
#include "editor/editor.h"
#include "editor/editor_internal.h"
#include "shell/screens.h"
#include "world/media.h"
#include "world/state.h"

using namespace editor_internal;

namespace {

// Turns mouse input into changes of the level held in World. A left click either works the panels
// (tool, room, tile set, clearing) or reaches Place, which checks the room and the pointer's
// bounds and passes on to one function per kind of object. Those functions check the limits, fill
// in the object and raise its counter; deleting lowers the same counters and empties the cells a
// trap had set. Tiles take a separate path through EditorPaintHeld, which runs while a button is
// held.
bool Between(int32_t v, int32_t lo, int32_t hi) { return v >= lo && v <= hi; }

bool OverRoomMap(int32_t x, int32_t y) { return Between(x, 647, 729) && Between(y, 473, 552); }

bool RoomShownExists() { return World.RoomExists[World.RoomX][World.RoomY] == 1; }

// A stored cell position must lie in its room, or the level file could not be read back.
bool InRoom(int32_t c, int32_t r) { return Between(c, 0, kRoomColumns - 1) && Between(r, 0, kRoomRows - 1); }

// Where the pointer may be for each kind of placement.
bool WithinBounds(int32_t tool, int32_t x, int32_t y) {
  // These limits are screen pixels, not cells. The range tests rely on the tools of one group
  // being numbered in a row.
  if (tool >= ToolKnife && tool <= ToolGold) return Between(x, 9, 755) && Between(y, 9, 509);
  if (tool == ToolDecoration1 || tool == ToolDecoration2) return Between(x, 9, 755) && Between(y, 17, 509);
  if (tool >= ToolGrowingWall && tool <= ToolSwingDoorRight) return Between(x, 25, 755) && Between(y, 25, 509);
  if (tool >= ToolWalker && tool <= ToolPlayerStart) return Between(x, 25, 755) && Between(y, 49, 509);
  // The door covers four by four cells, so its right and lower limits are tighter than those of
  // the other objects.
  if (tool == ToolExitDoor) return Between(x, 25, 671) && Between(y, 25, 471);
  // Tile tools end here: a click places nothing with them, and EditorPaintHeld lays their tiles.
  return false;
}

// Call only after OverRoomMap has accepted the point. Its limits of 647 to 729 and 473 to 552 then
// give indexes 0 to 5, which keeps RoomExists in range.
void ShowRoomUnderPointer(int32_t x, int32_t y) {
  World.RoomX = (x - 646) / 14;
  World.RoomY = (y - 472) / 14;
}

void PlaceItem(int32_t kind, int32_t x, int32_t y) {
  // Limits are tested before New, so a refused click leaves no unfilled object behind. The cell
  // comes from the click itself, not from the outline.
  if (World.ItemCount >= kMaxItems) return;
  if (kind == ItemGold && World.GoldCount >= kMaxGold) return;
  LayItem(*New<bbItems>(), kind, x / kCell, y / kCell, World.RoomX, World.RoomY);
  World.ItemCount += 1;
  if (kind == ItemGold) {
    World.GoldCount += 1;
    World.ExitDoor->Frame = World.GoldCount;
  }
}

void PlaceDecoration(int32_t tool, int32_t c, int32_t r) {
  if (World.StatusCount >= kMaxDecorations || !InRoom(c, r)) return;
  LayDecoration(*New<bbstatuses>(), tool - ToolDecoration1, c, r, World.RoomX, World.RoomY);
  World.StatusCount += 1;
}

void PlaceEnemy(int32_t tool, int32_t c, int32_t r) {
  if (World.EnemyCount >= kMaxEnemies || !InRoom(c, r)) return;
  LayEnemy(*New<bbEnemies>(), tool - ToolWalker, c, r, World.RoomX, World.RoomY);
  World.EnemyCount += 1;
}

// Empty cells of column c from row `from` down, at most through row 22.
int32_t EmptyRunDown(int32_t c, int32_t from) {
  int32_t n = 0;
  for (int32_t row = from; row <= 22 && RoomCell(c, row) == TileEmpty; ++row) ++n;
  return n;
}

void PlaceTrap(int32_t tool, int32_t c, int32_t r) {
  if (World.TrapCount >= kMaxTraps) return;
  // Only the clicked cell and the one below it must be free; wider traps overwrite what lies
  // beside them.
  if (RoomCell(c, r) != TileEmpty || RoomCell(c, r + 1) != TileEmpty) return;
  const int32_t kind = tool - ToolGrowingWall;
  // The position the trap will store must lie in the room.
  if (!InRoom(c, r) || !InRoom(TrapStoredColumn(kind, c), TrapStoredRow(kind, r))) return;

  auto t = New<bbTraps>();
  LayTrap(*t, kind, c, r, World.RoomX, World.RoomY);
  World.TrapCount += 1;
  switch (kind) {
    case TrapGrowingWall:
      // Counts the free cells from two rows below the click. Placed at row 5 with rows 7 to 10
      // empty and row 11 solid, the height is 4.
      t->Height = EmptyRunDown(c, r + 2);
      break;
    case TrapCrumblingFloor:
      // The cells written in these cases must match the ones GiveBackTrapCells empties, which it
      // works out from the trap's stored position.
      for (int32_t k = 0; k < 4; ++k) SetRoomCell(c + k, r, TileBlocker);
      break;
    case TrapStoneBlock:
      SetRoomCell(c, r, TileSolid);
      SetRoomCell(c + 1, r, TileSolid);
      SetRoomCell(c, r + 1, TileSolid);
      SetRoomCell(c + 1, r + 1, TileSolid);
      break;
    case TrapVanishingLadder: {
      int32_t n = 0;
      // Only the left column decides where the ladder ends; the right half is written beside it.
      // Starting at row 5 with row 9 blocked, rows 5 to 8 are filled and the height is 4.
      for (int32_t row = r; row <= 22 && RoomCell(c, row) == TileEmpty; ++row, ++n) {
        SetRoomCell(c, row, TileTrapLadder);
        SetRoomCell(c + 1, row, TileLadderRight);
      }
      t->Height = n;
      SetRoomCell(c, r, TileTrapLadder);
      SetRoomCell(c + 1, r, TileLadderRight);
      break;
    }
    default: {   // the four doors
      int32_t n = 0;
      // The panel stops at the bottom of the level: nothing is built in the margin below.
      const int32_t lastRow = 6 * kRoomRows - 1 - World.RoomY * kRoomRows;
      for (int32_t row = r; row <= r + 3 && row <= lastRow && RoomCell(c, row) == TileEmpty; ++row, ++n)
        SetRoomCell(c, row, TileSolid);
      // The height passed is one more than the cells filled: four free cells give 5.
      // GiveBackTrapCells allows for this by ending at Height - 2.
      SetDoorHeight(*t, 1 + n);
      break;
    }
  }
}

void PlacePlayerStart(int32_t c, int32_t r) {
  if (!InRoom(c, r)) return;
  bbPlayers& p = *World.Player;
  p.RoomX = World.RoomX;
  p.RoomY = World.RoomY;
  // There is one start, so placing it again moves it.
  p.Exist = 1;
  p.X = World.StartX = c;
  p.Y = World.StartY = r;
}

void PlaceExitDoor(int32_t c, int32_t r) {
  if (!InRoom(c, r)) return;
  bbExitDoors& d = *World.ExitDoor;
  d.roomx = World.RoomX;
  d.roomy = World.RoomY;
  d.State = DoorClosed;
  d.x = c;
  d.y = r;
  d.Frame = World.GoldCount;
  // A door at column 10, row 5 empties columns 10 to 13 and rows 5 to 8. The cells under an
  // earlier position are left as they are.
  for (int32_t i = 0; i < 4; ++i)
    for (int32_t j = 0; j < 4; ++j) SetRoomCell(c + i, r + j, TileEmpty);
}

void Place(int32_t tool, int32_t x, int32_t y) {
  if (!RoomShownExists() || !WithinBounds(tool, x, y)) return;
  const int32_t c = Editor.OutlineCol, r = Editor.OutlineRow;
  if (tool >= ToolKnife && tool <= ToolGold) {
    // Here and in the placing functions the kind is the tool's distance from the first of its
    // group, so tools and kinds must be listed in the same order.
    PlaceItem(tool - ToolKnife, x, y);
  } else if (tool >= ToolGrowingWall && tool <= ToolSwingDoorRight) {
    PlaceTrap(tool, c, r);
  } else if (tool >= ToolWalker && tool <= ToolJumper) {
    PlaceEnemy(tool, c, r);
  } else if (tool == ToolPlayerStart) {
    PlacePlayerStart(c, r);
  } else if (tool == ToolExitDoor) {
    PlaceExitDoor(c, r);
  } else if (tool == ToolDecoration1 || tool == ToolDecoration2) {
    PlaceDecoration(tool, c, r);
  }
}

// The cells a trap set when it was placed become empty again.
void GiveBackTrapCells(const bbTraps& t) {
  // Uses the room stored in the trap and goes through SetLevelCell, so cells in the margin are
  // left alone.
  auto clear = [&](int32_t c, int32_t r) {
    SetLevelCell(t.Roomx * kRoomColumns + c, t.Roomy * kRoomRows + r, TileEmpty);
  };
  switch (t.Kind) {
    case TrapCrumblingFloor:
      for (int32_t k = 0; k < 4; ++k) clear(t.X + k, t.Y + 1);
      break;
    case TrapStoneBlock:
      clear(t.X, t.Y);
      clear(t.X + 1, t.Y);
      clear(t.X, t.Y + 1);
      clear(t.X + 1, t.Y + 1);
      break;
    case TrapVanishingLadder:
      for (int32_t row = t.Y; row <= t.Y + t.Height - 1; ++row) {
        clear(t.X, row);
        clear(t.X + 1, row);
      }
      break;
    case TrapPushDoorLeft: case TrapSwingDoorLeft:
      // Left-hand doors have their panel one column right of the stored position, right-hand doors
      // in the stored column itself.
      for (int32_t row = t.Y; row <= t.Y + t.Height - 2; ++row) clear(t.X + 1, row);
      break;
    case TrapPushDoorRight: case TrapSwingDoorRight:
      for (int32_t row = t.Y; row <= t.Y + t.Height - 2; ++row) clear(t.X, row);
      break;
    default:
      break;
  }
}

// Every item, enemy, decoration and trap of the room shown under the pointer goes.
void DeleteObjectsUnderPointer() {
  const float px = static_cast<float>(kCell * Editor.OutlineCol);
  const float py = static_cast<float>(kCell * Editor.OutlineRow);
  const Image* pointer = Gfx.ItemsImage;
  // Compares the object's image with the pointer's frame 62, laid at the outline cell rather than
  // at the exact mouse position. RunEditorFrame draws the pointer with the same frame.
  auto hits = [&](const Image* image, int32_t x, int32_t y, int32_t frame) {
    return ImagesOverlap(image, static_cast<float>(kCell * x), static_cast<float>(kCell * y), frame,
                         pointer, px, py, 62) != 0;
  };
  const int32_t rx = World.RoomX, ry = World.RoomY;
  WalkList(World.ItemIter, [&] {
    const bbItems& item = *World.ItemIter;
    if (item.RoomX != rx || item.RoomY != ry || !hits(Gfx.ItemsImage, item.X, item.Y, item.frame)) return;
    World.ItemCount -= 1;
    if (item.kind == ItemGold) {
      World.GoldCount -= 1;
      SyncExitDoorFrame();
    }
    Remove(World.ItemIter);
  });
  WalkList(World.EnemyIter, [&] {
    const bbEnemies& e = *World.EnemyIter;
    if (e.OriginRoomX != rx || e.OriginRoomY != ry || !hits(Gfx.EnemiesImage, e.x, e.y, e.frame)) return;
    Remove(World.EnemyIter);
    World.EnemyCount -= 1;
  });
  WalkList(World.StatusIter, [&] {
    const bbstatuses& s = *World.StatusIter;
    if (s.roomx != rx || s.roomy != ry || !hits(Gfx.StatusImage, s.x, s.y, s.frame)) return;
    Remove(World.StatusIter);
    World.StatusCount -= 1;
  });
  WalkList(World.TrapIter, [&] {
    const bbTraps& t = *World.TrapIter;
    if (t.Roomx != rx || t.Roomy != ry) return;
    const int32_t tx = kCell * t.X, ty = kCell * t.Y;
    const int32_t ipx = static_cast<int32_t>(px), ipy = static_cast<int32_t>(py);
    // Traps are hit by distance instead of by image: one cell to either side, two above and four
    // below. A trap stored at row 10 is caught from row 8 to row 14.
    if (ipx < tx - kCell || ipx > tx + kCell || ipy < ty - 2 * kCell || ipy > ty + 4 * kCell) return;
    // Must come before Remove, because t refers to the trap being removed.
    GiveBackTrapCells(t);
    Remove(World.TrapIter);
    World.TrapCount -= 1;
  });
}

}  // namespace

void EditorLeftClick() {
  const int32_t x = GetMouseX(), y = GetMouseY();
  const bool panels = Editor.EditorPanelsShown == 1;
  if (panels && (x >= 642 || y >= 442)) {
    if (x >= 642 && y <= 569) {
      // The palette has three columns of 52 pixels. A click at 710, 60 gives 3 * 1 + 1 + 1 = 5,
      // and the box goes to 676, 52. Division truncates toward zero, so x from 642 to 649 still
      // counts as the first column.
      const int32_t index = 3 * (y / 52) + 1 + (x - 650) / 52;
      // The room map starts at y 473, where the index is at least 28, so it never collides with
      // the 26 tools.
      if (index >= 1 && index <= 26) {
        Editor.Tool = index;
        Editor.BoxX = ((x - 16) / 52) * 52;
        Editor.BoxY = (y / 52) * 52;
      } else if (OverRoomMap(x, y)) {
        ShowRoomUnderPointer(x, y);
        // Clicking an absent room adds it while the limit allows; at the limit the room is shown
        // but stays absent, and Place and painting then do nothing in it.
        if (!RoomShownExists() && World.RoomCount <= kMaxRooms - 1) {
          World.RoomExists[World.RoomX][World.RoomY] = 1;
          World.RoomCount += 1;
        }
      }
    }
  } else {
    Place(Editor.Tool, x, y);
  }

  if (panels && x <= 641 && Between(y, 497, 544)) {
    const int32_t b = x / 52;
    if (b == 0) {
      ConfirmClearLevel();
    } else if (b >= 3 && b <= 8) {
      World.TileSet = b - 3;
      // Each button is split into two halves of 26 pixels, one per backdrop. At x 170 the set is 0
      // and the frame 0; at x 200 the set is still 0 but the frame is 1.
      World.BackdropFrame = x / 26 - 6;
    }
  }
}

void EditorRightClick() {
  const int32_t x = GetMouseX(), y = GetMouseY();
  if (Editor.EditorPanelsShown == 1 && OverRoomMap(x, y)) {
    // ConfirmDeleteRoom deletes the room shown, so the chosen room has to be made current first.
    ShowRoomUnderPointer(x, y);
    ConfirmDeleteRoom();
  }
  DeleteObjectsUnderPointer();
}

void EditorPaintHeld() {
  const int32_t tool = Editor.Tool;
  if (!RoomShownExists() || tool < ToolSolid || tool > ToolLadder) return;
  const int32_t x = GetMouseX(), y = GetMouseY();
  int32_t c = Editor.OutlineCol;
  const int32_t r = Editor.OutlineRow;
  const bool panels = Editor.EditorPanelsShown == 1;
  // With the panels shown, the column and row limits stop tiles being painted underneath them.
  if (MouseIsDown(1) && (!panels || (c <= 26 && r <= 20)) && x <= 767 && y <= 575) {
    // A ladder is two cells wide, so in the last column it moves one to the left; otherwise its
    // right half would land in the next room.
    if (tool == ToolLadder && c == kRoomColumns - 1) c = kRoomColumns - 2;
    const int32_t held = RoomCell(c, r);
    if (held >= TileEmpty && held <= TileLadder) SetRoomCell(c, r, tool);
    if (tool == ToolLadder) SetRoomCell(c + 1, r, TileLadderRight);
  }
  // Taken again because the ladder case above may have moved it.
  c = Editor.OutlineCol;
  if (MouseIsDown(2) && (!panels || c <= 26) && x <= 767 && y <= 567) {
    const int32_t held = RoomCell(c, r);
    if (held >= TileEmpty && held <= TileLadder) {
      SetRoomCell(c, r, TileEmpty);
      // Tests the code read before the cell was emptied, so erasing a ladder's left half takes its
      // right half with it.
      if (held == TileLadder) SetRoomCell(c + 1, r, TileEmpty);
    }
  }
}
