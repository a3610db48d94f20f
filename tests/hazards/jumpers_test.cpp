// Jumpers.
#include "hazard_fixture.h"

#include <vector>

namespace hazards_test {
namespace {

// A floor at row 12: a jumper standing on it has y 240.
class Jumpers : public HazardTest {
 protected:
  void SetUp() override {
    HazardTest::SetUp();
    Fill(0, 12, 31, 12, TileSolid);
    PutPlayer(700, 100);
  }
};

TEST_F(Jumpers, JumpFollowsTheJumpArcStepByStep) {
  // The arc: one step every third frame, 3 pixels sideways from the second step on.
  const int32_t dy[18] = {0, 0, 0, -12, -12, -6, -6, -6, -3, 0, 0, 0, 3, 6, 6, 6, 12, 12};
  Ref<bbEnemies> e = AddActive(EnemyJumper, EnemyWaiting, 240, 240, 0);
  UpdateEnemies();   // waiting: it picks the character's side
  ASSERT_EQ(e->State, EnemyMoving);
  ASSERT_EQ(e->Direction, 1);
  int32_t x = 240, y = 240;
  for (int step = 0; step < 18; ++step) {
    for (int f = 0; f < 2; ++f) UpdateEnemies();
    EXPECT_EQ(e->JumpCounter, step) << "no step between the third frames";
    UpdateEnemies();
    x += step == 0 ? 0 : 3;
    y += dy[step];
    EXPECT_EQ(e->x, x) << "step " << step;
    EXPECT_EQ(e->y, y) << "step " << step;
    EXPECT_EQ(e->frame, step + 1 >= 14 ? 17 : 16) << "step " << step;
  }
  EXPECT_EQ(e->x, 291);   // 51 pixels per jump of 54 frames
  EXPECT_EQ(e->y, 240);
  EXPECT_EQ(e->JumpCounter, 0);
  EXPECT_EQ(Played(Gfx.PonySound), 3);   // before the first step only
  // Its last step started 12 pixels above the floor, where the cells under it are empty:
  // a fall of one frame, which lands at once, and the next jump follows.
  EXPECT_EQ(e->State, EnemyFalling);
  UpdateEnemies();
  EXPECT_EQ(e->State, EnemyMoving);
  EXPECT_EQ(e->y, 240);
  EXPECT_EQ(e->x, 291);
}

TEST_F(Jumpers, BoxedInAtAJumpStartTurnsOnTheSpot) {
  // Walls in columns 9 and 11 reach into its own lower cells on both sides.
  struct Case {
    int32_t direction, lifeSpan;
    int32_t endDirection, endLifeSpan, endX, endState;
  } cases[] = {
      {0, 0, 0, 2, 230, EnemyMoving},   // turns twice and still faces left
      {1, 0, 0, 1, 227, EnemyMoving},   // turns once, to the left
      {0, 13, 0, 0, 230, EnemyDying},   // the 15th turn kills
  };
  for (const Case& c : cases) {
    SetUp();
    Fill(9, 10, 9, 11, TileSolid);
    Fill(11, 10, 11, 11, TileBrick);
    Ref<bbEnemies> e = AddActive(EnemyJumper, EnemyMoving, 230, 240, c.direction);
    e->LifeSpan = c.lifeSpan;
    e->FrameRate = 2;
    UpdateEnemies();
    SCOPED_TRACE(testing::Message() << "facing " << c.direction);
    EXPECT_EQ(e->Direction, c.endDirection);
    EXPECT_EQ(e->LifeSpan, c.endLifeSpan);
    EXPECT_EQ(e->x, c.endX);
    EXPECT_EQ(e->State, c.endState);
  }
}

TEST_F(Jumpers, WallMetInMidJumpStopsOnlyTheSidewaysMove) {
  Fill(13, 8, 13, 11, TileSolid);
  Ref<bbEnemies> e = AddActive(EnemyJumper, EnemyMoving, 240, 240, 1);
  int32_t furthest = 0;
  for (int f = 0; f < 54; ++f) {
    UpdateEnemies();
    furthest = std::max(furthest, e->x);
  }
  EXPECT_EQ(furthest, 267);   // its lower right cell met the wall's column
  EXPECT_EQ(e->y, 240);
  EXPECT_EQ(e->LifeSpan, 0);
  // The next jump starts against the wall: that one turns it.
  int turned = StepUntil(UpdateEnemies, [&] { return e->LifeSpan == 1; }, 60);
  EXPECT_GT(turned, 0);
  EXPECT_EQ(e->Direction, 0);
}

TEST_F(Jumpers, LandingBesideALadderClimbsTowardTheCharactersHeight) {
  struct Case {
    int32_t x, playerY;
    int32_t state, endX, ys;
  } cases[] = {
      {240, 24, EnemyClimbing, 240, -3},    // ladder's left cell in its left column
      {264, 24, EnemyClimbing, 240, -3},    // its right cell there: one cell left
      {240, 240, EnemyMoving, 240, 0},      // at the character's height: no ladder
      {240, 400, EnemyMoving, 240, 0},      // lower character, but floor under it
  };
  for (const Case& c : cases) {
    SetUp();
    Fill(10, 5, 10, 11, TileLadder);
    Fill(11, 5, 11, 11, TileLadderRight);
    PutPlayer(700, c.playerY);
    Ref<bbEnemies> e = AddActive(EnemyJumper, EnemyFalling, c.x, 240);
    UpdateEnemies();
    SCOPED_TRACE(testing::Message() << "x " << c.x << " character y " << c.playerY);
    EXPECT_EQ(e->State, c.state);
    EXPECT_EQ(e->x, c.endX);
    EXPECT_EQ(e->ys, c.ys);
    EXPECT_EQ(e->JumpCounter, 0);
    if (c.state == EnemyClimbing) {
      EXPECT_EQ(e->frame, 18);
      int up = StepUntil(UpdateEnemies, [&] { return e->State != EnemyClimbing; }, 100);
      ASSERT_GT(up, 0);
      EXPECT_EQ(e->State, EnemyWaiting);
      EXPECT_EQ(e->y, 72);   // on the ladder's top
    }
  }
}

TEST_F(Jumpers, ClimbsDownALadderTowardALowerCharacter) {
  Fill(10, 5, 10, 11, TileLadder);
  Fill(11, 5, 11, 11, TileLadderRight);
  PutPlayer(700, 400);
  Ref<bbEnemies> e = AddActive(EnemyJumper, EnemyFalling, 240, 72);
  UpdateEnemies();
  ASSERT_EQ(e->State, EnemyClimbing);
  EXPECT_EQ(e->ys, 3);
  int down = StepUntil(UpdateEnemies, [&] { return e->State != EnemyClimbing; }, 100);
  ASSERT_GT(down, 0);
  EXPECT_EQ(e->State, EnemyWaiting);
  EXPECT_EQ(e->y, 240);
}

TEST_F(Jumpers, FallLandsOnlyOnItsOwnSetOfCells) {
  // Under a jumper at x 240: column 10 under its left part (12), column 11 under its middle
  // and right part (24, 42).
  struct Case {
    int32_t left, right;
    bool lands;
  } cases[] = {
      {TileTrapLadder, TileEmpty, false}, {TileEmpty, TileTrapLadder, true},
      {TileLadder, TileEmpty, true},      {TileEmpty, TileLadder, false},
      {TileLadderRight, TileLadderRight, true}, {TileEmpty, TileLadderRight, false},
      {TileBlocker, TileBlocker, false},  {TileEmpty, TileBrick, true},
  };
  for (const Case& c : cases) {
    SetUp();
    Fill(10, 12, 10, 12, c.left);
    Fill(11, 12, 11, 12, c.right);
    Ref<bbEnemies> e = AddActive(EnemyJumper, EnemyFalling, 240, 240);
    UpdateEnemies();
    SCOPED_TRACE(testing::Message() << c.left << " " << c.right);
    EXPECT_EQ(e->State, c.lands ? EnemyMoving : EnemyFalling);
    EXPECT_EQ(e->y, c.lands ? 240 : 246);
  }
}

TEST_F(Jumpers, FallDriftsEveryFourthFrameEvenWithACountCarriedFromAClimb) {
  Fill(0, 12, 31, 12, TileEmpty);
  Ref<bbEnemies> e = AddActive(EnemyJumper, EnemyFalling, 240, 100, 1);
  e->FrameRate = 7;   // left over from climbing
  UpdateEnemies();
  EXPECT_EQ(e->x, 241);
  EXPECT_EQ(e->FrameRate, 0);
  for (int i = 0; i < 4; ++i) UpdateEnemies();
  EXPECT_EQ(e->x, 242);
  EXPECT_EQ(e->y, 130);
}

TEST_F(Jumpers, KilledWithALargeCountItStillRisesAgain) {
  Ref<bbEnemies> e = AddEnemy(EnemyJumper, 10, 10);
  e->x = 400;
  e->State = EnemyDying;
  e->FrameRate = 35;
  e->JumpCounter = 7;
  int back = StepUntil(UpdateEnemies, [&] { return e->State == EnemyInCoffin; }, 500);
  EXPECT_EQ(back, 400);
  EXPECT_EQ(e->JumpCounter, 0);
  EXPECT_EQ(e->x, 240);
  int risen = StepUntil(UpdateEnemies, [&] { return e->State == EnemyMoving; }, 300);
  EXPECT_GT(risen, 0);
  EXPECT_LE(risen, 142);
}

}  // namespace
}  // namespace hazards_test
