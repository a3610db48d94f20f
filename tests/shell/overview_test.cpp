// The level overview: the room grid from RoomExists, clicks on it, the room's tiles and
// objects at 16 pixels a cell, and the F3 loop of the play frame around it.
#include "shell_fixture.h"
#include "world/world.h"

namespace {

constexpr int kMap = 60, kMap2 = 61;

class OverviewTest : public ShellTest {
 protected:
  void SetUp() override {
    ShellTest::SetUp();
    // One cell per mark, so that every mark can be told by the colour of its cell.
    Gfx.MapImage = SolidImage(kMap, 16, 16, 36);
    Gfx.Map2Image = SolidImage(kMap2, 16, 16, 2);
    Gfx.ScoreBarImage = SolidImage(40, 768, 24, 1);
    World.Game->State = StatePlay;
    World.Player->Lives = 2;
    SetPlayView();
  }

  // The colour in the middle of a cell of the small map (screen pixels: the view's 16 added).
  static uint32_t Cell(int col, int row) { return GetPixel(16 + 16 * col + 8, 185 + 16 * row + 8); }
  static uint32_t Mark(int frame) { return FrameColour(kMap, frame); }
  // The middle of a room's square on the grid.
  static uint32_t GridSquare(int rx, int ry) { return GetPixel(16 + 540 + 40 * rx, 270 + 40 * ry); }

  static void OneFrame() {
    Shell.FrameHook = nullptr;
    DrawLevelOverview();
  }
};

TEST_F(OverviewTest, GridShowsTheLevelsRoomsAndTheRoomViewed) {
  World.RoomExists[0][0] = 1;
  World.RoomExists[3][2] = 1;
  World.RoomExists[5][5] = 1;
  Shell.MapViewX = 3;
  Shell.MapViewY = 2;
  InjectMouseMove(0, 0);
  OneFrame();
  EXPECT_EQ(GridSquare(0, 0), 0x00FF00u);
  EXPECT_EQ(GridSquare(5, 5), 0x00FF00u);
  EXPECT_EQ(GridSquare(3, 2), 0xFF0000u);
  EXPECT_EQ(GridSquare(1, 0), 0u);
  // Outlines: the cell's corner, the gap inside it, and the next outline.
  EXPECT_EQ(GetPixel(16 + 520, 250), 0xFFFFFFu);
  EXPECT_EQ(GetPixel(16 + 559, 289), 0xFFFFFFu);
  EXPECT_EQ(GetPixel(16 + 521, 251), 0u);
  EXPECT_EQ(GetPixel(16 + 522, 252), 0x00FF00u);
  EXPECT_EQ(GetPixel(16 + 560, 250), 0xFFFFFFu);
  // The strips beside the play view stay black.
  EXPECT_EQ(GetPixel(790, 270), 0u);
}

TEST_F(OverviewTest, ClicksOnTheGridChooseTheRoomShown) {
  for (int rx = 0; rx < 6; ++rx) {
    for (int ry = 0; ry < 6; ++ry) World.RoomExists[rx][ry] = 1;
  }
  World.RoomExists[4][4] = 0;
  struct Case {
    int x, y;
    int viewX, viewY;   // from (2, 2)
  };
  const Case cases[] = {
      {521, 251, 0, 0}, {559, 289, 0, 0}, {560, 290, 1, 1}, {759, 489, 5, 5},
      {520, 300, 2, 2}, {600, 250, 2, 2}, {760, 300, 2, 2}, {600, 490, 2, 2},
      {690, 420, 2, 2},   // a cell without a room
      {300, 300, 2, 2},   // the small map
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.x << "," << c.y);
    Shell.MapViewX = 2;
    Shell.MapViewY = 2;
    Click(c.x, c.y);
    OneFrame();
    EXPECT_EQ(Shell.MapViewX, c.viewX);
    EXPECT_EQ(Shell.MapViewY, c.viewY);
  }
  // Without a press the pointer alone changes nothing.
  InjectMouseMove(521, 251);
  OneFrame();
  EXPECT_EQ(Shell.MapViewX, 2);
}

