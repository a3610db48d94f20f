// The enemy walk: room change, contact with the character, dying and the coffin.
#include "hazard_fixture.h"

#include <vector>

namespace hazards_test {
namespace {

// Puts enemies straight into a chosen state in a small hand-built world, runs UpdateEnemies and
// reads back the enemy, the character and the sound counts. Each enemy carries its own room, level
// position and counters, while a contact shows in World.Player as a lost life and ActionDie. Rooms
// measure 768 x 576 level pixels, and the room-change test takes the room's part off to compare
// local positions. That test and the contact test build the world again for each case, so each
// starts with its own rooms and enemy.
class Enemies : public HazardTest {};

// An enemy leaving by an edge enters the next room on that side, or else the one at the far end of
// the row or column. It comes in just inside the opposite edge: out at local x 0 gives 762, at 763
// gives 3, out of the bottom gives y 4, out of the top 573. A jumper above the top in mid-jump
// keeps its room, since it will come down again.
TEST_F(Enemies, CrossIntoTheNextRoomOrWrapRoundTheRowOrColumn) {
  using RoomList = std::vector<std::pair<int, int>>;
  const RoomList row = {{0, 0}, {1, 0}};
  const RoomList single = {{0, 0}};
  const RoomList column = {{0, 0}, {0, 1}};
  const RoomList square = {{0, 0}, {1, 0}, {0, 1}, {1, 1}};
  struct Case {
    const char* name;
    RoomList rooms;
    int32_t kind, state;
    int rx, ry;             // the room it is in
    int32_t lx, ly;         // local position
    int endRx, endRy;
    int32_t endLx, endLy;
  } cases[] = {
      {"walker at x 3 stays", row, EnemyWalker, EnemyDying, 1, 0, 3, 300, 1, 0, 3, 300},
      {"walker at x 0 goes left", row, EnemyWalker, EnemyDying, 1, 0, 0, 300, 0, 0, 762, 300},
      {"leftmost room wraps to the rightmost", row, EnemyWalker, EnemyDying, 0, 0, 0, 300, 1,
       0, 762, 300},
      {"one-room row, out to the right", single, EnemyWalker, EnemyDying, 0, 0, 763, 300, 0, 0,
       3, 300},
      {"falling out of the bottom", column, EnemyWalker, EnemyDying, 0, 0, 300, 576, 0, 1, 300,
       4},
      {"no room below: the topmost", column, EnemyWalker, EnemyDying, 0, 1, 300, 576, 0, 0,
       300, 4},
      {"sideways at y 4 also goes up", square, EnemyRoller, EnemyDying, 1, 1, 0, 4, 0, 0, 762,
       573},
      {"jumper at x 2 stays", row, EnemyJumper, EnemyDying, 1, 0, 2, 300, 1, 0, 2, 300},
      {"jumper at x 0 goes left", row, EnemyJumper, EnemyDying, 1, 0, 0, 300, 0, 0, 762, 300},
      {"jumper mid-jump above the top stays", column, EnemyJumper, EnemyMoving, 0, 1, 300,
       -20, 0, 1, 300, -20},
      {"climbing jumper out of the top", column, EnemyJumper, EnemyClimbing, 0, 1, 300, 2, 0,
       0, 300, 573},
  };
  for (const Case& c : cases) {
    ResetWorld();
    InstallMedia();
    for (auto [rx, ry] : c.rooms) World.RoomExists[rx][ry] = 1;
    World.RoomX = 5;   // a room of no enemy, so nothing is shown
    Ref<bbEnemies> e = AddActive(c.kind, c.state, 0, 0);
    // The room is set by hand because dividing the position would not give it in every case: local
    // y -20 in room (0, 1) is level y 556, and 556 / 576 is 0.
    e->RoomX = c.rx;
    e->RoomY = c.ry;
    e->x = 768 * c.rx + c.lx;
    e->y = 576 * c.ry + c.ly;
    e->HaltingCounter = 100;   // dying enemies stay where they are
    e->JumpCounter = 5;        // mid-jump, between two steps
    UpdateEnemies();
    SCOPED_TRACE(c.name);
    EXPECT_EQ(e->RoomX, c.endRx);
    EXPECT_EQ(e->RoomY, c.endRy);
    EXPECT_EQ(e->x - 768 * e->RoomX, c.endLx);
    EXPECT_EQ(e->y - 576 * e->RoomY, c.endLy);
  }
}

// Enemies read the grid at level pixels, dividing toward zero: a pixel just above or left
// of the grid still reads cell 0, one a whole cell beyond it or past the far edge reads as
// empty.
TEST_F(Enemies, CellReadsTruncateTowardZeroAndAreEmptyOutsideTheGrid) {
  SetMap(0, 0, TileSolid);
  SetMap(3, 2, TileBrick);
  SetMap(kMapColumns - 1, kMapRows - 1, TileLadder);
  const struct {
    int32_t px, py, code;
  } cases[] = {
      {0, 0, TileSolid},       {23, 23, TileSolid},    {-1, 5, TileSolid},
      {5, -23, TileSolid},     {-23, -23, TileSolid},  {-24, 5, TileEmpty},
      {5, -47, TileEmpty},     {72, 48, TileBrick},    {95, 71, TileBrick},
      {96, 48, TileEmpty},     {kMapColumns * 24 - 1, kMapRows * 24 - 1, TileLadder},
      {kMapColumns * 24, 0, TileEmpty},               {0, kMapRows * 24, TileEmpty},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << "pixel " << c.px << ", " << c.py);
    // The cell is pixel / 24: -23 / 24 is 0 and reads the corner cell, while -24 / 24 is -1 and
    // reads as empty.
    EXPECT_EQ(CellAtPixel(c.px, c.py), c.code);
  }
}

// Only room (0, 0) exists, so neither column 3 nor row 2 has a room to wrap into. The enemy stands
// at local x 1, hard by the left edge, and must keep its room and x.
TEST_F(Enemies, HandMadeRoomOutsideTheLevelLeavesTheEnemyInPlace) {
  Rooms({{0, 0}});
  Ref<bbEnemies> e = AddActive(EnemyWalker, EnemyDying, 3 * 768 + 1, 2 * 576 + 300);
  e->HaltingCounter = 100;
  UpdateEnemies();
  EXPECT_EQ(e->RoomX, 3);
  EXPECT_EQ(e->RoomY, 2);
  EXPECT_EQ(e->x, 3 * 768 + 1);
}

// The limit is inclusive and holds on each axis by itself: 24, 24 kills, 25 on one axis is out of
// reach. Dying and stuck enemies are harmless, and a character already in ActionDie loses no
// further life.
TEST_F(Enemies, ContactWithin24PixelsTakesOneLife) {
  struct Case {
    int32_t dx, dy;
    int32_t kind, state;
    int32_t action;
    bool kills;
  } cases[] = {
      {24, 24, EnemyWalker, EnemyWaiting, ActionNone, true},
      {-24, -24, EnemyChaser, EnemyWaiting, ActionNone, true},
      {25, 0, EnemyWalker, EnemyWaiting, ActionNone, false},
      {0, 25, EnemyWalker, EnemyWaiting, ActionNone, false},
      {-25, -10, EnemyWalker, EnemyWaiting, ActionNone, false},
      {0, -25, EnemyWalker, EnemyWaiting, ActionNone, false},
      {0, 0, EnemyWalker, EnemyDying, ActionNone, false},
      {0, 0, EnemyRoller, EnemyStuck, ActionNone, false},
      {0, 0, EnemyJumper, EnemyInCoffin, ActionNone, true},   // even unseen in its coffin
      {10, 0, EnemyWalker, EnemyWaiting, ActionExit, true},   // walking into the exit door
      {10, 0, EnemyWalker, EnemyWaiting, ActionDie, false},   // dying already
  };
  for (const Case& c : cases) {
    ResetWorld();
    InstallMedia();
    World.RoomExists[0][0] = 1;
    bbPlayers& p = *World.Player;
    p.Lives = 3;
    p.Action = c.action;
    PutPlayer(300, 300);
    Fill(0, 14, 31, 14, TileSolid);   // a floor keeps the stuck roller stuck
    Ref<bbEnemies> e = AddActive(c.kind, c.state, 300 + c.dx, 300 + c.dy);
    e->HaltingCounter = 100;
    if (c.state == EnemyInCoffin) e->Visible = 0;
    World.ProbeBelowL = World.ProbeBelowR = TileSolid;
    UpdateEnemies();
    SCOPED_TRACE(testing::Message() << c.dx << "," << c.dy << " state " << c.state);
    EXPECT_EQ(p.Lives, c.kills ? 2 : 3);
    EXPECT_EQ(p.Action, c.kills ? ActionDie : c.action);
  }
}

// Both enemies are 10 pixels away, well within reach. The first contact sets ActionDie, so the
// second finds the character dying and takes nothing.
TEST_F(Enemies, TwoEnemiesTouchingInOneFrameTakeOneLife) {
  PutPlayer(300, 300);
  AddActive(EnemyWalker, EnemyWaiting, 290, 300);
  AddActive(EnemyChaser, EnemyWaiting, 310, 300);
  UpdateEnemies();
  EXPECT_EQ(World.Player->Action, ActionDie);
  EXPECT_EQ(World.Player->Lives, 2);
}

// The two are 18 level pixels apart, close enough to kill within one room, so it is the difference
// of rooms that spares the character.
TEST_F(Enemies, EnemyOfAnotherRoomNeverKills) {
  Rooms({{0, 0}, {1, 0}});
  PutPlayer(760, 300);                                        // level x 760
  AddActive(EnemyWalker, EnemyWaiting, 768 + 10, 300);       // level x 778, next room
  UpdateEnemies();
  EXPECT_EQ(World.Player->Action, ActionNone);
  EXPECT_EQ(World.Player->Lives, 3);
}

TEST_F(Enemies, KilledEnemyShowsTheDyingPictureThenVanishesAndIsBackIn400Frames) {
  Ref<bbEnemies> e = AddEnemy(EnemyChaser, 4, 10);   // coffin at cell (4, 10)
  // Moved off its coffin, which lies at 4 * 24 = 96, 10 * 24 = 240, so that the return to it
  // shows.
  e->x = 400;
  e->y = 120;
  e->State = EnemyDying;
  e->Visible = 1;
  e->framecounter = 1;
  e->FrameRate = 7;
  std::vector<int> frames, visible;
  for (int i = 0; i < 12; ++i) {
    UpdateEnemies();
    frames.push_back(e->frame);
    visible.push_back(e->Visible);
  }
  EXPECT_EQ(frames, std::vector<int>(12, 20));
  EXPECT_EQ(visible, (std::vector<int>{1, 1, 1, 1, 1, 1, 1, 1, 1, 0, 0, 0}));
  EXPECT_EQ(Played(Gfx.KillEnmySound), 1);
  int back = StepUntil(UpdateEnemies, [&] { return e->State == EnemyInCoffin; }, 500);
  // The twelve frames above belong to the same 400, so 388 are left here.
  EXPECT_EQ(back + 12, 400);
  EXPECT_EQ(e->x, 96);
  EXPECT_EQ(e->y, 240);
  EXPECT_EQ(e->frame, 24);
  EXPECT_EQ(e->CoffineCounter, 0);
  EXPECT_EQ(e->Visible, 0);
  EXPECT_EQ(e->FrameRate, 7);   // kept from the moment it died
}

// The enemy dies in room (1, 0) while room (0, 0) is shown, so it is hidden after one frame
// instead of staying visible for nine.
TEST_F(Enemies, DyingOutsideTheRoomShownIsHiddenAtOnce) {
  Rooms({{0, 0}, {1, 0}});
  Ref<bbEnemies> e = AddActive(EnemyWalker, EnemyDying, 768 + 300, 300);
  UpdateEnemies();
  EXPECT_EQ(e->Visible, 0);
  EXPECT_EQ(Played(Gfx.KillEnmySound), 1);   // in whatever room
}

}  // namespace
}  // namespace hazards_test
