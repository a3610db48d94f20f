// Items and gold, the exit door, the exit and the completion, dying, door passages.
#include "fixture.h"

namespace {

using namespace wt;

// Checks, on small hand-built rooms, what touching items gives, how the exit door opens and takes
// the character in, what completion and death leave behind, and how a door passage moves the
// character. The tests call a single rule such as UpdateItems, UpdateExitDoorEntry or
// UpdatePlayerAction when they check one step, and step whole frames until the game leaves
// StatePlay when they check how a level ends. Everything passes through the shared World and the
// play counts in Gfx, so each case rebuilds them with FreshWorld before setting its own fields.
// Standing height follows from the floor: row 23 starts at pixel 23 * 24 = 552, and the 48-pixel
// body above it starts at 504.
constexpr int kFloorY = 504;

// The character at (300, 504) touches an item lying at cell (13, 21).
void ItemRoom() {
  FreshWorld();
  FloorRoom(0, 0);
  PlacePlayer(300, kFloorY);
}

TEST(Items, TouchedItemsGiveWhatTheirKindGives) {
  struct Case {
    const char* name;
    int kind;
    int held;
    int score;
    int state;   // held afterwards
    bool taken;
    // Address of the Gfx slot, not the sound itself: the table is built before ItemRoom fills the
    // slots, so the sound has to be looked up after that. Null where nothing is taken and no sound
    // is checked.
    Sound** sound;
  } cases[] = {
      {"gold with empty hands", ItemGold, HeldNothing, 500, HeldNothing, true, &Gfx.GoldSound},
      {"gold with a tool", ItemGold, HeldPick, 500, HeldPick, true, &Gfx.GoldSound},
      {"drill", ItemDrill, HeldNothing, 100, HeldDrill, true, &Gfx.ItemSound},
      {"scoop", ItemScoop, HeldNothing, 100, HeldScoop, true, &Gfx.ItemSound},
      {"knife", ItemKnife, HeldNothing, 0, HeldKnife, true, &Gfx.ItemSound},
      {"boomerang", ItemBoomerang, HeldNothing, 0, HeldBoomerang, true, &Gfx.ItemSound},
      {"hammer with full hands", ItemHammer, HeldKnife, 0, HeldKnife, false, nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ItemRoom();
    World.Player->State = c.held;
    AddItem(ItemGold, 30, 2);   // far away: keeps the door from opening
    // The door's Frame serves as the count of gold still to collect. Starting at 2, a gold case
    // brings it to 1 and the door stays shut; a tool leaves it at 2.
    World.ExitDoor->Frame = 2;
    AddItem(c.kind, 13, 21);
    UpdateItems();
    EXPECT_EQ(World.Player->Score, c.score);
    // ExtraLife gathers the same points as Score but is a separate counter, set back when it earns
    // a life.
    EXPECT_EQ(World.Player->ExtraLife, c.score);
    EXPECT_EQ(World.Player->State, c.state);
    EXPECT_EQ(World.ItemsList.Count(), c.taken ? 1 : 2);
    if (c.sound) { EXPECT_EQ((*c.sound)->playCount, 1); }
    // Taking a tool changes the standing picture at once: twelve pictures per held state, four per
    // facing. Gold leaves the hands as they were, so its rows are left out.
    if (c.taken && c.kind != ItemGold) {
      EXPECT_EQ(World.Player->Frame, (c.state * 3 + World.Player->Direction) * 4);
    }
    EXPECT_EQ(World.ExitDoor->Frame, c.kind == ItemGold ? 1 : 2);
  }
}

TEST(Items, ItemsInOtherRoomsOrOutOfReachStay) {
  ItemRoom();
  PaintRoom(1, 0, {});
  // Same cell numbers as the reachable spot, but in room (1, 0) while the character is in (0, 0):
  // only the room keeps it from being taken.
  AddItem(ItemGold, 13, 21, 1, 0);
  AddItem(ItemGold, 15, 21);   // pixels 360..407: the body ends at 347
  UpdateItems();
  EXPECT_EQ(World.ItemsList.Count(), 2);
  EXPECT_EQ(World.Player->Score, 0);
}

TEST(Items, FirstOfTwoTouchedItemsIsTakenTheSecondStays) {
  ItemRoom();
  Ref<bbItems> tool = AddItem(ItemPick, 13, 21);
  // Cell 12 starts at pixel 288, so the knife spans 288..335 and touches the body too. The pick
  // was added first and fills the hands, which is why the knife stays although it is reached in
  // the same call.
  Ref<bbItems> knife = AddItem(ItemKnife, 12, 21);
  UpdateItems();
  EXPECT_FALSE(World.ItemsList.Contains(tool));
  EXPECT_TRUE(World.ItemsList.Contains(knife));
  EXPECT_EQ(World.Player->State, HeldPick);
  EXPECT_EQ(World.Player->Score, 100);
}

TEST(Items, ExtraLifeComesAtFiveThousandPoints) {
  ItemRoom();
  World.Player->Lives = 2;
  // Ten pieces bring this down to 10, well short of 0, so the door does not open in the middle of
  // the count.
  World.ExitDoor->Frame = 20;
  for (int i = 0; i < 10; ++i) {
    AddItem(ItemGold, 13, 21);
    UpdateItems();
  }
  EXPECT_EQ(World.Player->Score, 5000);
  // Ten times 500 reaches the 5000 mark exactly: the life is given and the counter starts again
  // from 0, while Score keeps its total.
  EXPECT_EQ(World.Player->ExtraLife, 0);
  EXPECT_EQ(World.Player->Lives, 3);
  // A touched item left lying (full hands) still runs the test.
  World.Player->ExtraLife = 5000;
  World.Player->State = HeldKnife;
  AddItem(ItemDrill, 13, 21);
  UpdateItems();
  EXPECT_EQ(World.Player->Lives, 4);
  EXPECT_EQ(World.ItemsList.Count(), 1);
}

TEST(Items, LastGoldOpensTheDoor) {
  ItemRoom();
  World.ExitDoor->State = DoorClosed;
  World.ExitDoor->Frame = 1;
  AddItem(ItemGold, 13, 21);
  UpdateItems();
  EXPECT_EQ(World.ExitDoor->Frame, 0);
  EXPECT_EQ(World.ExitDoor->State, DoorOpen);
  EXPECT_EQ(World.AllGoldJingle, 1);
  EXPECT_EQ(Gfx.AllGoldSound->playCount, 1);
  // The last piece plays the all-gold sound in place of the ordinary gold sound, not on top of it.
  EXPECT_EQ(Gfx.GoldSound->playCount, 0);
  // A door counting fewer pieces than the level holds stays open at frame 0.
  AddItem(ItemGold, 13, 21);
  UpdateItems();
  // The count stops at 0 instead of going to -1, and the opening sound is not played a second
  // time.
  EXPECT_EQ(World.ExitDoor->Frame, 0);
  EXPECT_EQ(World.ExitDoor->State, DoorOpen);
  EXPECT_EQ(Gfx.AllGoldSound->playCount, 1);
}

// The door stands at cell (10, 19): its middle is at pixel 288.
void DoorRoom(int doorState) {
  FreshWorld();
  FloorRoom(0, 0);
  World.ExitDoor->x = 10;
  World.ExitDoor->y = 19;
  World.ExitDoor->State = doorState;
  World.ExitDoor->Frame = 0;
}

// The body's middle is X + 24, so X = 264 is dead centre at 288. The rows pin the tolerance to 2
// pixels either way: 262 and 266 enter, 261 and 267 do not. The last two rows are centred but fail
// on height (500 is 4 pixels above standing) and on the closed door.
TEST(ExitDoor, EntryNeedsTheOpenDoorItsMiddleAndItsFloor) {
  struct Case {
    int x, y, state;
    bool enters;
  } cases[] = {
      {262, kFloorY, DoorOpen, true},  {266, kFloorY, DoorOpen, true},
      {261, kFloorY, DoorOpen, false}, {267, kFloorY, DoorOpen, false},
      {264, 500, DoorOpen, false},     {264, kFloorY, DoorClosed, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.x);
    DoorRoom(c.state);
    PlacePlayer(c.x, c.y);
    UpdateExitDoorEntry();
    EXPECT_EQ(World.Player->Action == ActionExit, c.enters);
    if (c.enters) {
      EXPECT_EQ(World.ExitDoor->State, DoorClosed);
      EXPECT_EQ(World.ExitDoor->FrameRate, 29);
      EXPECT_EQ(World.RecCode, InputExit);
    }
  }
  // Replayed, the entry records nothing.
  DoorRoom(DoorOpen);
  PlacePlayer(264, kFloorY);
  World.SolutionPlaying = 1;
  ReadInput();
  UpdateExitDoorEntry();
  EXPECT_EQ(World.Player->Action, ActionExit);
  EXPECT_EQ(World.RecCode, 0);
}

TEST(ExitDoor, ExitCompletesANumberedLevelAndRecordsIt) {
  TempDir dir;
  DoorRoom(DoorOpen);
  // Points the record at the temporary folder, so Played.Bin is written there and read back below.
  World.GameDirSlash = dir.path.string() + "/";
  World.Game->Stage = 7;
  World.PlayedLevels[3] = 3;
  PlacePlayer(264, kFloorY);
  UpdateExitDoorEntry();
  ASSERT_EQ(World.Player->Action, ActionExit);
  // A roller holding cells gives them back before the enemies leave.
  Ref<bbEnemies> roller = New<bbEnemies>();
  roller->Kind = 2;
  // Pixel (480, 240) is cell (20, 10), so the roller covers columns 20..21 and rows 10..11. Block1
  // belongs to the top left cell and Block4 to the bottom right one; the blockers stand in for
  // them on the map until the roller goes.
  roller->x = 480;
  roller->y = 240;
  roller->Block1 = TileLadder;
  roller->Block4 = TileBrick;
  World.WorldMap[20][10] = TileBlocker;
  World.WorldMap[21][11] = TileBlocker;
  Ref<bbWeapons> knife = New<bbWeapons>();
  knife->State = 1;
  UpdatePlayerAction();   // the exit's first frame
  EXPECT_EQ(World.EnemiesList.Count(), 0);
  EXPECT_EQ(World.WorldMap[20][10], TileLadder);
  EXPECT_EQ(World.WorldMap[21][11], TileBrick);
  EXPECT_EQ(World.WorldMap[21][10], TileEmpty);
  EXPECT_EQ(World.ExitDoor->Frame, 17);
  // The exit's first frame was run by hand above, hence the added 1.
  int n = 1 + FramesUntil([] { return World.Game->State != StatePlay; }, 1000);
  EXPECT_EQ(n, 326);
  EXPECT_EQ(World.Game->State, StateLevelStart);
  EXPECT_EQ(World.ExitDoor->Frame, 30);
  EXPECT_EQ(World.ExitDoor->FrameCounter, 0);
  EXPECT_EQ(Gfx.ExitingSound->playCount, 1);
  EXPECT_EQ(World.WeaponsList.Count(), 0);
  std::vector<uint8_t> played = ReadBytes(dir / "Played.Bin");
  ASSERT_EQ(played.size(), 70u);
  // The file holds one byte per level at offset level - 1, and a completed level's byte is its own
  // number: stage 7 is at offset 6, the earlier level 3 at offset 2, and the other 68 bytes are 0.
  EXPECT_EQ(played[6], 7);
  EXPECT_EQ(played[2], 3);
  EXPECT_EQ(std::count(played.begin(), played.end(), 0), 68);
}

// A stage outside 1..70 (a death repeated under a pause) has no entry to record.
TEST(ExitDoor, CompletionOfAStageOutsideTheLevelsRecordsNoEntry) {
  for (int stage : {-1, 0, 71}) {
    SCOPED_TRACE(stage);
    TempDir dir;
    DoorRoom(DoorOpen);
    World.GameDirSlash = dir.path.string() + "/";
    World.Game->Stage = stage;
    // Level 70 sits right beside the out-of-range stage 71. Its byte must survive, and the 69
    // others must stay 0, so a stray write on either side would show.
    World.PlayedLevels[70] = 70;
    PlacePlayer(264, kFloorY);
    // The entry is not called directly here: the character already stands at the open door, and
    // the first frames take it in.
    FramesUntil([] { return World.Game->State != StatePlay; }, 1000);
    std::vector<uint8_t> played = ReadBytes(dir / "Played.Bin");
    ASSERT_EQ(played.size(), 70u);
    EXPECT_EQ(played[69], 70);
    EXPECT_EQ(std::count(played.begin(), played.end(), 0), 69);
  }
}

// Another copy of the game on the same folder completed levels 2 and 9 after this one
// read the record; and a game folder that cannot be written keeps the record elsewhere.
TEST(ExitDoor, TheRecordIsMergedWithTheFileAndWrittenWhereTheGameKeepsIt) {
  for (bool dataFolder : {false, true}) {
    SCOPED_TRACE(dataFolder);
    TempDir dir;
    std::filesystem::create_directory(dir.path / "data");
    const std::filesystem::path kept = dataFolder ? dir.path / "data" : dir.path;
    std::vector<uint8_t> other(70, 0);
    other[1] = 2;
    other[8] = 9;
    WriteBytes(kept / "Played.Bin", other);
    DoorRoom(DoorOpen);
    World.GameDirSlash = dir.path.string() + "/";
    if (dataFolder) World.SaveDirSlash = kept.string() + "/";
    World.Game->Stage = 5;
    // Memory knows level 3, this play adds 5, and the file brings 2 and 9. The result must be the
    // union of the three, four filled bytes and 66 zeros; writing memory alone would lose 2 and 9.
    World.PlayedLevels[3] = 3;
    PlacePlayer(264, kFloorY);
    FramesUntil([] { return World.Game->State != StatePlay; }, 1000);
    std::vector<uint8_t> played = ReadBytes(kept / "Played.Bin");
    ASSERT_EQ(played.size(), 70u);
    for (int level : {2, 3, 5, 9}) EXPECT_EQ(played[level - 1], level) << level;
    EXPECT_EQ(std::count(played.begin(), played.end(), 0), 66);
    EXPECT_EQ(World.PlayedLevels[9], 9);   // the level select shows them too
    EXPECT_EQ(std::filesystem::exists(dir.path / "Played.Bin"), !dataFolder);
  }
}

TEST(ExitDoor, TutorialCompletionSavesTheLivePlayNotTheProgress) {
  struct Case {
    int number;
    int playing;
    int nextState;
    // A live play saves its solution, a replayed one does not. Number 3 goes on to another level
    // start, while 11 ends at the title.
    bool solutionSaved;
  } cases[] = {{3, 0, StateLevelStart, true}, {3, 1, StateLevelStart, false}, {11, 0, StateTitle, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.number);
    TempDir dir;
    DoorRoom(DoorOpen);
    World.GameDirSlash = dir.path.string() + "/";
    World.PlayerLevelsDir = World.GameDirSlash;
    World.PlayerLevelMode = 1;
    World.TutorialMode = 1;
    World.TutorialNumber = c.number;
    World.LevelName = "TUT" + std::to_string(c.number);
    World.SolutionPlaying = c.playing;
    World.SolutionLength = 1;
    // Row 1 of SolutionData holds run lengths. 5000 ticks outlast the 1000 frames stepped at most,
    // so the replayed case does not reach the end of its run before the exit is done.
    World.SolutionData[1][0] = 5000;
    World.SolutionData[1][1] = 5000;
    PlacePlayer(264, kFloorY);
    FramesUntil([] { return World.Game->State != StatePlay; }, 1000);
    EXPECT_EQ(World.Game->State, c.nextState);
    EXPECT_EQ(World.SolutionPlaying, 0);
    EXPECT_FALSE(std::filesystem::exists(dir.path / "Played.Bin"));
    EXPECT_EQ(std::filesystem::exists(dir / (World.LevelName + ".SOL")), c.solutionSaved);
  }
}

TEST(Dying, RestartsTheLevelOrEndsTheGame) {
  struct Case {
    int mode;
    int lives;   // after the death was taken
    int state;
    // Mode 1 restarts with one life whatever the count was, even 5. Mode 2 ends the game at 0
    // lives and otherwise restarts with the lives left.
    int livesAfter;
  } cases[] = {{1, 0, StateLevelStart, 1}, {1, 5, StateLevelStart, 1}, {2, 0, StateGameOver, 0},
               {2, 1, StateLevelStart, 1}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.mode) + "/" + std::to_string(c.lives));
    FreshWorld();
    FloorRoom(0, 0);
    PlacePlayer(300, kFloorY);
    World.GameMode = c.mode;
    World.Game->Stage = 4;
    World.Player->Lives = c.lives;
    World.Player->Action = ActionDie;
    Hold(vk::Left);   // arrows do not move a dying character
    int n = FramesUntil([] { return World.Game->State != StatePlay; }, 400);
    // 150 frames show the death, and the next one carries it out.
    EXPECT_EQ(n, 151);
    EXPECT_EQ(World.Game->State, c.state);
    EXPECT_EQ(World.Game->Stage, 3);
    EXPECT_EQ(World.Player->Lives, c.livesAfter);
    EXPECT_EQ(World.Player->Frame, 123);
    EXPECT_EQ(World.Player->X, 300);
    EXPECT_EQ(Gfx.KilledSound->playCount, 1);
    if (c.state == StateGameOver) { EXPECT_EQ(World.PlayerLevelMode, 0); }
    ReleaseAllKeys();
  }
}

