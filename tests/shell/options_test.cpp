// The options page driven frame by frame: each row's keys and clicks, the volumes in
// tenths and on their channels, the two settings files, and the ways out.
#include <fstream>
#include <iterator>
#include <vector>

#include "shell_fixture.h"

namespace {

// Drives the options page through a script of steps, one to a frame. Tests queue keys, clicks or
// checks as steps, Run adds the Escape that ends the page, and the world, the pixels and the two
// one-byte files are examined afterwards or from inside a step.
class OptionsTest : public ShellTest {
 protected:
  void SetUp() override {
    ShellTest::SetUp();
    EnterTempDir();
    Gfx.ArrowImage = SolidImage(30, 32, 32, 10);
    Gfx.FlagsImage = SolidImage(31, 192, 48, 1);
    for (int i = 0; i < 3; ++i) Shell.LangText[11 + i] = "MODE " + std::to_string(i);
    Shell.LangText[32] = "EASY";
    Shell.LangText[33] = "HARD";
    Shell.LangText[34] = "OFF";
    Shell.LangText[35] = "ON";
    World.Game->State = StateTitle;
    Shell.LanguageCursor = 1;
  }
  void TearDown() override {
    // The tone loops and could sound on into the next test, so its channels are stopped before the
    // base clean-up.
    for (Channel c : channels_) Stop(c);
    ShellTest::TearDown();
  }

  // The steps, then Escape; the page must end there.
  void Run(std::deque<Step> steps) {
    steps.push_back([] { Tap(vk::Escape); });
    RunScript(std::move(steps));
    RunOptionsPage();
  }
  static Step Key(int key) {
    return [key] { Tap(key); };
  }
  // Two presses inside one step reach the page in the same frame.
  static Step Keys(int a, int b) {
    return [a, b] {
      Tap(a);
      Tap(b);
    };
  }
  static Step ClickAt(int x, int y) {
    return [x, y] { Click(x, y); };
  }
  static std::deque<Step> Repeat(const Step& step, int n) { return std::deque<Step>(n, step); }
  static std::deque<Step> Then(std::deque<Step> a, const std::deque<Step>& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
  }

  static std::vector<uint8_t> FileBytes(const std::string& path) {
    // A missing file gives an empty vector, so a comparison with an expected byte fails.
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  }

  // A looping tone of constant level; its mixed level shows the channel's volume.
  Channel PlayTone() {
    // Static, because Play gets only a pointer and the sound must outlive this call.
    static Sound tone;
    tone.looping = true;
    tone.rate = AudioRate();
    tone.samples.assign(2 * 4096, 20000);
    Channel c = Play(&tone);
    channels_.push_back(c);
    return c;
  }
  static int MixedLevel() {
    int16_t out[64];
    MixAudio(out, 32);
    // 32 stereo frames fill 64 values; index 62 is the first value of the last frame.
    return out[62];
  }