TEST_F(OverviewTest, TheRoomsTilesAndObjectsAtSixteenPixelsACell) {
  World.RoomExists[1][0] = 1;
  World.RoomExists[0][0] = 1;
  World.TileSet = 2;
  Shell.MapViewX = 1;
  Shell.MapViewY = 0;
  const int c0 = 32;   // first column of room (1, 0)
  SetMap(c0 + 1, 1, TileSolid);
  SetMap(c0 + 2, 1, TileBrick);
  SetMap(c0 + 3, 1, TileLadder);
  SetMap(c0 + 5, 1, TileTrapLadder);
  SetMap(c0 + 7, 1, TileBlocker);
  SetMap(1, 1, TileSolid);   // room (0, 0) is not shown

  auto item = New<bbItems>();
  item->RoomX = 1;
  item->X = 4;
  item->Y = 3;
  item->kind = ItemGold;
  auto other = New<bbItems>();
  other->X = 6;
  other->Y = 3;
  other->kind = ItemKnife;   // in room (0, 0)

  auto addTrap = [](int kind, int x, int y, int height) {
    auto t = New<bbTraps>();
    t->Roomx = 1;
    t->Kind = kind;
    t->X = x;
    t->Y = y;
    t->Height = height;
  };
  addTrap(0, 1, 6, 1);   // growing wall: nothing
  addTrap(1, 3, 6, 1);
  addTrap(2, 5, 6, 1);
  addTrap(3, 7, 6, 1);
  addTrap(4, 9, 6, 3);   // a door of height 3: two marks
  addTrap(7, 11, 6, 1);  // height 1: nothing

  World.ExitDoor->roomx = 1;
  World.ExitDoor->x = 20;
  World.ExitDoor->y = 10;
  World.Player->RoomX = 1;
  World.StartX = 240;    // cell 10
  World.StartY = 120;    // cell 5

  auto enemy = New<bbEnemies>();
  enemy->OriginRoomX = 1;
  enemy->Kind = 2;
  enemy->CoffineX = 24 * 14;
  enemy->CoffineY = 24 * 15 - 24;   // started on row 15
  enemy->RoomX = 0;
  enemy->x = 100;
  auto away = New<bbEnemies>();     // started in room (0, 0), now in the room shown
  away->Kind = 1;
  away->RoomX = 1;
  away->CoffineX = 24 * 16;
  away->CoffineY = 24 * 15 - 24;

  InjectMouseMove(0, 0);
  OneFrame();
  struct Expect {
    const char* what;
    int col, row;
    uint32_t colour;
  };
  const uint32_t empty = Cell(0, 20);   // the backdrop between the marks
  const Expect expects[] = {
      {"solid", 1, 1, Mark(6)},           {"brick", 2, 1, Mark(7)},
      {"ladder", 3, 1, Mark(8)},          {"trap ladder", 5, 1, Mark(18)},
      {"blocker", 7, 1, empty},           {"gold", 4, 3, Mark(33)},
      {"other room's knife", 6, 3, empty}, {"growing wall", 1, 6, empty},
      {"crumbling floor", 3, 6, FrameColour(kMap2, 1)},
      {"stone block", 5, 6, Mark(34)},    {"vanishing ladder", 7, 6, Mark(18)},
      {"door mark", 9, 6, Mark(19)},      {"door mark below", 9, 7, Mark(19)},
      {"no third door mark", 9, 8, empty}, {"door of height 1", 11, 6, empty},
      {"exit door", 20, 10, FrameColour(kMap2, 0)},
      {"start", 10, 5, Mark(35)},         {"enemy's start cell", 14, 15, Mark(25)},
      {"enemy of another room", 16, 15, empty},
  };
  for (const Expect& e : expects) EXPECT_EQ(Cell(e.col, e.row), e.colour) << e.what;
  EXPECT_NE(empty, Mark(6));

  // The start mark belongs to the start room only.
  Shell.MapViewX = 0;
  OneFrame();
  EXPECT_EQ(Cell(10, 5), Cell(0, 20));
  EXPECT_EQ(Cell(1, 1), Mark(6));
  EXPECT_EQ(Cell(6, 3), Mark(27));
}

TEST_F(OverviewTest, FigureLabelsAndTheLevelNumber) {
  Gfx.BigFontImage = SolidImage(62, 16, 16, kCapsGlyphs);
  Gfx.BigFont2Image = SolidImage(63, 16, 16, kCapsGlyphs);
  World.RoomExists[0][0] = 1;
  World.Game->Stage = 7;
  World.RoomCount = 3;
  World.ExitDoor->Frame = 4;
  Shell.LangText[135] = "LEVEL";
  Shell.LangText[136] = "tutorial";
  InjectMouseMove(0, 0);
  OneFrame();
  // Values in style 1, 16 pixels right of the x given, plus the view's 16.
  EXPECT_EQ(GetPixel(16 + 385 + 16 + 1, 66), FrameColour(63, '7' - 32));
  EXPECT_EQ(GetPixel(16 + 270 + 16 + 1, 101), FrameColour(63, '3' - 32));
  EXPECT_EQ(GetPixel(16 + 660 + 16 + 1, 161), FrameColour(63, '4' - 32));
  EXPECT_EQ(GetPixel(16 + 270 + 16 + 1, 66), FrameColour(62, 'L' - 32));
  World.PlayerLevelMode = 1;
  OneFrame();
  EXPECT_EQ(GetPixel(16 + 385 + 16 + 1, 66), FrameColour(63, 'T' - 32));
}

TEST_F(OverviewTest, F3OpensTheOverviewOnTheRoomShownAndTheWorldWaits) {
  World.RoomExists[0][0] = 1;
  World.RoomExists[1][0] = 1;
  World.RoomX = 1;
  World.Player->X = 300;
  World.Player->Y = 200;
  Tap(vk::F3);
  int frames = 0;
  int32_t y = 0;
  RunScript({[&] {
               ++frames;
               y = World.Player->Y;   // the character would fall in an empty room
               EXPECT_EQ(Shell.MapViewX, 1);
               Click(16 + 521, 251);   // room (0, 0)
             },
             [&] {
               ++frames;
               EXPECT_EQ(World.Player->Y, y);
               EXPECT_EQ(Shell.MapViewX, 0);
               Tap(vk::Escape);
             }},
            1);
  RunPlayFrame();
  EXPECT_EQ(frames, 2);
  EXPECT_EQ(World.RoomX, 1);
  EXPECT_EQ(Shell.MapViewX, 0);
  EXPECT_EQ(World.Game->State, StatePlay);   // the Escape that closed it asks no quit box

  // F3 closes it as well, and the next opening starts on the room shown again.
  Tap(vk::F3);
  RunScript({[] { EXPECT_EQ(Shell.MapViewX, 1); Tap(vk::F3); }}, 1);
  RunPlayFrame();
  EXPECT_EQ(Shell.MapViewX, 1);
}

}  // namespace
