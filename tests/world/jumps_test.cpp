// Jumps, ledge grabs and falls.
#include "fixture.h"

namespace {

using namespace wt;

constexpr int kFloorY = 504;

bool Standing() { return World.Player->Action == ActionNone; }

// Starts a jump from standing with the given arrow held in the same frame.
void JumpWith(int key) {
  if (key) Hold(key);
  PressSpace();
  Frame();
}

TEST(Jumps, EveryDirectionLandsWhereItsTableSays) {
  struct Case {
    const char* name;
    int key;
    bool wallAhead;
    int dx;
    int dir;
  } cases[] = {
      {"left", vk::Left, false, -51, DirLeft},
      {"right", vk::Right, false, 51, DirRight},
      {"straight up", 0, false, 0, DirRight},
      {"right against a wall", vk::Right, true, 3, DirRight},   // one step into the wall's column
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    FreshWorld();
    std::vector<std::string> rows(24, std::string(32, '.'));
    rows[23] = std::string(32, '#');
    if (c.wallAhead)
      for (int r = 10; r <= 22; ++r) rows[r][14] = '#';
    PaintRoom(0, 0, rows);
    PlacePlayer(c.wallAhead ? 288 : 300, kFloorY);   // 288 + 47 is the column before the wall
    const int x0 = World.Player->X;
    JumpWith(c.key);
    ASSERT_EQ(World.Player->Action, ActionJump);
    EXPECT_EQ(World.Player->Frame, c.dir == DirLeft ? 124 : 125);
    EXPECT_EQ(Gfx.JumpSound->playCount, 1);
    int top = kFloorY;
    int n = FramesUntil([&] {
      top = std::min(top, World.Player->Y);
      return Standing();
    });
    // 36 frames of jump from FrameRate 0, then the fall frame that lands.
    EXPECT_EQ(n + 1, 37);
    EXPECT_EQ(top, kFloorY - 45);
    EXPECT_EQ(World.Player->X, x0 + c.dx);
    EXPECT_EQ(World.Player->Y, kFloorY);
    EXPECT_EQ(World.Player->Direction, c.dir);
    EXPECT_EQ(World.JumpStep, 0);
    EXPECT_EQ(World.JumpDir, JumpUp);
    ReleaseAllKeys();
  }
}

TEST(Jumps, StartIsRecordedAndItsFirstFrameCountsTwice) {
  FreshWorld();
  FloorRoom(0, 0);
  PlacePlayer(300, kFloorY);
  Frames(3);   // idle
  JumpWith(vk::Right);
  ReleaseAllKeys();
  FramesUntil(Standing);
  Frame();   // the next idle frame closes the jump's run
  EXPECT_EQ(World.SolutionData[0][0], InputIdle);
  EXPECT_EQ(World.SolutionData[1][0], 3);
  EXPECT_EQ(World.SolutionData[0][1], InputJumpRight);
  EXPECT_EQ(World.SolutionData[1][1], 36);   // 36 jump frames, the first counted twice
  EXPECT_EQ(World.SolutionIndex, 2);
}

// A straight jump records 5, unless the open code is already a jump, throw or dig code: then
// nothing is recorded at its start and the jump's frames go on with that run.
TEST(Jumps, StraightJumpRecordsItsCodeUnlessAnActionCodeIsOpen) {
  struct Case {
    const char* name;
    bool digFirst;
    int32_t runCode;
    int32_t runTicks;   // the stored run: its frames after the first
  } cases[] = {
      {"after idle frames", false, InputJumpUp, 36},   // the start frame counts twice
      // The dig leaves FrameRate at 2, so this jump takes a step in its first frame: 35.
      {"right after a scoop dig", true, InputDigDown, 44 + 35},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    FreshWorld();
    std::vector<std::string> rows(24, std::string(32, '.'));
    rows[17] = std::string(32, '#');
    rows[17][12] = rows[17][13] = '=';
    PaintRoom(0, 0, rows);
    PlacePlayer(240, 360);
    World.Player->LastDirection = DirRight;
    if (c.digFirst) {
      World.Player->State = HeldScoop;
      PressSpace();
      Frame();
      FramesUntil(Standing);
    } else {
      Frames(3);
    }
    JumpWith(0);
    ASSERT_EQ(World.Player->Action, ActionJump);
    FramesUntil(Standing);
    EXPECT_EQ(World.Player->Y, 360);
    Frame();   // idle: closes the run
    EXPECT_EQ(World.SolutionIndex, 2);
    EXPECT_EQ(World.SolutionData[0][1], c.runCode);
    EXPECT_EQ(World.SolutionData[1][1], c.runTicks);
  }
}

// A descent that meets a higher floor stops there; the jump's end plays the landing sound
// and the fall frame after it lands and plays it again.
TEST(Jumps, DescentOntoAHigherFloorLandsWithTwoLandingSounds) {
  FreshWorld();
  std::vector<std::string> rows(24, std::string(32, '.'));
  rows[23] = std::string(32, '#');
  rows[22] = std::string(14, '.') + std::string(18, '#');   // one cell higher from column 14
  PaintRoom(0, 0, rows);
  PlacePlayer(300, kFloorY);
  JumpWith(vk::Right);
  ReleaseAllKeys();
  FramesUntil([] { return World.Player->Action == ActionFall; });
  EXPECT_EQ(Gfx.HitFloorSound->playCount, 1);
  EXPECT_EQ(World.Player->Y, kFloorY - 24);
  Frame();
  EXPECT_EQ(World.Player->Action, ActionNone);
  EXPECT_EQ(Gfx.HitFloorSound->playCount, 2);
  EXPECT_EQ(World.Player->Y, kFloorY - 24);
}

TEST(Jumps, SolidAboveEitherCornerPreventsTheJumpButABlockerDoesNot) {
  struct Case {
    char above;
    int col;
    bool jumps;
  } cases[] = {{'#', 12, true /* column 12 is left of the head probes */}, {'#', 13, false},
               {'=', 14, false}, {'~', 13, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(1, c.above) + std::to_string(c.col));
    FreshWorld();
    std::vector<std::string> rows(24, std::string(32, '.'));
    rows[23] = std::string(32, '#');
    rows[20][c.col] = c.above;
    PaintRoom(0, 0, rows);
    PlacePlayer(310, kFloorY);   // head probes at 313 and 352: columns 13 and 14
    JumpWith(0);
    EXPECT_EQ(World.Player->Action == ActionJump, c.jumps);
    EXPECT_EQ(World.SolutionIndex, c.jumps ? 1 : 0);
    ReleaseAllKeys();
  }
}

TEST(Jumps, SidewaysJumpGrabsALedgeAtItsFeet) {
  FreshWorld();
  std::vector<std::string> rows(24, std::string(32, '.'));
  rows[23] = std::string(32, '#');
  rows[21] = std::string(16, '.') + std::string(16, '#');   // a step two cells up
  rows[22] = rows[21];
  PaintRoom(0, 0, rows);
  PlacePlayer(330, kFloorY);   // right edge at 377, the step starts at 384
  JumpWith(vk::Right);
  ReleaseAllKeys();
  bool grabbed = false;
  int n = FramesUntil([&] {
    if (World.Player->Action == ActionFall && World.Player->Y % 24 == 0 && World.Player->Y < kFloorY)
      grabbed = true;
    return Standing();
  });
  ASSERT_LE(n, 60);
  EXPECT_TRUE(grabbed);
  EXPECT_EQ(World.Player->Y, 21 * 24 - 48);   // standing on the step
  EXPECT_GE(World.Player->X + 42, 16 * 24);
  EXPECT_EQ(World.JumpDir, JumpUp);
}

TEST(Jumps, FallLandsOnALadderTop) {
  FreshWorld();
  std::vector<std::string> rows(24, std::string(32, '.'));
  rows[23] = std::string(32, '#');
  rows[20] = std::string(12, '.') + "H|" + std::string(18, '.');   // a ladder top beside
  PaintRoom(0, 0, rows);
  PlacePlayer(288, 18 * 24 - 48);   // over nothing: falls onto the ladder top at row 20
  World.Player->Action = ActionFall;
  FramesUntil(Standing);
  EXPECT_EQ(World.Player->Y, 20 * 24 - 48);
}

TEST(Jumps, FallSoundPlaysOnceInTheTwentyFifthFrame) {
  FreshWorld();
  PaintRoom(0, 0, {});
  PaintRoom(0, 1, {});
  PlacePlayer(300, 0);
  World.Player->Action = ActionFall;
  Frames(24);
  EXPECT_EQ(Gfx.FallSound->playCount, 0);
  Frame();
  EXPECT_EQ(Gfx.FallSound->playCount, 1);
  Frames(100);   // falling through the rooms of the column
  EXPECT_EQ(Gfx.FallSound->playCount, 1);
  EXPECT_EQ(World.Player->Action, ActionFall);
  EXPECT_EQ(World.RecLastCode, InputFalling);   // one open run of falling frames
  EXPECT_EQ(World.SolutionIndex, 1);
}

// A replayed jump whose entry is exactly 37 frames ends it one frame early.
TEST(Jumps, ReplayedThirtySevenFrameJumpEntryEndsEarly) {
  for (int count : {37, 38}) {
    SCOPED_TRACE(count);
    FreshWorld();
    FloorRoom(0, 0);
    PlacePlayer(300, kFloorY);
    World.SolutionPlaying = 1;
    World.SolutionLength = 2;
    World.SolutionData[0][0] = InputJumpRight;
    World.SolutionData[1][0] = count;
    World.SolutionData[0][1] = InputIdle;
    World.SolutionData[1][1] = 100;
    World.SolutionData[0][2] = InputIdle;
    World.SolutionData[1][2] = 100;
    int frames = FramesUntil([] { return World.SolutionIndex == 1; });
    EXPECT_EQ(frames, count == 37 ? 36 : 38);
    EXPECT_EQ(World.Player->X, 351);
  }
}

}  // namespace
