// Placing objects within their limits, traps and their cells, deleting by pointer
// overlap, painting while a button is held, the palette, the room map and the bottom
// panel's buttons.
#include "editor_fixture.h"

namespace {

using ToolsTest = EditorTest;

// Runs each tool in a fresh editor and checks the record, the counters and the room it names.
// Traps are absent because they need empty cells, and this room is filled.
TEST_F(ToolsTest, EachObjectToolPlacesItsRecordAtTheClickedCell) {
  struct Case {
    int tool;
    std::function<void()> check;
  };
  const int c = 10, r = 8;
  Case cases[] = {
      {ToolKnife, [] {
         auto it = World.ItemsList.Last();
         // An item's frame is eight times its kind: 0 for the knife, 40 for kind 5, 48 for kind 6.
         EXPECT_EQ(it->kind, 0); EXPECT_EQ(it->frame, 0); EXPECT_EQ(it->X, 10); EXPECT_EQ(it->Y, 8);
         EXPECT_EQ(World.ItemCount, 1); EXPECT_EQ(World.GoldCount, 0);
       }},
      {ToolScoop, [] {
         auto it = World.ItemsList.Last();
         EXPECT_EQ(it->kind, 5); EXPECT_EQ(it->frame, 40); EXPECT_EQ(World.ItemCount, 1);
       }},
      {ToolGold, [] {
         auto it = World.ItemsList.Last();
         EXPECT_EQ(it->kind, 6); EXPECT_EQ(it->frame, 48);
         // Gold counts twice, as an item and as gold, and the exit door's frame follows the gold
         // count.
         EXPECT_EQ(World.ItemCount, 1); EXPECT_EQ(World.GoldCount, 1); EXPECT_EQ(World.ExitDoor->Frame, 1);
       }},
      {ToolWalker, [] {
         auto e = World.EnemiesList.Last();
         EXPECT_EQ(e->Kind, 0); EXPECT_EQ(e->frame, 22); EXPECT_EQ(e->x, 10); EXPECT_EQ(e->y, 8);
         // These are pixels, while x and y are cells: 10 * 24 = 240, and 8 * 24 - 24 = 168, one
         // row above the enemy's cell.
         EXPECT_EQ(e->CoffineX, 240); EXPECT_EQ(e->CoffineY, 168); EXPECT_EQ(World.EnemyCount, 1);
       }},
      {ToolRoller, [] { EXPECT_EQ(World.EnemiesList.Last()->frame, 26); }},
      {ToolJumper, [] {
         EXPECT_EQ(World.EnemiesList.Last()->Kind, 3); EXPECT_EQ(World.EnemiesList.Last()->frame, 14);
       }},
      {ToolDecoration2, [] {
         auto s = World.StatusesList.Last();
         EXPECT_EQ(s->frame, 1); EXPECT_EQ(s->x, 10); EXPECT_EQ(s->y, 8); EXPECT_EQ(World.StatusCount, 1);
       }},
      {ToolPlayerStart, [] {
         EXPECT_EQ(World.Player->Exist, 1); EXPECT_EQ(World.Player->X, 10); EXPECT_EQ(World.Player->Y, 8);
         EXPECT_EQ(World.StartX, 10); EXPECT_EQ(World.StartY, 8);
       }},
      {ToolExitDoor, [] {
         EXPECT_EQ(World.ExitDoor->State, 1); EXPECT_EQ(World.ExitDoor->x, 10); EXPECT_EQ(World.ExitDoor->y, 8);
         // Placed at (10, 8), the door covers columns 10 to 13 and rows 8 to 11. The first cell is
         // its far corner, the second lies just right of it.
         EXPECT_EQ(Cell(13, 11), 0);   // its 4 x 4 cells were cleared
         EXPECT_EQ(Cell(14, 11), 1);
       }},
  };
  for (Case& k : cases) {
    SCOPED_TRACE(k.tool);
    EnterEditor();
    // A room other than (0, 0): every record names the room shown.
    World.RoomExists[2][1] = 1;
    // Set by hand along with the RoomExists mark, since a click places nothing in a room that is
    // not in the level.
    World.RoomCount = 2;
    World.RoomX = 2;
    World.RoomY = 1;
    // Solid everywhere, so the cells the door clears stand out, and the other tools are shown to
    // place on filled cells as well.
    for (int x = 0; x < 32; ++x)
      for (int y = 0; y < 24; ++y) Cell(x, y) = 1;
    ChooseTool(k.tool);
    ClickCell(c, r);
    k.check();
    // The list checks are guarded because a tool fills at most one of the lists, and Last on the
    // others would have no record to give.
    if (World.ItemsList.Count()) { EXPECT_EQ(World.ItemsList.Last()->RoomX, 2); }
    if (World.EnemiesList.Count()) { EXPECT_EQ(World.EnemiesList.Last()->OriginRoomY, 1); }
    if (World.StatusesList.Count()) { EXPECT_EQ(World.StatusesList.Last()->roomx, 2); }
    if (k.tool == ToolPlayerStart) { EXPECT_EQ(World.Player->RoomX, 2); }
    if (k.tool == ToolExitDoor) { EXPECT_EQ(World.ExitDoor->roomy, 1); }
  }
}

// Both halves make the same quick move from cell (5, 6) to cell (12, 9) and click before the next
// frame. The item lands at (12, 9), the enemy at (5, 6), where the outline was last drawn.
TEST_F(ToolsTest, ItemsTakeThePointersCellOthersTheOutlineOfThePreviousFrame) {
  InjectMouseMove(5 * 24 + 12, 6 * 24 + 12);
  Frame();
  InjectMouseMove(12 * 24 + 12, 9 * 24 + 12);   // moved and clicked within one frame
  ChooseTool(ToolHammer);
  // Press and release both come before the frame, which must still see them as one click.
  InjectMouseButton(1, true);
  InjectMouseButton(1, false);
  Frame();
  ASSERT_EQ(World.ItemCount, 1);
  EXPECT_EQ(World.ItemsList.Last()->X, 12);
  EXPECT_EQ(World.ItemsList.Last()->Y, 9);

  InjectMouseMove(5 * 24 + 12, 6 * 24 + 12);
  Frame();
  InjectMouseMove(12 * 24 + 12, 9 * 24 + 12);
  ChooseTool(ToolChaser);
  InjectMouseButton(1, true);
  InjectMouseButton(1, false);
  Frame();
  ASSERT_EQ(World.EnemyCount, 1);
  EXPECT_EQ(World.EnemiesList.Last()->x, 5);
  EXPECT_EQ(World.EnemiesList.Last()->y, 6);
}

TEST_F(ToolsTest, PlacementsStopAtTheirLimits) {
  struct Case {
    int tool;
    int32_t* counter;
    int limit;
  };
  // Every click goes to the same cell, so each tool must be able to stack. The growing wall can,
  // because it leaves its cells empty; a stone block would fill them and be refused the second
  // time.
  const Case cases[] = {
      {ToolGold, &World.GoldCount, 16},
      {ToolGrowingWall, &World.TrapCount, 72},
      {ToolWalker, &World.EnemyCount, 36},
      {ToolDecoration1, &World.StatusCount, 36},
      {ToolKnife, &World.ItemCount, 255},   // what one byte of the level file can count
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.tool);
    EnterEditor();
    ChooseTool(k.tool);
    InjectMouseMove(10 * 24 + 5, 8 * 24 + 5);
    Frame();
    // Three clicks more than allowed, to show that the count stops at the limit and does not pass
    // it.
    for (int i = 0; i < k.limit + 3; ++i) {
      InjectMouseButton(1, true);
      InjectMouseButton(1, false);
      Frame();
    }
    EXPECT_EQ(*k.counter, k.limit);
    // The records are counted apart from the counter: a refused click must neither raise the
    // counter nor leave a record in a list. Only one list is filled per case, so the sum is that
    // list's length.
    const int records = World.ItemsList.Count() + World.TrapsList.Count() +
                        World.EnemiesList.Count() + World.StatusesList.Count();
    EXPECT_EQ(records, k.limit);
    if (k.tool == ToolGold) { EXPECT_EQ(World.ExitDoor->Frame, 16); }
  }
}

