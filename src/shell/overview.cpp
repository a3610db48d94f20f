// The level overview (F3 in play): the level's figures, a grid of its rooms and a map of
// one room at 16 pixels a cell with its objects. A click on the grid shows another room;
// the room of the play view stays where it is. Drawn in the play view's coordinates.
#include "shell/screens.h"
#include "world/media.h"
#include "world/state.h"

namespace {

// Shows the level overview in a loop of its own until Escape or F3 is pressed. Shell.MapViewX and
// MapViewY hold the room on view: they start as the play room, a click on the grid changes them,
// and the grid and the room map both read them. Each pass paints the background, blacks out all
// but the map area, and then draws the figures, the grid and the room. The click is handled
// between grid and room, so the map changes at once and the red square one frame later.
bool InRoomViewed(int32_t roomX, int32_t roomY) {
  return roomX == Shell.MapViewX && roomY == Shell.MapViewY;
}

// Takes cells, not pixels. A room of 32 by 24 cells covers x 0 to 511 and y 185 to 568, exactly
// the area DrawLevelOverview leaves free of black.
void DrawMark(const Image* image, int32_t frame, int32_t col, int32_t row) {
  DrawUntinted(image, static_cast<float>(16 * col), static_cast<float>(185 + 16 * row), frame);
}

void DrawFigures() {
  DrawCapsTextCentred(ToUpperCase(Line(LineOverviewTitle)), 10, 0);
  DrawCapsTextCentred("&&&&&&&&&&&&&&&&&&&&", 30, 1);
  DrawCapsText(Line(LineOverviewLevel), 270, 65, 0);
  if (World.PlayerLevelMode != 0) {
    DrawCapsText(ToUpperCase(Line(LineOverviewTutorial)), 385, 65, 1);
  } else {
    DrawCapsText(IntToString(World.Game->Stage), 385, 65, 1);
  }
  struct Figure {
    int32_t line, x, y, value;
  };
  // The labels are six consecutive lines from LineOverviewFigures on, so the order here must
  // follow the order of the texts. Each value stands 260 pixels right of its label.
  const Figure figures[] = {
      {LineOverviewFigures, 10, 100, World.RoomCount},
      {LineOverviewFigures + 1, 400, 100, World.ItemCount},
      {LineOverviewFigures + 2, 10, 130, World.EnemyCount},
      {LineOverviewFigures + 3, 400, 130, World.TrapCount},
      {LineOverviewFigures + 4, 10, 160, World.GoldCount},
      {LineOverviewFigures + 5, 400, 160, World.ExitDoor->Frame},
  };
  for (const Figure& f : figures) {
    DrawCapsText(ToUpperCase(Line(f.line)), f.x, f.y, 0);
    DrawCapsText(IntToString(f.value), f.x + 260, f.y, 1);
  }
  DrawCapsText(ToUpperCase(Line(LineOverviewRoomMap)), 540, 230, 0);
  DrawCapsText(ToUpperCase(Line(LineOverviewClickRoom)), 530, 505, 1);
  DrawCapsText(ToUpperCase(Line(LineOverviewToView)), 555, 530, 1);
  DrawCapsTextCentred(ToUpperCase(Line(LineOverviewBack)), 578, 0);
}

void DrawRoomGrid() {
  for (int32_t ry = 0; ry < 6; ++ry) {
    for (int32_t rx = 0; rx < 6; ++rx) {
      float x0 = static_cast<float>(520 + 40 * rx), y0 = static_cast<float>(250 + 40 * ry);
      float x1 = x0 + 39, y1 = y0 + 39;
      SetColor(255, 255, 255);
      DrawRectOutline(x0, y0, x1, y1);
      if (World.RoomExists[rx][ry] == 1) {
        SetColor(0, 255, 0);
        DrawFilledRect(x0 + 2, y0 + 2, 36, 36);
      }
    }
  }
  // Drawn after the loop so that red covers the green of the same room. Room (2, 3) is filled from
  // (602, 372), two pixels inside its outline.
  SetColor(255, 0, 0);
  DrawFilledRect(static_cast<float>(522 + 40 * Shell.MapViewX),
                 static_cast<float>(252 + 40 * Shell.MapViewY), 36, 36);
}

// A click on a room of the grid shows that room. The test is in the pointer's own
// coordinates, the grid is drawn with the play view's origin added.
void ClickOnGrid(int32_t mx, int32_t my) {
  if (!MousePressCount(1)) return;
  // Keeps both indices within 0 to 5, the range of the grid: x 759 gives 239 / 40 = 5 and y 251
  // gives 0. Without it a click elsewhere could read outside RoomExists.
  if (mx <= 520 || mx > 759 || my < 251 || my > 489) return;
  int32_t rx = (mx - 520) / 40, ry = (my - 250) / 40;
  // A click on an empty place of the grid leaves the current view alone.
  if (World.RoomExists[rx][ry] == 1) {
    Shell.MapViewX = rx;
    Shell.MapViewY = ry;
  }
}

void DrawViewedRoom() {
  // Each tile set has three frames in a row. With set 2 the first is 6, so code 3 draws frame 6 +
  // 3 - 1 = 8; the trap ladder has frame 18 in every set.
  const int32_t firstTile = 3 * World.TileSet;
  for (int32_t r = 0; r < kRoomRows; ++r) {
    for (int32_t c = 0; c < kRoomColumns; ++c) {
      // MapAt takes cells of the whole level, so the viewed room's offset is added to the cell
      // within the room.
      int32_t code = MapAt(kRoomColumns * Shell.MapViewX + c, kRoomRows * Shell.MapViewY + r);
      if (code >= TileSolid && code <= TileLadder) {
        DrawMark(Gfx.MapImage, firstTile + code - 1, c, r);
      } else if (code == TileTrapLadder) {
        DrawMark(Gfx.MapImage, 18, c, r);
      }
    }
  }

  // The function called for each element has no arguments and captures nothing; it finds the
  // current element through the World iterator handed to WalkList. The other lists here work the
  // same way.
  WalkList(World.ItemIter, [] {
    const bbItems& item = *World.ItemIter;
    if (InRoomViewed(item.RoomX, item.RoomY)) DrawMark(Gfx.MapImage, 27 + item.kind, item.X, item.Y);
  });

  WalkList(World.TrapIter, [] {
    const bbTraps& trap = *World.TrapIter;
    if (!InRoomViewed(trap.Roomx, trap.Roomy)) return;
    switch (trap.Kind) {
      case TrapCrumblingFloor: DrawMark(Gfx.Map2Image, 1, trap.X, trap.Y); break;
      case TrapStoneBlock: DrawMark(Gfx.MapImage, 34, trap.X, trap.Y); break;
      case TrapVanishingLadder: DrawMark(Gfx.MapImage, 18, trap.X, trap.Y); break;
      case TrapPushDoorLeft: case TrapPushDoorRight: case TrapSwingDoorLeft: case TrapSwingDoorRight:
        // A door is marked from its top cell downwards with one mark fewer than its height: height
        // 4 gives three marks, and height 1 gives none.
        for (int32_t i = 0; i < trap.Height - 1; ++i) DrawMark(Gfx.MapImage, 15 + trap.Kind, trap.X, trap.Y + i);
        break;
      default: break;   // growing walls are not shown
    }
  });

  const bbExitDoors& door = *World.ExitDoor;
  if (InRoomViewed(door.roomx, door.roomy)) DrawMark(Gfx.Map2Image, 0, door.x, door.y);

  const bbPlayers& player = *World.Player;
  if (InRoomViewed(player.RoomX, player.RoomY)) {
    // The start position is in pixels and is divided down to a cell, while the room test uses the
    // room the player is in.
    DrawMark(Gfx.MapImage, 35, World.StartX / kCell, World.StartY / kCell);
  }

  // Enemies at the cell they started from, whatever room they have wandered to.
  WalkList(World.EnemyIter, [] {
    const bbEnemies& enemy = *World.EnemyIter;
    if (!InRoomViewed(enemy.OriginRoomX, enemy.OriginRoomY)) return;
    // The coffin position is in pixels within its room. The base of 201 is one map cell below the
    // 185 used by DrawMark, so the mark sits one cell lower: with cells of 24 pixels, a coffin at
    // (48, 72) is marked at (32, 249).
    DrawUntinted(Gfx.MapImage, static_cast<float>(16 * (enemy.CoffineX / kCell)),
                 static_cast<float>(201 + 16 * (enemy.CoffineY / kCell)), 23 + enemy.Kind);
  });
}

}  // namespace

