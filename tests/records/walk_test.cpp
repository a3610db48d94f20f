// The list walk semantics every rule relies on.
#include <gtest/gtest.h>

#include <vector>

#include "world/state.h"

namespace {

// Walking moves World.ItemIter itself, so calling this changes the global that the tests inspect.
std::vector<int32_t> WalkKinds() {
  std::vector<int32_t> seen;
  WalkList(World.ItemIter, [&] { seen.push_back(World.ItemIter->kind); });
  return seen;
}

// New appends to the list, so the order of the calls is the order a walk meets the records.
Ref<bbItems> Item(int32_t kind) {
  Ref<bbItems> r = New<bbItems>();
  r->kind = kind;
  return r;
}

TEST(Records, NewRecordIsZeroedAndLast) {
  ResetWorld();
  Ref<bbEnemies> a = New<bbEnemies>();
  a->x = 5;
  Ref<bbEnemies> b = New<bbEnemies>();
  // The 5 stored in the first record must not show up in the second.
  EXPECT_EQ(b->x, 0);
  EXPECT_EQ(b->Visible, 0);
  EXPECT_EQ(World.EnemiesList.Last(), b);
  EXPECT_EQ(World.EnemiesList.First(), a);
  // The single records exist, one per list, in creation order.
  EXPECT_EQ(World.PlayersList.Count(), 1);
  EXPECT_EQ(World.Player->Score, 0);
}

TEST(Records, RecordCreatedInsideAnotherWalkIsLastOfItsOwnList) {
  ResetWorld();
  Item(1);
  Item(2);
  Ref<bbTraps> made;
  WalkList(World.ItemIter, [&] { made = New<bbTraps>(); });
  EXPECT_EQ(World.TrapsList.Last(), made);
  // The body runs once for each of the two items, so two traps are made and "made" holds the
  // second.
  EXPECT_EQ(World.TrapsList.Count(), 2);
}

TEST(Records, RemovingTheCurrentRecordVisitsTheRestOnce) {
  ResetWorld();
  for (int k = 1; k <= 4; ++k) Item(k);
  std::vector<int32_t> seen;
  WalkList(World.ItemIter, [&] {
    seen.push_back(World.ItemIter->kind);
    // Removes kinds 2 and 4 while the walk stands on them; 4 is also the end of the list, so both
    // a middle and a last link are covered.
    if (World.ItemIter->kind % 2 == 0) Remove(World.ItemIter);
  });
  EXPECT_EQ(seen, (std::vector<int32_t>{1, 2, 3, 4}));
  EXPECT_EQ(WalkKinds(), (std::vector<int32_t>{1, 3}));
}

TEST(Records, RemovedAheadIsSkippedAndAppendedIsVisited) {
  ResetWorld();
  Item(1);
  Ref<bbItems> two = Item(2);
  Item(3);
  std::vector<int32_t> seen;
  WalkList(World.ItemIter, [&] {
    seen.push_back(World.ItemIter->kind);
    // The condition keeps the append to one visit. Appended records are visited too, so adding one
    // on each visit would never let the walk end.
    if (World.ItemIter->kind == 1) {
      Remove(two);
      Item(9);
    }
  });
  EXPECT_EQ(seen, (std::vector<int32_t>{1, 3, 9}));
}

TEST(Records, RemovingTheNextAndItsSuccessorWhileStandingOnARemovedLink) {
  // The walk holds a removed link whose neighbours are removed afterwards: it still
  // reaches the records that remain.
  ResetWorld();
  Ref<bbItems> a = Item(1);
  Ref<bbItems> b = Item(2);
  Ref<bbItems> c = Item(3);
  Item(4);
  std::vector<int32_t> seen;
  WalkList(World.ItemIter, [&] {
    seen.push_back(World.ItemIter->kind);
    if (World.ItemIter == a) {
      // Once a is unlinked, the removals of b and c can no longer reach it through the list. The
      // walk must still get from a to 4 without visiting either of them.
      Remove(a);
      Remove(b);
      Remove(c);
    }
  });
  EXPECT_EQ(seen, (std::vector<int32_t>{1, 4}));
}

TEST(Records, WalkGlobalHoldsTheLastValue) {
  ResetWorld();
  Ref<bbItems> before = Item(1);
  World.ItemIter = before;
  World.ItemsList.RemoveAll();
  WalkList(World.ItemIter, [] {});
  EXPECT_EQ(World.ItemIter, before);   // empty list: unchanged
  Item(1);
  Ref<bbItems> last = Item(2);
  WalkList(World.ItemIter, [] {});
  EXPECT_EQ(World.ItemIter, last);
  // The last link met was removed during the walk: the global holds none.
  WalkList(World.ItemIter, [&] {
    // Record 2 goes while the walk stands on 1. The walk then finds nothing further and leaves the
    // global empty, not resting on 1.
    if (World.ItemIter->kind == 1) Remove(last);
  });
  EXPECT_FALSE(World.ItemIter);
}

TEST(Records, RemoveTwiceAndNeighbours) {
  ResetWorld();
  Ref<bbItems> a = Item(1);
  Ref<bbItems> b = Item(2);
  Ref<bbItems> c = Item(3);
  EXPECT_FALSE(After(c));
  EXPECT_FALSE(Before(a));
  EXPECT_EQ(After(a), b);
  Remove(b);
  // The second Remove must do nothing: records 1 and 3 have been joined by then, and unlinking b
  // again must not disturb them.
  Remove(b);
  EXPECT_EQ(WalkKinds(), (std::vector<int32_t>{1, 3}));
  EXPECT_EQ(After(a), c);
  EXPECT_EQ(b->kind, 2);   // a removed record still reads its last values
}

TEST(Records, InsertBeforeAndAfter) {
  ResetWorld();
  Ref<bbItems> a = Item(1);
  Item(2);
  Ref<bbItems> c = Item(3);
  // Moves c, the first argument, next to a; it is not inserted a second time, so the list keeps
  // three records.
  World.ItemsList.InsertBefore(c, a);
  EXPECT_EQ(WalkKinds(), (std::vector<int32_t>{3, 1, 2}));
  World.ItemsList.InsertAfter(c, a);
  EXPECT_EQ(WalkKinds(), (std::vector<int32_t>{1, 3, 2}));
}

TEST(Records, WholeWorldCopiesAndRestores) {
  ResetWorld();
  Item(1);
  World.WorldMap[10][20] = TileBrick;
  // The copy must hold its own list and map. If it shared them with World, the item and the tile
  // changed below would still be there after the restore.
  WorldState saved = World;
  Item(2);
  World.WorldMap[10][20] = TileEmpty;
  World = saved;
  EXPECT_EQ(WalkKinds(), (std::vector<int32_t>{1}));
  EXPECT_EQ(World.WorldMap[10][20], TileBrick);
}

}  // namespace
