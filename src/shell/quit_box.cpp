// The quit box: a yes/no question over a frozen copy of the screen, answered with Y, N
// or a click on one of its two round buttons.
#include "shell/screens.h"
#include "world/media.h"
#include "world/state.h"

namespace {

// The round buttons are tested as squares of 59 by 59 pixels, edges included. Columns 370 to 395
// between them belong to neither.
bool OverTick(int32_t x, int32_t y) { return x >= 311 && x <= 369 && y >= 361 && y <= 419; }
bool OverCross(int32_t x, int32_t y) { return x >= 396 && x <= 454 && y >= 361 && y <= 419; }

void DrawPointer() {
  DrawUntinted(Gfx.ItemsImage, static_cast<float>(GetMouseX()), static_cast<float>(GetMouseY()), 62);
}

}  // namespace

// Loops until Shell.LeaveScreen holds an answer, so it must be AnswerNone on entry or the box is
// skipped.
void ConfirmQuit() {
  ClearKeys(1);
  // This spot is outside both buttons, so a click without moving answers nothing.
  MoveMouse(370, 350);
  DrawPointer();
  ClearKeys(1);
  if (!Shell.FrozenScreen) Shell.FrozenScreen = CreateBlankImage(800, 600, 1, kImageFlagsDefault);
  GrabScreenToImage(Shell.FrozenScreen, 0, 0, 0);
  bool inPlay = World.Game->State == StatePlay;

  while (Shell.LeaveScreen == AnswerNone) {
    Cls();
    // The grab covers the whole screen, while play draws from an origin of 16; -16 puts it back in
    // place.
    DrawUntinted(Shell.FrozenScreen, inPlay ? -16.0f : 0.0f, 0);
    DrawUntinted(Gfx.QuitImage, 300, 280);
    int yes = KeyPressCount('Y');
    int no = KeyPressCount('N');
    if (yes) Shell.LeaveScreen = AnswerYes;
    // Later tests overwrite earlier ones: Y and N in one frame give No.
    if (no) Shell.LeaveScreen = AnswerNo;
    int32_t mx = GetMouseX(), my = GetMouseY();
    if (MousePressCount(1)) {
      if (OverTick(mx, my)) Shell.LeaveScreen = AnswerYes;
      if (OverCross(mx, my)) Shell.LeaveScreen = AnswerNo;
    }
    SetBlend(kBlendAlpha);
    SetAlpha(0.3f);
    if (OverTick(mx, my)) DrawFilledOval(310, 368, 53, 45);
    if (OverCross(mx, my)) DrawFilledOval(392, 368, 53, 45);
    SetAlpha(1.0f);
    DrawPointer();
    ShowFrame();
  }

  // In states other than title and play, a Yes stays in LeaveScreen for the calling screen to act
  // on.
  if (Shell.LeaveScreen == AnswerYes) {
    if (World.Game->State == StateTitle) EndProgram(0);
    if (World.Game->State == StatePlay) {
      World.Game->State = StateTitle;
      Shell.LeaveScreen = AnswerNone;
      if (World.MusicChannel) Stop(World.MusicChannel);
    }
  } else {
    Shell.LeaveScreen = AnswerNone;
    if (World.Game->State == StatePlay) SetPlayView();
  }
  ClearKeys(1);
}
