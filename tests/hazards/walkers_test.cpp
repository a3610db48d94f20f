// Walkers and chasers.
#include "hazard_fixture.h"

#include <vector>

namespace hazards_test {
namespace {

// A floor at row 12: an enemy standing on it has y 240.
class Walkers : public HazardTest {
 protected:
  void SetUp() override {
    HazardTest::SetUp();
    Fill(0, 12, 31, 12, TileSolid);
  }
};

TEST_F(Walkers, RiseHiddenFor160FramesAndWaitFromFrame240) {
  Ref<bbEnemies> e = AddEnemy(EnemyWalker, 10, 10);
  PutPlayer(600, 240);
  int shown = StepUntil(UpdateEnemies, [&] { return e->Visible == 1; }, 400);
  EXPECT_EQ(shown, 160);
  EXPECT_EQ(Played(Gfx.CrtWallSound), 2);
  int out = StepUntil(UpdateEnemies, [&] { return e->State == EnemyWaiting; }, 400);
  EXPECT_EQ(shown + out, 240);
  EXPECT_EQ(Played(Gfx.CloseCofSound), 1);
  EXPECT_EQ(e->Direction, 1);   // toward the character
  EXPECT_EQ(e->frame, 22);
}

TEST_F(Walkers, RiseIsSilentInARoomNotShown) {
  Rooms({{0, 0}, {1, 0}});
  Fill(0, 12, 31, 12, TileSolid, 1);
  Ref<bbEnemies> e = AddEnemy(EnemyChaser, 10, 10, 1);
  StepUntil(UpdateEnemies, [&] { return e->State == EnemyWaiting; }, 400);
  EXPECT_EQ(Played(Gfx.CrtWallSound), 0);
  EXPECT_EQ(Played(Gfx.CloseCofSound), 0);
  EXPECT_EQ(e->Visible, 1);
}

TEST_F(Walkers, AfterFourWaitingPhasesAChaserFacesTheCharacterAWalkerKeepsItsWay) {
  struct Case {
    int32_t kind, direction, playerX;
    int32_t walksTo;
  } cases[] = {
      {EnemyWalker, 0, 600, 0}, {EnemyWalker, 1, 10, 1},
      {EnemyChaser, 0, 600, 1}, {EnemyChaser, 1, 10, 0},
  };
  for (const Case& c : cases) {
    ResetWorld();
    InstallMedia();
    World.RoomExists[0][0] = 1;
    Fill(0, 12, 31, 12, TileSolid);
    PutPlayer(c.playerX, 100);
    Ref<bbEnemies> e = AddActive(c.kind, EnemyWaiting, 300, 240, c.direction);
    int moving = StepUntil(UpdateEnemies, [&] { return e->State == EnemyMoving; }, 200);
    SCOPED_TRACE(testing::Message() << "kind " << c.kind << " direction " << c.direction);
    EXPECT_EQ(moving, 80);
    EXPECT_EQ(e->Direction, c.walksTo);
    EXPECT_EQ(e->x, 300);
    EXPECT_EQ(e->LifeSpan, 0);
    // Walking: 3 pixels every second frame.
    for (int i = 0; i < 20; ++i) UpdateEnemies();
    EXPECT_EQ(e->x, c.walksTo == 1 ? 330 : 270);
    EXPECT_EQ(e->frame, (c.kind * 3 + c.walksTo) * 2);
  }
}

TEST_F(Walkers, ChaserBlockedOnTheCharactersSideTurnsAwayAndCountsATurn) {
  Fill(14, 10, 14, 11, TileSolid);   // right beside it (its x + 51)
  PutPlayer(600, 100);
  Ref<bbEnemies> e = AddActive(EnemyChaser, EnemyWaiting, 288, 240, 0);
  StepUntil(UpdateEnemies, [&] { return e->State == EnemyMoving; }, 200);
  EXPECT_EQ(e->Direction, 0);
  EXPECT_EQ(e->LifeSpan, 1);
}

TEST_F(Walkers, TurnAtAWallAheadAndWaitBeforeWalkingBack) {
  struct Case {
    int32_t direction, startX, wallColumn, turnX;
  } cases[] = {
      {1, 420, 20, 435},   // 45 pixels right of its left edge reaches the wall at 480
      {0, 160, 5, 145},    // 3 pixels left of its left edge reaches the wall's cell
  };
  for (const Case& c : cases) {
    ResetWorld();
    InstallMedia();
    World.RoomExists[0][0] = 1;
    Fill(0, 12, 31, 12, TileSolid);
    Fill(c.wallColumn, 10, c.wallColumn, 11, TileSolid);
    Ref<bbEnemies> e = AddActive(EnemyWalker, EnemyMoving, c.startX, 240, c.direction);
    int turned = StepUntil(UpdateEnemies, [&] { return e->State == EnemyWaiting; }, 100);
    SCOPED_TRACE(testing::Message() << "direction " << c.direction);
    ASSERT_GT(turned, 0);
    EXPECT_EQ(e->x, c.turnX);
    EXPECT_EQ(e->Direction, 1 - c.direction);
    EXPECT_EQ(e->LifeSpan, 1);
  }
}

// The turn that sets dying takes no step; a count that went over at the end of waiting
// kills on the first walking frame, which turns nowhere and so takes its step.
TEST_F(Walkers, FifteenthTurnKillsAndStepsOnlyWithoutATurn) {
  struct Case {
    const char* name;
    int32_t lifeSpan, wallColumn, x;
  } cases[] = {
      {"turn at a wall", 14, 20, 435},
      {"count over after waiting", 15, 25, 438},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ResetWorld();
    InstallMedia();
    World.RoomExists[0][0] = 1;
    Fill(0, 12, 31, 12, TileSolid);
    Fill(c.wallColumn, 10, c.wallColumn, 11, TileSolid);
    Ref<bbEnemies> e = AddActive(EnemyWalker, EnemyMoving, 435, 240, 1);
    e->LifeSpan = c.lifeSpan;
    e->FrameRate = 1;
    e->xs = 3;
    UpdateEnemies();
    EXPECT_EQ(e->State, EnemyDying);
    EXPECT_EQ(e->LifeSpan, 0);
    EXPECT_EQ(e->x, c.x);
    EXPECT_EQ(e->FrameRate, c.x == 438 ? 2 : 1);
  }
}

// Through the waiting state: a turn counted at its end that goes over 14 kills on the
// next frame, and that frame steps.
TEST_F(Walkers, CountOverAtTheEndOfWaitingKillsWithAStep) {
  Fill(19, 10, 19, 11, TileSolid);   // right beside it (its x + 51)
  Ref<bbEnemies> e = AddActive(EnemyWalker, EnemyWaiting, 408, 240, 1);
  e->LifeSpan = 14;
  StepUntil(UpdateEnemies, [&] { return e->State == EnemyMoving; }, 200);
  ASSERT_EQ(e->State, EnemyMoving);
  EXPECT_EQ(e->LifeSpan, 15);
  EXPECT_EQ(e->Direction, 0);
  UpdateEnemies();
  EXPECT_EQ(e->State, EnemyDying);
  EXPECT_EQ(e->x, 405);   // FrameRate 1 -> 2: the step adds xs, -3
}

TEST_F(Walkers, WalksOffAnEdgeFallsAndLandsOnABlockerCell) {
  Fill(0, 12, 12, 12, TileEmpty);
  Fill(0, 18, 31, 18, TileBlocker);
  Ref<bbEnemies> e = AddActive(EnemyWalker, EnemyMoving, 320, 240, 0);
  int fell = StepUntil(UpdateEnemies, [&] { return e->State == EnemyFalling; }, 200);
  EXPECT_GT(fell, 0);
  EXPECT_LE(e->x + 45, 13 * 24 - 1);   // all four floor cells empty
  StepUntil(UpdateEnemies, [&] { return e->State == EnemyWaiting; }, 200);
  EXPECT_EQ(e->y, 18 * 24 - 48);
  EXPECT_EQ(Played(Gfx.HitFloorSound), 1);
}

// A ladder at columns 10 (left cell) and 11 (right cell), rows 5..11, from the floor up to
// an upper floor at row 5 that starts at column 12.
class Ladders : public Walkers {
 protected:
  void SetUp() override {
    Walkers::SetUp();
    Fill(10, 5, 10, 11, TileLadder);
    Fill(11, 5, 11, 11, TileLadderRight);
    Fill(12, 5, 31, 5, TileSolid);
  }
};

TEST_F(Ladders, WalkerClimbsOnlyInGameMode2AChaserAlways) {
  struct Case {
    int32_t kind, mode;
    bool climbs;
    int32_t ys;
  } cases[] = {
      {EnemyWalker, 1, false, 0},
      {EnemyWalker, 2, true, -3},
      {EnemyChaser, 1, true, -9},
  };
  for (const Case& c : cases) {
    SetUp();   // a fresh world for each case
    World.GameMode = c.mode;
    PutPlayer(700, 24);   // higher up than the enemy
    Ref<bbEnemies> e = AddActive(c.kind, EnemyMoving, 360, 240, 0);
    e->MovingCounter = 30;
    e->LifeSpan = 5;
    int climbed = StepUntil(UpdateEnemies, [&] { return e->State == EnemyClimbing; }, 80);
    SCOPED_TRACE(testing::Message() << "kind " << c.kind << " mode " << c.mode);
    if (!c.climbs) {
      EXPECT_EQ(climbed, -1);
      continue;
    }
    ASSERT_GT(climbed, 0);
    EXPECT_EQ(e->x, 240);   // aligned on the ladder's left cell
    EXPECT_EQ(e->ys, c.ys);
    EXPECT_EQ(e->frame, c.kind * 6 + 4);
    EXPECT_EQ(e->LifeSpan, c.mode == 2 ? 0 : 5);
    int up = StepUntil(UpdateEnemies, [&] { return e->State == EnemyWaiting; }, 200);
    ASSERT_GT(up, 0);
    EXPECT_EQ(e->y, 72);   // its feet on the ladder's top
  }
}

TEST_F(Ladders, NoClimbAtTheCharactersOwnHeight) {
  PutPlayer(700, 240);
  Ref<bbEnemies> e = AddActive(EnemyChaser, EnemyMoving, 360, 240, 0);
  e->MovingCounter = 30;
  EXPECT_EQ(StepUntil(UpdateEnemies, [&] { return e->State == EnemyClimbing; }, 80), -1);
}

TEST_F(Ladders, ChaserClimbsDownTowardALowerCharacter) {
  // The character below the upper floor; the chaser walks left along it to the ladder top.
  PutPlayer(700, 400);
  Ref<bbEnemies> e = AddActive(EnemyChaser, EnemyMoving, 400, 72, 0);
  e->MovingCounter = 30;
  int climbed = StepUntil(UpdateEnemies, [&] { return e->State == EnemyClimbing; }, 100);
  ASSERT_GT(climbed, 0);
  EXPECT_EQ(e->ys, 9);
  EXPECT_EQ(e->x, 240);
  int down = StepUntil(UpdateEnemies, [&] { return e->State == EnemyWaiting; }, 100);
  ASSERT_GT(down, 0);
  EXPECT_EQ(e->y, 240);   // arrived on the floor
}

}  // namespace
}  // namespace hazards_test