TEST_F(ToolsTest, PlacementsOutsideTheirBoundsOrRoomAreRefused) {
  struct Case {
    int tool, x, y;
    bool placed;
  };
  // The bounds are exclusive pixel positions, tested on both sides: a knife needs x above 8 and
  // below 756. The door's last good point, (671, 471), is cell (27, 19), from where its 4 x 4
  // cells end at column 30, row 22, still inside the room.
  const Case cases[] = {
      {ToolKnife, 8, 100, false},       {ToolKnife, 9, 9, true},
      {ToolKnife, 756, 100, false},     {ToolKnife, 755, 509, true},
      {ToolDecoration1, 100, 16, false}, {ToolDecoration1, 100, 17, true},
      {ToolGrowingWall, 24, 100, false}, {ToolGrowingWall, 25, 25, true},
      {ToolWalker, 100, 48, false},     {ToolWalker, 100, 49, true},
      {ToolExitDoor, 672, 100, false},  {ToolExitDoor, 671, 471, true},
      {ToolExitDoor, 100, 472, false},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(std::to_string(k.tool) + " at " + std::to_string(k.x) + "," + std::to_string(k.y));
    EnterEditor();
    ChooseTool(k.tool);
    ClickAt(k.x, k.y);
    // Only one kind of object can appear per case, so the summed counters answer for all of them.
    // The door has no counter and is told by its state.
    const bool placed = World.ItemCount + World.StatusCount + World.TrapCount + World.EnemyCount > 0 ||
                        World.ExitDoor->State == 1;
    EXPECT_EQ(placed, k.placed);
  }
  // No placement at all in a room that is not part of the level.
  EnterEditor();
  // Only the room shown changes. RoomExists[1][0] stays 0, so the same click that would place a
  // knife in room (0, 0) is refused.
  World.RoomX = 1;
  ChooseTool(ToolKnife);
  ClickCell(10, 8);
  EXPECT_EQ(World.ItemCount, 0);
}

