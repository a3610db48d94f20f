// The play-screen drawers, the mini-map and the black strips beside the play view,
// checked by the exact pixels they leave.
#include "shell_fixture.h"

namespace {

// Each sheet gets its own tag, so FrameColour(tag, frame) tells from a single pixel which sheet
// and which frame was drawn there. A pixel of 0 means that nothing was drawn.
enum Tag { kBricks = 10, kItems, kScoreBar, kEnemies, kDoors, kCaps, kFont };

// Loads sheets of plain colour and shows room (1, 2). A room is 32 x 24 cells of 24 pixels, or 768
// x 576, so this one begins at map cell (32, 48) and at world pixel (768, 1152); the cases below
// use both forms.
class DrawTest : public ShellTest {
 protected:
  void SetUp() override {
    ShellTest::SetUp();
    Gfx.BricksImage = SolidImage(kBricks, 24, 24, 21);   // frames 24 wide: one cell each
    Gfx.ItemsImage = SolidImage(kItems, 48, 48, 64);
    Gfx.ScoreBarImage = SolidImage(kScoreBar, 768, 24, 1);
    Gfx.EnemiesImage = SolidImage(kEnemies, 48, 48, 30);
    Gfx.DoorsImage = SolidImage(kDoors, 48, 96, 30);
    Gfx.BigFontImage = SolidImage(kCaps, 16, 16, kCapsGlyphs);
    Gfx.FontImage = SolidImage(kFont, 16, 16, kFontGlyphs);
    // Glyphs are 16 pixels wide but advance by 10, so each one covers the last 6 columns of the
    // glyph before it. Text is therefore probed at the left edge of a glyph.
    for (int& w : Shell.FontWidths) w = 10;
    World.RoomX = 1;
    World.RoomY = 2;
  }
  static uint32_t At(int x, int y) { return GetPixel(x, y); }
};

TEST_F(DrawTest, BackgroundColourCyclesUpAndDownInStepsOfFive) {
  // A clear picture lets the colour behind it reach the probed pixel.
  Gfx.BackImage = ClearImage(192, 96, 12);
  struct Case { int calls, red; };
  // 51 steps of 5 reach 255, the next call turns back to 250, and another 50 reach 0 at call 102.
  // The cycle is 102 calls long, so call 204 is at 0 again.
  const Case cases[] = {{1, 5}, {51, 255}, {52, 250}, {102, 0}, {103, 5}, {204, 0}};
  int done = 0;
  for (const Case& c : cases) {
    // The count runs on from case to case, so the numbers in the table are totals since the start.
    for (; done < c.calls; ++done) DrawBackground();
    EXPECT_EQ(At(300, 300), (static_cast<uint32_t>(c.red) << 16) | (c.red << 8) | 100u) << c.calls;
  }
  int r, g, b;
  GetDrawColor(r, g, b);
  EXPECT_EQ(b, 100);   // left behind for the all-gold blink
}

TEST_F(DrawTest, ItemsStepTogetherEveryEightCalls) {
  auto item = [](int x, int frame, int rx) {
    auto ref = New<bbItems>();
    ref->X = x;
    ref->Y = 1;
    ref->frame = frame;
    ref->RoomX = rx;
    ref->RoomY = 2;
  };
  item(0, 0, 1);
  item(4, 8, 1);
  item(8, 16, 0);   // another room: never drawn
  for (int call = 1; call <= 65; ++call) {
    Cls();
    DrawItems();
    // One step is shared by all items: calls 1 to 7 show step 0, call 8 shows step 1, and call 64
    // wraps from step 7 back to 0. Each item adds the step to its own first frame, 0 or 8.
    int step = (call / 8) % 8;
    ASSERT_EQ(At(10, 30), FrameColour(kItems, 0 + step)) << call;
    ASSERT_EQ(At(4 * 24 + 10, 30), FrameColour(kItems, 8 + step)) << call;
    ASSERT_EQ(At(8 * 24 + 10, 30), 0u) << call;
  }
}

TEST_F(DrawTest, StuckRollerKeepsItsHeldLadderCellsVisible) {
  World.TileSet = 2;   // ladder frame 3 * 2 + 2 = 8
  auto roller = New<bbEnemies>();
  roller->Kind = 2;
  roller->State = 21;
  roller->RoomX = 1;
  roller->RoomY = 2;
  roller->x = 768 + 240;   // local (240, 120)
  roller->y = 2 * 576 + 120;
  // The four blocks cover a 2 x 2 group of cells from the roller's corner: Block1 and Block2 on
  // top, Block3 and Block4 below. The map has no tiles set there, so a colour can only come from
  // these fields.
  roller->Block1 = TileLadder;
  roller->Block2 = TileTrapLadder;
  roller->Block3 = TileBlocker;
  roller->Block4 = TileLadderRight;
  DrawRoomTiles(32, 48, World.TileSet);
  EXPECT_EQ(At(240, 120), FrameColour(kBricks, 8));
  EXPECT_EQ(At(264, 120), FrameColour(kBricks, 18));
  EXPECT_EQ(At(240, 144), 0u);   // 88 draws nothing
  EXPECT_EQ(At(264, 144), 0u);   // 99 draws nothing

  // The same roller not stuck, or in another room, holds nothing.
  Cls();
  // State 21 is what makes the held blocks visible; with the blocks unchanged, state 0 must draw
  // none of them.
  roller->State = 0;
  DrawRoomTiles(32, 48, World.TileSet);
  EXPECT_EQ(At(240, 120), 0u);
}

TEST_F(DrawTest, StoneBlockShowsTheLadderItCarriesInItsRightColumn) {
  auto block = New<bbTraps>();
  block->Kind = 2;
  block->Roomx = 1;
  block->Roomy = 2;
  block->X = 3;
  block->Y = 5;
  block->Block2 = TileEmpty;
  block->Block4 = TileLadder;
  DrawRoomTiles(32, 48, 0);
  // Block4 is the lower right cell of a block at (3, 5), so it lands on cell (4, 6). Tile set 0
  // puts the ladder at frame 3 * 0 + 2 = 2.
  EXPECT_EQ(At(4 * 24, 6 * 24), FrameColour(kBricks, 2));
  EXPECT_EQ(At(4 * 24, 5 * 24), 0u);
}

TEST_F(DrawTest, TilePassDrawsOnlyTheRoomShown) {
  // SetMap takes cells of the whole world, so the offsets 32 and 48 place these tiles in the top
  // row of room (1, 2).
  SetMap(32 + 0, 48 + 0, TileSolid);
  SetMap(32 + 1, 48 + 0, TileBrick);
  SetMap(32 + 2, 48 + 0, TileTrapLadder);
  SetMap(32 + 3, 48 + 0, TileBlocker);
  SetMap(0, 0, TileSolid);   // room (0, 0): not shown
  DrawRoomTiles(32, 48, 1);
  EXPECT_EQ(At(0, 0), FrameColour(kBricks, 3));
  // Solid and brick follow the tile set, 3 * 1 + 0 and 3 * 1 + 1, while the trap ladder is frame
  // 18 here as it is in set 2.
  EXPECT_EQ(At(24, 0), FrameColour(kBricks, 4));
  EXPECT_EQ(At(48, 0), FrameColour(kBricks, 18));
  EXPECT_EQ(At(72, 0), 0u);
}

TEST_F(DrawTest, HiddenEnemiesFinishedWeaponsAndOtherRoomsAreNotDrawn) {
  auto enemy = [](int lx, int visible, int rx) {
    auto e = New<bbEnemies>();
    e->Kind = 3;
    e->RoomX = rx;
    e->RoomY = 2;
    // Enemies and weapons are stored in world pixels, so the drawers have to take off the room's
    // origin before a record appears at lx.
    e->x = rx * 768 + lx;
    e->y = 2 * 576 + 100;
    e->frame = 14;
    e->framecounter = 1;
    e->Visible = visible;
  };
  enemy(0, 1, 1);
  enemy(100, 0, 1);
  enemy(200, 1, 0);
  DrawEnemies();
  // Frame 14 with framecounter 1 must show picture 15.
  EXPECT_EQ(At(0, 100), FrameColour(kEnemies, 15));
  EXPECT_EQ(At(100, 100), 0u);
  EXPECT_EQ(At(200, 100), 0u);

  auto weapon = [](int lx, int state) {
    auto w = New<bbWeapons>();
    w->roomx = 1;
    w->roomy = 2;
    w->x = 768 + lx;
    w->y = 2 * 576 + 300;
    w->Frame = 40;
    w->State = state;
  };
  weapon(0, 1);
  weapon(100, 0);
  DrawWeapons();
  // Weapons have no sheet of their own here: their frames come from the items sheet.
  EXPECT_EQ(At(0, 300), FrameColour(kItems, 40));
  EXPECT_EQ(At(100, 300), 0u);
}

TEST_F(DrawTest, StatusBarOutsideTheTutorials) {
  World.Player->Score = 1500;
  SetColor(9, 8, 7);
  DrawStatusBar();
  EXPECT_EQ(At(0, 576), FrameColour(kScoreBar, 0));
  EXPECT_EQ(At(767, 599), FrameColour(kScoreBar, 0));
  // "1500": four glyphs of 10 pixels each from x 385.
  EXPECT_EQ(At(385, 583), FrameColour(kFont, '1' - 32));
  EXPECT_EQ(At(395, 583), FrameColour(kFont, '5' - 32));
  EXPECT_EQ(At(415, 583), FrameColour(kFont, '0' - 32));
  int r, g, b;
  GetDrawColor(r, g, b);
  // This branch gives the caller's colour back, unlike the tutorial bar, which leaves black.
  EXPECT_EQ(r, 9);
}

TEST_F(DrawTest, StatusBarInTheTutorials) {
  World.TutorialMode = 1;
  World.TutorialNumber = 3;
  Shell.TutorialTitles[3] = "abcd";   // 32 pixels by the built-in font: starts at 432 - 16
  Shell.LangText[61] = "TUTORIAL";
  DrawStatusBar();
  EXPECT_EQ(At(0, 576), 0x00C8FFu);     // cyan frame
  EXPECT_EQ(At(767, 599), 0x00C8FFu);
  EXPECT_EQ(At(1, 577), 0u);            // black inside
  EXPECT_EQ(At(10, 590), 0u);
  EXPECT_EQ(At(416, 580), FrameColour(kFont, 'a' - 32));
  EXPECT_EQ(At(19, 3), FrameColour(kCaps, 'T' - 32));   // caption at x 3 + 16
  int r, g, b;
  GetDrawColor(r, g, b);
  EXPECT_EQ(r + g + b, 0);   // black is left behind
}

TEST_F(DrawTest, MiniMapMarksRoomsAndTheRoomShown) {
  SetBlend(kBlendAlpha);
  SetDrawOrigin(16, 0);
  World.RoomExists[0][0] = 1;   // the room shown, (1, 2), is drawn red whether it exists or not
  World.RoomX = 1;
  World.RoomY = 2;
  struct Case { int playerX, x0; };
  // 384 is the middle of the 768 pixel play view. The map goes to the side away from the player:
  // on the right for 383, on the left from 384 on.
  for (const Case c : {Case{383, 696}, Case{384, 25}}) {
    Cls();
    World.Player->X = c.playerX;
    DrawMiniMap();
    // The draw origin shifts the map by 16, while At reads screen pixels, so the probes have to
    // add it.
    int sx = c.x0 + 16;
    uint32_t green = At(sx + 3, 25 + 3);   // room (0, 0)
    EXPECT_EQ(green >> 16, 0u);
    // Full green at half alpha over black gives about 128; the margin of 2 allows for rounding.
    EXPECT_NEAR(static_cast<int>((green >> 8) & 0xFF), 128, 2);
    // Rooms are 8 pixels apart, so room (1, 2) begins at (8, 16) within the map, and adding 3
    // probes its inside.
    uint32_t red = At(sx + 8 * 1 + 3, 25 + 8 * 2 + 3);
    EXPECT_NEAR(static_cast<int>(red >> 16), 128, 2);
    EXPECT_EQ(red & 0xFFFF, 0u);
    // Room (2, 0) does not exist: a white outline with a dark inside.
    // (corners are crossed by two lines, so they come out lighter)
    EXPECT_NEAR(static_cast<int>(At(sx + 16 + 3, 25) & 0xFF), 128, 2);
    EXPECT_NEAR(static_cast<int>(At(sx + 16 + 7, 25 + 3) & 0xFF), 128, 2);
    EXPECT_NEAR(static_cast<int>(At(sx + 16 + 3, 25 + 7) & 0xFF), 128, 2);
    EXPECT_EQ(At(sx + 16 + 3, 25 + 3), 0u);
  }
  // Alpha is back at 1 afterwards, but the red of the room shown stays as the draw colour.
  EXPECT_FLOAT_EQ(GetAlpha(), 1.0f);
  int r, g, b;
  GetDrawColor(r, g, b);
  EXPECT_EQ(r, 255);
  EXPECT_EQ(g, 0);
}

TEST_F(DrawTest, MaskScreenBordersBlackensTheStripsBesideThePlayView) {
  SetColor(255, 255, 255);
  DrawFilledRect(0, 0, 800, 600);
  SetColor(1, 2, 3);
  SetPlayView();
  MaskScreenBorders();
  // The play view covers columns 16 to 783 (16 + 768 = 784), so both sides of each edge are
  // probed, on the top and bottom rows.
  for (int y : {0, 599}) {
    EXPECT_EQ(At(0, y), 0u);
    EXPECT_EQ(At(15, y), 0u);
    EXPECT_EQ(At(16, y), 0xFFFFFFu);
    EXPECT_EQ(At(783, y), 0xFFFFFFu);
    EXPECT_EQ(At(784, y), 0u);
    EXPECT_EQ(At(799, y), 0u);
  }
  int r, g, b;
  GetDrawColor(r, g, b);
  // Packs the three components into one number: 1, 2, 3 becomes 123.
  EXPECT_EQ(r * 100 + g * 10 + b, 123);
  int32_t vx, vy, vw, vh;
  GetDrawViewport(vx, vy, vw, vh);
  // The strips lie outside this viewport, so it must be in force again once they have been
  // painted.
  EXPECT_EQ(vx, 16);
  EXPECT_EQ(vw, 768);

  // With the whole screen as viewport nothing is blackened.
  SetViewport(0, 0, 800, 600);
  SetDrawOrigin(0, 0);
  SetColor(255, 255, 255);
  DrawFilledRect(0, 0, 800, 600);
  MaskScreenBorders();
  EXPECT_EQ(At(0, 0), 0xFFFFFFu);
  EXPECT_EQ(At(799, 599), 0xFFFFFFu);
}

}  // namespace
