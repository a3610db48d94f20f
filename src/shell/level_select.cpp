// The level select (70 buttons, completed levels marked) and the tutorial picker (11
// buttons with the title of the one under the pointer), worked with the mouse or with
// the arrow keys, which move the pointer one button at a time.
#include "shell/screens.h"
#include "world/media.h"
#include "world/state.h"

namespace {

// Numbers up to 9 start 15 pixels into the button; wider ones start at wideOffset, further left,
// to stay roughly centred.
void DrawNumber(int32_t n, int32_t x, int32_t y, int32_t wideOffset, int32_t style) {
  DrawCapsText(IntToString(n), x + (n <= 9 ? 15 : wideOffset), y + 51, style);
}

void DrawWallpaper() {
  Cls();
  DrawUntintedTiles(Gfx.BackImage, 0, 0, 3);
}

// Each press of an arrow key moves the pointer one button that way.
void MovePointerByArrows(int32_t my) {
  // The column is read back for each step while the row is carried in my, so two presses of Down
  // from 60 go to 135 and then 210. The caller's own my is unchanged and must be read again.
  for (int n = KeyPressCount(vk::Left); n > 0; --n) MoveMouse(GetMouseX() - 75, my);
  for (int n = KeyPressCount(vk::Right); n > 0; --n) MoveMouse(GetMouseX() + 75, my);
  for (int n = KeyPressCount(vk::Up); n > 0; --n) MoveMouse(GetMouseX(), my -= 75);
  for (int n = KeyPressCount(vk::Down); n > 0; --n) MoveMouse(GetMouseX(), my += 75);
}

bool Hovering(int32_t mx, int32_t my, int32_t bottom) {
  return mx > 10 && mx < 750 && my >= 41 && my <= bottom;
}
// These snap the pointer to the top-left corner of its button: (200, 130) gives (160, 115). Adding
// 35 and taking it off again equals counting rows from y = 40.
int32_t HoverX(int32_t mx) { return ((mx - 10) / 75) * 75 + 10; }
int32_t HoverY(int32_t my) { return ((my + 35) / 75) * 75 - 35; }

void EndSelectFrame(bool sleep) {
  DrawUntinted(Gfx.ItemsImage, static_cast<float>(GetMouseX()), static_cast<float>(GetMouseY()), 62);
  ShowFrame();
  MaskScreenBorders();
  if (sleep) DelayMillis(Shell.DelayTime);
}

}  // namespace

// Counts from 0 along the rows: (200, 130) is column 2 of row 1, index 12, which is level 13. A
// pointer below the grid gives an index past the end, so callers check the range before using it.
int32_t SelectPointerIndex(int32_t mx, int32_t my) {
  return (mx - 10) / 75 + 10 * ((my - 40) / 75);
}

void ChooseLevel() {
  // A request to leave that is already set on entry is used up here, and the screen is skipped
  // without drawing.
  if (Shell.LeaveScreen != AnswerNone) {
    Shell.LeaveScreen = AnswerNone;
    return;
  }
  for (;;) {
    int32_t my = GetMouseY();
    DrawWallpaper();
    for (int32_t c = 0; c < 10; ++c) {
      for (int32_t r = 0; r < 7; ++r) {
        int32_t n = 10 * r + c + 1, x = 10 + 75 * c, y = 40 + 75 * r;
        DrawUntinted(Gfx.ButtonsImage, static_cast<float>(x), static_cast<float>(y), 1);
        if (World.PlayedLevels[n] != 0) DrawUntinted(Gfx.ButtonsImage, static_cast<float>(x), static_cast<float>(y), 2);
        DrawNumber(n, x, y, 7, 0);
      }
    }
    // The arrows act before the pointer is read, so the highlight and the choice below use the
    // button just moved to.
    MovePointerByArrows(my);
    int32_t mx = GetMouseX();
    my = GetMouseY();
    int32_t index = SelectPointerIndex(mx, my);
    int click = MousePressCount(1);
    int enter = KeyPressCount(vk::Enter);
    int space = KeyPressCount(vk::Space);
    if (index >= 0 && index < kLevelCount) {
      if (Hovering(mx, my, 554)) {
        int32_t x = HoverX(mx), y = HoverY(my), n = index + 1;
        // A completed level keeps its mark under the pointer; only its number changes style. Stage
        // below takes the index from 0, while PlayedLevels and the printed number count from 1.
        if (World.PlayedLevels[n] == 0) DrawUntinted(Gfx.ButtonsImage, static_cast<float>(x), static_cast<float>(y), 0);
        DrawNumber(n, x, y, 7, 1);
      }
      if (click || enter || space) {
        World.Game->Stage = index;
        Shell.LeaveScreen = AnswerYes;
      }
    }
    DrawCapsTextCentred(ToUpperCase(Line(LineSelectPrompt)), 580, 1);
    if (KeyPressCount(vk::Escape)) {
      Shell.IntroAbort = 1;
      Shell.LeaveScreen = AnswerYes;
    }
    EndSelectFrame(true);
    // Tested after the frame is shown, so the last one still appears. The flag is cleared so that
    // the next screen does not take it for its own.
    if (Shell.LeaveScreen != AnswerNone) {
      Shell.LeaveScreen = AnswerNone;
      return;
    }
  }
}

void ChooseTutorial() {
  if (Shell.LeaveScreen != AnswerNone) {
    Shell.LeaveScreen = AnswerNone;
    return;
  }
  for (;;) {
    int32_t my = GetMouseY();
    DrawWallpaper();
    for (int32_t k = 0; k < kTutorialCount; ++k) {
      // The eleventh button stands alone at the start of the second row, which matches index 10
      // from SelectPointerIndex.
      int32_t x = k < 10 ? 10 + 75 * k : 10, y = k < 10 ? 40 : 115;
      DrawUntinted(Gfx.ButtonsImage, static_cast<float>(x), static_cast<float>(y), 1);
      DrawNumber(k + 1, x, y, 5, 0);
    }
    MovePointerByArrows(my);
    int32_t mx = GetMouseX();
    my = GetMouseY();
    int32_t index = SelectPointerIndex(mx, my);
    // Read in this order, stopping at the first press found.
    bool pressed = MousePressCount(1) || KeyPressCount(vk::Enter) || KeyPressCount(vk::Space);
    if (index >= 0 && index < kTutorialCount) {
      int32_t n = index + 1;
      if (Hovering(mx, my, 189)) {
        int32_t x = HoverX(mx), y = HoverY(my);
        DrawUntinted(Gfx.ButtonsImage, static_cast<float>(x), static_cast<float>(y), 0);
        DrawNumber(n, x, y, 5, 1);
      }
      const std::string& title = Shell.TutorialTitles[n];
      // Centres the title on x = 440: a width of 200 starts it at 340.
      DrawProportionalText(title, 440 - FontTextWidth(title) / 2, 350);
      if (pressed) {
        World.TutorialNumber = n;
        Shell.LeaveScreen = AnswerYes;
      }
    }
    DrawCapsTextCentred(ToUpperCase(Line(LineChooseTutorial)), 155, 0);
    DrawCapsTextCentred(ToUpperCase(Line(LineSelectPrompt)), 580, 1);
    if (KeyPressCount(vk::Escape)) {
      Shell.IntroAbort = 1;
      Shell.LeaveScreen = AnswerYes;
    }
    EndSelectFrame(false);
    if (Shell.LeaveScreen != AnswerNone) {
      Shell.LeaveScreen = AnswerNone;
      return;
    }
  }
}