TEST_F(ToolsTest, APlacementWhoseCellWouldLieOutsideItsRoomIsRefused) {
  // The bounds test the pointer of the moment, the placement takes the cell the outline
  // had a frame before: after a quick move that cell may lie outside the room.
  struct Case {
    int tool, fromX, fromY;
  };
  // Cells come from dividing by 24: 790 / 24 gives column 32 and 590 / 24 gives row 24, while a
  // room ends at column 31 and row 23.
  const Case cases[] = {
      {ToolWalker, 790, 300},           // column 32
      {ToolDecoration1, 300, 590},      // row 24
      {ToolCrumblingFloor, 300, 5},     // its floor would sit in row -1
      {ToolPushDoorLeft, 5, 300},       // its panel trap in column -1
      {ToolPlayerStart, 795, 300},
      {ToolExitDoor, 300, 599},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.tool);
    EnterEditor();
    ChooseTool(k.tool);
    InjectMouseMove(k.fromX, k.fromY);
    Frame();
    // This point is within the bounds of every tool listed, so the refusal must come from the cell
    // of the outline and not from the pointer.
    InjectMouseMove(300, 300);
    InjectMouseButton(1, true);
    InjectMouseButton(1, false);
    Frame();
    EXPECT_EQ(World.EnemyCount + World.StatusCount + World.TrapCount, 0);
    EXPECT_EQ(World.Player->Exist, 0);
    EXPECT_EQ(World.ExitDoor->State, 0);
  }
}

