// The options page of the title menu: game mode, gamepad, music and effects volumes,
// video mode, the language flags and the way back. The game mode, the gamepad and the
// volumes live in memory; the video mode and the language are written to their files at
// once and take effect at the next start.
#include <cmath>

#include "shell/screens.h"
#include "world/media.h"
#include "world/state.h"

namespace {

// Runs one visit to the options page as a loop of frames that share a single OptionsPage. Each
// frame reads the pointer once, draws the page, lets the arrow keys or the pointer pick a row, and
// then hands a click or Space to the flag strip or to the picked row. Both volumes change through
// StepVolume, whether by key or by button. Leaving is signalled through World.Game->State, or by
// Escape in the loop's own test, and the title state is set only after the loop has ended.
constexpr const char* kPrefsFile = "prefs.ini";
constexpr const char* kCountryFile = "Country.ini";

// Lives for one visit, so the picked row and the veil start afresh each time the page is opened.
struct OptionsPage {
  int32_t row = RowGameMode;
  float alpha = 0.5f;
  float alphaStep = -0.01f;
  int32_t tick = 0;
  std::string modeText, padText;
  // The pointer for this frame: read once, moved with it when the keys move it.
  int32_t mx = 0, my = 0;
};

// DrawRows prints these stored texts and not the settings themselves, so this must run again after
// either setting changes. A game mode other than 1 reads as mode 2, and a nonzero gamepad value
// reads as on.
void ChooseValueTexts(OptionsPage& page) {
  page.modeText = Line(World.GameMode == 1 ? LineGameMode1 : LineGameMode2);
  page.padText = Line(World.JoystickEnabled == 0 ? LineGamepadOff : LineGamepadOn);
}

// Puts the pointer inside the band of the picked row; row 2 gives y 308, and (308 - 220) / 40 is 2
// again. Without this the hover test later in the same frame would give the row back to wherever
// the pointer was left.
void MovePointerToRow(OptionsPage& page) {
  page.mx = 318;
  page.my = 228 + 40 * page.row;
  MoveMouse(page.mx, page.my);
}

bool PointerInFlagStrip(const OptionsPage& page) {
  return page.mx > 288 && page.mx <= 479 && page.my >= 49 && page.my <= 95;
}

// Indexed by row number, like the descriptions below, so both tables must keep the order of the
// row constants.
constexpr int32_t kRowLabel[kOptionsRows] = {LineOptionGameMode, LineOptionGamepad, LineOptionMusic,
                                             LineOptionEffects, LineOptionVideoMode, LineOptionBack};
constexpr int32_t kRowDescription[kOptionsRows] = {LineAboutGameMode, LineAboutGamepad,
                                                   LineAboutMusic, LineAboutEffects,
                                                   LineAboutVideoMode, LineAboutBack};

void DrawRows(const OptionsPage& page) {
  for (int32_t row = 0; row < kOptionsRows; ++row) {
    DrawCapsText(ToUpperCase(Line(kRowLabel[row])), 250, 220 + 40 * row, 1);
  }
  DrawCapsText(page.modeText, 500, 220, 0);
  DrawCapsText(page.padText, 500, 260, 0);
  DrawCapsText(Shell.VideoModeText, 500, 380, 0);
  DrawCapsText(IntToString(VolumeTenths(World.MusicVolume)), 460, 300, 1);
  DrawCapsText(IntToString(VolumeTenths(World.SfxVolume)), 460, 340, 1);
  DrawCapsText("$ #", 500, 300, 0);
  DrawCapsText("$ #", 500, 340, 0);
  DrawRectOutline(514, 298, 534, 318);
  DrawRectOutline(546, 298, 566, 318);
  DrawRectOutline(514, 338, 534, 358);
  DrawRectOutline(546, 338, 566, 358);
}

void DrawFlagStrip(const OptionsPage& page) {
  DrawUntinted(Gfx.FlagsImage, 288, 48);
  SetColor(255, 255, 0);
  // The cursor counts from 1, so flag 1 starts at 240 + 48 = 288, the left edge of the strip.
  float x = static_cast<float>(240 + 48 * Shell.LanguageCursor);
  DrawRectOutline(x, 48, x + 48, 96);
  if (PointerInFlagStrip(page)) {
    SetColor(255, 255, 255);
    // Rounds down to a flag's left edge, which works because 288 is itself a multiple of 48: a
    // pointer at 350 gives 336, the second flag.
    float hx = static_cast<float>(page.mx / 48 * 48);
    DrawRectOutline(hx, 48, hx + 48, 96);
  }
}

// The volume keys of the two volume rows; on the other rows they are read all the same.
void VolumeKeys(const OptionsPage& page) {
  // All four keys are polled before the row is looked at, so the polling does not depend on the
  // row.
  int minus = KeyPressCount(vk::Minus);
  int padMinus = KeyPressCount(vk::KeypadMinus);
  int enter = KeyPressCount(vk::Enter);
  int padPlus = KeyPressCount(vk::KeypadPlus);
  float* volume = nullptr;
  Channel channel = 0;
  if (page.row == RowMusicVolume) {
    volume = &World.MusicVolume;
    channel = World.MusicChannel;
  } else if (page.row == RowEffectsVolume) {
    volume = &World.SfxVolume;
    channel = World.SfxChannel;
  } else {
    return;
  }
  // Both steps can happen in one frame, lowering first. From 5 tenths that ends at 5 again, but
  // from 0 the lowering is refused and the result is 1.
  if (minus || padMinus) StepVolume(*volume, -1, channel);
  if (enter || padPlus) StepVolume(*volume, +1, channel);
}

// The lower and raise buttons of a volume row, under the pointer.
void VolumeButtons(const OptionsPage& page, float& volume, Channel channel, int32_t top,
                   int32_t bottom) {
  // Columns 514 to 533 lower the volume, 547 to 568 raise it, and the gap between them does
  // nothing.
  if (page.mx <= 513 || page.mx > 568 || page.my < top || page.my > bottom) return;
  if (page.mx <= 533) StepVolume(volume, -1, channel);
  if (page.mx > 546) StepVolume(volume, +1, channel);
}

void CarryOutRow(OptionsPage& page) {
  switch (page.row) {
    case RowGameMode:
      if (World.GameMode == 1) {
        World.GameMode = 2;
        Shell.MiniMapShown = 0;
      } else {
        World.GameMode = 1;
        Shell.MiniMapShown = 1;
      }
      ChooseValueTexts(page);
      break;
    case RowJoystick:
      World.JoystickEnabled = World.JoystickEnabled == 0 ? 1 : 0;
      ChooseValueTexts(page);
      break;
    case RowMusicVolume:
      VolumeButtons(page, World.MusicVolume, World.MusicChannel, 300, 319);
      break;
    case RowEffectsVolume:
      VolumeButtons(page, World.SfxVolume, World.SfxChannel, 340, 358);
      break;
    case RowVideoMode:
      // Cycles 0, 1, 2 and back to 0. The names of the modes must therefore be three consecutive
      // lines starting at LineVideoModes.
      Shell.VideoMode = (Shell.VideoMode + 1) % 3;
      Shell.VideoModeText = Line(LineVideoModes + Shell.VideoMode);
      WriteSettingByte(SavedFileToWrite(kPrefsFile), Shell.VideoMode);
      break;
    case RowBack:
      // Only marks the page as finished; the current frame is still completed before the loop in
      // RunOptionsPage sees the state.
      World.Game->State = StateLeaveOptions;
      ClearKeys(1);
      break;
  }
}

void RunOptionsFrame(OptionsPage& page) {
  page.mx = GetMouseX();
  page.my = GetMouseY();

  Cls();
  Shell.WallpaperX = (Shell.WallpaperX + 1) % 192;
  Shell.WallpaperY = (Shell.WallpaperY + 1) % 96;
  DrawUntintedTiles(Gfx.BackImage, Shell.WallpaperX, Shell.WallpaperY, 0);

  // A blue veil that pulses slowly between strong and faint.
  SetBlend(kBlendAlpha);
  // The veil changes by 0.01 on every tenth frame, so the way from 0.5 down to 0.1 takes about 400
  // frames. Between the two limits the step keeps its sign.
  page.tick += 1;
  if (page.tick > 9) {
    page.alpha += page.alphaStep;
    page.tick = 0;
  }
  if (page.alpha >= 0.5f) {
    page.alphaStep = -0.01f;
  } else if (page.alpha <= 0.1f) {
    page.alphaStep = 0.01f;
  }
  SetAlpha(page.alpha);
  SetColor(100, 100, 255);
  DrawFilledRect(0, 0, 800, 600);
  // Back to opaque, or everything drawn after the veil would be see-through as well.
  SetAlpha(1.0f);

  if (KeyPressCount(vk::Down)) {
    page.row = page.row == RowBack ? RowGameMode : page.row + 1;
    StartEffect(Gfx.OptionsSound);
    MovePointerToRow(page);
  }
  if (KeyPressCount(vk::Up)) {
    page.row = page.row == RowGameMode ? RowBack : page.row - 1;
    StartEffect(Gfx.OptionsSound);
    MovePointerToRow(page);
  }
  // The flag cursor wraps within 1 to 4. The arrow keys change it in memory only; the file is
  // written in the flag strip branch further down.
  if (KeyPressCount(vk::Right)) Shell.LanguageCursor = Shell.LanguageCursor >= 4 ? 1 : Shell.LanguageCursor + 1;
  if (KeyPressCount(vk::Left)) Shell.LanguageCursor = Shell.LanguageCursor <= 1 ? 4 : Shell.LanguageCursor - 1;

  DrawFlagStrip(page);
  DrawRows(page);

  // These limits keep the row in range: y 221 gives 0 and y 424 gives 204 / 40 = 5. The test runs
  // every frame, so even a resting pointer holds its row.
  if (page.mx > 260 && page.mx <= 595 && page.my >= 221 && page.my <= 424) {
    int32_t under = (page.my - 220) / 40;
    if (under != page.row) {
      page.row = under;
      StartEffect(Gfx.OptionsSound);
    }
  }

  // Drawn over the same label from DrawRows, and after the hover test, so the row that stands out
  // is the one a click in this frame acts on.
  DrawCapsText(ToUpperCase(Line(kRowLabel[page.row])), 250, 220 + 40 * page.row, 0);
  const std::string& description = Line(kRowDescription[page.row]);
  DrawProportionalText(description, 390 - FontTextWidth(description) / 2, 150);

  Shell.ArrowTick = (Shell.ArrowTick + 1) % 6;
  if (Shell.ArrowTick == 0) Shell.ArrowFrame = (Shell.ArrowFrame + 1) % 10;
  DrawUntinted(Gfx.ArrowImage, 230, static_cast<float>(210 + 40 * page.row), Shell.ArrowFrame);

  DrawUntinted(Gfx.ItemsImage, static_cast<float>(page.mx), static_cast<float>(page.my), 62);
  DrawBlinkingCapsText(Line(LineOptionsPrompt), 1000, 0, 580, 1, 0);

  if (KeyPressCount(vk::Escape)) {
    World.Game->State = StateLeaveOptions;
    ClearKeys(1);
  }

  VolumeKeys(page);

  // Both are read before the test, since a short-circuit would leave the click unread whenever
  // Space was pressed.
  int space = KeyPressCount(vk::Space);
  int click = MousePressCount(1);
  if (space || click) {
    if (PointerInFlagStrip(page)) {
      // Gives the flag number from 1 to 4: x 289 gives 49 / 48 = 1 and x 479 gives 239 / 48 = 4.
      Shell.LanguageCursor = (page.mx - 240) / 48;
      WriteSettingByte(SavedFileToWrite(kCountryFile), Shell.LanguageCursor);
    } else {
      ClearKeys(1);
      ClearMouse();
      CarryOutRow(page);
    }
  }

  EndMainFrame();
}

}  // namespace