// The pause loop carries the action on while the world stands still: a death it finishes
// is carried out once, however long the pause lasts.
TEST(Dying, ADeathFinishedDuringThePauseIsCarriedOutOnce) {
  for (int mode : {1, 2}) {
    SCOPED_TRACE(mode);
    FreshWorld();
    FloorRoom(0, 0);
    PlacePlayer(300, kFloorY);
    World.GameMode = mode;
    World.Game->Stage = 4;
    World.Player->Lives = 0;
    World.Player->Action = ActionDie;
    // Far more calls than the 151 a death takes, and leaving StatePlay does not stop them. If the
    // ending ran again, Stage would fall below 3.
    for (int i = 0; i < 2000; ++i) UpdatePlayerAction();
    EXPECT_EQ(World.Game->State, mode == 1 ? StateLevelStart : StateGameOver);
    EXPECT_EQ(World.Game->Stage, 3);
    EXPECT_EQ(World.Player->Lives, mode == 1 ? 1 : 0);
    EXPECT_EQ(World.Player->Frame, 123);
    EXPECT_EQ(Gfx.KilledSound->playCount, 1);
  }
}

TEST(Dying, ShowsTheDyingFramesThenLiesDead) {
  FreshWorld();
  FloorRoom(0, 0);
  PlacePlayer(300, kFloorY);
  World.Player->Action = ActionDie;
  std::vector<int> shown;
  // Stops one call short of the death being carried out, so only pictures are checked.
  for (int i = 0; i < 150; ++i) {
    UpdatePlayerAction();
    shown.push_back(World.Player->Frame + World.Player->FrameCounter);
  }
  // FrameCounter is an offset on the base picture 126, cycling through 126..129 and changing on
  // every eighth call: i = 6 still shows 126, i = 7 shows 127, and i = 31 is back at 126. From the
  // hundredth call the single picture 123 stays.
  for (int i = 0; i < 99; ++i) EXPECT_EQ(shown[i], 126 + ((i + 1) / 8) % 4) << i;
  for (int i = 99; i < 150; ++i) EXPECT_EQ(shown[i], 123) << i;
}

