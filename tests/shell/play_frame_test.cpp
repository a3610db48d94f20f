// The play frame's function keys, the all-gold blink, the pause overlay and the
// game-over message, run on the real world update.
#include "shell_fixture.h"
#include "world/world.h"

namespace {

class PlayFrameTest : public ShellTest {
 protected:
  void SetUp() override {
    ShellTest::SetUp();
    Gfx.ScoreBarImage = SolidImage(40, 768, 24, 1);
    World.Game->State = StatePlay;
    World.Game->Stage = 5;
    World.RoomExists[0][0] = 1;
    World.Player->Lives = 2;
    SetPlayView();
  }
  static void Frame(int key = 0) {
    if (key) Tap(key);
    RunPlayFrame();
  }
};

TEST_F(PlayFrameTest, MiniMapKeyWorksInGameModeOneOnly) {
  World.GameMode = 2;
  Frame(vk::F4);
  EXPECT_EQ(Shell.MiniMapShown, 0);
  World.GameMode = 1;
  Frame(vk::F4);
  EXPECT_EQ(Shell.MiniMapShown, 1);
  Frame(vk::F4);
  EXPECT_EQ(Shell.MiniMapShown, 0);
}

TEST_F(PlayFrameTest, VolumeKeysSilenceAndRestore) {
  World.MusicVolume = 0.0f;
  World.SavedMusicVolume = 0.0f;
  Frame(vk::F6);
  EXPECT_FLOAT_EQ(World.MusicVolume, 0.8f);
  Frame(vk::F6);
  EXPECT_FLOAT_EQ(World.MusicVolume, 0.0f);
  World.SavedSfxVolume = 0.3f;
  World.SfxVolume = 0.5f;
  Frame(vk::F7);
  EXPECT_FLOAT_EQ(World.SfxVolume, 0.0f);
  Frame(vk::F7);
  EXPECT_FLOAT_EQ(World.SfxVolume, 0.3f);
  EXPECT_FLOAT_EQ(World.SavedSfxVolume, 0.3f);
}

TEST_F(PlayFrameTest, SuicideKeyCostsALifeEvenWhileDying) {
  Frame(vk::F5);
  EXPECT_EQ(World.Player->Lives, 1);
  EXPECT_EQ(World.Player->Action, ActionDie);
  Frame(vk::F5);
  EXPECT_EQ(World.Player->Lives, 0);
}

TEST_F(PlayFrameTest, DuringAReplayOnlyTheReplayKeyAndEscapeWork) {
  World.SolutionPlaying = 1;
  Tap(vk::F5);
  Tap(vk::F4);
  Frame(vk::F8);
  EXPECT_EQ(World.Player->Lives, 2);
  EXPECT_EQ(Shell.MiniMapShown, 0);
  // F8 switches the replay off and starts the same level again.
  EXPECT_EQ(World.SolutionPlaying, 0);
  EXPECT_EQ(World.Game->Stage, 4);
  EXPECT_EQ(World.Game->State, StateLevelStart);
}

TEST_F(PlayFrameTest, ReplayKeyTurnsTheReplayOnInGameModeOne) {
  World.GameMode = 2;
  Frame(vk::F8);
  EXPECT_EQ(World.SolutionPlaying, 1);
  EXPECT_EQ(World.GameMode, 1);
  EXPECT_EQ(World.Game->Stage, 4);

  // In the tutorials F8 does nothing.
  ResetWorld();
  World.Game->State = StatePlay;
  World.TutorialMode = 1;
  World.SolutionPlaying = 1;
  World.Game->Stage = 3;
  Frame(vk::F8);
  EXPECT_EQ(World.SolutionPlaying, 1);
  EXPECT_EQ(World.Game->Stage, 3);
}

TEST_F(PlayFrameTest, AllGoldBlinkHidesTheStatusBarEverySecondFrame) {
  World.AllGoldJingle = 1;
  for (int frame = 1; frame <= 150; ++frame) {
    Frame();
    bool hidden = GetPixel(16 + 700, 590) != FrameColour(40, 0);
    ASSERT_EQ(hidden, frame % 2 == 0) << frame;
    ASSERT_EQ(World.AllGoldJingle, frame < 150 ? 1 : 0) << frame;
  }
  EXPECT_EQ(Shell.AllGoldBlink, 0);
  Frame();
  EXPECT_EQ(GetPixel(16 + 700, 590), FrameColour(40, 0));
}

TEST_F(PlayFrameTest, KeyEndingThePauseIsConsumed) {
  World.Player->State = HeldBoomerang;
  World.Player->Direction = 1;
  Tap(vk::F2);
  // F1 ends the pause; it must not open the help overlay afterwards (the script would
  // run out and fail the test).
  RunScript({[] { Tap(vk::F1); }}, 3);
  RunPlayFrame();
  EXPECT_EQ(Shell.HelpShown, 0);
  EXPECT_EQ(Shell.BlinkCounter, 0);
  EXPECT_EQ(World.Player->Frame, (HeldBoomerang * 3 + 1) * 4 + 2);
}

// The pause loop refreshes only the arrows held: a space pressed during the pause is the
// first frame's action after it.
TEST_F(PlayFrameTest, ASpacePressedDuringThePauseActsAfterIt) {
  World.Player->X = 300;
  World.Player->Y = 200;
  Tap(vk::F2);
  RunScript({[] { Tap(vk::Space); }, [] { Tap(vk::F2); }}, 3);
  RunPlayFrame();   // the frame that pauses
  ASSERT_EQ(World.Player->Action, ActionNone);
  RunPlayFrame();
  EXPECT_EQ(World.Player->Action, ActionJump);
}

TEST_F(PlayFrameTest, GameOverWaitsForEscapeOrSpaceThenGoesToTheTitle) {
  World.PlayerLevelMode = 1;
  World.Game->State = StateGameOver;
  RunScript({[] {}, [] { Tap(vk::Space); }});
  RunGameOver();
  EXPECT_EQ(World.Game->State, StateTitle);
  EXPECT_EQ(World.PlayerLevelMode, 0);
  EXPECT_EQ(Shell.FramesShown, 2);
}

}  // namespace