// Rounds instead of truncating, so a stored 0.69999 counts as 7 tenths and not 6.
int32_t VolumeTenths(float volume) { return static_cast<int32_t>(std::lround(volume * 10.0f)); }

// Steps in whole tenths, so rounding errors do not add up over many steps: 0.5 raised by one goes
// from 5 to 6 and is stored as 0.6. A step that would leave 0 to 10 changes nothing. With no
// channel, only the stored volume changes.
void StepVolume(float& volume, int32_t tenths, Channel channel) {
  int32_t now = VolumeTenths(volume);
  int32_t next = now + tenths;
  if (next < 0 || next > 10) return;
  volume = static_cast<float>(next) / 10.0f;
  if (channel) SetVolume(channel, volume);
}


void RunOptionsPage() {
  OptionsPage page;
  // The check keeps the line index within the three mode names; for another value the text stays
  // as it was.
  if (Shell.VideoMode >= 0 && Shell.VideoMode <= 2) Shell.VideoModeText = Line(LineVideoModes + Shell.VideoMode);
  ChooseValueTexts(page);
  // "Country.ini" may hold 0 (Escape on the language screen) or a byte no flag has.
  if (Shell.LanguageCursor < 1 || Shell.LanguageCursor > 4) Shell.LanguageCursor = 1;
  // The pointer starts on the first row, matching the row a new OptionsPage begins with.
  MoveMouse(318, 228);
  while (!KeyPressCount(vk::Escape) && World.Game->State != StateLeaveOptions) {
    RunOptionsFrame(page);
  }
  World.Game->State = StateTitle;
  // Both ways out of the loop pass here, so the saved copies take the volumes as they stand on
  // leaving.
  World.SavedMusicVolume = World.MusicVolume;
  World.SavedSfxVolume = World.SfxVolume;
}
