// Stone blocks and doors.
#include "hazard_fixture.h"

namespace hazards_test {
namespace {

// Gives each test a floor in row 22, so that a block placed at row 20, which fills rows 20 and 21,
// rests and does not fall.
class StoneBlock : public HazardTest {
 protected:
  void SetUp() override {
    HazardTest::SetUp();
    Fill(0, 22, 31, 22, TileSolid);   // the floor
  }
  // A block is both a record and 2 x 2 solid cells in the map. Tests need the two together,
  // because support, pushing and landing show in the cells.
  static Ref<bbTraps> PlaceBlock(int32_t x, int32_t y, int rx = 0, int ry = 0) {
    Fill(x, y, x + 1, y + 1, TileSolid, rx, ry);
    return AddTrap(TrapStoneBlock, x, y, 0, rx, ry);
  }
  // The character leaning on the block from the side it is pushed away from.
  static void LeanOn(const bbTraps& block, int32_t facing) {
    bbPlayers& p = *World.Player;
    p.LastDirection = facing;
    p.Direction = facing;
    World.PushOffset = facing == 0 ? -12 : 12;
    PutPlayer(facing == 0 ? (block.X + 2) * 24 : (block.X - 2) * 24, block.Y * 24 + 1);
  }
  static void Hold(int key, bool down) { HoldKey(key, down); }
};

TEST_F(StoneBlock, MovesAtThe29thPushTick) {
  Ref<bbTraps> block = PlaceBlock(10, 20);
  LeanOn(*block, 0);
  Hold(vk::Left, true);
  // Stops one tick short of the move, so the count can be read before it is reset.
  for (int tick = 1; tick <= 28; ++tick) UpdateTraps();
  EXPECT_EQ(block->X, 10);
  EXPECT_EQ(block->NumOfPass, 28);
  EXPECT_EQ(World.Player->Y, 480);       // snapped to its cell row by the first tick
  EXPECT_EQ(World.Player->FrameRate, 28);
  UpdateTraps();
  EXPECT_EQ(block->X, 9);
  EXPECT_EQ(block->NumOfPass, 0);
  EXPECT_EQ(Played(Gfx.PushStonSound), 1);
  // The block now covers columns 9 and 10. Column 10 was solid before and after, so only 9 and 11
  // change.
  EXPECT_EQ(Cell(9, 20), TileSolid);
  EXPECT_EQ(Cell(9, 21), TileSolid);
  EXPECT_EQ(Cell(11, 20), TileEmpty);
  EXPECT_EQ(Cell(11, 21), TileEmpty);
}

// The count survives a released or opposite arrow as long as the character touches the block; one
// frame without contact clears it.
TEST_F(StoneBlock, CountKeepsWithoutTheArrowAndResetsWithoutContact) {
  Ref<bbTraps> block = PlaceBlock(10, 20);
  LeanOn(*block, 1);
  Hold(vk::Right, true);
  for (int i = 0; i < 20; ++i) UpdateTraps();
  Hold(vk::Right, false);
  for (int i = 0; i < 5; ++i) UpdateTraps();
  EXPECT_EQ(block->NumOfPass, 20);
  Hold(vk::Left, true);   // the arrow away from the facing side is no tick
  UpdateTraps();
  EXPECT_EQ(block->NumOfPass, 20);
  Hold(vk::Left, false);
  PutPlayer(100, 480);    // one frame without contact
  UpdateTraps();
  EXPECT_EQ(block->NumOfPass, 0);
  EXPECT_EQ(block->X, 10);
}

// The key and the replayed code are set against each other in both directions. SolutionIndex stays
// 0, so changing the one entry changes what the next tick reads.
TEST_F(StoneBlock, ReplayTicksFollowTheReplayedCodeNotTheKeys) {
  Ref<bbTraps> block = PlaceBlock(10, 20);
  LeanOn(*block, 0);
  World.SolutionPlaying = 1;
  World.SolutionIndex = 0;
  World.SolutionData[0][0] = InputIdle;
  Hold(vk::Left, true);
  UpdateTraps();
  EXPECT_EQ(block->NumOfPass, 0);
  World.SolutionData[0][0] = InputLeft;
  Hold(vk::Left, false);
  UpdateTraps();
  EXPECT_EQ(block->NumOfPass, 1);
}

// The block saves the ladder cells it moves onto. After push 1 it covers columns 9 and 10, after
// push 2 columns 8 and 9, so the ladder in column 9 is free again only after push 3.
TEST_F(StoneBlock, CarriesLadderCellsAlongAndPutsThemBackBehindIt) {
  Fill(9, 20, 9, 21, TileLadder);
  Ref<bbTraps> block = PlaceBlock(10, 20);
  Hold(vk::Left, true);
  for (int push = 1; push <= 3; ++push) {
    // The block has moved a column away since the last push, so the character must be put against
    // it again.
    LeanOn(*block, 0);
    for (int tick = 0; tick < 29; ++tick) UpdateTraps();
    ASSERT_EQ(block->X, 10 - push);
    if (push == 1) {
      EXPECT_EQ(block->Block1, TileLadder);   // under the block, the ladder reads solid
      EXPECT_EQ(Cell(9, 20), TileSolid);
    }
  }
  EXPECT_EQ(Cell(9, 20), TileLadder);
  EXPECT_EQ(Cell(9, 21), TileLadder);
  EXPECT_EQ(Cell(10, 20), TileEmpty);
  EXPECT_EQ(Cell(7, 20), TileSolid);
  EXPECT_EQ(Cell(8, 21), TileSolid);
}

TEST_F(StoneBlock, PushAgainstAWallMovesNothing) {
  // Only the lower of the two cells in the way is filled. That is enough to stop the block, and
  // the count still starts over at the 29th tick.
  Fill(9, 21, 9, 21, TileBrick);
  Ref<bbTraps> block = PlaceBlock(10, 20);
  LeanOn(*block, 0);
  Hold(vk::Left, true);
  for (int tick = 0; tick < 29; ++tick) UpdateTraps();
  EXPECT_EQ(block->X, 10);
  EXPECT_EQ(block->NumOfPass, 0);
  EXPECT_EQ(Played(Gfx.PushStonSound), 0);
  EXPECT_EQ(Cell(9, 20), TileEmpty);
}

TEST_F(StoneBlock, DugOutTopCellsGrowBackOnlyInTheRoomShown) {
  Rooms({{0, 0}, {1, 0}});
  Ref<bbTraps> block = PlaceBlock(10, 20);
  // The same top cells are emptied in both passes. With room 1 shown the block in room 0 is not
  // repaired, and they stay empty.
  for (int shown : {0, 1}) {
    World.RoomX = shown;
    Fill(10, 20, 11, 20, TileEmpty);
    UpdateTraps();
    EXPECT_EQ(Cell(10, 20), shown == 0 ? TileSolid : TileEmpty) << "room shown " << shown;
    EXPECT_EQ(Cell(11, 20), shown == 0 ? TileSolid : TileEmpty) << "room shown " << shown;
    EXPECT_EQ(block->Y, 20);   // the lower cells still hold it up
  }
}

TEST_F(StoneBlock, PushedOverTheRoomEdgeGoesOnInTheNextRoom) {
  struct Case {
    int startRoom, startX, facing;
    int endRoom, endX;
  } cases[] = {
      {1, 0, 0, 0, 27},    // to column 28 of the room on the left, on to 27
      {0, 0, 0, 1, 27},    // no room on the left: the rightmost room of the row
      {0, 30, 1, 1, 2},    // to column 1 of the room on the right, on to 2
      {1, 30, 1, 0, 2},    // the row wraps round
  };
  for (const Case& c : cases) {
    // SetUp runs once per test, so each case rebuilds the world itself and lets go of the arrow
    // held by the case before.
    ResetWorld();
    InstallMedia();
    ClearKeys(1);
    Rooms({{0, 0}, {1, 0}});
    // Both rooms need the floor, or the block would fall after crossing the edge.
    Fill(0, 22, 31, 22, TileSolid, 0);
    Fill(0, 22, 31, 22, TileSolid, 1);
    World.RoomX = c.startRoom;
    Ref<bbTraps> block = PlaceBlock(c.startX, 20, c.startRoom);
    LeanOn(*block, c.facing);
    Hold(c.facing == 0 ? vk::Left : vk::Right, true);
    // One full push of 29 ticks carries the block across the edge and on to its final column.
    for (int tick = 0; tick < 29; ++tick) UpdateTraps();
    SCOPED_TRACE(testing::Message() << "from room " << c.startRoom << " x " << c.startX);
    EXPECT_EQ(block->Roomx, c.endRoom);
    EXPECT_EQ(block->X, c.endX);
    EXPECT_EQ(Cell(c.endX, 20, c.endRoom), TileSolid);
    EXPECT_EQ(Cell(c.endX + 1, 21, c.endRoom), TileSolid);
    EXPECT_EQ(Cell(c.startX, 20, c.startRoom), TileEmpty);
  }
}

TEST_F(StoneBlock, FallsIntoTheRoomBelowAndLandsThere) {
  Rooms({{0, 0}, {0, 1}});
  Fill(0, 22, 31, 22, TileEmpty);
  Fill(0, 10, 31, 10, TileSolid, 0, 1);   // the floor of the room below
  Ref<bbTraps> block = PlaceBlock(10, 20);
  // A held arrow toward the facing side counts ticks in every frame of a fall.
  LeanOn(*block, 0);
  PutPlayer(600, 100);
  Hold(vk::Left, true);
  // The block falls one row a frame: four rows from 20 to the room's end and eight more to row 8,
  // which makes 12. The landing sound comes in the frame after. The limit of 40 ends the wait if
  // it never lands.
  int landed = StepUntil(UpdateTraps, [&] { return Played(Gfx.CloseCofSound) > 0; }, 40);
  EXPECT_EQ(landed, 13);   // 12 frames of falling, then the landing
  EXPECT_EQ(block->Roomy, 1);
  EXPECT_EQ(block->Y, 8);
  EXPECT_EQ(block->State, TrapIdle);
  EXPECT_EQ(World.Player->FrameRate, 12);
  // The character is far from the block, yet the counted ticks snap it to its row: from 100 to 4 *
  // 24 = 96.
  EXPECT_EQ(World.Player->Y, 96);
  for (int r = 8; r <= 9; ++r) {
    EXPECT_EQ(Cell(10, r, 0, 1), TileSolid);
    EXPECT_EQ(Cell(11, r, 0, 1), TileSolid);
  }
  // Cells passed on the way are emptied again in both rooms, so the fall leaves no solid trail.
  for (int r = 0; r < 8; ++r) EXPECT_EQ(Cell(10, r, 0, 1), TileEmpty) << r;
  for (int r = 20; r < 24; ++r) EXPECT_EQ(Cell(11, r), TileEmpty) << r;
  EXPECT_EQ(block->NumOfPass, 0);   // no contact once it rests
}

class Door : public HazardTest {};

// A sliding door that opens turns into the opposite kind and frees its solid column; a swing door
// keeps its kind. The wrong arrow, or both at once, still counts up to 39, but at tick 40 the
// count only starts over.
TEST_F(Door, OpensAtThe40thTickTowardItsSideOnly) {
  struct Case {
    int32_t kind;
    bool left, right;
    bool opens;
    int32_t action, newKind, clearedColumn;
  } cases[] = {
      {TrapPushDoorLeft, true, false, true, ActionPushDoorLeft, TrapPushDoorRight, 11},
      {TrapPushDoorRight, false, true, true, ActionPushDoorRight, TrapPushDoorLeft, 10},
      {TrapSwingDoorLeft, true, false, true, ActionSwingDoorLeft, TrapSwingDoorLeft, -1},
      {TrapSwingDoorRight, false, true, true, ActionSwingDoorRight, TrapSwingDoorRight, -1},
      {TrapPushDoorLeft, true, true, false, ActionNone, TrapPushDoorLeft, -1},
      {TrapSwingDoorRight, true, true, false, ActionNone, TrapSwingDoorRight, -1},
      {TrapPushDoorLeft, false, true, false, ActionNone, TrapPushDoorLeft, -1},
      {TrapSwingDoorLeft, false, true, false, ActionNone, TrapSwingDoorLeft, -1},
  };
  for (const Case& c : cases) {
    ResetWorld();
    InstallMedia();
    ClearKeys(1);
    World.RoomExists[0][0] = 1;
    // Door picture at cell (10, 10), Height 4: its solid cells are rows 10..12.
    Ref<bbTraps> door = AddTrap(c.kind, 10, 10, 4);
    // A left sliding door is solid one column right of its picture, a right one in the picture's
    // own column.
    const int solidColumn = c.kind == TrapPushDoorLeft ? 11 : 10;
    // The sliding kinds are numbered below the swing kinds, so this comparison picks them out.
    // Swing doors get no solid cells.
    if (c.kind <= TrapPushDoorRight) Fill(solidColumn, 10, solidColumn, 12, TileSolid);
    // 264 is row 11, the middle of the door's three rows.
    PutPlayer(200, 264);
    World.PushOffset = 12;
    HoldKey(vk::Left, c.left);
    HoldKey(vk::Right, c.right);
    for (int i = 0; i < 39; ++i) UpdateTraps();
    SCOPED_TRACE(testing::Message() << "kind " << c.kind << " left " << c.left << " right "
                                    << c.right);
    EXPECT_EQ(World.Player->Action, ActionNone);
    EXPECT_EQ(door->NumOfPass, 39);
    UpdateTraps();
    EXPECT_EQ(World.Player->Action, c.action);
    EXPECT_EQ(door->Kind, c.newKind);
    EXPECT_EQ(door->NumOfPass, 0);
    EXPECT_EQ(door->State, c.opens ? TrapMoving : TrapIdle);
    EXPECT_EQ(Played(Gfx.RLDoorSound), c.opens ? 1 : 0);
    EXPECT_EQ(World.Player->FrameRate, 40);
    if (c.clearedColumn >= 0) {
      for (int r = 10; r <= 12; ++r) EXPECT_EQ(Cell(c.clearedColumn, r), TileEmpty);
    }
    if (!c.opens && c.kind <= TrapPushDoorRight) {
      EXPECT_EQ(Cell(solidColumn, 11), TileSolid);
    }
    EXPECT_EQ(Cell(10, 13), TileEmpty);
  }
}

// The reverse of the stone block's rule: a door keeps its count of 30 when contact is lost and
// drops it when no arrow is held.
TEST_F(Door, ReleasingTheArrowsResetsTheCountLosingContactKeepsIt) {
  Ref<bbTraps> door = AddTrap(TrapSwingDoorLeft, 10, 10, 4);
  PutPlayer(200, 264);
  World.PushOffset = 12;
  HoldKey(vk::Left, true);
  for (int i = 0; i < 30; ++i) UpdateTraps();
  PutPlayer(100, 264);   // out of contact, arrow still held
  for (int i = 0; i < 5; ++i) UpdateTraps();
  EXPECT_EQ(door->NumOfPass, 30);
  PutPlayer(200, 264);
  HoldKey(vk::Left, false);
  UpdateTraps();
  EXPECT_EQ(door->NumOfPass, 0);
}

TEST_F(Door, ReplayedCodeOpensAndHeldKeysCountDuringAReplay) {
  Ref<bbTraps> door = AddTrap(TrapPushDoorRight, 10, 10, 4);
  PutPlayer(200, 264);
  World.PushOffset = 12;
  World.SolutionPlaying = 1;
  World.SolutionIndex = 0;
  World.SolutionData[0][0] = InputRight;
  // Read by hand, because the test runs UpdateTraps alone and no key is held: the replayed code
  // has to reach the door through World.Input.
  World.Input = ReadPlayInput();
  for (int i = 0; i < 40; ++i) UpdateTraps();
  EXPECT_EQ(World.Player->Action, ActionPushDoorRight);
  EXPECT_EQ(door->Kind, TrapPushDoorLeft);

  ResetWorld();
  InstallMedia();
  World.RoomExists[0][0] = 1;
  Ref<bbTraps> swing = AddTrap(TrapSwingDoorLeft, 10, 10, 4);
  PutPlayer(200, 264);
  World.PushOffset = 12;
  World.SolutionPlaying = 1;
  World.SolutionIndex = 0;
  World.SolutionData[0][0] = InputIdle;
  // The replay says idle, yet the held key opens the door. A stone block would ignore the key
  // here.
  HoldKey(vk::Left, true);
  for (int i = 0; i < 40; ++i) UpdateTraps();
  EXPECT_EQ(World.Player->Action, ActionSwingDoorLeft);
  EXPECT_EQ(swing->State, TrapMoving);
}

TEST_F(Door, NoPushWhileTheCharacterIsBusyOrInAnotherRoom) {
  Rooms({{0, 0}, {1, 0}});
  Ref<bbTraps> door = AddTrap(TrapSwingDoorLeft, 10, 10, 4);
  PutPlayer(200, 264);
  World.PushOffset = 12;
  HoldKey(vk::Left, true);
  World.Player->Action = ActionClimb;
  // Fifty ticks are more than the 40 that open a door, so a count of 0 means no tick was taken at
  // all.
  for (int i = 0; i < 50; ++i) UpdateTraps();
  EXPECT_EQ(door->NumOfPass, 0);
  World.Player->Action = ActionNone;
  // The character is free again and still in place; only the room shown differs from the door's
  // room.
  World.RoomX = 1;
  for (int i = 0; i < 50; ++i) UpdateTraps();
  EXPECT_EQ(door->NumOfPass, 0);
  EXPECT_EQ(World.Player->Action, ActionNone);
}

}  // namespace
}  // namespace hazards_test
