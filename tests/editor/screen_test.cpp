// The editor screen: what entry leaves of a played level, the quit box, the keys of
// the frame, and what the panels and counters show.
#include "editor_fixture.h"

namespace {

using ScreenTest = EditorTest;

// Dirties the state a play could leave, then enters the editor and checks for a level with just
// room (0, 0) marked. Each value set here differs from the one expected later, so a reset that is
// skipped shows up.
TEST_F(ScreenTest, EnteringAfterPlayLeavesNothingOfThatLevel) {
  // What a level played before might leave behind.
  for (auto [rx, ry] : {std::pair{0, 0}, {2, 3}, {5, 5}}) {
    World.RoomExists[rx][ry] = 1;
    // Rooms are 32 by 24 cells in one shared grid, so room (2, 3) gets its brick at column 71, row
    // 81.
    World.WorldMap[rx * 32 + 7][ry * 24 + 9] = 2;
    auto item = New<bbItems>();
    item->RoomX = rx;
    item->RoomY = ry;
    item->kind = ItemGold;
    auto enemy = New<bbEnemies>();
    enemy->OriginRoomX = rx;
    enemy->OriginRoomY = ry;
    enemy->x = 768 * rx + 100;   // pixels in play
    auto trap = New<bbTraps>();
    trap->Roomx = rx;
    trap->Roomy = ry;
    auto deco = New<bbstatuses>();
    deco->roomx = rx;
    deco->roomy = ry;
  }
  World.RoomCount = 3;
  World.ItemCount = World.GoldCount = 1;   // counters a play leaves behind
  World.EnemyCount = 7;
  World.ExitDoor->State = DoorOpen;
  World.ExitDoor->roomx = 2;
  World.ExitDoor->roomy = 3;
  World.Player->Exist = 1;
  World.Player->RoomX = 5;
  World.Player->RoomY = 5;
  World.TileSet = 3;
  World.BackdropFrame = 5;
  World.RoomX = 4;
  World.TutorialMode = 1;
  World.Game->Stage = 7;
  World.EditorFileName = "played";
  Sound music;
  music.samples.assign(2 * 44100 * 10, 1000);
  // Looping keeps the sound from ending by itself, so the later 0 from Playing can only come from
  // entering the editor.
  music.looping = true;
  World.MusicChannel = Play(&music);
  ASSERT_EQ(Playing(World.MusicChannel), 1);
  Editor.EditorHelpShown = 0;
  Editor.EditorPanelsShown = 1;
  // Start in another directory, so that the check against PlayerLevelsDir proves that entry
  // changed it.
  ChangeCurrentDir(gameDir_);

  EnterEditor();
  int marked = 0;
  // Runs to index 6, one past the 6 x 6 rooms of a level, so a stray mark in the border is counted
  // too.
  for (int rx = 0; rx < 7; ++rx)
    for (int ry = 0; ry < 7; ++ry) marked += World.RoomExists[rx][ry];
  EXPECT_EQ(marked, 1);
  EXPECT_EQ(World.RoomExists[0][0], 1);
  EXPECT_EQ(World.RoomCount, 1);
  EXPECT_EQ(World.WorldMap[2 * 32 + 7][3 * 24 + 9], 0);
  EXPECT_EQ(World.WorldMap[5 * 32 + 7][5 * 24 + 9], 0);
  EXPECT_EQ(World.ItemsList.Count() + World.EnemiesList.Count() + World.TrapsList.Count() +
                World.StatusesList.Count(), 0);
  EXPECT_EQ(World.ItemCount + World.GoldCount + World.EnemyCount + World.TrapCount + World.StatusCount, 0);
  EXPECT_EQ(World.ExitDoor->State, 0);
  EXPECT_EQ(World.Player->Exist, 0);
  EXPECT_EQ(World.TileSet, 0);
  EXPECT_EQ(World.BackdropFrame, 0);
  EXPECT_EQ(World.RoomX, 0);
  EXPECT_EQ(World.TutorialMode, 0);
  EXPECT_EQ(World.Game->Stage, 0);
  EXPECT_EQ(World.EditorFileName, "");
  EXPECT_EQ(Playing(World.MusicChannel), 0);
  // GetCurrentDir gives the path without the closing slash that PlayerLevelsDir carries.
  EXPECT_EQ(GetCurrentDir() + "/", World.PlayerLevelsDir);
  EXPECT_EQ(Editor.EditorHelpShown, 1);
  EXPECT_EQ(Editor.EditorPanelsShown, 1);   // kept from the visit before
  EXPECT_EQ(Editor.Tool, ToolSolid);
}

TEST_F(ScreenTest, EscapeAnsweredNoGoesOnAndYesReturnsToTheTitle) {
  int framesAfterNo = 0;
  // The script's lambdas capture nothing, so they reach the local count through a static pointer.
  // It is assigned in a statement of its own because a static initializer would run only once.
  static int* counter;
  counter = &framesAfterNo;
  RunScript({
      [] { Tap(vk::Escape); },
      [] { Tap('N'); },                 // inside the quit box
      [] {},                            // its last pass
      [] { ++*counter; Tap(vk::F2); },  // the frame that asked went on
      [] { ++*counter; Tap(vk::Escape); },
      [] { Tap('Y'); },
  });
  RunEditor();
  EndScript();
  // The F2 step and the second Escape step each add one. A No that left the editor would end the
  // count at 0.
  EXPECT_EQ(framesAfterNo, 2);
  EXPECT_EQ(Editor.EditorStatsShown, 1);
  EXPECT_EQ(World.Game->State, StateTitle);
  EXPECT_EQ(Shell.LeaveScreen, AnswerNone);
  EXPECT_EQ(GetCurrentDir(), gameDir_);
}

TEST_F(ScreenTest, KeysToggleHelpCountersAndPanels) {
  struct Case {
    int key;
    int32_t* flag;
  };
  const Case cases[] = {
      {vk::F1, &Editor.EditorHelpShown},
      {vk::F2, &Editor.EditorStatsShown},
      {vk::Space, &Editor.EditorPanelsShown},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.key);
    const int before = *k.flag;
    TapAndRun(k.key);
    EXPECT_EQ(*k.flag, 1 - before);
    TapAndRun(k.key);
    EXPECT_EQ(*k.flag, before);
  }
  // One gold makes the level differ from an empty one, so a key that cleared it would change the
  // encoded bytes.
  ChooseTool(ToolGold);
  ClickCell(3, 3);
  const std::vector<uint8_t> level = EncodeLevel();
  RunScript({});   // neither asks anything
  TapAndRun(vk::F8);
  TapAndRun('0');
  EndScript();
  EXPECT_EQ(EncodeLevel(), level);
}