struct DoorCase {
  const char* name;
  int action;
  int kind;
  int startX;
  int endX;
  int frameAfter;
  int solidCol;   // -1 when no cells change
};

// The door's column 12 starts at pixel 288, and the character moves 3 pixels a call until it
// reaches a stop measured from there: 240 and 336 for sliding, 264 and 312 for swinging. From 270
// to 240 takes 10 of the 30 calls, and the rest pass standing still. Starting at 200, already left
// of the stop at 240, it is not halted and covers the full 30 * 3 = 90 pixels.
TEST(DoorPassage, MovesThePlayerStepsTheDoorAndEnds) {
  const DoorCase cases[] = {
      {"sliding left", ActionPushDoorLeft, 5, 270, 240, 13, 12},
      {"sliding right", ActionPushDoorRight, 4, 270, 336, 7, 13},
      {"swing left", ActionSwingDoorLeft, 6, 300, 264, 10, -1},
      {"swing right", ActionSwingDoorRight, 7, 270, 312, 10, -1},
      {"wrong side keeps going", ActionPushDoorLeft, 5, 200, 200 - 90, 13, 12},
  };
  for (const DoorCase& c : cases) {
    SCOPED_TRACE(c.name);
    FreshWorld();
    FloorRoom(0, 0);
    Ref<bbTraps> door = New<bbTraps>();
    door->Kind = c.kind;
    door->X = 12;
    door->Y = 19;
    door->Height = 4;
    door->Frame = 10;
    door->State = TrapMoving;
    door->NumOfPass = 40;
    PlacePlayer(c.startX, kFloorY);
    World.Player->Action = c.action;
    World.RecCode = World.RecLastCode = InputRight;   // the push's run
    World.SolutionTicks = 5;
    int n = 0;
    // The bound turns a passage that does not end into a failed count instead of an endless loop.
    while (World.Player->Action == c.action && n < 100) {
      UpdatePlayerAction();
      ++n;
    }
    EXPECT_EQ(n, 30);
    EXPECT_EQ(World.Player->Action, ActionNone);
    EXPECT_EQ(World.Player->X, c.endX);
    // Sliding shifts the door picture by 3, up to 13 for left and down to 7 for right; a swinging
    // door ends on the picture it began with.
    EXPECT_EQ(door->Frame, c.frameAfter);
    EXPECT_EQ(door->State, 0);
    EXPECT_EQ(door->NumOfPass, 0);
    EXPECT_EQ(door->Framecounter, 0);
    if (c.solidCol >= 0) {
      // A sliding door of height 4 from row 19 fills only rows 19..21 of its new column. Row 22,
      // just above the floor, stays empty, as the check after this shows.
      for (int r = 19; r <= 21; ++r) {
        EXPECT_EQ(World.WorldMap[c.solidCol][r], TileSolid) << r;
      }
    }
    EXPECT_EQ(World.WorldMap[c.solidCol >= 0 ? c.solidCol : 12][22], TileEmpty);
    EXPECT_EQ(Gfx.CloseCofSound->playCount, c.solidCol < 0 ? 1 : 0);
    // The push's run goes on through the passage.
    EXPECT_EQ(World.SolutionTicks, 35);
    EXPECT_EQ(World.SolutionIndex, 0);
  }
}

}  // namespace
