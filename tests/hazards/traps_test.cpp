// Growing walls, crumbling floors and vanishing ladders.
#include "hazard_fixture.h"

#include <vector>

namespace hazards_test {
namespace {

class GrowingWall : public HazardTest {
 protected:
  // Wall column 5, top cell row 8, Height 2: bricks in rows 8..11. Its trigger cell is
  // row 10 (the file's row plus Height), box 120..168 x 240..264.
  void SetUp() override {
    HazardTest::SetUp();
    wall = AddTrap(TrapGrowingWall, 5, 10, 2);
  }
  Ref<bbTraps> wall;
};

TEST_F(GrowingWall, GrowsOneBrickEvery41FramesAndIsRemovedAfterItsLast) {
  PutPlayer(120, 200);
  std::vector<int> brickFrame(4, -1);
  int removedAt = -1;
  for (int frame = 1; frame <= 200 && removedAt < 0; ++frame) {
    UpdateTraps();
    if (frame == 1) PutPlayer(600, 24);   // it grows on wherever the character goes
    for (int i = 0; i < 4; ++i)
      if (brickFrame[i] < 0 && Cell(5, 8 + i) == TileBrick) brickFrame[i] = frame;
    if (!World.TrapsList.Contains(wall)) removedAt = frame;
  }
  EXPECT_EQ(brickFrame, (std::vector<int>{1, 41, 82, 123}));
  EXPECT_EQ(removedAt, 164);
  EXPECT_EQ(Cell(5, 12), TileEmpty);
  EXPECT_EQ(Cell(5, 7), TileEmpty);
  EXPECT_EQ(Played(Gfx.CrtWallSound), 4);   // once in each step
}

TEST_F(GrowingWall, HeightZeroWritesTwoBricksAndGoesIn82Frames) {
  Remove(wall);
  Ref<bbTraps> low = AddTrap(TrapGrowingWall, 5, 10, 0);
  PutPlayer(120, 200);
  int removedAt = StepUntil(UpdateTraps, [&] { return !World.TrapsList.Contains(low); }, 300);
  EXPECT_EQ(removedAt, 82);
  EXPECT_EQ(Cell(5, 10), TileBrick);
  EXPECT_EQ(Cell(5, 11), TileBrick);
  EXPECT_EQ(Cell(5, 9), TileEmpty);
}

TEST_F(GrowingWall, TriggersOnlyWithin8PixelsOfItsColumnInTheRoomShown) {
  struct Case {
    int32_t x, y;
    int roomShown;
    bool triggers;
  } cases[] = {
      {128, 200, 0, true},  {112, 200, 0, true},  {129, 200, 0, false},
      {111, 200, 0, false}, {120, 100, 0, false},   // box clear of the trigger cell
      {120, 200, 1, false},                          // another room shown
  };
  Rooms({{0, 0}, {1, 0}});
  for (const Case& c : cases) {
    wall->State = TrapIdle;
    wall->FrameRate = 0;
    Fill(5, 8, 5, 11, TileEmpty);
    World.RoomX = c.roomShown;
    PutPlayer(c.x, c.y);
    UpdateTraps();
    EXPECT_EQ(wall->State == TrapActive, c.triggers) << c.x << "," << c.y;
    EXPECT_EQ(Cell(5, 8) == TileBrick, c.triggers) << c.x << "," << c.y;
  }
}

TEST_F(GrowingWall, BrickDugOutOfTheGrowingCellComesBackButNotAnEarlierOne) {
  PutPlayer(120, 200);
  for (int f = 0; f < 10; ++f) UpdateTraps();
  Fill(5, 8, 5, 8, TileEmpty);
  UpdateTraps();
  EXPECT_EQ(Cell(5, 8), TileBrick);
  for (int f = 11; f < 50; ++f) UpdateTraps();   // now growing row 9
  Fill(5, 8, 5, 8, TileEmpty);
  UpdateTraps();
  EXPECT_EQ(Cell(5, 8), TileEmpty);
  EXPECT_EQ(Cell(5, 9), TileBrick);
}

class PassedTraps : public HazardTest {
 protected:
  // The character's contact with a trap in one play frame, then walking away on solid
  // ground clear of it.
  static void Touch(int32_t x, int32_t y, int32_t action = ActionNone) {
    PutPlayer(x, y);
    World.Player->Action = action;
    UpdateTraps();
  }
  static void WalkClear() {
    PutPlayer(600, 24);
    World.Player->Action = ActionNone;
    UpdatePassedTraps();
  }
};

TEST_F(PassedTraps, CrumblingFloorGivesWayAfterTwoPassesOnFoot) {
  // Floor cells (10..13, 10); its box 240..336 x 216..312; standing on it means Y 192.
  struct Pass {
    int32_t y;
    int frames;
  };
  struct Case {
    const char* name;
    std::vector<Pass> passes;
    bool givesWay;
  } cases[] = {
      {"two passes on foot", {{192, 1}, {192, 1}}, true},
      {"one long pass", {{192, 30}}, false},
      {"one pass", {{192, 1}}, false},
      {"one on foot, one jumped over", {{192, 1}, {180, 1}}, false},
      {"a jump then two on foot", {{170, 5}, {192, 4}, {192, 1}}, true},
  };
  for (const Case& c : cases) {
    ResetWorld();
    InstallMedia();
    World.RoomExists[0][0] = 1;
    Ref<bbTraps> floor = AddTrap(TrapCrumblingFloor, 10, 9);
    Fill(10, 10, 13, 10, TileBlocker);
    for (const Pass& pass : c.passes) {
      for (int f = 0; f < pass.frames; ++f) Touch(250, pass.y);
      WalkClear();
    }
    EXPECT_EQ(!World.TrapsList.Contains(floor), c.givesWay) << c.name;
    EXPECT_EQ(Cell(12, 10), c.givesWay ? TileEmpty : TileBlocker) << c.name;
    EXPECT_EQ(Played(Gfx.FloorSound), c.givesWay ? 1 : 0) << c.name;
  }
}

TEST_F(PassedTraps, FloorGivesWayOnlyOnceTheCharacterIsClearOfIt) {
  Ref<bbTraps> floor = AddTrap(TrapCrumblingFloor, 10, 9);
  Fill(10, 10, 13, 10, TileBlocker);
  Touch(250, 192);
  WalkClear();
  Touch(250, 192);
  // Still on the floor: a step on solid ground inside its box lets nothing go.
  UpdatePassedTraps();
  EXPECT_TRUE(World.TrapsList.Contains(floor));
  // Clear of it, even from another room.
  World.RoomExists[1][0] = 1;
  World.RoomX = 1;
  WalkClear();
  EXPECT_FALSE(World.TrapsList.Contains(floor));
  for (int c = 10; c <= 13; ++c) EXPECT_EQ(Cell(c, 10), TileEmpty);
}

TEST_F(PassedTraps, VanishingLadderGoesAfterThreePassesOnFootNotWhileClimbing) {
  // Ladder columns 4 and 5, rows 5..8; its box 96..144 x 120..144.
  struct Case {
    int32_t action;
    int passes;
    bool givesWay;
  } cases[] = {
      {ActionNone, 3, true},
      {ActionNone, 2, false},
      {ActionClimb, 5, false},
      {ActionJump, 5, false},
  };
  for (const Case& c : cases) {
    ResetWorld();
    InstallMedia();
    World.RoomExists[0][0] = 1;
    Ref<bbTraps> ladder = AddTrap(TrapVanishingLadder, 4, 5, 4);
    Fill(4, 5, 4, 8, TileTrapLadder);
    Fill(5, 5, 5, 8, TileLadderRight);
    for (int i = 0; i < c.passes; ++i) {
      Touch(100, 100, c.action);
      WalkClear();
    }
    SCOPED_TRACE(testing::Message() << "action " << c.action << ", " << c.passes << " passes");
    EXPECT_EQ(!World.TrapsList.Contains(ladder), c.givesWay);
    EXPECT_EQ(Played(Gfx.LadderSound), c.givesWay ? 1 : 0);
    if (c.givesWay) {
      EXPECT_EQ(Cell(4, 5), TileBrick);
      EXPECT_EQ(Cell(5, 5), TileBrick);
      for (int r = 6; r <= 8; ++r) {
        EXPECT_EQ(Cell(4, r), TileEmpty);
        EXPECT_EQ(Cell(5, r), TileEmpty);
      }
    } else {
      EXPECT_EQ(Cell(4, 7), TileTrapLadder);
      EXPECT_EQ(Cell(5, 5), TileLadderRight);
    }
  }
}

}  // namespace
}  // namespace hazards_test
