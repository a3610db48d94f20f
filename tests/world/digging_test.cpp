// The four dig tools through brick beside and below.
#include "fixture.h"

namespace {

using namespace wt;

// The character stands with its body on rows 15 and 16, on a floor at row 17.
constexpr int kY = 360;

struct DigCase {
  const char* name;
  int tool;
  int lastDir;
  int x;
  std::vector<std::pair<int, int>> bricks;   // everything else of rows 15..18 near is solid floor
  std::vector<std::pair<int, int>> dug;      // cells empty at the end
  std::vector<std::pair<int, int>> kept;     // bricks still there at the end
  int frames;                                // frames from the dig start to its end
  int endX;
  int firstFrame;                            // the dig picture
  int sounds;
};

void DigRoom(const std::vector<std::pair<int, int>>& bricks) {
  std::vector<std::string> rows(24, std::string(32, '.'));
  rows[17] = std::string(32, '#');
  rows[18] = std::string(32, '#');
  rows[23] = std::string(32, '#');
  for (auto [c, r] : bricks) rows[r][c] = '=';
  PaintRoom(0, 0, rows);
}

Sound* ToolSound(int tool) {
  switch (tool) {
    case HeldDrill: return Gfx.DrillSound;
    case HeldHammer: return Gfx.HammerSound;
    case HeldPick: return Gfx.PickSound;
    default: return Gfx.ScoopSound;
  }
}

TEST(Digging, EachToolOpensItsPairs) {
  const DigCase cases[] = {
      // Sideways: a wall has stopped the character with its edge up to 3 pixels inside.
      {"drill right, two pairs", HeldDrill, 1, 241, {{12, 15}, {12, 16}, {13, 15}, {13, 16}},
       {{12, 15}, {12, 16}, {13, 15}, {13, 16}}, {}, 90, 265, 88, 2},
      {"hammer right, one pair", HeldHammer, 1, 241, {{12, 15}, {12, 16}, {13, 15}, {13, 16}},
       {{12, 15}, {12, 16}}, {{13, 15}, {13, 16}}, 45, 265, 96, 1},
      {"drill left, two pairs", HeldDrill, 0, 262, {{10, 15}, {10, 16}, {9, 15}, {9, 16}},
       {{10, 15}, {10, 16}, {9, 15}, {9, 16}}, {}, 90, 238, 84, 2},
      {"drill right, one pair", HeldDrill, 1, 241, {{12, 15}, {12, 16}, {13, 15}},
       {{12, 15}, {12, 16}}, {{13, 15}}, 45, 265, 88, 1},
      // Down: the floor row beside the body, and the row below it.
      {"pick right, two rows", HeldPick, 1, 240, {{12, 17}, {13, 17}, {12, 18}, {13, 18}},
       {{12, 17}, {13, 17}, {12, 18}, {13, 18}}, {}, 90, 240, 104, 2},
      {"pick left, two rows", HeldPick, 0, 240, {{9, 17}, {10, 17}, {9, 18}, {10, 18}},
       {{9, 17}, {10, 17}, {9, 18}, {10, 18}}, {}, 90, 240, 100, 2},
      {"scoop right, one row", HeldScoop, 1, 240, {{12, 17}, {13, 17}, {12, 18}, {13, 18}},
       {{12, 17}, {13, 17}}, {{12, 18}, {13, 18}}, 45, 240, 112, 1},
      {"scoop left", HeldScoop, 0, 240, {{9, 17}, {10, 17}}, {{9, 17}, {10, 17}}, {}, 45, 240, 108, 1},
  };
  for (const DigCase& c : cases) {
    SCOPED_TRACE(c.name);
    FreshWorld();
    DigRoom(c.bricks);
    PlacePlayer(c.x, kY);
    World.Player->State = c.tool;
    World.Player->LastDirection = c.lastDir;
    World.Player->Direction = c.lastDir;
    PressSpace();
    Frame();
    ASSERT_EQ(World.Player->Action, c.tool <= HeldHammer ? ActionDigSide : ActionDigDown);
    EXPECT_EQ(World.Player->State, c.tool + 4);
    EXPECT_EQ(World.Player->Frame, c.firstFrame);
    int n = 1 + FramesUntil([] { return World.Player->Action == ActionNone; });
    EXPECT_EQ(n, c.frames);
    for (auto [col, row] : c.dug) EXPECT_EQ(World.WorldMap[col][row], TileEmpty) << col << "," << row;
    for (auto [col, row] : c.kept) EXPECT_EQ(World.WorldMap[col][row], TileBrick) << col << "," << row;
    EXPECT_EQ(World.Player->X, c.endX);
    EXPECT_EQ(World.Player->State, HeldNothing);
    EXPECT_EQ(World.Player->Frame, c.lastDir * 4);
    EXPECT_EQ(ToolSound(c.tool)->playCount, c.sounds);
    EXPECT_EQ(World.DigPhase, 0);
    EXPECT_EQ(World.DigTimer, 0);
    EXPECT_EQ(World.DigFrame, 0);
  }
}

TEST(Digging, NothingDiggableKeepsTheToolAndOnlySetsTheRecorderCode) {
  struct Case {
    const char* name;
    int tool;
    std::vector<std::string> cells;   // rows 15 and 16 of columns 12..13
  } cases[] = {
      {"drill at solid", HeldDrill, {"#.", "#."}},
      {"drill at brick above solid", HeldDrill, {"=.", "#."}},
      {"hammer at nothing", HeldHammer, {"..", ".."}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    FreshWorld();
    std::vector<std::string> rows(24, std::string(32, '.'));
    rows[17] = std::string(32, '#');
    for (int r = 0; r < 2; ++r)
      for (int k = 0; k < 2; ++k) rows[15 + r][12 + k] = c.cells[r][k];
    PaintRoom(0, 0, rows);
    PlacePlayer(241, kY);
    World.Player->State = c.tool;
    World.Player->LastDirection = 1;
    PressSpace();
    Frame();
    EXPECT_EQ(World.Player->Action, ActionNone);
    EXPECT_EQ(World.Player->State, c.tool);
    EXPECT_EQ(World.RecCode, InputDigSide);
    EXPECT_EQ(World.SolutionIndex, 0);
    EXPECT_EQ(World.SolutionTicks, 0);
  }
}

TEST(Digging, ADigIsRecordedAsOneRunOfItsCode) {
  FreshWorld();
  DigRoom({{12, 17}, {13, 17}});
  PlacePlayer(240, kY);
  World.Player->State = HeldScoop;
  World.Player->LastDirection = 1;
  Frames(2);
  PressSpace();
  Frame();
  FramesUntil([] { return World.Player->Action == ActionNone; });
  Frame();   // idle: closes the dig's run
  EXPECT_EQ(World.SolutionData[0][0], InputIdle);
  EXPECT_EQ(World.SolutionData[1][0], 2);
  EXPECT_EQ(World.SolutionData[0][1], InputDigDown);
  EXPECT_EQ(World.SolutionData[1][1], 44);
}

// A drill dig to the right into two brick pairs, its first frame played.
void StartTwoPairDrill() {
  FreshWorld();
  DigRoom({{12, 15}, {12, 16}, {13, 15}, {13, 16}});
  PlacePlayer(241, kY);
  World.Player->State = HeldDrill;
  World.Player->LastDirection = 1;
  PressSpace();
  Frame();
}

TEST(Digging, SecondPairIsDecidedAtTheStartAndAlwaysCleared) {
  StartTwoPairDrill();
  World.WorldMap[13][15] = TileSolid;   // the second pair changes during the first phases
  FramesUntil([] { return World.Player->Action == ActionNone; });
  EXPECT_EQ(World.WorldMap[13][15], TileEmpty);
  EXPECT_EQ(World.WorldMap[13][16], TileEmpty);
}

TEST(Digging, DigSideIsTheLastWalkedSideAndTheStepFollowsTheFacing) {
  // After a sideways jump the two can differ: the dig is on the side last walked, while
  // the step into the opening goes the way the character faces.
  FreshWorld();
  DigRoom({{12, 15}, {12, 16}});
  PlacePlayer(241, kY);
  World.Player->State = HeldHammer;
  World.Player->LastDirection = 1;
  World.Player->Direction = 0;
  PressSpace();
  Frame();
  ASSERT_EQ(World.Player->Action, ActionDigSide);
  EXPECT_EQ(World.Player->Frame, 96);
  FramesUntil([] { return World.Player->Action == ActionNone; });
  EXPECT_EQ(World.WorldMap[12][15], TileEmpty);
  EXPECT_EQ(World.Player->X, 241 - 24);
  EXPECT_EQ(World.Player->Frame, 0);
}

// The headless step advances the dig and draws nothing; the play frame's half draws the
// pair being dug (over the brick still shown) and the character.
TEST(Digging, TheHeadlessStepAdvancesWithoutDrawing) {
  StartTwoPairDrill();
  ASSERT_EQ(World.Player->Action, ActionDigSide);
  const auto blank = [] {
    const uint32_t* px = BackBuffer();
    return std::all_of(px, px + kScreenWidth * kScreenHeight, [](uint32_t v) { return v == 0; });
  };
  Cls();
  const int32_t timer = World.DigTimer;
  StepPlayFrame(ReadPlayInput());
  EXPECT_EQ(World.DigTimer, timer + 1);
  EXPECT_TRUE(blank());
  UpdatePlayerAction();
  EXPECT_NE(GetPixel(290, 370), 0u);   // the dig picture in front of the body (cells 12, 15..16)
  EXPECT_NE(GetPixel(250, 370), 0u);   // the character
  Cls();
}

}  // namespace
