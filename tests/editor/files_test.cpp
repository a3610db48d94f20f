// Opening and saving levels: F5, F6 and F7 through the real level file, the overwrite
// question, and names that must not leave the PlayerLevels folder.
#include "editor_fixture.h"

namespace {

class FilesTest : public EditorTest {
 protected:
  std::string InLevels(const std::string& name) const { return World.PlayerLevelsDir + name; }
  static void WriteBytes(const std::string& path, const std::vector<uint8_t>& bytes) {
    FILE* f = std::fopen(path.c_str(), "wb");
    ASSERT_NE(f, nullptr);
    std::fwrite(bytes.data(), 1, bytes.size(), f);
    std::fclose(f);
  }
  // A level of two rooms with something of every kind.
  void BuildLevel() {
    Editor.EditorPanelsShown = 1;
    ClickAt(648 + 14 * 3, 474 + 14 * 2);   // room (3, 2) added and shown
    ClickAt(648, 474);                     // back to room (0, 0)
    Editor.EditorPanelsShown = 0;
    TapAndRun(vk::F10);
    Cell(5, 20) = 3;
    Cell(6, 20) = 99;
    const std::pair<int, std::pair<int, int>> placements[] = {
        {ToolKnife, {4, 4}},          {ToolGold, {6, 4}},           {ToolGold, {8, 4}},
        {ToolWalker, {10, 10}},       {ToolJumper, {14, 10}},       {ToolPushDoorLeft, {12, 15}},
        {ToolCrumblingFloor, {16, 8}}, {ToolGrowingWall, {22, 3}},   {ToolVanishingLadder, {25, 5}},
        {ToolDecoration2, {3, 12}},   {ToolPlayerStart, {4, 19}},   {ToolExitDoor, {20, 17}},
    };
    for (const auto& [tool, cell] : placements) {
      ChooseTool(tool);
      ClickCell(cell.first, cell.second);
    }
    World.RoomX = 3;
    World.RoomY = 2;
    ChooseTool(ToolScoop);
    ClickCell(9, 9);
    ChooseTool(ToolDecoration1);
    ClickCell(1, 1);
    TapAndRun('4');
    TapAndRun('B');
    World.RoomX = World.RoomY = 0;
    ASSERT_EQ(World.RoomCount, 2);
    ASSERT_EQ(World.ItemCount, 4);
    ASSERT_EQ(World.TrapCount, 4);
    ASSERT_EQ(World.StatusCount, 2);
    ASSERT_EQ(World.TileSet, 3);
    ASSERT_EQ(World.BackdropFrame, 7);
  }
};

TEST_F(FilesTest, SaveAsThenOpenGivesBackTheSameLevel) {
  BuildLevel();
  const std::vector<uint8_t> level = EncodeLevel();
  RunScript({});   // no question may be asked: the file is new
  Dialog() = {gameDir_ + "/elsewhere/castle"};
  TapAndRun(vk::F7);
  EndScript();
  ASSERT_EQ(DialogCalls().size(), 1u);
  EXPECT_EQ(DialogCalls()[0].title, Shell.LangText[123]);
  EXPECT_EQ(DialogCalls()[0].save, 1);
  EXPECT_EQ(DialogCalls()[0].initialPath, World.PlayerLevelsDir);
  EXPECT_EQ(FileBytes(InLevels("castle")), level);
  EXPECT_FALSE(std::filesystem::exists(gameDir_ + "/elsewhere"));
  EXPECT_EQ(World.EditorFileName, "castle");
  EXPECT_EQ(Editor.EditorClickDelay, 10);

  AnswerWith("y", 2);
  TapAndRun(vk::F4);
  EndScript();
  ASSERT_EQ(World.ItemsList.Count(), 0);
  TapAndRun(vk::F6);   // the level was cleared: no name, nothing saved
  EXPECT_EQ(FileBytes(InLevels("castle")), level);
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(World.PlayerLevelsDir),
                          std::filesystem::directory_iterator{}), 1);

  Dialog() = {"/some/other/folder/castle"};   // looked up by its name in PlayerLevels
  TapAndRun(vk::F5);
  EXPECT_EQ(DialogCalls().back().title, Shell.LangText[122]);
  EXPECT_EQ(DialogCalls().back().save, 0);
  EXPECT_EQ(EncodeLevel(), level);
  EXPECT_EQ(World.EditorFileName, "castle");
  EXPECT_EQ(World.RoomX, 0);
  EXPECT_EQ(World.RoomY, 0);
  EXPECT_EQ(World.Player->Exist, 1);
  EXPECT_EQ(World.Player->X, 4);   // still cells in the editor
  EXPECT_EQ(World.ExitDoor->State, 1);
  EXPECT_EQ(World.GoldCount, 2);
  EXPECT_EQ(World.EnemiesList.First()->x, 10);

  // A quick save now goes to the same name without a dialog.
  const size_t calls = DialogCalls().size();
  ChooseTool(ToolHammer);
  ClickCell(2, 10);
  TapAndRun(vk::F6);
  EXPECT_EQ(DialogCalls().size(), calls);
  EXPECT_EQ(FileBytes(InLevels("castle")), EncodeLevel());
  EXPECT_NE(EncodeLevel(), level);
}

