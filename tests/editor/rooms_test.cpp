// Deleting rooms, clearing the level, border walls and the one-line prompt.
#include "editor_fixture.h"

namespace {

class RoomsTest : public EditorTest {
 protected:
  // Room (1, 0) added with a wall cell, two gold pieces, a knife, an enemy, a trap, a
  // decoration, the player start and the exit door; room (0, 0) keeps a knife.
  void FurnishTwoRooms() {
    ChooseTool(ToolKnife);
    ClickCell(3, 3);
    World.RoomExists[1][0] = 1;
    World.RoomCount = 2;
    World.RoomX = 1;
    Cell(0, 23) = 1;
    ChooseTool(ToolGold);
    ClickCell(4, 4);
    ClickCell(8, 4);
    ChooseTool(ToolKnife);
    ClickCell(12, 4);
    ChooseTool(ToolRoller);
    ClickCell(5, 10);
    ChooseTool(ToolStoneBlock);
    ClickCell(20, 10);
    ChooseTool(ToolDecoration1);
    ClickCell(2, 15);
    ChooseTool(ToolPlayerStart);
    ClickCell(10, 18);
    ChooseTool(ToolExitDoor);
    ClickCell(20, 15);
    ASSERT_EQ(World.ItemCount, 4);
    ASSERT_EQ(World.GoldCount, 2);
    ASSERT_EQ(World.TrapCount, 1);
    ASSERT_EQ(World.ExitDoor->Frame, 2);
  }
};

TEST_F(RoomsTest, DeletingARoomTakesEverythingInIt) {
  FurnishTwoRooms();
  DeleteRoom(1, 0);
  EXPECT_EQ(World.RoomExists[1][0], 0);
  EXPECT_EQ(World.RoomCount, 1);
  EXPECT_EQ(Cell(0, 23), 0);
  EXPECT_EQ(Cell(20, 10), 0);   // the stone block's cell
  EXPECT_EQ(World.ItemCount, 1);
  EXPECT_EQ(World.ItemsList.Count(), 1);
  EXPECT_EQ(World.GoldCount, 0);
  EXPECT_EQ(World.ExitDoor->Frame, 0);
  EXPECT_EQ(World.EnemyCount, 0);
  EXPECT_EQ(World.EnemiesList.Count(), 0);
  EXPECT_EQ(World.TrapCount, 0);
  EXPECT_EQ(World.TrapsList.Count(), 0);
  EXPECT_EQ(World.StatusCount, 0);
  EXPECT_EQ(World.StatusesList.Count(), 0);
  EXPECT_EQ(World.ExitDoor->State, 0);
  EXPECT_EQ(World.Player->Exist, 0);

  // Deleting it again clears its cells and leaves the count alone.
  Cell(5, 5) = 2;
  DeleteRoom(1, 0);
  EXPECT_EQ(Cell(5, 5), 0);
  EXPECT_EQ(World.RoomCount, 1);

  // The start and the door come back when placed again.
  World.RoomX = 0;
  ChooseTool(ToolPlayerStart);
  ClickCell(10, 10);
  ChooseTool(ToolExitDoor);
  ClickCell(20, 10);
  EXPECT_EQ(World.Player->Exist, 1);
  EXPECT_EQ(World.ExitDoor->State, 1);
}

TEST_F(RoomsTest, TheDoorNeverCountsBelowNoGold) {
  // A level file whose door counts fewer pieces than the level holds.
  auto gold = New<bbItems>();
  gold->kind = ItemGold;
  World.ItemCount = 1;
  World.GoldCount = 0;
  DeleteRoom(0, 0);
  EXPECT_EQ(World.GoldCount, -1);
  EXPECT_EQ(World.ExitDoor->Frame, 0);
}

TEST_F(RoomsTest, DeletingTheOnlyRoomLeavesRoomZeroZero) {
  for (auto [rx, ry] : {std::pair{0, 0}, {4, 3}}) {
    EnterEditor();
    if (rx != 0 || ry != 0) {   // a level whose one room is (4, 3)
      World.RoomExists[0][0] = 0;
      World.RoomExists[rx][ry] = 1;
    }
    World.WorldMap[rx * 32 + 1][ry * 24 + 1] = 2;
    DeleteRoom(rx, ry);
    int marked = 0;
    for (int x = 0; x < 6; ++x)
      for (int y = 0; y < 6; ++y) marked += World.RoomExists[x][y];
    EXPECT_EQ(marked, 1);
    EXPECT_EQ(World.RoomExists[0][0], 1);
    EXPECT_EQ(World.RoomCount, 1);
    EXPECT_EQ(World.WorldMap[rx * 32 + 1][ry * 24 + 1], 0);
  }
}

TEST_F(RoomsTest, TheDeleteRoomQuestionIsAnsweredWithY) {
  struct Case {
    const char* typed;
    bool deleted;
  };
  const Case cases[] = {{"y", true}, {"Y", true}, {" y ", true}, {"yes", false}, {"", false}, {"n", false}};
  for (const Case& k : cases) {
    SCOPED_TRACE(std::string("'") + k.typed + "'");
    EnterEditor();
    FurnishTwoRooms();
    World.EditorFileName = "kept";
    AnswerWith(k.typed, 2);
    TapAndRun(vk::F3);
    EndScript();
    EXPECT_EQ(World.RoomExists[1][0], k.deleted ? 0 : 1);
    EXPECT_EQ(World.ItemCount, k.deleted ? 1 : 4);
    EXPECT_EQ(World.EditorFileName, k.deleted ? "" : "kept");
    EXPECT_EQ(World.RoomX, 1);   // the room shown stays
  }
}

TEST_F(RoomsTest, ARightClickOnTheRoomMapAsksToDeleteThatRoom) {
  FurnishTwoRooms();
  World.RoomX = 0;
  Editor.EditorPanelsShown = 1;
  InjectMouseMove(648 + 14, 474);
  Frame();
  AnswerWith("y", 2);
  InjectMouseButton(2, true);
  InjectMouseButton(2, false);
  Frame();
  EndScript();
  EXPECT_EQ(World.RoomX, 1);
  EXPECT_EQ(World.RoomExists[1][0], 0);
  EXPECT_EQ(World.GoldCount, 0);

  // The room shown is no longer part of the level: right clicks do nothing, not even on
  // the map, until a left click shows an existing room.
  RunScript({});   // a question would fail the test
  ClickAt(648, 474, 2);
  EndScript();
  EXPECT_EQ(World.RoomX, 1);
  ClickAt(648, 474, 1);
  EXPECT_EQ(World.RoomX, 0);
  EXPECT_EQ(World.RoomExists[1][0], 0);
}

TEST_F(RoomsTest, ClearingTheLevelEmptiesEveryRoom) {
  struct Case {
    const char* name;
    std::function<void()> ask;
  };
  Case cases[] = {
      {"F4", [] {
         AnswerWith("y", 2);
         TapAndRun(vk::F4);
       }},
      {"the light bulb", [] {
         Editor.EditorPanelsShown = 1;
         InjectMouseMove(20, 520);
         Frame();
         AnswerWith("y", 1);
         InjectMouseButton(1, true);
         InjectMouseButton(1, false);
         Frame();
       }},
  };
  for (Case& k : cases) {
    SCOPED_TRACE(k.name);
    EnterEditor();
    FurnishTwoRooms();
    World.TileSet = 4;
    World.BackdropFrame = 9;
    World.EditorFileName = "kept";
    k.ask();
    EndScript();
    EXPECT_EQ(World.RoomCount, 1);
    EXPECT_EQ(World.RoomExists[0][0], 1);
    EXPECT_EQ(World.RoomExists[1][0], 0);
    EXPECT_EQ(World.ItemsList.Count() + World.EnemiesList.Count() + World.TrapsList.Count() +
                  World.StatusesList.Count(), 0);
    EXPECT_EQ(World.ItemCount + World.GoldCount + World.EnemyCount + World.TrapCount + World.StatusCount, 0);
    EXPECT_EQ(World.Player->Exist, 0);
    EXPECT_EQ(World.ExitDoor->State, 0);
    EXPECT_EQ(World.EditorFileName, "");
    EXPECT_EQ(World.RoomX, 1);
    EXPECT_EQ(World.TileSet, 4);
    EXPECT_EQ(World.BackdropFrame, 9);
  }
}

TEST_F(RoomsTest, BorderWallsAreOneOrTwoCellsThick) {
  struct Case {
    int key, tool, code;
    bool thick;
  };
  const Case cases[] = {
      {vk::F9, ToolSolid, 1, false},
      {vk::F9, ToolLadder, 2, false},
      {vk::F10, ToolSolid, 1, true},
      {vk::F10, ToolGold, 2, true},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(std::to_string(k.key) + " tool " + std::to_string(k.tool));
    EnterEditor();
    Cell(0, 10) = 3;   // overwritten like anything else
    Cell(1, 10) = 99;
    ChooseTool(k.tool);
    TapAndRun(k.key);
    const int inner = k.thick ? k.code : 0;
    for (int c = 0; c < 32; ++c) {
      ASSERT_EQ(Cell(c, 0), k.code) << c;
      ASSERT_EQ(Cell(c, 23), k.code) << c;
      ASSERT_EQ(Cell(c, 1) == k.code, k.thick || c == 0 || c == 31) << c;
    }
    for (int r = 0; r < 24; ++r) {
      ASSERT_EQ(Cell(0, r), k.code) << r;
      ASSERT_EQ(Cell(31, r), k.code) << r;
    }
    EXPECT_EQ(Cell(1, 5), inner);
    EXPECT_EQ(Cell(30, 22), inner);
    EXPECT_EQ(Cell(2, 2), 0);
    EXPECT_EQ(Cell(1, 10), k.thick ? k.code : 99);
  }
}

TEST_F(RoomsTest, BorderWallsOfARoomOutsideTheLevelAppearWhenItIsAdded) {
  World.RoomX = 2;
  World.RoomY = 3;
  TapAndRun(vk::F10);
  EXPECT_EQ(World.RoomExists[2][3], 0);
  Editor.EditorPanelsShown = 1;
  ClickAt(648 + 28, 474 + 42);
  EXPECT_EQ(World.RoomExists[2][3], 1);
  EXPECT_EQ(Cell(1, 1), 1);
}

TEST_F(RoomsTest, InputLineTakesOneCharacterAFrameWithBackspaceAndEnter) {
  SetColor(255, 255, 255);
  DrawFilledRect(600, 300, 4, 4);
  for (char ch : std::string("ab c")) InjectChar(ch);
  RunScript({
      [] {},                                      // a was taken
      [] {},                                      // b
      [] {},                                      // the space was dropped
      [] { Tap(vk::Backspace); },                 // c
      [] { InjectChar('d'); InjectChar(200); },   // Backspace took c away
      [] { Tap(vk::Enter); },                     // d; the next pass takes 200 and Enter
  });
  const std::string text = InputLine("Go? ");
  EndScript();
  EXPECT_EQ(text, std::string("abd") + static_cast<char>(200));
  EXPECT_EQ(GetPixel(601, 301), 0xFFFFFFu);   // the screen behind the prompt
  EXPECT_EQ(GetPixel(505, 8), 0u);            // the black band
  int r, g, b;
  GetDrawColor(r, g, b);
  EXPECT_EQ(r + g + b, 3 * 255);
}

TEST_F(RoomsTest, KeysTypedIntoAPromptDoNotReachTheEditor) {
  FurnishTwoRooms();
  const int32_t tileSet = World.TileSet;
  const int32_t panels = Editor.EditorPanelsShown;
  // A space and a "3" typed and erased, then "n": the room stays, and neither the panels
  // (Space) nor the tile set ("3") change afterwards.
  RunScript({[] {},
             [] {
               Tap(vk::Space);
               Tap('3');
               InjectChar(' ');
               InjectChar('3');
             },
             [] {},
             [] { Tap(vk::Backspace); },
             [] {
               InjectChar('n');
               Tap(vk::Enter);
             }});
  TapAndRun(vk::F3);
  EndScript();
  Frame();
  EXPECT_EQ(World.RoomExists[1][0], 1);
  EXPECT_EQ(World.TileSet, tileSet);
  EXPECT_EQ(Editor.EditorPanelsShown, panels);
  EXPECT_EQ(NextTypedChar(), 0);
}

TEST_F(RoomsTest, BackspaceOnAnEmptyLineLeavesItEmpty) {
  Tap(vk::Backspace);
  RunScript({[] { InjectChar('y'); }, [] { Tap(vk::Enter); }});
  EXPECT_EQ(InputLine(""), "y");
  EndScript();
}

}  // namespace
