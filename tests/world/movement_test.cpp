// Walking, climbing, the fall start, the room edges and the input codes.
#include "fixture.h"

namespace {

using namespace wt;

// A floor on row 23 (the character stands with Y = 22 * 24 - 24 = 504 on it).
constexpr int kFloorY = 504;

TEST(Movement, ArrowCombinationsGiveTheirSum) {
  struct Case {
    std::vector<int> keys;
    int32_t code;
    int dx;   // the step taken
  } cases[] = {
      {{vk::Left}, InputLeft, -3},
      {{vk::Right}, InputRight, 3},
      {{vk::Left, vk::Right}, InputDown, 0},        // acts as down: stands on the floor
      {{vk::Left, vk::Down}, InputUp, 0},
      {{vk::Right, vk::Down}, 5, 0},                 // above 4: no direction
      {{vk::Up, vk::Down}, 7, 0},
      {{}, InputIdle, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.code);
    FreshWorld();
    FloorRoom(0, 0);
    PlacePlayer(300, kFloorY);
    for (int k : c.keys) Hold(k);
    Frame();
    EXPECT_EQ(World.Input.Code, c.code);
    EXPECT_EQ(World.Player->X, 300 + c.dx);
    EXPECT_EQ(World.Player->Action, ActionNone);
    // Anything that is not a movement code records 0.
    RecordInputStep(99);
    EXPECT_EQ(World.SolutionData[0][World.SolutionIndex - 1],
              c.code >= 1 && c.code <= 4 ? c.code : InputIdle);
    ReleaseAllKeys();
  }
}

TEST(Movement, WalkingIntoAWallStopsWithTheEdgeProbesInIt) {
  FreshWorld();
  std::vector<std::string> rows(24, std::string(32, '.'));
  rows[23] = std::string(32, '#');
  rows[21][20] = '#';
  rows[22][20] = '#';
  rows[21][5] = '=';
  rows[22][5] = '=';
  PaintRoom(0, 0, rows);
  PlacePlayer(400, kFloorY);
  Hold(vk::Right);
  Frames(60);
  // The right edge (X + 47) reaches column 20 (pixels 480..503) and stops there.
  EXPECT_EQ(World.Player->X, 433);
  EXPECT_EQ((World.Player->X + 47) / 24, 20);
  EXPECT_EQ(World.Player->Direction, DirRight);
  ReleaseAllKeys();
  PlacePlayer(200, kFloorY);
  Hold(vk::Left);
  Frames(60);
  EXPECT_EQ(World.Player->X / 24, 5);   // brick stops a walk just as solid does
  EXPECT_GT(World.Player->X, 5 * 24 + 20);
  EXPECT_EQ(World.Player->LastDirection, DirLeft);
}

TEST(Movement, WalkingOffALedgeFallsAndLands) {
  FreshWorld();
  std::vector<std::string> rows(24, std::string(32, '.'));
  rows[23] = std::string(32, '#');
  rows[12] = std::string(10, '#') + std::string(22, '.');
  PaintRoom(0, 0, rows);
  PlacePlayer(200, 11 * 24 - 24);
  Hold(vk::Right);
  int n = FramesUntil([] { return World.Player->Action == ActionFall; });
  ASSERT_LE(n, 200);
  // The fall starts once no floor probe and no head probe touches anything.
  EXPECT_GT(World.Player->X + 3, 10 * 24 - 1);
  ReleaseAllKeys();
  FramesUntil([] { return World.Player->Action == ActionNone; });
  EXPECT_EQ(World.Player->Y, kFloorY);
  EXPECT_EQ(World.Player->FallCounter, 0);
  EXPECT_EQ(World.JumpDir, JumpUp);
  EXPECT_GE(Gfx.HitFloorSound->playCount, 1);
}

// A walking step never ends beyond 766 with a step of 3, so only the left bound shows.
TEST(Movement, NoFallStartsNearTheRoomEdges) {
  struct Case {
    int x;
    int key;
    bool falls;
  } cases[] = {{6, vk::Left, false}, {2, vk::Left, false}, {9, vk::Left, true}, {760, vk::Right, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.x);
    FreshWorld();
    PaintRoom(0, 0, {});   // an empty room: nothing holds the character up
    PlacePlayer(c.x, 200);
    Hold(c.key);
    Frame();
    EXPECT_EQ(World.Player->Action == ActionFall, c.falls);
    ReleaseAllKeys();
  }
}

TEST(Movement, FallStartIsTestedAlsoWhenTheStepIsBlocked) {
  FreshWorld();
  std::vector<std::string> rows(24, std::string(32, '.'));
  rows[5][9] = '~';   // a blocker beside the knees stops the step
  PaintRoom(0, 0, rows);
  PlacePlayer(170, 96);   // right edge at 217: column 9 is next
  Hold(vk::Right);
  Frame();
  EXPECT_EQ(World.Player->X, 170);
  EXPECT_EQ(World.Player->Action, ActionFall);
}

// A ladder two cells wide in columns 10 and 11, rows 12..22, on a floor at row 23, with a
// ledge at row 12 to its left.
void LadderRoom() {
  std::vector<std::string> rows(24, std::string(32, '.'));
  rows[23] = std::string(32, '#');
  rows[12] = std::string(10, '#') + std::string(22, '.');
  for (int r = 12; r <= 22; ++r) {
    rows[r][10] = 'H';
    rows[r][11] = '|';
  }
  PaintRoom(0, 0, rows);
}

TEST(Movement, ClimbingUpAlignsToTheLadderAndStandsAtTheTop) {
  FreshWorld();
  LadderRoom();
  PlacePlayer(236, kFloorY);   // standing a little right of the ladder's left column
  Hold(vk::Up);
  Frame();
  EXPECT_EQ(World.Player->Action, ActionClimb);
  EXPECT_EQ(World.Player->X, 240);   // aligned one cell right of its own column
  EXPECT_EQ(World.Player->Direction, DirLadder);
  EXPECT_EQ(World.Player->Frame, 8);
  EXPECT_EQ(World.Player->Y, kFloorY - 3);
  int n = FramesUntil([] { return World.Player->Action == ActionNone; });
  ASSERT_LE(n, 400);
  EXPECT_EQ(World.Player->Y % 24, 0);
  EXPECT_EQ(World.Player->Y, 12 * 24 - 48);   // feet on the ladder's top row
}

TEST(Movement, PressingDownOnALadderTopClimbsDownOntoItsLeftCell) {
  FreshWorld();
  LadderRoom();
  PlacePlayer(232, 10 * 24);   // on the ledge row 12 with feet on the ladder top
  Hold(vk::Down);
  Frame();
  EXPECT_EQ(World.Player->Action, ActionClimb);
  EXPECT_EQ(World.Player->X, 240);
  EXPECT_EQ(World.Player->Y, 243);
  Frames(5);
  EXPECT_EQ(World.Player->Y, 258);
  // On solid ground down snaps to the cell row and stands.
  FreshWorld();
  FloorRoom(0, 0);
  PlacePlayer(300, kFloorY + 2);
  Hold(vk::Down);
  Frame();
  EXPECT_EQ(World.Player->Y, kFloorY);
  EXPECT_EQ(World.Player->Action, ActionNone);
}

TEST(Movement, ActionKeyTakesTheFrameFromTheArrows) {
  FreshWorld();
  FloorRoom(0, 0);
  World.Player->State = HeldDrill;   // nothing to dig: the key does nothing visible
  PlacePlayer(300, kFloorY);
  Hold(vk::Right);
  PressSpace();
  Frame();
  EXPECT_EQ(World.Player->X, 300);
  EXPECT_EQ(World.RecCode, InputDigSide);
  EXPECT_EQ(World.SolutionIndex, 0);   // nothing recorded in that frame
  EXPECT_EQ(World.SolutionTicks, 0);
  Frame();
  EXPECT_EQ(World.Player->X, 303);
}

// The action key throws whatever the character is doing: the weapon leaves toward the last
// walked side from the character's place in the level, the hands empty, and the throw is
// recorded (a jump goes on and continues the throw's run).
TEST(Movement, ActionKeyThrowsTheWeaponInHandWhateverTheAction) {
  struct Case {
    const char* name;
    int held;
    int action;
    int lastDir;
    int x, y, room;
    int frameAfter;      // the picture right after the frame
    int ticksAfter;      // frames counted in the throw's open run after its first
  } cases[] = {
      {"standing with a knife, facing left", HeldKnife, ActionNone, DirLeft, 300, kFloorY, 0, 0, 0},
      {"climbing with a boomerang", HeldBoomerang, ActionClimb, DirRight, 240, 400, 1, 4, 0},
      {"in mid-jump", HeldKnife, ActionJump, DirRight, 300, 480, 0, 4, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    FreshWorld();
    LadderRoom();
    FloorRoom(1, 0);
    PlacePlayer(c.x, c.y, c.room, 0);
    if (c.room == 1) {
      for (int r = 12; r <= 22; ++r) {
        World.WorldMap[32 + 10][r] = TileLadder;
        World.WorldMap[32 + 11][r] = TileLadderRight;
      }
    }
    bbPlayers& p = *World.Player;
    p.State = c.held;
    p.Action = c.action;
    p.LastDirection = c.lastDir;
    p.Direction = c.action == ActionClimb ? DirLadder : c.lastDir;
    if (c.action == ActionJump) {
      World.JumpStep = 5;
      World.JumpDir = JumpRight;
    }
    Hold(vk::Up);   // the arrow is ignored in the frame of the action key
    PressSpace();
    Frame();
    ASSERT_EQ(World.WeaponsList.Count(), 1);
    const bbWeapons& w = *World.WeaponsList.First();
    EXPECT_EQ(w.kind, c.held - 1);
    EXPECT_EQ(w.Direction, c.lastDir);
    EXPECT_EQ(w.roomx, c.room);
    EXPECT_EQ(w.x, c.room * 768 + c.x);
    EXPECT_EQ(p.State, HeldNothing);
    EXPECT_EQ(p.Frame, c.frameAfter);
    EXPECT_EQ(p.Action, c.action);
    if (c.action != ActionJump) {
      EXPECT_EQ(p.Y, c.y);
    }
    EXPECT_EQ(World.RecLastCode, InputThrow);
    EXPECT_EQ(World.SolutionTicks, c.ticksAfter);
    ReleaseAllKeys();
  }
}

// Climbing up stops under a ceiling with the row snapped; pressing down over a blocker
// stands where the character is, without snapping.
TEST(Movement, ClimbingStopsUnderACeilingAndOverABlocker) {
  struct Case {
    const char* name;
    int key;
    int startY;
    int endY;
  } cases[] = {
      {"up into a ceiling at row 9", vk::Up, kFloorY, 240},
      // The blocker test comes before the ladder test: the ladder at the head is not climbed.
      {"down over a blocker floor", vk::Down, kFloorY + 1, kFloorY + 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    FreshWorld();
    std::vector<std::string> rows(24, std::string(32, '.'));
    rows[23] = std::string(32, '~');
    rows[9] = std::string(32, '#');
    for (int r = 10; r <= 22; ++r) {
      rows[r][10] = 'H';
      rows[r][11] = '|';
    }
    PaintRoom(0, 0, rows);
    PlacePlayer(240, c.startY);
    Hold(c.key);
    Frames(120);
    EXPECT_EQ(World.Player->Y, c.endY);
    EXPECT_EQ(World.Player->Action, ActionNone);
    ReleaseAllKeys();
  }
}

struct EdgeCase {
  const char* name;
  int x, y, key;
  int action;
  std::vector<std::pair<int, int>> rooms;   // rooms of the level
  int fromX, fromY;
  int toX, toY;                             // room after the change
  int newX, newY;
};

TEST(Movement, RoomEdgesLeadToTheNextRoomOrWrap) {
  const EdgeCase cases[] = {
      {"left", -1, 200, vk::Left, ActionNone, {{0, 0}, {1, 0}}, 1, 0, 0, 0, 760, 200},
      {"left wraps", -1, 200, vk::Left, ActionNone, {{0, 0}, {1, 0}, {4, 0}}, 0, 0, 4, 0, 760, 200},
      {"right", 761, 200, vk::Right, ActionNone, {{2, 3}, {3, 3}}, 2, 3, 3, 3, 4, 200},
      {"right wraps", 761, 200, vk::Right, ActionNone, {{1, 3}, {5, 3}}, 5, 3, 1, 3, 4, 200},
      {"up", 300, -1, vk::Up, ActionClimb, {{2, 0}, {2, 1}}, 2, 1, 2, 0, 300, 571},
      {"down wraps", 300, 576, vk::Down, ActionClimb, {{2, 0}, {2, 4}}, 2, 4, 2, 0, 300, 4},
      {"falling needs no key", 300, 580, 0, ActionFall, {{0, 0}, {0, 1}}, 0, 0, 0, 1, 300, 4},
      {"single room", 761, 200, vk::Right, ActionNone, {{3, 3}}, 3, 3, 3, 3, 4, 200},
      // A hand-made level can start the character in a row without rooms: it stays put.
      {"no room in the row", -1, 200, vk::Left, ActionNone, {{0, 0}}, 2, 2, 2, 2, 760, 200},
  };
  for (const EdgeCase& c : cases) {
    SCOPED_TRACE(c.name);
    FreshWorld();
    for (auto [rx, ry] : c.rooms) PaintRoom(rx, ry, {});
    PlacePlayer(c.x, c.y, c.fromX, c.fromY);
    World.Player->Action = c.action;
    if (c.key) Hold(c.key);
    ReadInput();
    MovePlayerToNextRoom();
    EXPECT_EQ(World.RoomX, c.toX);
    EXPECT_EQ(World.RoomY, c.toY);
    EXPECT_EQ(World.Player->X, c.newX);
    EXPECT_EQ(World.Player->Y, c.newY);
    EXPECT_EQ(World.Player->Action, c.action);   // the action goes on in the new room
    ReleaseAllKeys();
  }
}

TEST(Movement, PastTheLeftEdgeWithoutTheArrowTheRoomWaits) {
  FreshWorld();
  PaintRoom(0, 0, {});
  PaintRoom(1, 0, {});
  PlacePlayer(-2, 300, 1, 0);
  World.Player->Action = ActionJump;
  UpdatePlayer();
  EXPECT_EQ(World.RoomX, 1);
  EXPECT_EQ(World.Player->X, -2);
  // A jump below the bottom edge does not change room either.
  PlacePlayer(300, 590, 1, 0);
  UpdatePlayer();
  EXPECT_EQ(World.RoomY, 0);
  EXPECT_EQ(World.Player->Y, 590);
  Hold(vk::Left);
  ReadInput();
  PlacePlayer(-2, 300, 1, 0);
  World.Player->Action = ActionNone;
  UpdatePlayer();
  EXPECT_EQ(World.RoomX, 0);
}

TEST(Movement, ReplayedDownChangesRoomOnlyBelowTheEdge) {
  FreshWorld();
  PaintRoom(0, 0, {});
  PaintRoom(0, 1, {});
  World.SolutionPlaying = 1;
  World.SolutionLength = 1;
  World.SolutionData[0][0] = InputDown;
  World.SolutionData[1][0] = 100;
  World.SolutionData[0][1] = InputDown;
  World.SolutionData[1][1] = 100;
  PlacePlayer(300, 575);
  World.Player->Action = ActionClimb;
  ReadInput();
  UpdatePlayer();
  EXPECT_EQ(World.RoomY, 0);
  PlacePlayer(300, 576);
  UpdatePlayer();
  EXPECT_EQ(World.RoomY, 1);
}

// The pad's direction counts as the arrow held at a room edge, so a pad player walks and
// climbs from room to room as a keyboard player does.
TEST(Movement, GamepadDirectionCarriesTheCharacterOverARoomEdge) {
  const struct { const char* name; int x, y, jx, jy; int32_t action; int toX, toY; } cases[] = {
      {"left", -1, 200, -1, 0, ActionNone, 0, 1},
      {"up", 300, -1, 0, -1, ActionClimb, 1, 0},
      {"down", 300, 576, 0, 1, ActionClimb, 1, 2},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    FreshWorld();
    for (auto [rx, ry] : {std::pair{0, 1}, {1, 1}, {1, 0}, {1, 2}}) PaintRoom(rx, ry, {});
    World.JoystickEnabled = 1;
    PlacePlayer(c.x, c.y, 1, 1);
    World.Player->Action = c.action;
    InjectJoy(c.jx, c.jy);
    ReadInput();
    MovePlayerToNextRoom();
    EXPECT_EQ(World.RoomX, c.toX);
    EXPECT_EQ(World.RoomY, c.toY);
    InjectJoy(0, 0);
  }
  // With the pad off its direction holds nothing.
  FreshWorld();
  PaintRoom(0, 0, {});
  PaintRoom(1, 0, {});
  PlacePlayer(-1, 200, 1, 0);
  InjectJoy(-1, 0);
  ReadInput();
  MovePlayerToNextRoom();
  EXPECT_EQ(World.RoomX, 1);
  InjectJoy(0, 0);
}

TEST(Movement, GamepadCentredStickGivesNoMovement) {
  FreshWorld();
  FloorRoom(0, 0);
  World.JoystickEnabled = 1;
  PlacePlayer(300, kFloorY);
  InjectJoy(0, 0);
  Hold(vk::Right);   // the keyboard plays no part in gamepad mode
  Frame();
  EXPECT_EQ(World.Input.Code, InputIdle);
  EXPECT_EQ(World.Player->X, 300);
  InjectJoy(1, -1);   // the vertical direction wins
  Frame();
  EXPECT_EQ(World.Input.Code, InputUp);
  InjectJoy(0, 0);
}

}  // namespace
