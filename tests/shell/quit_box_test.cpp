// The quit box's answers by key and by click, and what each does in each screen.
#include "shell_fixture.h"

namespace {

// Each test queues its input with RunScript, calls ConfirmQuit, then reads the answer from
// Shell.LeaveScreen and World.Game->State. The state must be set before the call, since it decides
// what a yes does: in play it leads to the title, in the editor it is handed on as AnswerYes, and
// on the title it ends the process.
class QuitBoxTest : public ShellTest {
 protected:
  void SetUp() override {
    ShellTest::SetUp();
    Gfx.QuitImage = SolidImage(20, 155, 139, 1);
    Gfx.ItemsImage = SolidImage(21, 48, 48, 64);
  }
};

TEST_F(QuitBoxTest, Answers) {
  struct Case {
    const char* name;
    int state;
    std::deque<Step> input;
    int leaveScreen, stateAfter;
  };
  // The last case needs its closing Y because the four misses leave the box open: x 370 and 395
  // lie between the buttons, y 360 above the tick and x 455 right of the cross.
  Case cases[] = {
      {"N on the title", StateTitle, {[] { Tap('N'); }}, AnswerNone, StateTitle},
      {"Y in play goes to the title", StatePlay, {[] { Tap('Y'); }}, AnswerNone, StateTitle},
      {"N in play", StatePlay, {[] { Tap('N'); }}, AnswerNone, StatePlay},
      {"Y in the editor is left to the editor", StateEditor, {[] { Tap('Y'); }}, AnswerYes, StateEditor},
      {"Y and N in one pass answer no", StatePlay, {[] { Tap('Y'); Tap('N'); }}, AnswerNone, StatePlay},
      {"a click on the tick overrides N", StatePlay, {[] { Tap('N'); Click(340, 390); }}, AnswerNone, StateTitle},
      {"a click on the cross overrides Y", StateEditor, {[] { Tap('Y'); Click(425, 361); }}, AnswerNone, StateEditor},
      {"tick edges", StateEditor, {[] { Click(311, 419); }}, AnswerYes, StateEditor},
      {"clicks beside the buttons do nothing", StateEditor,
       {[] { Click(370, 390); }, [] { Click(395, 419); }, [] { Click(340, 360); },
        [] { Click(455, 390); }, [] { Tap('Y'); }},
       AnswerYes, StateEditor},
  };
  for (Case& c : cases) {
    SCOPED_TRACE(c.name);
    ResetWorld();
    // The editor's yes leaves AnswerYes here, which must not carry over into the next case.
    Shell.LeaveScreen = AnswerNone;
    World.Game->State = c.state;
    World.MusicChannel = 0;
    RunScript(std::move(c.input));
    ConfirmQuit();
    EXPECT_EQ(Shell.LeaveScreen, c.leaveScreen);
    EXPECT_EQ(World.Game->State, c.stateAfter);
    EXPECT_EQ(KeyPressCount('Y') + KeyPressCount('N'), 0);   // the answer does not reach the caller
  }
}

TEST_F(QuitBoxTest, OpensWithThePointerBetweenTheButtonsOverAFrozenScreen) {
  World.Game->State = StateTitle;
  SetColor(255, 255, 255);
  DrawFilledRect(0, 0, 10, 10);
  RunScript({[] {
    EXPECT_EQ(GetMouseX(), 370);
    EXPECT_EQ(GetMouseY(), 350);
    Tap('N');
  }});
  ConfirmQuit();
  EXPECT_EQ(GetPixel(5, 5), 0xFFFFFFu);
  EXPECT_EQ(GetPixel(300, 280), FrameColour(20, 0));
}

TEST_F(QuitBoxTest, InPlayTheFrozenRoomLandsWhereItWasGrabbed) {
  World.Game->State = StatePlay;
  SetPlayView();
  SetColor(255, 255, 255);
  DrawFilledRect(0, 0, 10, 10);   // screen x 16..25
  RunScript({[] { Tap('N'); }});
  ConfirmQuit();
  // The origin of 16 put the square at x 16 to 25. A frozen copy shifted by another 16 would cover
  // 32 to 41 and leave x 20 black.
  EXPECT_EQ(GetPixel(20, 5), 0xFFFFFFu);
  EXPECT_EQ(GetPixel(27, 5), 0u);
}

TEST_F(QuitBoxTest, NoInPlaySetsThePlayViewAgain) {
  World.Game->State = StatePlay;
  SetPlayView();
  // The step spoils the view while the box is open, so the values checked below can only come from
  // ConfirmQuit setting it again.
  RunScript({[] {
    SetViewport(0, 0, 800, 600);
    SetDrawOrigin(0, 0);
    Tap('N');
  }});
  ConfirmQuit();
  int32_t vx, vy, vw, vh;
  GetDrawViewport(vx, vy, vw, vh);
  float ox, oy;
  GetDrawOrigin(ox, oy);
  EXPECT_EQ(vx, 16);
  EXPECT_EQ(vw, 768);
  EXPECT_FLOAT_EQ(ox, 16.0f);
}

TEST_F(QuitBoxTest, YesOnTheTitleEndsTheProgramWithExitCodeZero) {
  World.Game->State = StateTitle;
  // The statement runs in a child process. Exit code 3 would mean that ConfirmQuit returned
  // instead of ending the program.
  EXPECT_EXIT(
      {
        RunScript({[] { Tap('Y'); }});
        ConfirmQuit();
        std::exit(3);
      },
      ::testing::ExitedWithCode(0), "");
}

}  // namespace