void DrawLevelOverview() {
  const int32_t my = GetMouseY();

  DrawBackground();
  SetColor(0, 0, 0);
  // The background fills the whole view, so these three bars cover the places above, right of and
  // below the map. They must come before the figures and the grid, which are drawn on top of them.
  DrawFilledRect(0, 0, 800, 185);
  DrawFilledRect(512, 0, 300, 600);
  DrawFilledRect(0, 569, 800, 40);

  DrawFigures();
  DrawRoomGrid();
  ClickOnGrid(GetMouseX(), my);
  DrawViewedRoom();

  // The pointer picture comes last so that nothing on the page covers it.
  DrawUntinted(Gfx.ItemsImage, static_cast<float>(GetMouseX()), static_cast<float>(my), 62);
  ShowFrame();
  MaskScreenBorders();
}

void RunLevelOverview() {
  // Drops key presses made before the overview opened, so that an earlier F3 cannot close it at
  // once.
  ClearKeys(1);
  // Only the view is set from the play room; World.RoomX and RoomY are not written here, so play
  // resumes in the same room.
  Shell.MapViewX = World.RoomX;
  Shell.MapViewY = World.RoomY;
  for (;;) {
    // Both keys are read on every pass; testing them directly in the condition would skip F3
    // whenever Escape was pressed.
    int esc = KeyPressCount(vk::Escape);
    int f3 = KeyPressCount(vk::F3);
    if (esc || f3) break;
    RenewLevelMusic();
    DrawLevelOverview();
    DelayMillis(Shell.DelayTime);
  }
}