TEST_F(ToolsTest, TrapsAtTheLevelsEdgeLeaveTheGridBeyondItAlone) {
  World.RoomExists[5][5] = 1;
  World.RoomCount = 2;
  // Room (5, 5) is the last one of the level, whose cells end at column 191 and row 143.
  World.RoomX = World.RoomY = 5;
  ChooseTool(ToolCrumblingFloor);
  ClickCell(30, 10);
  EXPECT_EQ(Cell(30, 10), 88);
  EXPECT_EQ(Cell(31, 10), 88);
  // The floor is four cells wide and starts at column 5 * 32 + 30 = 190. Columns 190 and 191 get
  // the code 88; 192 and 193 lie past the level and must stay 0.
  EXPECT_EQ(World.WorldMap[192][5 * 24 + 10], 0);
  EXPECT_EQ(World.WorldMap[193][5 * 24 + 10], 0);
  ChooseTool(ToolPushDoorRight);
  ClickAt(10 * 24 + 5, 21 * 24 + 5);
  ASSERT_EQ(World.TrapCount, 2);
  // A door's height is its number of cells plus 1. With room for four it would be 5; here three
  // rows are left, so it is 4.
  EXPECT_EQ(World.TrapsList.Last()->Height, 4);   // rows 21 to 23: the level ends there
  EXPECT_EQ(Cell(10, 23), 1);
  EXPECT_EQ(World.WorldMap[5 * 32 + 10][144], 0);

  // Inside the level a trap reaches into the neighbouring room, as play expects.
  EnterEditor();
  ChooseTool(ToolCrumblingFloor);
  ClickCell(30, 10);
  // Column 30 plus 3 is 33, which is column 1 of the room on the right, although that room is not
  // marked as part of the level.
  EXPECT_EQ(World.WorldMap[33][10], 88);
}

