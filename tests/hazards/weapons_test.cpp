// Thrown knives and boomerangs.
#include "hazard_fixture.h"

namespace hazards_test {
namespace {

// Follows a thrown weapon from the hand to its end: flight, sticking to a wall or an enemy,
// falling, and then lying as an item or being caught. A test either throws through the character
// or places a weapon directly in the state it needs, advances it with UpdateWeapons and reads the
// outcome from the shared World. A weapon that lands or is caught leaves World.WeaponsList, so
// tests keep their own Ref to ask about it. Table-driven tests call ResetWorld for each case and
// must then set up media, room and tiles again, because SetUp's work is gone.
class Weapons : public HazardTest {
 protected:
  void SetUp() override {
    HazardTest::SetUp();
    // Row 14 begins at y 336, which is 288 plus the weapon's height of 48.
    Fill(0, 14, 31, 14, TileSolid);   // the floor: a weapon at y 288 rests on it
  }
  // The character throws what it holds from (x, 288) of the room shown.
  static Ref<bbWeapons> Throw(int32_t held, int32_t x, int32_t facing) {
    bbPlayers& p = *World.Player;
    // ThrowWeapon takes the kind of weapon from State and its flight direction from LastDirection,
    // so both are set before the call.
    p.State = held;
    p.LastDirection = facing;
    PutPlayer(x, 288);
    ThrowWeapon();
    // The character is moved far away so that it cannot catch its own weapon during the updates
    // that follow.
    PutPlayer(700, 24);
    return World.WeaponsList.Last();
  }
};

TEST_F(Weapons, ThrowLeavesTheHandsEmptyAndStartsInTheCharactersRoom) {
  Rooms({{0, 0}, {1, 1}});
  World.RoomX = 1;
  World.RoomY = 1;
  bbPlayers& p = *World.Player;
  p.State = HeldBoomerang;
  p.LastDirection = 1;
  PutPlayer(100, 200);
  ThrowWeapon();
  Ref<bbWeapons> w = World.WeaponsList.Last();
  ASSERT_TRUE(w);
  EXPECT_EQ(w->kind, WeaponBoomerang);
  EXPECT_EQ(w->Frame, 59);
  EXPECT_EQ(w->State, WeaponFlying);
  EXPECT_EQ(w->Direction, 1);
  // Weapon positions are in world pixels, with rooms of 768 by 576, while the character's are
  // local to its room: in room (1, 1), (100, 200) becomes (868, 776).
  EXPECT_EQ(w->x, 768 + 100);
  EXPECT_EQ(w->y, 576 + 200);
  EXPECT_EQ(w->roomx, 1);
  EXPECT_EQ(w->roomy, 1);
  EXPECT_EQ(p.State, HeldNothing);
  EXPECT_EQ(p.Frame, 4);
  EXPECT_EQ(Played(Gfx.BoomeSound), 0);   // the first update starts it
}

TEST_F(Weapons, StickFlushAgainstAWallHangFortyFramesThenLieAsAnItem) {
  struct Case {
    int32_t facing, throwX, wallColumn, stuckX;
  } cases[] = {
      {1, 100, 20, 432},   // right: flush with the boundary left of the wall (480)
      {0, 300, 2, 72},     // left: flush with the boundary right of it
  };
  for (const Case& c : cases) {
    ResetWorld();
    InstallMedia();
    World.RoomExists[0][0] = 1;
    Fill(0, 14, 31, 14, TileSolid);
    Fill(c.wallColumn, 0, c.wallColumn, 13, TileSolid);
    Ref<bbWeapons> w = Throw(HeldKnife, c.throwX, c.facing);
    SCOPED_TRACE(testing::Message() << "facing " << c.facing);
    int stuckAt = StepUntil(UpdateWeapons, [&] { return w->State == WeaponStuck; }, 100);
    ASSERT_GT(stuckAt, 0);
    // Steps of 9 pixels do not end on the wall, so the weapon is pulled back. From 100 it comes to
    // 433, where its last pixel is in column 20, and is set to 480 - 48 = 432. From 300 it comes
    // to 66 and is set to 72, where column 2 ends.
    EXPECT_EQ(w->x, c.stuckX);
    EXPECT_EQ(Played(Gfx.KnifeSound), 1);
    for (int i = 0; i < 40; ++i) UpdateWeapons();
    EXPECT_EQ(w->State, WeaponStuck);
    UpdateWeapons();
    EXPECT_EQ(w->State, WeaponFalling);
    UpdateWeapons();   // the floor is right under it
    EXPECT_FALSE(World.WeaponsList.Contains(w));
    ASSERT_EQ(World.ItemsList.Count(), 1);
    bbItems& item = *World.ItemsList.First();
    EXPECT_EQ(item.kind, ItemKnife);
    EXPECT_EQ(item.frame, 0);
    // Items are placed by cell: 432 / 24 gives column 18 and 72 / 24 gives column 3, while row 12
    // is 288 / 24.
    EXPECT_EQ(item.X, c.stuckX / 24);
    EXPECT_EQ(item.Y, 12);
    // Still one: sticking, falling and landing start no further sound.
    EXPECT_EQ(Played(Gfx.KnifeSound), 1);
  }
}

// A single brick on one corner at a time shows what that corner does alone; flying left, all four
// stop the weapon. A stop rounds x to a column edge, back against the flight: 200 goes down to 192
// = 8 * 24 when flying right and up to 216 = 9 * 24 when flying left.
TEST_F(Weapons, FlyingRightOnlyTheLowerRightAndUpperLeftCellsStopIt) {
  // A weapon at (200, 288) has its corner cells A (8, 12), B (10, 12), C (8, 13), D (10, 13).
  struct Case {
    int32_t direction, wallColumn, wallRow;
    bool stops;
    int32_t x;   // after one update
  } cases[] = {
      {1, 10, 12, false, 209}, {1, 8, 13, false, 209}, {1, 8, 12, true, 192},
      {1, 10, 13, true, 192},  {0, 10, 12, true, 216}, {0, 8, 13, true, 216},
      {0, 10, 13, true, 216},  {0, 8, 12, true, 216},
  };
  for (const Case& c : cases) {
    ResetWorld();
    InstallMedia();
    World.RoomExists[0][0] = 1;
    Fill(c.wallColumn, c.wallRow, c.wallColumn, c.wallRow, TileBrick);
    Ref<bbWeapons> w = AddWeapon(WeaponKnife, WeaponFlying, 200, 288, c.direction);
    UpdateWeapons();
    SCOPED_TRACE(testing::Message() << "direction " << c.direction << " wall " << c.wallColumn
                                    << "," << c.wallRow);
    EXPECT_EQ(w->State, c.stops ? WeaponStuck : WeaponFlying);
    EXPECT_EQ(w->x, c.x);
  }
}

TEST_F(Weapons, ThrowSoundStartsOnTheFirstUpdateEvenWhenItSticksAtOnce) {
  // Column 6 begins at 144 and the weapon thrown at 100 covers pixels up to 147, so it overlaps
  // the wall before its first step.
  Fill(6, 12, 6, 13, TileSolid);
  Ref<bbWeapons> w = Throw(HeldBoomerang, 100, 1);
  UpdateWeapons();
  EXPECT_EQ(w->State, WeaponStuck);
  EXPECT_EQ(Played(Gfx.BoomeSound), 1);
}

TEST_F(Weapons, CaughtOnlyFromThe9thUpdateAndOnlyWithEmptyHandsOnFoot) {
  struct Case {
    int32_t action, held;
    bool caught;
  } cases[] = {
      {ActionNone, HeldNothing, true},
      {ActionJump, HeldNothing, false},
      {ActionFall, HeldNothing, false},
      {ActionClimb, HeldNothing, false},
      {ActionNone, HeldPick, false},
  };
  for (const Case& c : cases) {
    ResetWorld();
    InstallMedia();
    World.RoomExists[0][0] = 1;
    Fill(0, 14, 31, 14, TileSolid);
    Ref<bbWeapons> w = Throw(HeldKnife, 100, 1);
    bbPlayers& p = *World.Player;
    p.Action = c.action;
    // Set only after the throw, which reads State as the thing to throw and then empties the
    // hands.
    p.State = c.held;
    p.Direction = 1;
    int caughtAt = StepUntil(
        [&] {
          // Keeping the character on the weapon rules out distance, so only the delay after the
          // throw decides when the catch comes.
          PutPlayer(w->x, 288);   // the character runs along with it
          UpdateWeapons();
        },
        [&] { return !World.WeaponsList.Contains(w); }, 30);
    SCOPED_TRACE(testing::Message() << "action " << c.action << " held " << c.held);
    if (c.caught) {
      EXPECT_EQ(caughtAt, 9);
      EXPECT_EQ(p.State, HeldKnife);
      EXPECT_EQ(p.Frame, 16);   // standing with the knife, facing right
      EXPECT_EQ(World.ItemsList.Count(), 0);
    } else {
      // Thirty updates take the weapon only from 100 to 370, still in the room and clear of walls,
      // so -1 means that the catch was refused.
      EXPECT_EQ(caughtAt, -1);
      EXPECT_EQ(p.State, c.held);
    }
  }
}

TEST_F(Weapons, StuckWeaponCannotBeCaught) {
  Ref<bbWeapons> w = AddWeapon(WeaponKnife, WeaponStuck, 200, 288);
  // Already past the delay after a throw, so only the stuck state can prevent the catch.
  w->CollideCounter = 20;
  PutPlayer(200, 288);
  for (int i = 0; i < 40; ++i) UpdateWeapons();
  EXPECT_TRUE(World.WeaponsList.Contains(w));
  EXPECT_EQ(World.Player->State, HeldNothing);
  UpdateWeapons();   // the 41st stuck frame lets it fall
  EXPECT_EQ(w->State, WeaponFalling);
  // With the floor right below, this update would otherwise turn the knife into an item; the catch
  // comes instead.
  UpdateWeapons();
  EXPECT_FALSE(World.WeaponsList.Contains(w));
  EXPECT_EQ(World.Player->State, HeldKnife);
}

TEST_F(Weapons, KillsAWalkerWithin10PixelsOfHeightAndPassesOne11Off) {
  struct Case {
    int32_t kind, dy;
    bool hit;
  } cases[] = {
      {EnemyWalker, 10, true},  {EnemyWalker, -10, true}, {EnemyWalker, 11, false},
      {EnemyWalker, -11, false}, {EnemyChaser, 0, true},  {EnemyJumper, 5, true},
  };
  for (const Case& c : cases) {
    ResetWorld();
    InstallMedia();
    World.RoomExists[0][0] = 1;
    Ref<bbEnemies> e = AddActive(c.kind, EnemyMoving, 230, 288 + c.dy);
    // Values other than 0, so that the resets made by a hit can be seen.
    e->LifeSpan = 7;
    e->framecounter = 1;
    Ref<bbWeapons> w = AddWeapon(WeaponKnife, WeaponFlying, 200, 288, 1);
    UpdateWeapons();
    SCOPED_TRACE(testing::Message() << "kind " << c.kind << " dy " << c.dy);
    EXPECT_EQ(e->State, c.hit ? EnemyDying : EnemyMoving);
    EXPECT_EQ(w->State, c.hit ? WeaponStuck : WeaponFlying);
    if (c.hit) {
      EXPECT_EQ(e->LifeSpan, 0);
      EXPECT_EQ(e->framecounter, 0);
    }
  }
}

TEST_F(Weapons, WalkerKilledWhileWaitingRunsTheWholeDyingSequence) {
  Ref<bbEnemies> e = AddActive(EnemyWalker, EnemyWaiting, 230, 288);
  // A phase count left over from waiting must not shorten the dying, which the frame total at the
  // end checks.
  e->HaltingCounter = 2;   // in its third waiting phase
  AddWeapon(WeaponKnife, WeaponFlying, 200, 288, 1);
  UpdateWeapons();
  ASSERT_EQ(e->State, EnemyDying);
  UpdateEnemies();
  EXPECT_EQ(Played(Gfx.KillEnmySound), 1);
  int back = StepUntil(UpdateEnemies, [&] { return e->State == EnemyInCoffin; }, 500);
  EXPECT_EQ(back, 399);   // 400 frames of dying in all
}

TEST_F(Weapons, StopsOnlyARollingRoller) {
  struct Case {
    int32_t state;
    bool stops;
  } cases[] = {
      {EnemyMoving, true}, {EnemyWaiting, false}, {EnemyFalling, false},
      {EnemyStuck, false}, {EnemyInCoffin, false},
  };
  for (const Case& c : cases) {
    ResetWorld();
    InstallMedia();
    World.RoomExists[0][0] = 1;
    Ref<bbEnemies> r = AddActive(EnemyRoller, c.state, 235, 280);
    r->LifeSpan = 3;
    Ref<bbWeapons> w = AddWeapon(WeaponKnife, WeaponFlying, 200, 288, 1);
    UpdateWeapons();
    SCOPED_TRACE(testing::Message() << "roller state " << c.state);
    EXPECT_EQ(w->State, c.stops ? WeaponStuck : WeaponFlying);
    if (c.stops) {
      EXPECT_EQ(r->State, EnemyStuck);
      // The roller is rounded down to its column, 235 to 9 * 24 = 216, and its LifeSpan goes up by
      // one, whereas a hit walker's is cleared.
      EXPECT_EQ(r->x, 216);
      EXPECT_EQ(r->LifeSpan, 4);
    } else {
      EXPECT_EQ(r->State, c.state);
      EXPECT_EQ(r->x, 235);
    }
  }
}

TEST_F(Weapons, CaughtInTheFrameItHitsStillKillsAndLeavesOneWeapon) {
  Ref<bbEnemies> e = AddActive(EnemyWalker, EnemyMoving, 215, 288);
  Ref<bbWeapons> w = AddWeapon(WeaponKnife, WeaponFlying, 200, 288, 1);
  w->CollideCounter = 10;
  // The weapon steps from 200 to 209, so in one update it meets both the character here and the
  // walker at 215.
  PutPlayer(209, 288);
  UpdateWeapons();
  EXPECT_EQ(e->State, EnemyDying);
  EXPECT_FALSE(World.WeaponsList.Contains(w));
  EXPECT_EQ(World.WeaponsList.Count(), 0);
  EXPECT_EQ(World.Player->State, HeldKnife);
  EXPECT_EQ(World.ItemsList.Count(), 0);
}

TEST_F(Weapons, FallsThroughBlockerCellsAndLandsOnTheFloorBelow) {
  // SetUp's floor would stop the knife where it starts.
  Fill(0, 14, 31, 14, TileEmpty);
  Fill(8, 14, 9, 15, TileBlocker);   // a stuck roller's cells
  Fill(8, 18, 9, 18, TileSolid);
  Ref<bbWeapons> w = AddWeapon(WeaponKnife, WeaponFalling, 192, 288);
  StepUntil(UpdateWeapons, [&] { return !World.WeaponsList.Contains(w); }, 40);
  ASSERT_EQ(World.ItemsList.Count(), 1);
  EXPECT_EQ(World.ItemsList.First()->X, 8);
  // Row 18 begins at 432, so the knife rests at 384, row 16, after eight falls of 12 pixels from
  // 288.
  EXPECT_EQ(World.ItemsList.First()->Y, 16);
}

TEST_F(Weapons, CrossesRoomsAndWrapsRoundARowAndAColumn) {
  struct Case {
    int32_t x, y, direction, state;
    int rooms;   // 1: rooms (0,0) and (1,0); 2: the single room (0,0)
    int32_t roomx, roomy, localX, localY;
  } cases[] = {
      {2, 100, 0, WeaponFlying, 2, 0, 0, 766, 100},          // alone in its row
      {768 + 1, 100, 0, WeaponFlying, 1, 0, 0, 766, 100},    // to the room on the left
      {767, 100, 1, WeaponFlying, 1, 1, 0, 4, 100},          // to the room on the right
      {768 + 767, 100, 1, WeaponFlying, 1, 0, 0, 4, 100},    // the row wraps
      {300, 576, 0, WeaponFalling, 2, 0, 0, 300, 4},         // the column wraps
  };
  for (const Case& c : cases) {
    ResetWorld();
    InstallMedia();
    if (c.rooms == 1)
      Rooms({{0, 0}, {1, 0}});
    else
      Rooms({{0, 0}});
    Ref<bbWeapons> w = AddWeapon(WeaponKnife, c.state, c.x, c.y, c.direction);
    // The room has to agree with the world x: room 1 begins at 768, so 767 still belongs to room
    // 0.
    w->roomx = c.x > 767 ? 1 : 0;
    w->roomy = 0;
    // The crossing comes first, and the same update then still moves the weapon. Leaving on the
    // left at x 2, it is set to 766 and ends at 757; falling out at y 576, it is set to 4 and ends
    // at 16.
    const int32_t before = c.state == WeaponFlying ? (c.direction ? 9 : -9) : 0;
    const int32_t fell = c.state == WeaponFalling ? 12 : 0;
    UpdateWeapons();
    SCOPED_TRACE(testing::Message() << "weapon at " << c.x << "," << c.y);
    EXPECT_EQ(w->roomx, c.roomx);
    EXPECT_EQ(w->roomy, c.roomy);
    // Taking off the new room's origin leaves local pixels, so a wrapped weapon compares like the
    // others: 1535 in room 1 becomes 4 + 9 = 13 in room 0.
    EXPECT_EQ(w->x - 768 * w->roomx, c.localX + before);
    EXPECT_EQ(w->y - 576 * w->roomy, c.localY + fell);
  }
}

}  // namespace
}  // namespace hazards_test
