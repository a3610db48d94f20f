// Rollers.
#include "hazard_fixture.h"

#include <vector>

namespace hazards_test {
namespace {

// A floor at row 12: a roller standing on it has y 240.
class Rollers : public HazardTest {
 protected:
  // Row 12 starts at pixel 288, hence y 240 for a roller 48 pixels high. Solid probes stand for
  // ground under the character; the test of a drop onto a roller sets them to empty to put it in
  // the air.
  void SetUp() override {
    HazardTest::SetUp();
    Fill(0, 12, 31, 12, TileSolid);
    World.ProbeBelowL = World.ProbeBelowR = TileSolid;
  }
  // The 2 x 2 cells a roller covers, upper row first. For a roller at 240, 240 they start at cell
  // (10, 10), since 240 / 24 is 10.
  static std::vector<int32_t> HeldCells(int c, int r) {
    return {Cell(c, r), Cell(c + 1, r), Cell(c, r + 1), Cell(c + 1, r + 1)};
  }
};

TEST_F(Rollers, StoppedByAWeaponItHoldsBlockerCellsThenWakesAndRollsOn) {
  PutPlayer(700, 240);
  Ref<bbEnemies> r = AddActive(EnemyRoller, EnemyMoving, 245, 240, 1);
  // The knife's picture spans x 200..247 and the roller starts at 245, so they overlap from the
  // start. Being stopped also moves the roller to a cell edge, 10 * 24 = 240, so that it fills
  // whole cells.
  AddWeapon(WeaponKnife, WeaponFlying, 200, 240, 1);
  UpdateWeapons();
  UpdateEnemies();   // weapons go first: it takes its cells in the same frame
  ASSERT_EQ(r->State, EnemyStuck);
  EXPECT_EQ(r->x, 240);
  EXPECT_EQ(HeldCells(10, 10), std::vector<int32_t>(4, TileBlocker));
  int woke = StepUntil(UpdateEnemies, [&] { return r->State != EnemyStuck; }, 500);
  // The first stuck frame ran before this wait, hence 399 + 1.
  EXPECT_EQ(woke + 1, 400);
  EXPECT_EQ(r->State, EnemyWaiting);
  EXPECT_EQ(HeldCells(10, 10), std::vector<int32_t>(4, TileEmpty));
  int rolls = StepUntil(UpdateEnemies, [&] { return r->State == EnemyMoving; }, 200);
  EXPECT_EQ(rolls, 120);
  EXPECT_EQ(r->Direction, 1);   // toward the character
  for (int i = 0; i < 10; ++i) UpdateEnemies();
  EXPECT_EQ(r->x, 270);   // 3 pixels a frame
}

// A stuck roller keeps the four codes it covers in its Block fields while the grid holds
// TileBlocker; without them the ladder would be lost when it wakes.
TEST_F(Rollers, StuckOnALadderKeepsItsCodesAndPutsThemBack) {
  Fill(10, 10, 10, 11, TileLadder);
  Fill(11, 10, 11, 11, TileLadderRight);
  Ref<bbEnemies> r = AddActive(EnemyRoller, EnemyStuck, 240, 240);
  UpdateEnemies();
  EXPECT_EQ(HeldCells(10, 10), std::vector<int32_t>(4, TileBlocker));
  EXPECT_EQ(r->Block1, TileLadder);
  EXPECT_EQ(r->Block4, TileLadderRight);
  for (int i = 0; i < 399; ++i) UpdateEnemies();
  EXPECT_EQ(HeldCells(10, 10), (std::vector<int32_t>{TileLadder, TileLadderRight, TileLadder,
                                                     TileLadderRight}));
}

// Letting go does not wait for the 400 frames. The roller falls on the first frame after the dig
// and must give its cells back then, or blockers would be left hanging in the air.
TEST_F(Rollers, StuckRollerLetsGoAtOnceWhenItsFloorIsDugAway) {
  Ref<bbEnemies> r = AddActive(EnemyRoller, EnemyStuck, 240, 240);
  for (int i = 0; i < 50; ++i) UpdateEnemies();
  Fill(10, 12, 11, 12, TileEmpty);
  UpdateEnemies();
  EXPECT_EQ(r->State, EnemyFalling);
  EXPECT_EQ(HeldCells(10, 10), std::vector<int32_t>(4, TileEmpty));
}

TEST_F(Rollers, CharacterWalksOnAStuckRollerAndFallsWhereNoneIs) {
  // Whole world frames, the character walking right from the top of the roller's cells.
  for (bool roller : {true, false}) {
    SetUp();
    Fill(0, 12, 31, 12, TileEmpty);
    Fill(0, 16, 31, 16, TileSolid);
    if (roller) {
      // Row 16 starts at 384, so a roller at y 336 fills rows 14 and 15. The character's feet are
      // 48 pixels below its Y, so on top of row 14 it has Y 336 - 48 = 288.
      AddActive(EnemyRoller, EnemyStuck, 240, 336);
      UpdateEnemies();
      ASSERT_EQ(Cell(10, 14), TileBlocker);
    }
    PutPlayer(240, 288);
    HoldKey(vk::Right, true);
    for (int i = 0; i < 4; ++i) UpdateWorld();
    HoldKey(vk::Right, false);
    SCOPED_TRACE(roller ? "on a stuck roller" : "over the gap");
    EXPECT_EQ(World.Player->Action, roller ? ActionNone : ActionFall);
    EXPECT_EQ(World.Player->Y, 288);
    EXPECT_EQ(World.Player->Lives, 3);
  }
}

// The left part needs a ladder's left cell under it and the right part its right cell, or both
// must be over nothing. One column out of line, as in the last two cases, the roller keeps
// rolling.
TEST_F(Rollers, RollsIntoALadderShaftOnlyOverBothLadderCells) {
  struct Case {
    int32_t underLeft, underRight;
    bool falls;
  } cases[] = {
      {TileLadder, TileLadderRight, true},
      {TileTrapLadder, TileLadderRight, true},
      {TileEmpty, TileEmpty, true},
      {TileEmpty, TileLadder, false},   // the ladder's left cell under its right part
      {TileLadderRight, TileEmpty, false},
  };
  for (const Case& c : cases) {
    SetUp();
    Fill(10, 12, 10, 12, c.underLeft);
    Fill(11, 12, 11, 12, c.underRight);
    Ref<bbEnemies> r = AddActive(EnemyRoller, EnemyMoving, 240, 240, 1);
    UpdateEnemies();
    SCOPED_TRACE(testing::Message() << c.underLeft << " " << c.underRight);
    EXPECT_EQ(r->State, c.falls ? EnemyFalling : EnemyMoving);
  }
}

TEST_F(Rollers, ShortFallsAddUpAndALongOneEndsInABounce) {
  // 24 pixels down: three frames of falling, stuck without a bounce.
  Fill(0, 12, 31, 12, TileEmpty);
  Fill(0, 13, 31, 13, TileSolid);
  Ref<bbEnemies> r = AddActive(EnemyRoller, EnemyFalling, 240, 240);
  int landed = StepUntil(UpdateEnemies, [&] { return r->State != EnemyFalling; }, 50);
  EXPECT_EQ(landed, 4);
  EXPECT_EQ(r->State, EnemyStuck);
  EXPECT_EQ(r->y, 264);
  // Landing without a bounce keeps the count, so the next fall adds to it: 3 + 1 frames are enough
  // to bounce, and the bounce sets it back to 0.
  EXPECT_EQ(r->Fallcounter, 3);
  EXPECT_EQ(Played(Gfx.CloseCofSound), 1);

  // Any later fall, however short, now bounces: 18 steps, one every second frame.
  SetUp();
  Fill(0, 12, 31, 12, TileEmpty);
  Fill(0, 13, 31, 13, TileSolid);
  r = AddActive(EnemyRoller, EnemyFalling, 240, 256);
  r->Fallcounter = 3;
  landed = StepUntil(UpdateEnemies, [&] { return r->State != EnemyFalling; }, 50);
  EXPECT_EQ(landed, 2);
  ASSERT_EQ(r->State, EnemyBouncing);
  EXPECT_EQ(r->Fallcounter, 0);
  std::vector<int32_t> heights;
  int stuck = StepUntil(
      UpdateEnemies,
      [&] {
        heights.push_back(r->y);
        return r->State == EnemyStuck;
      },
      100);
  EXPECT_EQ(stuck, 36);
  EXPECT_EQ(r->y, 264);
  EXPECT_EQ(heights[1], 264 - 12);   // the first step of the bounce
  EXPECT_EQ(heights[3], 264 - 18);
  EXPECT_EQ(r->x, 240);
}

TEST_F(Rollers, CharacterDroppingOntoAWaitingRollerDiesWithoutLosingALife) {
  struct Case {
    int32_t probe;
    int roomShown;
    bool dies;
    int32_t lives;
  } cases[] = {
      {TileEmpty, 0, true, 3},    // in the air: the roller's own kill, no life taken
      {TileEmpty, 1, true, 3},    // across a room edge too
      {TileSolid, 0, true, 2},    // standing beside it: the contact takes a life
      {TileSolid, 1, false, 3},
  };
  for (const Case& c : cases) {
    SetUp();
    Rooms({{0, 0}, {1, 0}});
    Ref<bbEnemies> r = AddActive(EnemyRoller, EnemyWaiting, 740, 240);
    World.RoomX = c.roomShown;
    // X is counted from the room shown: -10 in room 1 is level x 758, 18 pixels from the roller at
    // 740. The rooms differ, so contact takes no life there, yet a character in the air still
    // dies.
    PutPlayer(c.roomShown == 0 ? 750 : -10, 230);
    World.ProbeBelowL = World.ProbeBelowR = c.probe;
    UpdateEnemies();
    SCOPED_TRACE(testing::Message() << "probe " << c.probe << " room " << c.roomShown);
    EXPECT_EQ(World.Player->Action == ActionDie, c.dies);
    EXPECT_EQ(World.Player->Lives, c.lives);
    EXPECT_EQ(r->State, EnemyWaiting);
  }
}

// With the character's side blocked the roller turns away and adds 1 to LifeSpan; with both sides
// blocked it dies. It covers columns 10 and 11, so columns 9 and 12 are the ones beside it.
TEST_F(Rollers, StartOfARollFacesTheCharacterOrDiesWhenWalledIn) {
  struct Case {
    int32_t leftCell, rightCell;   // column 9 and column 12, row 10
    int32_t playerX;
    int32_t state, direction, lifeSpan;
  } cases[] = {
      {TileEmpty, TileEmpty, 600, EnemyMoving, 1, 0},
      {TileEmpty, TileEmpty, 10, EnemyMoving, 0, 0},
      {TileEmpty, TileBrick, 600, EnemyMoving, 0, 1},   // blocked on its way: turns, counts
      {TileSolid, TileEmpty, 10, EnemyMoving, 1, 1},
      {TileBlocker, TileEmpty, 10, EnemyMoving, 1, 1},
      {TileSolid, TileSolid, 600, EnemyDying, 1, 0},   // walled in on its upper row
  };
  for (const Case& c : cases) {
    SetUp();
    Fill(9, 10, 9, 10, c.leftCell);
    Fill(12, 10, 12, 10, c.rightCell);
    PutPlayer(c.playerX, 100);
    Ref<bbEnemies> r = AddActive(EnemyRoller, EnemyWaiting, 240, 240, 1 - c.direction);
    // Together these two counts put the wait on its last frame, so one update starts the roll.
    r->HaltingCounter = 3;
    r->FrameRate = 29;
    UpdateEnemies();
    SCOPED_TRACE(testing::Message() << c.leftCell << " " << c.rightCell << " " << c.playerX);
    EXPECT_EQ(r->State, c.state);
    EXPECT_EQ(r->Direction, c.direction);
    EXPECT_EQ(r->LifeSpan, c.lifeSpan);
    EXPECT_EQ(r->x, 240);
  }
}

// Only the right side is walled, so it is the count that kills: 9 + 1 reaches 10, and dying clears
// it.
TEST_F(Rollers, TenthBlockedStartKills) {
  Fill(12, 10, 12, 11, TileSolid);
  PutPlayer(600, 100);
  Ref<bbEnemies> r = AddActive(EnemyRoller, EnemyWaiting, 240, 240);
  r->LifeSpan = 9;
  r->HaltingCounter = 3;
  r->FrameRate = 29;
  UpdateEnemies();
  EXPECT_EQ(r->State, EnemyDying);
  EXPECT_EQ(r->LifeSpan, 0);
}

TEST_F(Rollers, StopSoundPlaysInRoomsNotShown) {
  Rooms({{0, 0}, {1, 0}});
  // SetUp laid a floor in room (0, 0) only. The wall in column 12 starts at 768 + 288 = 1056, the
  // roller's right edge, so it stops without moving.
  Fill(0, 12, 31, 12, TileSolid, 1);
  Fill(12, 10, 12, 11, TileSolid, 1);
  Ref<bbEnemies> r = AddActive(EnemyRoller, EnemyMoving, 768 + 240, 240, 1);
  StepUntil(UpdateEnemies, [&] { return r->State == EnemyStuck; }, 50);
  EXPECT_EQ(Played(Gfx.RollStopSound), 1);
  EXPECT_EQ(r->x, 768 + 240);
}

}  // namespace
}  // namespace hazards_test
