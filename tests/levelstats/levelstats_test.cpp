// The level statistics on a two-room fixture: a crumbling floor crossed twice, the room
// on the right visited and left again, a wait, a walker shut in a chamber.
#include <unistd.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "level_stats.h"

namespace {

namespace fs = std::filesystem;

// Room 0: the start, the exit on the left, a crumbling floor over a pit on the way right.
// Room 1: the gold, and a walker's coffin in a closed chamber under the ceiling.
const char* kFixture = R"(tileset 0
backdrop 0
start 0 0 8 18
exit 0 0 2 16
room 0 0
################################
#..............................#
#..............................#
#..............................#
#..............................#
#..............................#
#..............................#
#..............................#
#..............................#
#..............................#
#..............................#
#..............................#
#..............................#
#..............................#
#..............................#
#..............................#
#...............................
#...............................
#...............................
#...............................
################~~~~############
################....############
################....############
################################
room 1 0
################################
#...................#.........##
#...................#.........##
#...................#.........##
#...................#.........##
#...................###########.
#...............................
#..............................#
#..............................#
#..............................#
#..............................#
#..............................#
#..............................#
#..............................#
#..............................#
#..............................#
...............................#
...............................#
...............................#
...............................#
################################
################################
################################
################################
floor 0 0 16 20
gold 1 0 12 18
walker 1 0 24 4
)";

const char* kRoute = R"(wait 30
right until room=1,0
right until gold=0
left until room=0,0
left until exiting
)";

struct Fixture {
  fs::path dir = fs::temp_directory_path() / ("levelstats_test_" + std::to_string(getpid()));
  Fixture() { fs::create_directories(dir); }
  ~Fixture() { fs::remove_all(dir); }
  std::string Write(const std::string& name, const std::string& text) {
    std::ofstream(dir / name) << text;
    return (dir / name).string();
  }
};

TEST(LevelStats, MeasuresWhatTheLevelHoldsAndWhatItsRouteDoes) {
  Fixture f;
  LevelStats s = MeasureLevel(f.Write("level3.lvl", kFixture), f.Write("level3.route", kRoute));
  ASSERT_TRUE(s.ok) << s.error;
  EXPECT_EQ(s.number, 3);
  EXPECT_EQ(ActOf(s), 1);
  EXPECT_EQ(s.rooms, 2);
  EXPECT_EQ(s.distinctLayouts, 2);
  EXPECT_EQ(s.emptyRooms, 0);
  EXPECT_EQ(s.EnemyCount(), 1);
  EXPECT_EQ(s.enemies["walker"], 1);
  EXPECT_EQ(s.Traps("floor"), 1);
  // The wait before the first step is the only standing still.
  EXPECT_EQ(s.stillFrames, 30);
  EXPECT_GT(s.frames, 30);
  EXPECT_GE(s.moves, 4);
  EXPECT_EQ(s.roomsVisited, 2);
  EXPECT_EQ(s.roomsReentered, 1);   // room 0, on the way back
  EXPECT_EQ(s.floorsGaveWay, 1);    // after its second crossing
  EXPECT_EQ(s.laddersVanished + s.wallsGrown + s.doorsPassed + s.blocksMoved, 0);
}

TEST(LevelStats, RefusesARouteThatDoesNotCompleteTheLevel) {
  Fixture f;
  LevelStats s = MeasureLevel(f.Write("level3.lvl", kFixture), f.Write("level3.route", "right 10\n"));
  EXPECT_FALSE(s.ok);
  EXPECT_NE(s.error.find("level3.route:1"), std::string::npos) << s.error;
}

// Levels filled in by hand for the set's sums: layouts, empty rooms and the acts' rise.
LevelStats Level(int number, std::vector<std::string> layouts, int frames, int moves, int enemies) {
  LevelStats s;
  s.name = "level" + std::to_string(number);
  s.number = number;
  s.ok = true;
  s.rooms = static_cast<int>(layouts.size());
  s.layouts = std::move(layouts);
  s.frames = frames;
  s.moves = moves;
  s.enemies["walker"] = enemies;
  return s;
}

bool Holds(const std::vector<FloorCheck>& checks, const std::string& start) {
  for (const FloorCheck& c : checks)
    if (c.what.rfind(start, 0) == 0) return c.holds;
  ADD_FAILURE() << "no check " << start;
  return false;
}

TEST(LevelStats, CountsSharedLayoutsAndChecksTheActsRise) {
  std::vector<LevelStats> set = {Level(1, {"a", "b"}, 1000, 10, 1), Level(2, {"c"}, 1200, 12, 2),
                                 Level(11, {"b", "d"}, 900, 20, 3)};
  CountSharedLayouts(set);
  EXPECT_EQ(set[0].sharedLayouts, 1);
  EXPECT_EQ(set[1].sharedLayouts, 0);
  EXPECT_EQ(set[2].sharedLayouts, 1);
  std::vector<FloorCheck> checks = CheckFloors(set);
  EXPECT_FALSE(Holds(checks, "rooms repeating a layout"));
  // Act 2 has more moves and enemies but a shorter mean route than act 1.
  EXPECT_FALSE(Holds(checks, "act 2 longer and busier than act 1"));

  set[2] = Level(11, {"d", "e"}, 1300, 20, 3);
  checks = CheckFloors(set);
  EXPECT_TRUE(Holds(checks, "rooms repeating a layout"));
  EXPECT_TRUE(Holds(checks, "act 2 longer and busier than act 1"));
  EXPECT_NE(FormatTable(set).find("level11"), std::string::npos);
}

}  // namespace