TEST_F(FilesTest, OverwritingAsksFirst) {
  struct Case {
    const char* typed;
    bool saved;
    const char* typedWhileEditing = "";
  };
  const Case cases[] = {{"y", true}, {"Y", true}, {"n", false}, {"", false}, {"yy", false},
                        {"y", true, "3B"}, {"", false, "y"}};
  const std::vector<uint8_t> old = {9, 9, 9};
  for (const Case& k : cases) {
    SCOPED_TRACE(std::string("'") + k.typed + "'");
    EnterEditor();
    WriteBytes(InLevels("old"), old);
    ChooseTool(ToolGold);
    ClickCell(5, 5);
    for (const char* ch = k.typedWhileEditing; *ch; ++ch) InjectChar(*ch);
    Dialog() = {"old"};
    AnswerWith(k.typed, 1);
    TapAndRun(vk::F7);
    EndScript();
    EXPECT_EQ(FileBytes(InLevels("old")), k.saved ? EncodeLevel() : old);
    EXPECT_EQ(World.EditorFileName, k.saved ? "old" : "");
  }
}

TEST_F(FilesTest, OpeningAMissingOrForeignFile) {
  BuildLevel();
  const std::vector<uint8_t> level = EncodeLevel();
  WriteBytes(InLevels("notes"), {1, 2, 3, 4, 5});   // a signature that does not add up to 21

  Dialog() = {"missing"};
  TapAndRun(vk::F5);
  EXPECT_EQ(World.EditorFileName, "");
  EXPECT_EQ(EncodeLevel(), level);

  Dialog() = {gameDir_ + "/PlayerLevels/notes"};
  TapAndRun(vk::F5);
  EXPECT_EQ(World.EditorFileName, "notes");
  EXPECT_EQ(EncodeLevel(), level);
  TapAndRun(vk::F6);   // the level in memory goes over the foreign file
  EXPECT_EQ(FileBytes(InLevels("notes")), level);

  Dialog() = {""};   // cancelled
  Editor.EditorClickDelay = 0;
  TapAndRun(vk::F5);
  EXPECT_EQ(World.EditorFileName, "notes");
  EXPECT_EQ(Editor.EditorClickDelay, 10);
}

