// The route compiler: a route plays the real level into a solution that replays to the
// level's completion; a route that goes wrong is refused with its line.
#include <unistd.h>
#include <gtest/gtest.h>

#include <filesystem>

#include "common/test_kit.h"
#include "level_source.h"
#include "route.h"
#include "world/world.h"

namespace {

// Compiles a level source into `dir` under `name` and returns the level file's path.
std::string CompiledLevel(const test_kit::TempDir& dir, const std::string& name, const std::string& source) {
  LevelSource src;
  SourceError err;
  EXPECT_TRUE(ParseLevelSource("t.lvl", source, src, err)) << err.Text();
  const std::string path = dir / name;
  std::string message;
  EXPECT_TRUE(CompileLevel(src, path, message)) << message;
  return path;
}

// One room: floor at row 22, the start on the left, a gold piece, the door on the right,
// and (with `walker`) a walker's coffin on the way; compiled into `dir`.
std::string LevelPath(const test_kit::TempDir& dir, bool walker) {
  std::string s = "tileset 0\nbackdrop 0\nstart 0 0 2 20\nexit 0 0 20 18\nroom 0 0\n";
  for (int r = 0; r < 24; ++r)
    s += (r == 0 || r >= 22) ? std::string(32, '#') + "\n" : "#" + std::string(30, '.') + "#\n";
  s += "gold 0 0 10 20\n";
  if (walker) s += "walker 0 0 14 20\n";
  return CompiledLevel(dir, walker ? "walker" : "level", s);
}

TEST(Route, CompilesIntoASolutionThatCompletesTheLevel) {
  test_kit::TempDir dir;
  const std::string level = LevelPath(dir, false);
  RouteResult r = CompileRoute(level, "t.route", "wait 5\nright until gold=0\nright until exiting\n");
  ASSERT_TRUE(r.ok) << r.error;
  ASSERT_GE(r.runs.size(), 2u);
  EXPECT_EQ(r.runs[0].code, InputIdle);
  EXPECT_EQ(r.runs[0].frames, 5);
  EXPECT_EQ(r.runs[1].code, InputRight);
  // Written with CR LF line ends and blank lines: the same route.
  const RouteResult crlf =
      CompileRoute(level, "t.route", "wait 5\r\n\r\n \v\r\nright until gold=0\r\nright until exiting\r\n");
  ASSERT_TRUE(crlf.ok) << crlf.error;
  EXPECT_EQ(crlf.frames, r.frames);
  EXPECT_EQ(crlf.runs.size(), r.runs.size());

  const std::string sol = level + ".SOL";
  ASSERT_TRUE(SaveSolutionRuns(r.runs, sol));
  // Read back by the game's reader, every run plays exactly its frames.
  ASSERT_TRUE(LoadSolutionFile(sol));
  ASSERT_EQ(World.SolutionLength, static_cast<int>(r.runs.size()));
  for (size_t i = 0; i < r.runs.size(); ++i) {
    EXPECT_EQ(World.SolutionData[0][i], r.runs[i].code) << i;
    EXPECT_EQ(World.SolutionData[1][i], r.runs[i].frames) << i;
  }
  bool completed = false;
  EXPECT_EQ(ReplaySolution(level, sol, 100000, completed), r.frames);
  EXPECT_TRUE(completed);
  std::filesystem::remove(sol);
}

// One room of two floors: the start and the door on the upper one, a walker's coffin on the
// lower one and a ladder between them, which only game mode 2 lets the walker climb.
std::string TwoFloorsPath(const test_kit::TempDir& dir) {
  std::string s = "tileset 0\nbackdrop 0\nstart 0 0 2 10\nexit 0 0 20 8\nroom 0 0\n";
  for (int r = 0; r < 24; ++r) {
    std::string row = (r == 0 || r >= 22) ? std::string(32, '#') : "#" + std::string(30, '.') + "#";
    if (r == 12) row = std::string(32, '#');
    if (r >= 12 && r <= 21) row.replace(26, 2, "H|");
    s += row + "\n";
  }
  s += "gold 0 0 8 10\nwalker 0 0 10 20\n";
  return CompiledLevel(dir, "floors", s);
}

TEST(Route, PlaysInTheGameModeGiven) {
  test_kit::TempDir dir;
  const std::string level = TwoFloorsPath(dir);
  const char* route = "wait 1500\nright until gold=0\nright until exiting\n";
  const RouteResult walkersStayBelow = CompileRoute(level, "t.route", route, 1);
  ASSERT_TRUE(walkersStayBelow.ok) << walkersStayBelow.error;
  const RouteResult walkersClimb = CompileRoute(level, "t.route", route, 2);
  EXPECT_FALSE(walkersClimb.ok);
  EXPECT_NE(walkersClimb.error.find("died"), std::string::npos) << walkersClimb.error;

  // The solution of mode 1 replays to the end in mode 1 only.
  const std::string sol = dir / "floors.SOL";
  ASSERT_TRUE(SaveSolutionRuns(walkersStayBelow.runs, sol));
  bool completed = false;
  EXPECT_EQ(ReplaySolution(level, sol, 100000, completed, {}, 1), walkersStayBelow.frames);
  EXPECT_TRUE(completed);
  ReplaySolution(level, sol, 100000, completed, {}, 2);
  EXPECT_FALSE(completed);
}

TEST(Route, RefusesARouteThatGoesWrongAtItsLine) {
  std::string alternating;   // one run a line: the 5001st run has no room in the table
  for (int i = 0; i < 2600; ++i) alternating += "code 1 1\ncode 2 1\n";
  const struct { const char* name; bool walker; std::string route; int line; const char* words; } cases[] = {
      {"ends before the door", false, "right until gold=0\n\n; stops here\n", 1, "without completing"},
      {"walks into a coffin", true, "wait 2\nright until exiting\n", 2, "died"},
      {"digs with empty hands", false, "right 3\ndig\n", 2, "no dig tool"},
      {"throws with empty hands", false, "throw\n", 1, "no knife"},
      {"a step that never ends", false, "left until x>=400\n", 1, "did not finish"},
      {"an unknown move", false, "right 2\nfly up\n", 2, "unknown move"},
      {"an unknown condition", false, "right until sleepy\n", 1, "unknown condition"},
      {"more runs than a solution holds", false, alternating, 5001, "more than 5000 runs"},
      {"a raw run longer than any step", false, "code 0 4001\n", 1, "a raw run reads"},
      {"a length beyond any number", false, "left 99999999999\n", 1, "expected a frame count"},
  };
  for (const auto& c : cases) {
    test_kit::TempDir dir;
    RouteResult r = CompileRoute(LevelPath(dir, c.walker), "bad.route", c.route);
    EXPECT_FALSE(r.ok) << c.name;
    EXPECT_EQ(r.error.rfind("bad.route:" + std::to_string(c.line) + ": ", 0), 0u) << c.name << ": " << r.error;
    EXPECT_NE(r.error.find(c.words), std::string::npos) << c.name << ": " << r.error;
  }
}

}  // namespace