// Each case builds the surroundings, places one trap by a click at (10, 8), checks the record and
// the cells written, then deletes it with a right click on the same cell.
TEST_F(ToolsTest, TrapsSetTheirCellsHeightAndFrame) {
  struct Case {
    const char* name;
    int tool;
    std::function<void()> setUp;
    int x, y, height, frame;
    std::vector<std::pair<std::pair<int, int>, int>> cells;   // (c, r) -> code afterwards
  };
  const int c = 10, r = 8;
  // The scan downwards stops at the first filled cell, or at row 23 if there is none. The growing
  // wall's height is the distance less 2: 15 - 8 - 2 = 5, or 23 - 8 - 2 = 13. The vanishing ladder
  // takes the full distance: 13 - 8 = 5, or 23 - 8 = 15. Doors stop at four cells, and a tall
  // door's frame is 8 more than the short one's.
  Case cases[] = {
      {"growing wall", ToolGrowingWall, [] { Cell(10, 15) = 2; }, c, r, 5, 23,
       {{{10, 8}, 0}, {{10, 14}, 0}}},
      {"growing wall down to row 22", ToolGrowingWall, [] {}, c, r, 13, 23, {}},
      {"crumbling floor above the row clicked", ToolCrumblingFloor, [] { Cell(12, 8) = 3; Cell(13, 8) = 2; },
       c, r - 1, 0, 24, {{{10, 8}, 88}, {{11, 8}, 88}, {{12, 8}, 88}, {{13, 8}, 88}, {{14, 8}, 0}}},
      {"stone block", ToolStoneBlock, [] {}, c, r, 0, 25,
       {{{10, 8}, 1}, {{11, 8}, 1}, {{10, 9}, 1}, {{11, 9}, 1}, {{12, 8}, 0}}},
      {"vanishing ladder to the first filled cell", ToolVanishingLadder, [] { Cell(10, 13) = 2; }, c, r, 5, 26,
       {{{10, 8}, 4}, {{11, 8}, 99}, {{10, 12}, 4}, {{11, 12}, 99}, {{10, 13}, 2}, {{11, 13}, 0}}},
      {"vanishing ladder through row 22", ToolVanishingLadder, [] {}, c, r, 15, 26,
       {{{10, 22}, 4}, {{10, 23}, 0}}},
      {"sliding door left, two free cells", ToolPushDoorLeft, [] { Cell(10, 10) = 2; }, c - 1, r, 3, 0,
       {{{10, 8}, 1}, {{10, 9}, 1}, {{10, 10}, 2}}},
      {"sliding door right, two free cells", ToolPushDoorRight, [] { Cell(10, 10) = 2; }, c, r, 3, 3, {}},
      {"swing door left, two free cells", ToolSwingDoorLeft, [] { Cell(10, 10) = 2; }, c - 1, r, 3, 12, {}},
      {"swing door right, two free cells", ToolSwingDoorRight, [] { Cell(10, 10) = 2; }, c, r, 3, 15, {}},
      {"sliding door left, four free cells", ToolPushDoorLeft, [] {}, c - 1, r, 5, 8,
       {{{10, 11}, 1}, {{10, 12}, 0}}},
      {"sliding door right, four free cells", ToolPushDoorRight, [] {}, c, r, 5, 11, {}},
      {"swing door left, four free cells", ToolSwingDoorLeft, [] {}, c - 1, r, 5, 20, {}},
      {"swing door right, four free cells", ToolSwingDoorRight, [] {}, c, r, 5, 23, {}},
  };
  for (Case& k : cases) {
    SCOPED_TRACE(k.name);
    EnterEditor();
    k.setUp();
    ChooseTool(k.tool);
    ClickCell(c, r);
    ASSERT_EQ(World.TrapCount, 1);
    auto t = World.TrapsList.Last();
    // Trap kinds run in the same order as the trap tools, counted from the growing wall as 0.
    EXPECT_EQ(t->Kind, k.tool - ToolGrowingWall);
    EXPECT_EQ(t->X, k.x);
    EXPECT_EQ(t->Y, k.y);
    EXPECT_EQ(t->Height, k.height);
    EXPECT_EQ(t->Frame, k.frame);
    // A left door's record sits one column left of the click, but its solid cells are in the
    // clicked column.
    for (auto& [at, code] : k.cells) EXPECT_EQ(Cell(at.first, at.second), code) << at.first << "," << at.second;

    // A right click on it gives back the cells it set (those that were empty before).
    ClickCell(c, r, 2);
    EXPECT_EQ(World.TrapCount, 0);
    EXPECT_EQ(World.TrapsList.Count(), 0);
    // Only the codes traps write are looked at: 1 for solid, 4 and 99 for the two ladder halves,
    // 88 for a blocker. The brick placed by setUp has code 2 and is passed over. The ladder and
    // brick under the crumbling floor do not come back; their cells end at 0.
    for (auto& [at, code] : k.cells)
      if (code == 1 || code == 4 || code == 88 || code == 99) {
        EXPECT_EQ(Cell(at.first, at.second), 0) << "given back " << at.first << "," << at.second;
      }
  }
}

// Fills the clicked cell in the first pass and the cell under it in the second. Either one is
// enough to refuse the trap.
TEST_F(ToolsTest, ATrapNeedsItsCellAndTheOneBelowEmpty) {
  for (int below : {0, 1}) {
    EnterEditor();
    Cell(10, 8 + below) = 3;
    ChooseTool(ToolStoneBlock);
    ClickCell(10, 8);
    EXPECT_EQ(World.TrapCount, 0) << below;
    // This would be the block's second column. It stays 0, so a refusal writes no cells at all.
    EXPECT_EQ(Cell(11, 8), 0);
  }
}

// There is one door, so a second click moves it. Its frame is the gold count at hand, here 2.
TEST_F(ToolsTest, TheExitDoorMovesAndFollowsTheGoldCount) {
  ChooseTool(ToolGold);
  ClickCell(2, 2);
  ClickCell(4, 2);
  ChooseTool(ToolExitDoor);
  ClickCell(10, 8);
  EXPECT_EQ(World.ExitDoor->Frame, 2);
  // Painting the old place first shows that a move clears cells only at the new place, never where
  // the door stood.
  Cell(10, 8) = 1;
  ClickCell(20, 4);
  EXPECT_EQ(World.ExitDoor->x, 20);
  EXPECT_EQ(World.ExitDoor->y, 4);
  EXPECT_EQ(Cell(10, 8), 1);   // the old place keeps what was painted there since
}

