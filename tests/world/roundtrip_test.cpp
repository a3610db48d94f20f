// A live play recorded, saved, loaded and replayed gives the same frames.
#include "fixture.h"

namespace {

using namespace wt;

// One room: a drill to pick up, a two-pair brick wall to drill through, a piece of gold,
// a low block to jump over, and the exit door at cell (24, 19).
void SaveRouteLevel(const std::string& path) {
  FreshWorld();
  World.InEditor = 1;
  std::vector<std::string> rows(24, std::string(32, '.'));
  rows[23] = std::string(32, '#');
  for (int r : {21, 22})
    for (int c : {14, 15}) rows[r][c] = '=';
  rows[22][21] = '#';
  PaintRoom(0, 0, rows);
  AddItem(ItemDrill, 5, 21);
  AddItem(ItemGold, 18, 21);
  World.Player->X = 2;
  World.Player->Y = 21;
  World.ExitDoor->x = 24;
  World.ExitDoor->y = 19;
  World.ExitDoor->Frame = 1;
  ASSERT_TRUE(SaveLevelTo(path));
}

struct Shot {
  int32_t x, y, action, pic, held, score, door, room;
  bool operator==(const Shot&) const = default;
};

Shot Now() {
  const bbPlayers& p = *World.Player;
  return {p.X, p.Y, p.Action, p.Frame + p.FrameCounter, p.State, p.Score, World.ExitDoor->State,
          World.RoomX * 10 + World.RoomY};
}

void StartLevelFrom(const std::string& path, int playing) {
  FreshWorld();
  World.SolutionPlaying = playing;
  ASSERT_TRUE(LoadLevelFile(path));
}

TEST(RoundTrip, ReplayOfARecordedPlayGivesTheSameFrames) {
  TempDir dir;
  SaveRouteLevel(dir / "route");
  StartLevelFrom(dir / "route", 0);

  std::vector<Shot> live;
  bool dug = false, jumped = false;
  for (int f = 0; f < 3000 && World.Game->State == StatePlay; ++f) {
    const bbPlayers& p = *World.Player;
    if (f >= 4) Hold(vk::Right);   // a few idle frames first
    if (!dug && p.State == HeldDrill && p.Action == ActionNone && p.X >= 289) {
      PressSpace();
      dug = true;
    }
    if (!jumped && dug && p.Action == ActionNone && p.X >= 420) {
      PressSpace();
      jumped = true;
    }
    Frame();
    live.push_back(Now());
  }
  ReleaseAllKeys();
  ASSERT_EQ(World.Game->State, StateLevelStart);
  ASSERT_TRUE(dug);
  ASSERT_TRUE(jumped);
  EXPECT_EQ(World.Player->Score, 600);
  EXPECT_EQ(World.WorldMap[15][21], TileEmpty);
  ASSERT_TRUE(SaveSolutionTo(dir / "route.SOL"));

  StartLevelFrom(dir / "route", 1);
  ASSERT_TRUE(LoadSolutionFile(dir / "route.SOL"));
  std::vector<Shot> replay;
  for (int f = 0; f < 3000 && World.Game->State == StatePlay; ++f) {
    Frame();
    replay.push_back(Now());
  }
  // The replay runs one frame behind the live play: the idle run that opens every
  // recording counts all its frames, and the load adds one to every run.
  ASSERT_EQ(replay.size(), live.size() + 1);
  EXPECT_EQ(replay[0].x, live[0].x);
  EXPECT_EQ(replay[0].action, ActionNone);
  for (size_t i = 0; i < live.size(); ++i)
    ASSERT_EQ(replay[i + 1], live[i]) << "live frame " << i + 1 << ": live " << live[i].x << ","
                                      << live[i].y << " a" << live[i].action << " p" << live[i].pic
                                      << " / replay " << replay[i + 1].x << "," << replay[i + 1].y
                                      << " a" << replay[i + 1].action << " p" << replay[i + 1].pic;
  EXPECT_EQ(World.Game->State, StateLevelStart);
}

}  // namespace