TEST_F(FilesTest, ALevelMadeRightAfterPlayReadsBack) {
  // Play left the character in pixels and the opened door's last frame.
  World.Player->X = 400;
  World.Player->Y = 312;
  World.Player->Exist = 1;
  World.ExitDoor->Frame = 30;
  World.ExitDoor->State = DoorExiting;
  EnterEditor();
  ChooseTool(ToolKnife);
  ClickCell(5, 5);
  Dialog() = {"fresh"};
  TapAndRun(vk::F7);
  const std::vector<uint8_t> saved = FileBytes(InLevels("fresh"));
  ASSERT_FALSE(saved.empty());
  ASSERT_TRUE(LoadLevelFile(InLevels("fresh"))) << LevelLoadError();
  EXPECT_EQ(World.GoldCount, 0);
  EXPECT_EQ(World.ItemCount, 1);
  EXPECT_EQ(EncodeLevel(), saved);
}

TEST_F(FilesTest, WithoutTheDialogProgramTheNameIsTypedAtThePrompt) {
  Editor.FileDialogAvailableHook = [] { return false; };
  const size_t dialogCalls = DialogCalls().size();
  ChooseTool(ToolGold);
  ClickCell(5, 5);
  const std::vector<uint8_t> level = EncodeLevel();
  // Only the file part counts: the level stays inside PlayerLevels.
  testing::internal::CaptureStderr();
  AnswerWith("../../castle", 2);
  TapAndRun(vk::F7);
  EndScript();
  EXPECT_EQ(FileBytes(InLevels("castle")), level);
  EXPECT_EQ(World.EditorFileName, "castle");
  EXPECT_FALSE(std::filesystem::exists(gameDir_ + "/castle"));

  // Saving over it asks first, as with the dialog; the missing program is told once.
  ClickCell(7, 5);
  std::deque<Step> steps = AnswerSteps("castle", 2);
  for (Step& step : AnswerSteps("n", 1)) steps.push_back(step);
  RunScript(steps);
  TapAndRun(vk::F7);
  EndScript();
  EXPECT_EQ(FileBytes(InLevels("castle")), level);   // not overwritten
  AnswerWith("", 2);   // nothing typed: nothing saved
  TapAndRun(vk::F7);
  EndScript();
  const std::string said = testing::internal::GetCapturedStderr();
  EXPECT_NE(said.find("zenity"), std::string::npos);
  EXPECT_EQ(said.find("zenity"), said.rfind("zenity"));

  AnswerWith("y", 2);
  TapAndRun(vk::F4);   // clear the level, then open it again by name
  EndScript();
  AnswerWith("castle", 2);
  TapAndRun(vk::F5);
  EndScript();
  EXPECT_EQ(EncodeLevel(), level);
  EXPECT_EQ(DialogCalls().size(), dialogCalls);
}

TEST_F(FilesTest, AFailedSaveLeavesTheNameAsItWas) {
  ChooseTool(ToolGold);
  ClickCell(5, 5);
  World.EditorFileName = "before";
  std::filesystem::remove_all(World.PlayerLevelsDir);   // nowhere to write
  testing::internal::CaptureStderr();
  Dialog() = {"castle"};
  TapAndRun(vk::F7);
  EXPECT_EQ(World.EditorFileName, "before");
  EXPECT_FALSE(SaveLevel("castle"));
  EXPECT_EQ(World.LevelFileName, "");
  EXPECT_NE(testing::internal::GetCapturedStderr().find("castle not saved"), std::string::npos);
}

TEST_F(FilesTest, NamesThatAreNoFileNameSaveNothing) {
  ChooseTool(ToolGold);
  ClickCell(5, 5);
  World.EditorFileName = "before";
  for (const std::string& path : {gameDir_ + "/PlayerLevels/..", std::string(".."), std::string("/tmp/."),
                                  gameDir_ + "/PlayerLevels/", std::string("")}) {
    SCOPED_TRACE(path);
    RunScript({});   // no overwrite question either
    Dialog() = {path};
    TapAndRun(vk::F7);
    EndScript();
    EXPECT_EQ(World.EditorFileName, "before");
  }
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(World.PlayerLevelsDir),
                          std::filesystem::directory_iterator{}), 0);
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(gameDir_),
                          std::filesystem::directory_iterator{}), 1);   // PlayerLevels only
}

}  // namespace