// Places five objects within reach of a right click at (10, 8) and five just or well outside it,
// then expects that single click to remove the first group whole and nothing of the second.
TEST_F(ToolsTest, OneRightClickDeletesEveryObjectItHits) {
  ChooseTool(ToolKnife);      ClickCell(10, 8);
  ChooseTool(ToolGold);       ClickCell(11, 9);
  ChooseTool(ToolWalker);     ClickCell(9, 8);
  ChooseTool(ToolDecoration1); ClickCell(7, 7);
  ChooseTool(ToolStoneBlock); ClickCell(10, 6);
  // Out of reach: a knife two cells right of the pointer's picture, gold far away, a
  // decoration whose picture ends left of it, traps five rows below and three above.
  ChooseTool(ToolKnife);      ClickCell(12, 8);
  ChooseTool(ToolGold);       ClickCell(20, 3);
  ChooseTool(ToolDecoration2); ClickCell(6, 8);
  ChooseTool(ToolGrowingWall); ClickCell(10, 13);
  ChooseTool(ToolGrowingWall); ClickCell(11, 3);   // one row too high
  ChooseTool(ToolPlayerStart); ClickCell(10, 8);
  ASSERT_EQ(World.ExitDoor->Frame, 2);

  ClickCell(10, 8, 2);
  // Of two knives and two gold, one each goes. Counters and list lengths are checked separately,
  // as they are kept separately.
  EXPECT_EQ(World.ItemCount, 2);
  EXPECT_EQ(World.ItemsList.Count(), 2);
  EXPECT_EQ(World.GoldCount, 1);
  EXPECT_EQ(World.ExitDoor->Frame, 1);
  EXPECT_EQ(World.EnemyCount, 0);
  EXPECT_EQ(World.EnemiesList.Count(), 0);
  EXPECT_EQ(World.StatusCount, 1);
  // Frame 1 identifies the survivor as the second decoration.
  EXPECT_EQ(World.StatusesList.First()->frame, 1);
  EXPECT_EQ(World.TrapCount, 2);
  EXPECT_EQ(World.TrapsList.Count(), 2);
  // Opposite corners of the block's 2 x 2 cells, so all of it was cleared, although the click was
  // in the row below.
  EXPECT_EQ(Cell(10, 6), 0);   // the stone block's cells went with it
  EXPECT_EQ(Cell(11, 7), 0);
  EXPECT_EQ(World.Player->Exist, 1);   // the start is only ever moved
}

// The gold is placed at column 28 while the panels are hidden, because with them shown a left
// click there would go to the palette. The right click passes through to the room.
TEST_F(ToolsTest, RightClicksOverThePaletteDeleteWhatLiesBelowIt) {
  ChooseTool(ToolGold);
  ClickCell(28, 3);
  TapAndRun(vk::Space);
  ASSERT_EQ(Editor.EditorPanelsShown, 1);
  ClickCell(28, 3, 2);
  EXPECT_EQ(World.GoldCount, 0);
  EXPECT_EQ(World.ItemsList.Count(), 0);
}

// With a delay of 10, nine frames of holding the button change nothing and the tenth paints.
TEST_F(ToolsTest, HeldButtonsPaintAfterTheClickDelay) {
  Editor.EditorClickDelay = 10;
  InjectMouseMove(5 * 24 + 3, 5 * 24 + 3);
  InjectMouseButton(1, true);
  for (int i = 1; i <= 9; ++i) Frame();
  EXPECT_EQ(Cell(5, 5), 0);
  Frame();
  EXPECT_EQ(Cell(5, 5), 1);
  InjectMouseButton(1, false);
}

