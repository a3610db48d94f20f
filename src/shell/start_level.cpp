// The level start: the per-level reset, the select screens when a sequence begins, the
// caption while the last screen slides up out of view, then the level's loading.
#include <cstdio>

#include "shell/screens.h"
#include "world/media.h"
#include "world/state.h"
#include "world/world.h"

bool RunCaptionFrame(int32_t& slideY) {
  int space = KeyPressCount(vk::Space);
  int enter = KeyPressCount(vk::Enter);
  int click = MousePressCount(1);
  if (space || enter || click || Shell.IntroAbort == 1) return false;

  Cls();
  if (slideY > -600) slideY -= 8;
  DrawUntinted(Shell.CaptionScreen, -16, static_cast<float>(slideY));

  if (KeyPressCount(vk::Escape)) {
    Shell.IntroAbort = 1;
    World.Game->State = StateTitle;
  }

  if (World.PlayerLevelMode == 0) {
    DrawCapsTextCentred(ToUpperCase(Line(LineLevelCaption)) + IntToString(World.Game->Stage + 1), 250, 1);
    DrawCapsTextCentred("&&&&&&&&&&", 270, 1);
  } else {
    int32_t n = World.TutorialNumber;
    DrawCapsTextCentred(ToUpperCase(Line(LineTutorialCaption)) + IntToString(n), 250, 1);
    const std::string& title = (n >= 1 && n <= kTutorialCount) ? Shell.TutorialTitles[n] : Shell.TutorialTitles[0];
    DrawProportionalText(title, 432 - FontTextWidth(title) / 2, 350);
  }
  DrawBlinkingCapsText(Line(LineStartPrompt), 1000, 0, 580, 1, 0);

  ShowFrame();
  MaskScreenBorders();
  int click2 = MousePressCount(1);
  int enter2 = KeyPressCount(vk::Enter);
  if (click2 || enter2) return false;
  DelayMillis(Shell.DelayTime);
  return true;
}

namespace {

// A level that could not be loaded has no room to play in: say why and go back to where
// it was chosen, the level select (or the title, for the tutorials).
void LeaveUnloadedLevel() {
  const std::string name = World.PlayerLevelMode == 0 ? "LEVEL " + IntToString(World.Game->Stage)
                                                      : World.PlayerLevelName;
  std::fprintf(stderr, "Sunkeep: cannot play %s: %s\n", name.c_str(), LevelLoadError().c_str());
  if (World.Game->State != StatePlay) return;   // Escape on the caption leads to the title
  World.SolutionPlaying = 0;
  if (World.TutorialMode == 1 || World.PlayerLevelMode != 0) {
    World.Game->State = StateTitle;
  } else {
    World.Game->Stage = 0;
    World.Game->State = StateLevelStart;
  }
}

}  // namespace

void StartLevel() {
  SetPlayView();
  if (!Shell.CaptionScreen) Shell.CaptionScreen = CreateBlankImage(800, 600, 1, kImageFlagsDefault);
  GrabScreenToImage(Shell.CaptionScreen, 0, 0, 0);

  ResetLevelState();
  Shell.BlinkCounter = 0;
  Shell.AllGoldBlink = 0;

  if (World.PlayerLevelMode == 0 && World.SolutionPlaying == 0 && World.Game->Stage == 0) ChooseLevel();
  if (World.TutorialMode == 1) {
    World.SolutionPlaying = 1;
    World.TutorialNumber += 1;
    if (World.TutorialNumber == 1) ChooseTutorial();
  }

  // The sequences end after their last level: level 70 and the eleventh tutorial (also
  // when it ended in a death) lead back to the title instead of asking for a level that
  // does not exist.
  bool pastLast = World.PlayerLevelMode == 0 ? World.Game->Stage + 1 > kLevelCount
                                              : World.TutorialNumber > kTutorialCount;
  if (Shell.IntroAbort == 1 || pastLast) {
    Shell.IntroAbort = 0;
    World.Game->State = StateTitle;
    ClearKeys(1);
    return;
  }

  if (World.PlayerLevelMode == 0) {
    // The caption word names the solution file: without folder separators it can only
    // name a file of the level folder.
    std::string word = Line(LineLevelCaption);
    std::erase_if(word, [](char c) { return c == '/' || c == '\\'; });
    World.LevelName = word + IntToString(World.Game->Stage + 1);
  } else {
    World.PlayerLevelName = "Tut" + IntToString(World.TutorialNumber);
    World.LevelName = ToUpperCase(World.PlayerLevelName);
  }

  int32_t slideY = 0;
  while (RunCaptionFrame(slideY)) {
  }

  if (World.SfxChannel) Stop(World.SfxChannel);
  LoadLevelForStart();
  ClearKeys(1);
  if (!LevelLoadError().empty()) LeaveUnloadedLevel();
}
