// The level start's names, loading and music choice, the ends of both sequences, and
// the level and tutorial select screens.
#include "shell_fixture.h"
#include "world/world.h"

namespace {

// Works in a temporary directory holding three one-room level files. StartLevel is judged by the
// world it leaves: the mark in cell (0, 0) tells which file was loaded, next to the state, names
// and counters.
class LevelStartTest : public ShellTest {
 protected:
  void SetUp() override {
    ShellTest::SetUp();
    std::string dir = EnterTempDir();
    World.GameDir = dir;
    World.GameDirSlash = dir + "/";
    World.PlayerLevelsDir = dir + "/PlayerLevels/";
    std::filesystem::create_directory("Levels");
    // The trailing space belongs to the word, because the number is joined straight to it: "Level
    // " and 7 give "Level 7".
    Shell.LangText[42] = "Lesson ";
    Shell.LangText[43] = "Level ";
    Shell.LangText[44] = "press space";
    // "LEVEL 7", "LEVEL 26" and "Tut5": one room whose top-left cell tells them apart.
    SaveMarkedLevel("LEVEL 7", TileSolid);
    SaveMarkedLevel("LEVEL 26", TileEmpty);
    SaveMarkedLevel("Tut5", TileBrick);
    // Saving built each level in the live world, so the last one, Tut5, is still there. The reset
    // takes it away before a test looks for a mark; the paths and state are then set again.
    ResetWorld();
    World.GameDir = dir;
    World.GameDirSlash = dir + "/";
    World.Game->State = StateLevelStart;
  }
  // A fresh world about to start numbered level stage + 1, or tutorial tutorialNumber
  // (which replays its solution).
  void PrepareStart(int32_t tutorial, int32_t stage, int32_t tutorialNumber) {
    ResetWorld();
    World.GameDirSlash = scratch_->path.string() + "/";
    World.Game->State = StateLevelStart;
    World.Game->Stage = stage;
    // One value sets three flags: 1 asks for a tutorial with its solution replayed, 0 for a
    // numbered level played live.
    World.TutorialMode = World.PlayerLevelMode = World.SolutionPlaying = tutorial;
    World.TutorialNumber = tutorialNumber;
  }
  // Builds the level in the live world and so wipes what was there. A failed ASSERT returns from
  // this helper only; the calling SetUp goes on.
  static void SaveMarkedLevel(const std::string& name, int32_t mark) {
    ResetWorld();
    World.RoomExists[0][0] = 1;
    World.RoomCount = 1;
    World.Player->Exist = 1;
    World.Player->X = 5;
    World.Player->Y = 5;
    SetMap(0, 0, mark);
    ASSERT_TRUE(SaveLevelTo("Levels/" + name));
  }
};

TEST_F(LevelStartTest, NamesLoadingAndMusic) {
  struct Case {
    const char* name;
    int tutorial, stage, tutorialNumber;
    const char* musicBefore;
    const char* levelName;
    int stageAfter, tutorialAfter, mark;
    const char* musicAfter;
  };
  // Stage and TutorialNumber hold the number before the one to start: 6 loads level 7, 4 loads
  // tutorial 5. Level 26 leaves the music file as it finds it, empty or not.
  const Case cases[] = {
      {"level 7", 0, 6, 0, "", "Level 7", 7, 0, TileSolid, "Song1.ogg"},
      {"level 26 first in the run: no music", 0, 25, 0, "", "Level 26", 26, 0, TileEmpty, ""},
      {"level 26 after 25 keeps its music", 0, 25, 0, "Song1.ogg", "Level 26", 26, 0, TileEmpty, "Song1.ogg"},
      {"tutorial 5", 1, 0, 4, "Other.ogg", "TUT5", 0, 5, TileBrick, "Song1.ogg"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    PrepareStart(c.tutorial, c.stage, c.tutorialNumber);
    World.MusicFile = c.musicBefore;
    Tap(vk::Space);   // pending already: the caption ends before its first frame
    StartLevel();
    EXPECT_EQ(World.Game->State, StatePlay);
    EXPECT_EQ(World.LevelName, c.levelName);
    EXPECT_EQ(World.Game->Stage, c.stageAfter);
    EXPECT_EQ(World.TutorialNumber, c.tutorialAfter);
    EXPECT_EQ(MapAt(0, 0), c.mark);
    EXPECT_EQ(World.MusicFile, c.musicAfter);
    if (c.tutorial == 0) {
      EXPECT_EQ(World.LoadedStage, c.stageAfter);
    } else {
      EXPECT_EQ(World.PlayerLevelName, "Tut5");
    }
  }
}

// Stage 70 and tutorial 11 are the last ones. No key is pending and no script is set, so the call
// must reach the title by itself, leaving Stage as it was.
TEST_F(LevelStartTest, AfterTheLastLevelOrTutorialTheTitleFollows) {
  struct Case {
    int tutorial, stage, tutorialNumber;
  };
  for (const Case c : {Case{0, 70, 0}, Case{1, 0, 11}}) {
    PrepareStart(c.tutorial, c.stage, c.tutorialNumber);
    StartLevel();
    EXPECT_EQ(World.Game->State, StateTitle);
    EXPECT_EQ(World.Game->Stage, c.stage);
    EXPECT_EQ(World.LevelName, "");
  }
}

// The caption word of the language file names the solution; folder separators in it
// cannot lead the replay to a file outside the level folder.
TEST_F(LevelStartTest, CaptionWordNamesASolutionOfTheLevelFolderOnly) {
  const std::vector<uint8_t> solution = {1, 0, 0, 0, 0, 5, 0, 0, 0, 0, 5, 0, 0, 0};
  ASSERT_TRUE(WriteFileAtomic(scratch_->path.string() + "/Level 7.SOL", solution));   // beside Levels/
  for (const char* word : {"../Level ", "..\\Level "}) {
    SCOPED_TRACE(word);
    Shell.LangText[43] = word;
    World.Game->State = StateLevelStart;
    World.Game->Stage = 6;
    World.SolutionPlaying = 1;
    Tap(vk::Space);
    testing::internal::CaptureStderr();
    StartLevel();
    testing::internal::GetCapturedStderr();
    // Only the separators are dropped, the dots stay: "../Level " and 7 give "..Level 7", a plain
    // file name inside Levels.
    EXPECT_EQ(World.LevelName, "..Level 7");
    EXPECT_EQ(World.SolutionPlaying, 0);   // no "Levels/..Level 7.SOL": played live
  }
}

// Escape decides the state and not the loading: Stage has gone from 6 to 7 and the room is in the
// world although the title comes next.
TEST_F(LevelStartTest, EscapeOnTheCaptionStillLoadsTheLevel) {
  World.Game->Stage = 6;
  RunScript({[] { Tap(vk::Escape); }});
  StartLevel();
  EXPECT_EQ(World.Game->State, StateTitle);
  EXPECT_EQ(Shell.IntroAbort, 1);
  EXPECT_EQ(World.Game->Stage, 7);
  EXPECT_EQ(MapAt(0, 0), TileSolid);
}

TEST_F(LevelStartTest, CaptionSlidesTheLastScreenUpEightPixelsAFrame) {
  int32_t slideY = 0;
  ASSERT_TRUE(RunCaptionFrame(slideY));
  EXPECT_EQ(slideY, -8);
  // At 8 pixels a frame, frame 75 reaches -600; frames 76 to 80 show that the slide stops there
  // while the caption still runs.
  for (int frame = 2; frame <= 80; ++frame) ASSERT_TRUE(RunCaptionFrame(slideY));
  EXPECT_EQ(slideY, -600);
}

TEST_F(LevelStartTest, ALevelThatCannotBeLoadedLeadsBackToWhereItWasChosen) {
  std::filesystem::create_directory("Levels/LEVEL 3");   // a folder where the file should be
  struct Case {
    const char* name;
    int tutorial, stage, tutorialNumber;
    int state;
  };
  // The files looked for are LEVEL 10, LEVEL 3 and Tut7. A failed numbered level returns to the
  // level start, a failed tutorial to the title.
  const Case cases[] = {
      {"missing level", 0, 9, 0, StateLevelStart},
      {"a folder in its place", 0, 2, 0, StateLevelStart},
      {"missing tutorial", 1, 0, 6, StateTitle},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    PrepareStart(c.tutorial, c.stage, c.tutorialNumber);
    Tap(vk::Space);
    testing::internal::CaptureStderr();
    StartLevel();
    const std::string said = testing::internal::GetCapturedStderr();
    EXPECT_NE(said.find(c.tutorial ? "Tut7" : "LEVEL " + std::to_string(c.stage + 1)), std::string::npos) << said;
    EXPECT_EQ(World.Game->State, c.state);
    EXPECT_EQ(World.SolutionPlaying, 0);
    if (c.tutorial == 0) {
      // The next level start shows the select again.
      EXPECT_EQ(World.Game->Stage, 0);
      // (490 - 10) / 75 is column 6 and (70 - 40) / 75 is row 0, so the select stores index 6 and
      // the start raises it to level 7.
      InjectMouseMove(10 + 75 * 6 + 30, 40 + 30);   // the button of level 7
      InjectMouseButton(1, true);
      InjectMouseButton(1, false);
      // Space also chooses on the select, so it is tapped from a script step and not left pending
      // beside the click.
      RunScript({[] { Tap(vk::Space); }});
      StartLevel();
      EXPECT_EQ(World.Game->State, StatePlay);
      EXPECT_EQ(MapAt(0, 0), TileSolid);
    }
  }
  // No "Levels" folder at all.
  std::filesystem::remove_all(scratch_->path.string() + "/Levels");
  ResetWorld();
  World.GameDirSlash = scratch_->path.string() + "/";
  World.Game->State = StateLevelStart;
  World.Game->Stage = 6;
  Tap(vk::Space);
  testing::internal::CaptureStderr();
  StartLevel();
  EXPECT_NE(testing::internal::GetCapturedStderr().find("LEVEL 7"), std::string::npos);
  EXPECT_EQ(World.Game->State, StateLevelStart);
}

TEST_F(LevelStartTest, StartGameShowsTheSelectAndLoadsTheChosenLevel) {
  World.Game->Stage = 0;
  InjectMouseMove(10 + 75 * 6 + 30, 40 + 30);   // the button of level 7
  InjectMouseButton(1, true);
  InjectMouseButton(1, false);
  RunScript({[] { Tap(vk::Space); }});   // after the select's frame: ends the caption
  StartLevel();
  EXPECT_EQ(World.Game->State, StatePlay);
  EXPECT_EQ(World.Game->Stage, 7);
  EXPECT_EQ(World.LevelName, "Level 7");
}

// Runs the select screens by themselves. The button picture has three frames: 0 lit, 1 plain, 2
// completed.
class SelectTest : public ShellTest {
 protected:
  void SetUp() override {
    ShellTest::SetUp();
    Gfx.ButtonsImage = SolidImage(30, 75, 75, 3);
    SetPlayView();   // as the level start leaves it
  }
};

TEST_F(SelectTest, LevelSelectChoosesTheIndexUnderThePointer) {
  struct Case {
    const char* name;
    int x, y;
    std::vector<int> keys;
    int stage;
  };
  // The expected stage is the zero-based index, column plus ten times row. (5, 130) is column 0,
  // row 1, so 10; (770, 130) is column 10, row 1, so 20; the arrows go two columns right and one
  // row down, so 12. Cases without keys are clicked.
  const Case cases[] = {
      {"button of level 7", 10 + 75 * 6 + 30, 70, {}, 6},
      {"left strip counts as column 0", 5, 130, {}, 10},
      {"right of the last column: next row's first", 770, 130, {}, 20},
      {"lowest strip of the last row", 47, 560, {}, 60},
      {"arrows walk the pointer, Enter chooses", 47, 77,
       {vk::Right, vk::Right, vk::Down, vk::Enter}, 12},
      {"Space chooses too", 47, 77, {vk::Space}, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // No button yields -1, so a choice of index 0 cannot be mistaken for an untouched Stage.
    World.Game->Stage = -1;
    InjectMouseMove(c.x, c.y);
    if (c.keys.empty()) {
      InjectMouseButton(1, true);
      InjectMouseButton(1, false);
    }
    for (int key : c.keys) Tap(key);
    RunScript({});
    ChooseLevel();
    EXPECT_EQ(World.Game->Stage, c.stage);
    EXPECT_EQ(Shell.IntroAbort, 0);
    EXPECT_EQ(Shell.LeaveScreen, AnswerNone);
  }
}

TEST_F(SelectTest, HoveredButtonIsLitUnlessItsLevelIsCompleted) {
  World.PlayedLevels[2] = 2;
  for (int level : {1, 2}) {
    int x = 10 + 75 * (level - 1);
    InjectMouseMove(x + 40, 60);
    Tap(vk::Enter);
    RunScript({});
    ChooseLevel();
    // The picture is read 16 pixels right of the pointer's coordinates: for level 1, x is 10 and
    // the pixel is 96. Level 2 keeps frame 2 even under the pointer.
    EXPECT_EQ(GetPixel(16 + x + 70, 45), FrameColour(30, level == 1 ? 0 : 2)) << level;
    // The next button is not under the pointer: level 2 keeps its completed mark.
    EXPECT_EQ(GetPixel(16 + x + 75 + 70, 45), FrameColour(30, level == 1 ? 2 : 1));
  }
}

TEST_F(SelectTest, EscapeLeavesWithoutAChoice) {
  World.Game->Stage = 0;
  InjectMouseMove(300, 700);   // below the grid: presses there choose nothing
  RunScript({[] { Tap(vk::Space); }, [] { Tap(vk::Escape); }});
  ChooseLevel();
  EXPECT_EQ(Shell.IntroAbort, 1);
  EXPECT_EQ(World.Game->Stage, 0);

  // Escape left the flag set; once cleared by hand, it can only be 1 again through the tutorial
  // picker.
  Shell.IntroAbort = 0;
  RunScript({[] { Tap(vk::Escape); }});
  ChooseTutorial();
  EXPECT_EQ(Shell.IntroAbort, 1);
  EXPECT_EQ(World.TutorialNumber, 0);
}

TEST_F(SelectTest, APendingLeaveFlagReturnsAtOnce) {
  Shell.LeaveScreen = AnswerYes;
  World.Game->Stage = 0;
  ChooseLevel();
  EXPECT_EQ(Shell.LeaveScreen, AnswerNone);
  EXPECT_EQ(World.Game->Stage, 0);
}

// Tutorial numbers are the pointer index plus one: (315, 100) is index 4, tutorial 5, and both
// (770, 50) and (40, 150) are index 10, tutorial 11.
TEST_F(SelectTest, TutorialPickerChoosesByPointer) {
  struct Case {
    int x, y, tutorial;
  };
  for (const Case c : {Case{0, 0, 1}, Case{10 + 75 * 4 + 5, 100, 5}, Case{770, 50, 11},
                       Case{40, 150, 11}}) {
    World.TutorialNumber = 0;
    InjectMouseMove(c.x, c.y);
    InjectMouseButton(1, true);
    InjectMouseButton(1, false);
    RunScript({});
    ChooseTutorial();
    EXPECT_EQ(World.TutorialNumber, c.tutorial) << c.x << "," << c.y;
  }
}

// The expected values follow (x - 10) / 75 + 10 * ((y - 40) / 75) in integer division. At (9, 39)
// both quotients are -1 / 75, which is 0, so the margin beside the grid counts as its first column
// and row. The result is not clamped: (10, 565) gives 70, one past the last index 69.
TEST(SelectIndex, TruncatesTowardZero) {
  EXPECT_EQ(SelectPointerIndex(9, 39), 0);
  EXPECT_EQ(SelectPointerIndex(84, 114), 0);
  EXPECT_EQ(SelectPointerIndex(85, 115), 11);
  EXPECT_EQ(SelectPointerIndex(760, 40), 10);
  EXPECT_EQ(SelectPointerIndex(759, 564), 69);
  EXPECT_EQ(SelectPointerIndex(10, 565), 70);
}

}  // namespace