  std::vector<Channel> channels_;
};

TEST_F(OptionsTest, VolumeKeysStepInTenthsAndStopAtTheEnds) {
  struct Case {
    const char* name;
    float music, sfx;
    std::deque<Step> input;
    int musicTenths, sfxTenths;
  };
  // The rows are game mode, gamepad, music, effects, video mode and Back, so two Downs reach the
  // music and three the effects. Lowering stops at 0 before the raise counts: 5 tenths go to 4 and
  // back to 5, but 0 stays 0 and then becomes 1. Three Ups pass Back and video mode and end on the
  // effects.
  Case cases[] = {
      {"eleven lowerings of the music stop at 0", 1.0f, 0.3f,
       Then({Key(vk::Down), Key(vk::Down)}, Repeat(Key(vk::Minus), 11)), 0, 3},
      {"the effects from 0.3 with keypad minus", 1.0f, 0.3f,
       Then({Key(vk::Down), Key(vk::Down), Key(vk::Down)}, Repeat(Key(vk::KeypadMinus), 3)), 10, 0},
      {"raising stops at 10", 0.8f, 0.3f,
       Then({Key(vk::Down), Key(vk::Down)}, {Key(vk::Enter), Key(vk::KeypadPlus), Key(vk::Enter)}), 10, 3},
      {"lower then raise in one frame", 0.5f, 0.3f,
       {Key(vk::Down), Key(vk::Down), Keys(vk::Minus, vk::KeypadPlus)}, 5, 3},
      {"lower then raise from 0 leaves one tenth", 0.0f, 0.3f,
       {Key(vk::Down), Key(vk::Down), Keys(vk::Minus, vk::KeypadPlus)}, 1, 3},
      {"a value off a tenth by rounding counts as that tenth", 0.70000005f, 0.3f,
       {Key(vk::Down), Key(vk::Down), Key(vk::Minus)}, 6, 3},
      {"Up wraps from the first row to Back", 1.0f, 0.3f,
       {Key(vk::Up), Key(vk::Up), Key(vk::Up), Key(vk::Minus)}, 10, 2},
      {"the volume keys do nothing on other rows", 1.0f, 0.3f,
       {Key(vk::Minus), Key(vk::Down), Key(vk::KeypadMinus), Key(vk::Down), Key(vk::Down),
        Key(vk::Down), Key(vk::Minus), Key(vk::Down), Key(vk::Minus), Key(vk::Down), Key(vk::Minus)},
       10, 3},
  };
  for (Case& c : cases) {
    SCOPED_TRACE(c.name);
    World.Game->State = StateTitle;
    World.MusicVolume = c.music;
    World.SfxVolume = c.sfx;
    Run(std::move(c.input));
    EXPECT_EQ(VolumeTenths(World.MusicVolume), c.musicTenths);
    EXPECT_EQ(VolumeTenths(World.SfxVolume), c.sfxTenths);
    // Checks that the stored float itself is a whole tenth; VolumeTenths alone could hide a
    // rounding drift.
    EXPECT_FLOAT_EQ(World.MusicVolume * 10.0f, static_cast<float>(c.musicTenths));
    EXPECT_FLOAT_EQ(World.SavedMusicVolume, World.MusicVolume);
    EXPECT_FLOAT_EQ(World.SavedSfxVolume, World.SfxVolume);
    EXPECT_EQ(World.Game->State, StateTitle);
  }
}

TEST_F(OptionsTest, TheMusicVolumeIsHeardAtOnce) {
  World.MusicChannel = PlayTone();
  World.MusicVolume = 1.0f;
  int full = MixedLevel();
  // Without a sounding tone both later comparisons would be 0 against 0 and pass.
  ASSERT_GT(full, 10000);
  // Three lowerings take 1.0 to 0.7. The level is measured while the page is up and again after it
  // has closed, with 2 percent of leeway.
  Run({Key(vk::Down), Key(vk::Down), Key(vk::Minus), Key(vk::Minus), Key(vk::Minus), [&] {
         EXPECT_NEAR(MixedLevel(), full * 7 / 10, full / 50);
       }});
  EXPECT_NEAR(MixedLevel(), full * 7 / 10, full / 50);
}

TEST_F(OptionsTest, VolumeButtonsWorkByClickAndBySpaceOverThem) {
  struct Case {
    const char* name;
    std::deque<Step> input;
    int musicTenths, sfxTenths;
  };
  // The buttons' edges are inclusive: 514 and 533 both lower the music and 568 raises it, so 5 - 2
  // + 1 is 4, while 513 and 569 miss. Starting from the middle, 0.5, lets a step either way show.
  Case cases[] = {
      {"click on the music lower button", {ClickAt(520, 305)}, 4, 3},
      {"click on the music raise button", {ClickAt(560, 310)}, 6, 3},
      {"click between the buttons", {ClickAt(540, 305)}, 5, 3},
      {"click on the row away from the buttons", {ClickAt(400, 305)}, 5, 3},
      {"edges of the music buttons", {ClickAt(514, 300), ClickAt(533, 319), ClickAt(568, 319)}, 4, 3},
      {"just beside the music buttons", {ClickAt(513, 305), ClickAt(569, 305)}, 5, 3},
      {"effects buttons", {ClickAt(520, 345), ClickAt(520, 358), ClickAt(560, 340)}, 5, 2},
      {"Space with the pointer on a button",
       {[] { InjectMouseMove(525, 310); }, Key(vk::Space), Key(vk::Space)}, 3, 3},
  };
  for (Case& c : cases) {
    SCOPED_TRACE(c.name);
    World.Game->State = StateTitle;
    World.MusicVolume = 0.5f;
    World.SfxVolume = 0.3f;
    Run(std::move(c.input));
    EXPECT_EQ(VolumeTenths(World.MusicVolume), c.musicTenths);
    EXPECT_EQ(VolumeTenths(World.SfxVolume), c.sfxTenths);
  }
}

TEST_F(OptionsTest, RowsCarriedOutBySpaceOrClickNotByEnter) {
  struct Case {
    const char* name;
    int gameMode, joystick, videoMode;
    std::deque<Step> input;
    int gameModeAfter, miniMapAfter, joystickAfter, videoModeAfter;
  };
  // Game mode alternates between 1 and 2, and the mini-map goes with mode 1. Video modes go 0, 1,
  // 2 and round again. Enter changes nothing on these rows, though it raises a volume on the
  // volume rows.
  Case cases[] = {
      {"Space on the game mode", 1, 0, 1, {Key(vk::Space)}, 2, 0, 0, 1},
      {"twice back to mode 1 with the mini-map", 1, 0, 1, {Key(vk::Space), ClickAt(300, 230)}, 1, 1, 0, 1},
      {"Enter on the game mode", 1, 0, 1, {Key(vk::Enter)}, 1, 1, 0, 1},
      {"the gamepad", 2, 0, 1, {Key(vk::Down), Key(vk::Space)}, 2, 0, 1, 1},
      {"the gamepad off again", 2, 1, 1, {Key(vk::Down), Key(vk::Space)}, 2, 0, 0, 1},
      {"Enter on the gamepad", 2, 0, 1, {Key(vk::Down), Key(vk::Enter)}, 2, 0, 0, 1},
      {"video mode 2 wraps to 0", 1, 0, 2, {ClickAt(300, 390)}, 1, 1, 0, 0},
      {"Enter on the video mode", 1, 0, 1, {ClickAt(300, 390), Key(vk::Enter)}, 1, 1, 0, 2},
  };
  for (Case& c : cases) {
    SCOPED_TRACE(c.name);
    World.Game->State = StateTitle;
    World.GameMode = c.gameMode;
    Shell.MiniMapShown = c.gameMode == 1 ? 1 : 0;
    World.JoystickEnabled = c.joystick;
    Shell.VideoMode = c.videoMode;
    // Removed for each case, so that the file exists afterwards only if this run wrote it.
    std::filesystem::remove("prefs.ini");
    Run(std::move(c.input));
    EXPECT_EQ(World.GameMode, c.gameModeAfter);
    EXPECT_EQ(Shell.MiniMapShown, c.miniMapAfter);
    EXPECT_EQ(World.JoystickEnabled, c.joystickAfter);
    EXPECT_EQ(Shell.VideoMode, c.videoModeAfter);
    if (c.videoModeAfter != c.videoMode) {
      // The file is a single byte, the mode itself; a run that leaves the mode alone writes none.
      EXPECT_EQ(FileBytes("prefs.ini"), std::vector<uint8_t>{static_cast<uint8_t>(c.videoModeAfter)});
      EXPECT_EQ(Shell.VideoModeText, "MODE " + std::to_string(c.videoModeAfter));
    } else {
      EXPECT_FALSE(FileExists("prefs.ini"));
    }
  }
}

TEST_F(OptionsTest, AVideoModeFromElsewhereShowsNothingUntilTheFirstPress) {
  // One past 7 is 8, and 8 modulo 3 is the 2 expected below, so one press brings the value back
  // into 0 to 2.
  Shell.VideoMode = 7;
  Shell.VideoModeText.clear();
  Run({[] { EXPECT_EQ(Shell.VideoModeText, ""); }, ClickAt(300, 390)});
  EXPECT_EQ(Shell.VideoMode, 2);
  EXPECT_EQ(Shell.VideoModeText, "MODE 2");
  EXPECT_EQ(FileBytes("prefs.ini"), std::vector<uint8_t>{2});
}

TEST_F(OptionsTest, FlagsChosenByClickOrSpaceWrittenAtOnceArrowsOnlyMoveTheFrame) {
  struct Case {
    const char* name;
    std::deque<Step> input;
    int cursor;
    int written;   // -1: no file
  };
  // The strip covers x 289 to 479; x 400 is 112 past 288, and 112 / 48 is 2, the third flag. In
  // the first case Right moves the frame to flag 2, so ending on 1 proves the click. Left, Left,
  // Right, Left from 1 goes 4, 3, 4, 3.
  Case cases[] = {
      {"left edge of the first flag", {Key(vk::Right), ClickAt(289, 60)}, 1, 1},
      {"right edge of the fourth flag", {ClickAt(479, 95)}, 4, 4},
      {"Space over the third flag", {[] { InjectMouseMove(400, 70); }, Key(vk::Space)}, 3, 3},
      {"x 288 lies outside the strip", {ClickAt(288, 60)}, 1, -1},
      {"y 96 lies outside the strip", {ClickAt(300, 96)}, 1, -1},
      {"Right and Left wrap and store nothing", {Key(vk::Left), Key(vk::Left), Key(vk::Right), Key(vk::Left)}, 3, -1},
      {"Right past the fourth", {Key(vk::Right), Key(vk::Right), Key(vk::Right), Key(vk::Right)}, 1, -1},
  };
  for (Case& c : cases) {
    SCOPED_TRACE(c.name);
    World.Game->State = StateTitle;
    Shell.LanguageCursor = 1;
    Shell.Language = LangEnglish;
    std::filesystem::remove("Country.ini");
    Run(std::move(c.input));
    EXPECT_EQ(Shell.LanguageCursor, c.cursor);
    EXPECT_EQ(Shell.Language, LangEnglish);   // the new language waits for the next start
    if (c.written < 0) {
      EXPECT_FALSE(FileExists("Country.ini"));
    } else {
      EXPECT_EQ(FileBytes("Country.ini"), std::vector<uint8_t>{static_cast<uint8_t>(c.written)});
    }
  }
}

TEST_F(OptionsTest, ACursorNoFlagHasMarksTheFirstFlag) {
  // 0 is left by Escape on the language screen; 9 is a "Country.ini" from elsewhere.
  for (int byte : {0, 9}) {
    SCOPED_TRACE(byte);
    World.Game->State = StateTitle;
    Shell.LanguageCursor = byte;
    // Checked while the page is up: x 300 lies in the first flag, and y 48 and 96 are the frame's
    // upper and lower edges.
    Run({[] {
      EXPECT_EQ(GetPixel(300, 48), 0xFFFF00u);   // the yellow frame round the first flag
      EXPECT_EQ(GetPixel(300, 96), 0xFFFF00u);
    }});
    EXPECT_EQ(Shell.LanguageCursor, 1);
  }
}

TEST_F(OptionsTest, WaysOut) {
  struct Case {
    const char* name;
    std::deque<Step> input;
    int framesAfterLastStep;
  };
  // Back lets one more frame be shown after the step that pressed it, Escape none: Up and Space
  // make 3 frames, a lone Escape makes 1.
  Case cases[] = {
      {"Space on Back", {Key(vk::Up), Key(vk::Space)}, 1},
      {"a click on Back", {ClickAt(300, 424)}, 1},
      {"Escape", {Key(vk::Escape)}, 0},
  };
  for (Case& c : cases) {
    SCOPED_TRACE(c.name);
    World.Game->State = StateTitle;
    World.MusicVolume = 0.6f;
    World.SfxVolume = 0.2f;
    // The saved pair starts out different, so that equality at the end proves the copy.
    World.SavedMusicVolume = 1.0f;
    World.SavedSfxVolume = 0.3f;
    size_t steps = c.input.size();
    // RunScript is called directly because the Escape that Run adds would end the page even if the
    // input did not.
    RunScript(std::move(c.input), 1);
    int64_t first = Shell.FramesShown;
    RunOptionsPage();
    EXPECT_EQ(Shell.FramesShown - first, static_cast<int64_t>(steps) + c.framesAfterLastStep);
    EXPECT_EQ(World.Game->State, StateTitle);
    EXPECT_FLOAT_EQ(World.SavedMusicVolume, 0.6f);
    EXPECT_FLOAT_EQ(World.SavedSfxVolume, 0.2f);
    // No press may stay pending, or the next screen could react to it at once.
    EXPECT_EQ(KeyPressCount(vk::Space) + KeyPressCount(vk::Escape) + MousePressCount(1), 0);
  }
}

TEST_F(OptionsTest, KeysMoveArrowAndPointerTogether) {
  // Rows lie 40 pixels apart: the pointer goes from y 228 to 268, the arrow from 211 to 251 and
  // then 291.
  Run({[] {
         EXPECT_EQ(GetMouseX(), 318);
         EXPECT_EQ(GetMouseY(), 228);
         Tap(vk::Down);
       },
       [] {
         EXPECT_EQ(GetMouseY(), 268);
         EXPECT_EQ(GetPixel(231, 251), FrameColour(30, Shell.ArrowFrame));
         EXPECT_NE(GetPixel(231, 211), FrameColour(30, Shell.ArrowFrame));
         // The yellow frame around the marked flag, the white one under the pointer.
         InjectMouseMove(450, 70);
       },
       [] {
         // The pointer at x 450 is over the fourth flag, which gets the white frame while the
         // yellow one stays on the first.
         EXPECT_EQ(GetPixel(300, 48), 0xFFFF00u);
         EXPECT_EQ(GetPixel(440, 48), 0xFFFFFFu);
         // The pointer is over the strip, so Down still takes the gamepad row.
         Tap(vk::Down);
       },
       [] { EXPECT_EQ(GetPixel(231, 291), FrameColour(30, Shell.ArrowFrame)); }});
}

}  // namespace