TEST_F(ToolsTest, PaintingAndErasingKeepTrapCells) {
  struct Case {
    const char* name;
    int tool, button, col, before, beforeRight, after, afterRight;
  };
  // Codes are 0 empty, 1 solid, 2 brick, 3 ladder, 99 the ladder's right half, 4 a trap's ladder
  // and 88 a blocker. Painting and erasing leave 4 and 88 alone, since those cells belong to a
  // trap. Painting a ladder writes two cells; painting a brick over one writes only the left, so
  // 99 stays beside it.
  const Case cases[] = {
      {"brick over a ladder", ToolBrick, 1, 5, 3, 99, 2, 99},
      {"solid keeps a trap ladder", ToolSolid, 1, 5, 4, 99, 4, 99},
      {"solid keeps a blocker", ToolSolid, 1, 5, 88, 0, 88, 0},
      {"ladder beside anything", ToolLadder, 1, 5, 0, 2, 3, 99},
      {"ladder on a blocker still sets its right half", ToolLadder, 1, 5, 88, 1, 88, 99},
      {"ladder in the last column moves left", ToolLadder, 1, 31, 0, 0, 3, 99},
      {"erase a ladder with its right half", ToolSolid, 2, 5, 3, 99, 0, 0},
      {"erase a brick only", ToolBrick, 2, 5, 2, 1, 0, 1},
      {"erase keeps a blocker", ToolLadder, 2, 5, 88, 88, 88, 88},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    EnterEditor();
    // Without a delay a single frame is enough to paint.
    Editor.EditorClickDelay = 0;
    ChooseTool(k.tool);
    // In column 31 a ladder has no room for its right half, so it goes to columns 30 and 31, and
    // those are the cells to check.
    const int col = k.col == 31 ? 30 : k.col;   // where the cells under test lie
    Cell(col, 5) = k.before;
    Cell(col + 1, 5) = k.beforeRight;
    InjectMouseMove(k.col * 24 + 3, 5 * 24 + 3);
    InjectMouseButton(k.button, true);
    Frame();
    InjectMouseButton(k.button, false);
    EXPECT_EQ(Cell(col, 5), k.after);
    EXPECT_EQ(Cell(col + 1, 5), k.afterRight);
  }
}

TEST_F(ToolsTest, PaintingStaysOffThePanelsWhileTheyAreShown) {
  // The button goes down over the room and is dragged to the cell under test.
  auto drag = [](int c, int r) {
    InjectMouseMove(30, 30);
    InjectMouseButton(1, true);
    Frame();
    InjectMouseMove(c * 24 + 3, r * 24 + 3);
    Frame();
    InjectMouseButton(1, false);
  };
  Editor.EditorPanelsShown = 1;
  Editor.EditorClickDelay = 0;
  // The palette covers columns from 27 and the bottom panel rows from 21, so (26, 20) is the last
  // cell that still takes paint.
  for (auto [c, r, painted] : {std::tuple{26, 20, 1}, {27, 5, 0}, {5, 21, 0}}) {
    drag(c, r);
    EXPECT_EQ(Cell(c, r), painted) << c << "," << r;
  }
  Editor.EditorPanelsShown = 0;
  // The two cells refused before are now painted, as is the room's last corner.
  for (auto [c, r] : {std::pair{27, 5}, {5, 21}, {31, 23}}) {
    drag(c, r);
    EXPECT_EQ(Cell(c, r), 1) << c << "," << r;
  }
  // Dragging a held button across the palette must not choose a tool.
  EXPECT_EQ(Editor.Tool, ToolSolid);
}

TEST_F(ToolsTest, PaletteClicksChooseTools) {
  Editor.EditorPanelsShown = 1;
  struct Case {
    int x, y, tool, boxX, boxY;
  };
  // Palette cells are 52 pixels apart with three tools to a row: row 1, column 1 is tool 5 with
  // its box at (676, 52). The cell at (676, 416) holds two tools, 25 and 26, under one box. The
  // cases run in order without a reset, because the last one relies on the tool before it.
  const Case cases[] = {
      {660, 10, 1, 624, 0},      {642, 60, 4, 624, 52},   // x 642..649 still count as column 0
      {705, 60, 5, 676, 52},     {760, 60, 6, 728, 52},
      {700, 420, 25, 676, 416},  {720, 430, 26, 676, 416},
      {780, 430, 26, 676, 416},  // the arrow cell keeps the tool chosen before
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(std::to_string(k.x) + "," + std::to_string(k.y));
    ClickAt(k.x, k.y);
    EXPECT_EQ(Editor.Tool, k.tool);
    EXPECT_EQ(Editor.BoxX, k.boxX);
    EXPECT_EQ(Editor.BoxY, k.boxY);
  }
  EXPECT_EQ(World.ItemCount + World.StatusCount, 0);   // nothing was placed
}

