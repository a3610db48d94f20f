// The help pages of the title menu: a legend of the game's pictures and two pages of
// running text, all words from the language file. Space or a click turns the page,
// Escape goes back to the menu.
#include "shell/screens.h"
#include "world/media.h"
#include "world/state.h"

namespace {

// The caption has its own position because its distance from the picture differs between rows, so
// moving a row means changing both pairs of coordinates.
void DrawLegendRow(const Image* image, int32_t frame, float px, float py, int32_t line,
                   int32_t lx, int32_t ly) {
  DrawUntinted(image, px, py, frame);
  DrawCapsText(ToUpperCase(Line(line)), lx, ly, 1);
}

// Captions are consecutive lines from LineLegend: offsets 0 to 6 in the loop, 7 to 9 below it, 10
// to 18 in the right column. They end at 68 + 18 = 86, just before LineHowToPlay, so an added row
// needs the later line numbers moved.
void DrawLegend() {
  // Captions sit 20 pixels below the picture's y in the first two rows and 16 in the rest: k = 2
  // gives 166 and 182.
  constexpr int32_t kItemLineY[7] = {90, 138, 182, 230, 278, 326, 374};
  for (int32_t k = 0; k < 7; ++k) {
    DrawLegendRow(Gfx.ItemsImage, 1 + 8 * k, 5, static_cast<float>(70 + 48 * k), LineLegend + k,
                  50, kItemLineY[k]);
  }
  DrawLegendRow(Gfx.XDoorImage, 31, -50, 400, LineLegend + 7, 50, 430);
  DrawLegendRow(Gfx.DoorsImage, 0, 0, 468, LineLegend + 8, 50, 488);
  DrawLegendRow(Gfx.DoorsImage, 12, 0, 520, LineLegend + 9, 50, 540);
  DrawLegendRow(Gfx.EnemiesImage, 22, 450, 70, LineLegend + 10, 490, 90);
  DrawLegendRow(Gfx.EnemiesImage, 24, 450, 118, LineLegend + 11, 490, 138);
  DrawLegendRow(Gfx.EnemiesImage, 26, 450, 166, LineLegend + 12, 490, 182);
  DrawLegendRow(Gfx.EnemiesImage, 17, 450, 215, LineLegend + 13, 490, 230);
  DrawLegendRow(Gfx.ItemsImage, 63, 450, 265, LineLegend + 14, 490, 278);
  DrawLegendRow(Gfx.BricksImage, 18, 450, 325, LineLegend + 15, 490, 330);
  DrawLegendRow(Gfx.BricksImage, 0, 450, 375, LineLegend + 16, 490, 380);
  DrawLegendRow(Gfx.BricksImage, 1, 450, 425, LineLegend + 17, 490, 425);
  DrawLegendRow(Gfx.BricksImage, 2, 450, 473, LineLegend + 18, 490, 475);
}

// Lines are 25 pixels apart, so 18 of them end at y = 121 + 25 * 17 = 546, above the prompt at
// 580.
void DrawRunningText(int32_t heading, int32_t first, int32_t count) {
  DrawCapsTextCentred(ToUpperCase(Line(heading)), 90, 1);
  for (int32_t i = 0; i < count; ++i) DrawProportionalTextAtX6(Line(first + i), 121 + 25 * i);
}

void DrawHeader() {
  DrawCapsText(ToUpperCase(Line(LineHelpHeader)), 5, 10, 1);
  DrawCapsText(ToUpperCase(Line(LineHelpHeader + 1)), 5, 30, 0);
  DrawCapsText(ToUpperCase(Line(LineHelpHeader + 2)), 5, 50, 0);
  DrawCapsText(ToUpperCase(Line(LineHelpHeader + 3)), 360, 10, 1);
  DrawCapsText(ToUpperCase(Line(LineHelpHeader + 4)), 360, 30, 0);
  DrawCapsText(ToUpperCase(Line(LineHelpHeader + 5)), 360, 50, 0);
}

}  // namespace

void DrawHelpPage(int32_t page) {
  switch (page) {
    case 0:
      DrawLegend();
      break;
    case 1:
      DrawRunningText(LineHowToPlay, LineHowToPlayText, 18);
      break;
    case 2:
      DrawRunningText(LineTrapsAndEditor, LineTrapsAndEditorText, 13);
      break;
  }
}

void ShowHelpPages() {
  int32_t page = 0;
  for (;;) {
    if (KeyPressCount(vk::Escape)) return;
    Cls();
    DrawUntintedTiles(Gfx.BackImage, 0, 0, 9);
    // Both counts are read before the test, so a key press cannot leave the click unread in this
    // frame. However many presses were counted, the page advances by one, and 2 wraps to 0.
    DrawHeader();
    int space = KeyPressCount(vk::Space);
    int click = MousePressCount(1);
    if (space || click) page = (page + 1) % 3;
    DrawHelpPage(page);
    DrawBlinkingCapsText(Line(LineHelpPrompt), 1000, 0, 580, 1, 0);
    ShowFrame();
    DelayMillis(Shell.DelayTime);
  }
}