// Each tile set owns two backdrops: the frame is twice the set, plus 1 for B. Key 6 gives set 5
// and frame 10, then B gives 11. A number key goes back to the first backdrop: 2, B, 5 ends at 8,
// not 9.
TEST_F(ScreenTest, NumberKeysChooseTheTileSetAndLettersTheBackdrop) {
  struct Case {
    std::vector<int> keys;
    int tileSet, backdrop;
  };
  const Case cases[] = {
      {{'1'}, 0, 0}, {{'6'}, 5, 10}, {{'6', 'B'}, 5, 11}, {{'3', 'B', 'A'}, 2, 4}, {{'2', 'B', '5'}, 4, 8},
  };
  for (const Case& k : cases) {
    EnterEditor();
    for (int key : k.keys) TapAndRun(key);
    EXPECT_EQ(World.TileSet, k.tileSet);
    EXPECT_EQ(World.BackdropFrame, k.backdrop);
  }
}

// Map squares are 14 pixels apart from (645, 472), so room (3, 2) starts 42 right and 28 down. The
// extra 6 samples inside the square.
TEST_F(ScreenTest, TheRoomMapMarksTheRoomShownEvenWhenItIsNotInTheLevel) {
  Editor.EditorPanelsShown = 1;
  World.RoomX = 3;
  World.RoomY = 2;
  InjectMouseMove(300, 300);
  Frame();
  EXPECT_EQ(GetPixel(645 + 42 + 6, 472 + 28 + 6), 0xFF0000u);
  EXPECT_EQ(GetPixel(645 + 6, 472 + 6), 0x646464u);        // room (0, 0) is in the level
  EXPECT_NE(GetPixel(645 + 14 + 6, 472 + 6), 0x646464u);   // room (1, 0) is not
}

TEST_F(ScreenTest, CountersMoveRightWhenThePanelsAreHidden) {
  // Solid green glyphs make a sampled pixel tell whether text was drawn there, whatever the
  // letters. The mask is rebuilt after the pixels change.
  Gfx.BigFont2Image = CreateBlankImage(16, 16, kCapsGlyphs);
  for (int f = 0; f < kCapsGlyphs; ++f) {
    for (int i = 0; i < 16 * 16; ++i) Gfx.BigFont2Image->Frame(f)[i] = 0xFF00FF00u;
    Gfx.BigFont2Image->RebuildMask(f);
  }
  Shell.LangText[125] = "Rooms:";
  Editor.EditorStatsShown = 1;
  InjectMouseMove(300, 300);
  for (int panels : {0, 1}) {
    SCOPED_TRACE(panels);
    Editor.EditorPanelsShown = panels;
    Frame();
    const int shownAt = panels ? 495 : 656, otherAt = panels ? 656 : 495;
    EXPECT_EQ(GetPixel(shownAt + 20, 15), 0x00FF00u);
    EXPECT_NE(GetPixel(otherAt + 20, 15), 0x00FF00u);
  }
}

}  // namespace