TEST_F(ToolsTest, TheRoomMapSelectsAndAddsRooms) {
  Editor.EditorPanelsShown = 1;
  // Two squares right and one down is room (2, 1). It was not in the level, so the click adds it
  // as well as showing it.
  ClickAt(647 + 14 * 2, 473 + 14 * 1);
  EXPECT_EQ(World.RoomX, 2);
  EXPECT_EQ(World.RoomY, 1);
  EXPECT_EQ(World.RoomExists[2][1], 1);
  EXPECT_EQ(World.RoomCount, 2);
  ClickAt(650, 475);   // an existing room is only shown
  EXPECT_EQ(World.RoomX, 0);
  EXPECT_EQ(World.RoomCount, 2);
  // Six squares of 14 pixels from 645 end at 729, so 730 is the first pixel past the map.
  ClickAt(730, 480);   // right of the map
  EXPECT_EQ(World.RoomX, 0);
  EXPECT_EQ(World.RoomCount, 2);

  // Every room of the 6 x 6 grid.
  for (int ry = 0; ry < 6; ++ry)
    for (int rx = 0; rx < 6; ++rx) ClickAt(648 + 14 * rx, 474 + 14 * ry);
  // Two of the 36 rooms were already in the level. Counting those clicks again would give 38.
  EXPECT_EQ(World.RoomCount, 36);
  int marked = 0;
  for (int rx = 0; rx < 6; ++rx)
    for (int ry = 0; ry < 6; ++ry) marked += World.RoomExists[rx][ry];
  EXPECT_EQ(marked, 36);
}

TEST_F(ToolsTest, AnAddedRoomKeepsItsCells) {
  World.WorldMap[3 * 32 + 4][2 * 24 + 5] = 2;
  Editor.EditorPanelsShown = 1;
  ClickAt(648 + 14 * 3, 474 + 14 * 2);
  EXPECT_EQ(World.RoomExists[3][2], 1);
  // Cell reads the room shown, so this also depends on the click having switched to room (3, 2).
  EXPECT_EQ(Cell(4, 5), 2);
}

TEST_F(ToolsTest, TileSetButtonsChooseTheSetAndItsBackdrop) {
  Editor.EditorPanelsShown = 1;
  struct Case {
    int x, tileSet, backdrop;
  };
  // Each set has two buttons side by side, and the backdrop is twice the set plus 0 or 1. The last
  // case must leave set 5 with backdrop 10, which the checks after the loop expect unchanged.
  const Case cases[] = {{160, 0, 0}, {185, 0, 1}, {240, 3 - 2, 3}, {447, 5, 11}, {420, 5, 10}};
  for (const Case& k : cases) {
    SCOPED_TRACE(k.x);
    ClickAt(k.x, 520);
    EXPECT_EQ(World.TileSet, k.tileSet);
    EXPECT_EQ(World.BackdropFrame, k.backdrop);
  }
  for (int x : {60, 110, 470, 530}) {   // the disks, the tools icon and the rest
    ClickAt(x, 520);
    EXPECT_EQ(World.TileSet, 5);
    EXPECT_EQ(World.BackdropFrame, 10);
  }
  // Between the buttons of sets 1 and 5 in x, so only the height keeps this click from choosing
  // another set.
  ClickAt(300, 496);   // above the button row
  EXPECT_EQ(World.TileSet, 5);
}

}  // namespace
