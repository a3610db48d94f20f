// The title menu worked by keys and mouse, and the pages it opens and comes back from.
#include "shell_fixture.h"

namespace {

class TitleTest : public ShellTest {
 protected:
  void SetUp() override {
    ShellTest::SetUp();
    World.Game->State = StateTitle;
    InjectMouseMove(405, 355);   // where the title puts the pointer: over the first entry
  }
  TitlePage page;
};

TEST_F(TitleTest, KeysMoveTheHighlightWhileThePointerRestsOnTheMenu) {
  struct Case {
    int key, start, entry, pointerY;
  };
  const Case cases[] = {
      {vk::Down, MenuStartGame, MenuInstructions, 391},
      {vk::Up, MenuStartGame, MenuExit, 567},
      {vk::Down, MenuExit, MenuStartGame, 347},
      {vk::Up, MenuOptions, MenuLevelEditor, 479},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.start);
    page.entry = c.start;
    page.entryY = 327 + 44 * c.start;
    InjectMouseMove(405, page.entryY + 20);
    Tap(c.key);
    EXPECT_FALSE(RunTitleFrame(page));
    EXPECT_EQ(page.entry, c.entry);
    EXPECT_EQ(page.entryY, 327 + 44 * c.entry);
    EXPECT_EQ(GetMouseY(), c.pointerY);
  }
  // The pointer moved over another entry still takes the highlight.
  InjectMouseMove(405, 589);
  EXPECT_FALSE(RunTitleFrame(page));
  EXPECT_EQ(page.entry, MenuExit);
}

TEST_F(TitleTest, HelpAndOptionsReturnIntoTheMenu) {
  struct Case {
    int entry;
    int framesOfThePage;
  };
  for (const Case& c : {Case{MenuInstructions, 2}, Case{MenuOptions, 2}}) {
    SCOPED_TRACE(c.entry);
    page.entry = c.entry;
    page.entryY = 327 + 44 * c.entry;
    InjectMouseMove(405, page.entryY + 20);
    World.MusicVolume = 0.4f;
    World.SavedMusicVolume = 1.0f;
    int64_t first = Shell.FramesShown;
    Tap(vk::Space);
    RunScript({[] { Tap(vk::Space); }, [] { Tap(vk::Escape); }}, 1);
    EXPECT_FALSE(RunTitleFrame(page));
    // The page's frames, then the title's own frame ends.
    EXPECT_EQ(Shell.FramesShown - first, c.framesOfThePage + 1);
    EXPECT_EQ(World.Game->State, StateTitle);
    if (c.entry == MenuOptions) {
      EXPECT_FLOAT_EQ(World.SavedMusicVolume, 0.4f);
    }
  }
}

TEST_F(TitleTest, AClickLeftOverFromPlayChoosesNothing) {
  // Play never reads the mouse, so the press is still pending when the title opens.
  InjectMouseButton(1, true);
  InjectMouseButton(1, false);
  EnterTitleScreen();
  EXPECT_FALSE(RunTitleFrame(page));
  EXPECT_EQ(World.Game->State, StateTitle);
  // A click made on the title still starts the game.
  Click(405, 355);
  EXPECT_TRUE(RunTitleFrame(page));
  EXPECT_EQ(World.Game->State, StateLevelStart);
}

}  // namespace
